#include <chrono>
#include <cstdint>
#include <string>

#include "Depends/Extension/OffscreenDraw.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "framework/KOBFileUtility.h"
#include "managers/GameDataManager.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/DecorateScene.h"

namespace {
constexpr float kCaptureMargin = 100.0f;

} // namespace

std::string DecorateScene::newBoxName(const std::string& folder)
{
    // Epoch milliseconds in 64 bits: a 32-bit clock wraps and repeats names, and a picture that the shelf may
    // still name is never replaced.
    std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string name;
    do {
        name = std::to_string(milliseconds++) + ".png";
    } while (files->isFileExist(folder + "/" + name));
    return name;
}

void DecorateScene::_saveBox()
{
    const engine::Size size(m_boxSize.width + kCaptureMargin, m_boxSize.height + kCaptureMargin);
    engine::RenderTexture* texture = BoxSceneSteps::newCapture(size.width, size.height);
    GameDataManager* data = GameDataManager::getInstance();
    if (!texture) {
        data->setBoxName("");
        return;
    }
    const engine::Vec2 centre(static_cast<int>(size.width) / 2.0f, static_cast<int>(size.height) / 2.0f);
    if (m_bBoxShown && m_pBoxNode) {
        BoxSceneSteps::captureAt(texture, m_pBoxNode, centre);
    } else {
        const engine::Vec2 pizza = PKVisibleRect::getPosition(530.0f, 240.0f, kBorderDesign, kBorderDesign);
        BoxSceneSteps::captureAt(texture, m_pContentLayer, centre - pizza);
        m_pContentLayer->setPosition(engine::Vec2::ZERO);
    }
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);

    const std::string folder = KOBFileUtility::getStoragePath();
    const std::string name = newBoxName(folder);
    engine::Image* image = texture->newImage(true);
    if (image && image->saveToFile(folder + "/" + name)) {
        data->setBoxName(name);
    } else {
        // No stale name: the later scenes show no box rather than an earlier one.
        engine::log("DecorateScene: the box picture %s/%s could not be written", folder.c_str(), name.c_str());
        data->setBoxName("");
    }
}

engine::RenderTexture* DecorateScene::getResultRender() { return BoxSceneSteps::captureContent(m_pContentLayer); }
