// Frame lists (sprite sheets) added to the sprite-frame cache beside their sheet, their frames drawn from, and removed.
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/Plist.h"
#include "engine/render/Image.h"

namespace {
// The list's default sheet ("frames.png" beside it): a 64 x 64 picture, written once.
void writeSheet()
{
    static const bool written = [] {
        engine::Image sheet;
        const std::vector<std::uint8_t> rgba(64 * 64 * 4, 0xff);
        return sheet.initWithRawData(rgba.data(), rgba.size(), 64, 64, false) &&
               sheet.saveToFile(fuzz::HeadlessEngine::folder() + "frames.png");
    }();
    if (!written) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::HeadlessEngine engine;
    writeSheet();
    const std::string path = engine.write("frames.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path);
    // The names the list holds, as the game names them when it makes sprites.
    std::string error;
    engine::Value root;
    engine::plist::tryParse(std::string(reinterpret_cast<const char*>(data), size), root, error);
    if (root.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& map = root.asValueMap();
        auto frames = map.find("frames");
        if (frames != map.end() && frames->second.getType() == engine::Value::Type::MAP) {
            for (const auto& entry : frames->second.asValueMap()) {
                if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.first))
                    engine.scene()->addChild(sprite);
            }
        }
    }
    engine.step(1);
    cache->removeSpriteFramesFromFile(path);
    return 0;
}
