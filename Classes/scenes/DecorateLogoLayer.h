#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"
#include "engine/ui/Widget.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"

class DecTypeScrollView;
class GuideLayer;
class ItemScrollView;
class ScribbleShapeNode;

namespace engine {
class ClippingNode;
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace engine

// The shop-logo designer: a modal popup over the home screen. The screen dims (every touch the designer's own
// controls leave stops here) and a board drops in from above with the drawing area cut to the logo's mask, a
// strip of categories (set "logo") and, for the chosen category, a strip of items: pen colours paint inside the
// mask, colour and pattern fills lay one picture under the whole mask, stickers fly into the drawing area and
// can then be moved, scaled, turned and deleted. Reset empties the drawing area. Confirm asks for the storage
// permission (request code 1); once it is granted the drawing area is rendered and saved with its alpha as
// "logo.png" in the storage directory, the finish callback is called and the popup removes itself. A refusal,
// or a write that fails, is logged and the popup stays open. The creator adds it (the home scene: its UI
// layer, z-order 200) and never removes it. The permission answer reaches the popup only while it is on stage.
class DecorateLogoLayer : public engine::Layer {
public:
    static constexpr int kTagReset = 0;
    static constexpr int kTagConfirm = 1;
    static constexpr int kStorageRequestCode = 1;
    static constexpr long kStoragePermissionMask = 0x800000;
    static constexpr const char* kLogoFileName = "logo.png";
    static constexpr float kBoardDropDuration = 1.0f;
    static constexpr float kItemStripSlide = 0.5f;
    static constexpr float kStickerFlight = 0.5f;
    // The pen canvas, wider than the drawing area on every screen.
    static constexpr float kPenCanvasWidth = 1136.0f;
    static constexpr float kPenCanvasHeight = 230.0f;
    static constexpr float kPenBrushScale = 0.3f;
    static constexpr float kColorFillScale = 1.3f;

    static constexpr const char* kFramePicture = "content/logo_dec/bg-draw.png";
    static constexpr const char* kDrawBgPicture = "content/logo_dec/bg-draw2.png";
    static constexpr const char* kMaskPicture = "content/logo_dec/mask.png";
    static constexpr const char* kConfirmPicture = "content/logo_dec/btn_confirm.png";
    static constexpr const char* kResetPicture = "content/logo_dec/btn_delete.png";
    static constexpr const char* kItemStripBackdrop = "content/logo_dec/hurdle.png";
    static constexpr const char* kCategoryFolder = "content/logo_dec/";
    static constexpr const char* kPenBrush = "content/make/brush.png";
    static constexpr const char* kCategorySet = "logo";
    static constexpr const char* kPenCategory = "pen_logo";
    static constexpr const char* kColorCategory = "color_logo";
    static constexpr const char* kPatternCategory = "pattern_logo";
    static constexpr const char* kStickerCategory = "stickers_logo";

    static DecorateLogoLayer* create();
    bool init() override;
    void onExit() override;

    // The storage directory + "/logo.png".
    static std::string logoPath();
    // "content/logo_dec/" + type name + "/" + item + ".png": a fill or a sticker.
    static std::string itemPicture(const DecorateConfigData& category, int item);

    void onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPermissionGrantedResult(int requestCode, bool granted);

    engine::Node* getBoard() const { return m_pBoard; }
    engine::Sprite* getDrawBg() const { return m_pDrawBg; }
    engine::ui::Button* getConfirmButton() const { return m_pConfirmBtn; }
    engine::ui::Button* getResetButton() const { return m_pResetBtn; }
    engine::ClippingNode* getClipping() const { return m_pClipping; }
    DecTypeScrollView* getTypeScrollView() const { return m_pTypeScrollView; }
    ItemScrollView* getItemScrollView() const { return m_pItemScrollView; }
    engine::Sprite* getFillSprite() const { return m_pFillSprite; }
    ScribbleShapeNode* getPenCanvas() const { return m_pPenCanvas; }
    engine::Node* getStickerLayer() const { return m_pStickerLayer; }
    GuideLayer* getGuideLayer() const { return m_pGuideLayer; }
    bool isToolReady() const { return m_bToolReady; }

    // Called once the logo has been saved, just before the popup removes itself.
    std::function<void()> m_finishCallback;

    // The strips' callbacks.
    void _onTypeCallback(int index, DecorateTypeConfigData type, bool selected);
    void _onDecorationCallback(int item, int, DecorateConfigData record);

protected:
    DecorateLogoLayer() = default;
    ~DecorateLogoLayer() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool _createBoard();
    void _showDecorationBanner();
    void _listenToTouches();
    void _askStoragePermission();
    void _reset();
    // Renders the clipping node with what it holds into a picture of the drawing area's size and writes it.
    void _saveLogo();
    void _choosePen(int item);
    void _chooseFill(bool& guided);
    void _flySticker(const std::string& picture);
    void _landSticker(engine::Sprite* flying);
    void _setStickerTouchEnable(bool enable);
    void _hideStickerHandlesOnDraw(bool hide);

    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchMoved(engine::Touch* touch, engine::Event* event);
    void _onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool _penReady() const;

    GuideLayer* m_pGuideLayer = nullptr;
    engine::Node* m_pBoard = nullptr;
    engine::Sprite* m_pDrawBg = nullptr;
    DecTypeScrollView* m_pTypeScrollView = nullptr;
    ItemScrollView* m_pItemScrollView = nullptr;
    engine::ui::Button* m_pConfirmBtn = nullptr;
    engine::ui::Button* m_pResetBtn = nullptr;
    engine::ClippingNode* m_pClipping = nullptr;
    engine::Sprite* m_pFillSprite = nullptr;
    ScribbleShapeNode* m_pPenCanvas = nullptr;
    engine::Node* m_pStickerLayer = nullptr;
    std::string m_sTypeName;
    int m_nCurItem = -1;
    bool m_bToolReady = false;
    DecorateConfigData m_curItemData;
    bool m_bColorGuided = false;
    bool m_bPatternGuided = false;
    bool m_bPenGuided = false;
    bool m_bPatternVoiced = false;
    bool m_bPenVoiced = false;
    bool m_bStickerVoiced = false;
};
