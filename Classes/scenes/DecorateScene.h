#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class Event;
class Layer;
class Node;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class DecTypeScrollView;
class ItemScrollView;
class ScribbleShapeNode;
class TouchLayer;

// The box scene: the finished pizza of the chosen kind rises on its plate; the first item brings a box down and
// packs the pizza; items then colour the box, put a sticker, ribbons and pen lines on it, or toppings on the
// pizza. Next saves the box picture ("<epoch milliseconds>.png" in the storage directory, its name stored under
// "Box") and offers Share (pushes the eating scene) and Sell (resets the finished-food manager and replaces this
// scene by the selling scene). Pictures without a folder are under "content/dec/".
class DecorateScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_wrapping";
    static constexpr const char* kTypeSet = "pack";
    static constexpr const char* kBoxPicture = "content/category/color/1.png";
    static constexpr const char* kBoxShadowPicture = "content/category/color/box_shadow.png";
    static constexpr const char* kTipPicture = "content/common/tip/dysc.png";
    static constexpr const char* kEraserBrush = "content/category/brush.png";
    static constexpr const char* kPenBrush = "content/make/brush.png";
    static constexpr const char* kDecParticle = "particle/dec.plist";
    static constexpr int kManagerMode = 2;
    static constexpr int kPlateLayer = 0;
    static constexpr int kPizzaLayer = 8;
    static constexpr int kBoxNodeZOrder = 10;
    static constexpr float kToppingMargin = 100.0f; // no toppings this close to the right edge
    static constexpr float kButtonPause = 1.0f;
    static constexpr float kResetDelay = 1.2f;
    static constexpr float kBoxFallDuration = 1.0f;
    static constexpr float kPackDelay = 1.3f;

    static engine::Scene* scene();
    static DecorateScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonCallback(engine::Node* button) override;
    virtual void _initData();

    // "<epoch milliseconds>.png", counting on while a file of that name is in the folder.
    static std::string newBoxName(const std::string& folder) { return BoxSceneSteps::newBoxName(folder); }

    // Set-up, flow and wrap-up.
    void _initDefaultDecorate();
    void _displayPizza();
    // The box.
    void _showBox();
    void _pack();
    void _unpack();
    void _moveBox();
    void _reset();
    // Decorating.
    void onTypeCallback(int index, DecorateTypeConfigData type, bool selected);
    void onDecorationCallback(int item, int, DecorateConfigData record);
    void _addDecoration(int item, DecorateConfigData record);
    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void onDecorateOK();
    // The box picture.
    void _saveBox();
    engine::RenderTexture* getResultRender();

    engine::Sprite* m_pBgSprite = nullptr;
    DecTypeScrollView* m_pTypeScrollView = nullptr;
    ItemScrollView* m_pItemScrollView = nullptr;
    TouchLayer* m_pTouchLayer = nullptr;
    std::string m_sTypeName;
    std::string m_sDecType;
    engine::Layer* m_pDecorateLayer = nullptr;
    engine::Node* m_pBoxNode = nullptr;
    engine::Sprite* m_pBox = nullptr;
    engine::Sprite* m_pBoxLid = nullptr;
    ScribbleShapeNode* m_pPenCanvas = nullptr;
    engine::Sprite* m_pPizza = nullptr; // null when the gummy hand-over picture is missing
    engine::Sprite* m_pPlate = nullptr;
    bool m_bPenReady = false;
    int m_nCurItem = -1;
    bool m_bColorVoiced = false;
    bool m_bPenVoiced = false;
    bool m_bStickerVoiced = false;
    bool m_bBoxShown = false;
    bool m_bDecorateEnable = true;
    bool m_bWrappedUp = false; // Next was tapped: no more toppings
    bool m_bLeaving = false;   // Share or Sell was tapped: no more bar taps until the scene is entered again
    engine::Size m_boxSize;

protected:
    DecorateScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // False (logged) for a colour past the palette.
    bool _armPen(int item);
    // The touch began on a strip or a shown bar button.
    bool _isOverControls(const engine::Vec2& world) const;
    bool m_bTouchOnControls = false;
};
