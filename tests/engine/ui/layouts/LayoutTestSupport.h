#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace layout_test {

inline const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A running scene whose asset root is the writable directory, with its folder "res/" among the search paths
// as the game's loading scene sets them up; layout files and pictures are written there.
class LayoutScene : public widget_test::WidgetScene {
public:
    LayoutScene()
    {
        engine::FileUtils::getInstance()->createDirectory(harness.writableDirectory() + "res/");
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(harness.writableDirectory());
        engine::FileUtils::getInstance()->addSearchPath("res/");
        harness.clearLog();
    }
    ~LayoutScene() { engine::SpriteFrameCache::destroyInstance(); }

    // Writes a file under "res/".
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(harness.writableDirectory() + "res/" + name, std::ios::binary) << text;
    }
    // A one-colour picture under "res/".
    void writePicture(const std::string& name, int width, int height, engine::Color4B colour)
    {
        picture("res/" + name, width, height, colour);
    }
    // A sprite frame of the cache: the whole of a new one-colour picture.
    void addFrame(const std::string& name, int width, int height, engine::Color4B colour)
    {
        writePicture(name, width, height, colour);
        auto* texture = harness.director()->getTextureCache()->addImage(
            engine::FileUtils::getInstance()->fullPathForFilename(name));
        ASSERT_NE(texture, nullptr);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height))), name);
    }
    // Log lines naming the text.
    std::size_t logLinesWith(const std::string& text) const
    {
        std::size_t n = 0;
        for (const std::string& line : harness.logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

} // namespace layout_test
