#pragma once

#include <string>

#include "game/unit/UnitFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/render/TextureCache.h"

// The strips and stickers on the headless engine (UnitFixture's 960 x 640 screen and running scene), with a
// look at which pictures a node shows.
class StripFixture : public UnitFixture {
protected:
    // The file a sprite shows, as the texture cache names it ("" for none).
    std::string pictureOf(const engine::Sprite* sprite) const
    {
        if (!sprite || !sprite->getTexture()) return "";
        return h().director()->getTextureCache()->getKeyForTexture(sprite->getTexture());
    }
    // Whether a visible sprite child of the node shows a picture whose name ends in `name`.
    bool showsPicture(const engine::Node* node, const std::string& name) const
    {
        for (const engine::Node* child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            const std::string picture = pictureOf(sprite);
            if (sprite && sprite->isVisible() && picture.size() >= name.size() &&
                picture.compare(picture.size() - name.size(), name.size(), name) == 0)
                return true;
        }
        return false;
    }
    engine::testing::Harness& h() const { return *harness; }
};
