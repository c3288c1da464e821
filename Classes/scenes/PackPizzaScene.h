#pragma once

#include <string>

#include "engine/math/Size.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class DecTypeScrollView;
class ItemScrollView;

// The older box scene: the finished pizza rises, the first item brings an open box down and packs the pizza
// into it (2.3 s), later items colour the box, put a sticker or add ribbons; Next saves a picture of the
// packed box ("<epoch milliseconds>.png" in the storage directory, its name stored under "Box") and passes on
// to the sharing scene. Pictures without a folder are under "content/dec/". Nothing in the game creates it.
class PackPizzaScene : public ExtensionScene {
public:
    static constexpr const char* kTypeSet = "pack";
    static constexpr float kBoxFall = 1.0f;
    static constexpr float kPackTime = 1.3f;
    static constexpr float kButtonPause = 1.0f;

    PackPizzaScene() = default;
    bool init() override;
    void onEnter() override { ExtensionScene::onEnter(); }
    void onExit() override { ExtensionScene::onExit(); }
    void onButtonCallback(engine::Node* button) override;
    virtual void _initData();

    void _initDefaultDecorate();
    void onTypeCallback(int index, DecorateTypeConfigData type, bool selected);
    void onDecorationCallback(int itemNumber, int, DecorateConfigData record);
    void _reset();
    void onDecorateOK();

    void _showBox();
    void _moveBox();
    void _pack();
    void _unpack();
    void _addDecoration(int itemNumber, DecorateConfigData record);
    void _saveBox();
    engine::RenderTexture* getResultRender();

    engine::Sprite* m_pBgSprite = nullptr;
    DecTypeScrollView* m_pTypeScrollView = nullptr;
    ItemScrollView* m_pItemScrollView = nullptr;
    std::string m_sTypeName;
    std::string m_sDecType;
    engine::Node* m_pFoodNode = nullptr;
    engine::Node* m_pBoxNode = nullptr;
    engine::Sprite* m_pBox = nullptr;
    engine::Sprite* m_pBoxLid = nullptr;
    bool m_bBoxShown = false;
    bool m_bDecorateEnable = true;
    engine::Size m_boxSize{542.0f, 326.0f};
};
