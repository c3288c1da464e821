/*
 * Builds the logo popup and turns strip choices into drawing on one masked node. Selecting a
 * category opens or refills the item strip, and choosing an item either arms a tool (pen or fill)
 * or sends a sticker flying. Touches then paint through the armed tool, which is tracked by
 * m_sTypeName, m_curItemData, m_nCurItem and m_bToolReady. The fill, pen canvas and stickers are
 * children of m_pClipping, so reset can empty that node and saving can draw it alone. Saving
 * starts from the permission answer, and a successful save ends with the popup removed from its
 * parent.
 */
#include "scenes/DecorateLogoLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/DecorationUtil.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemScrollView.h"
#include "Unit/PictureButton.h"
#include "VisibleSize.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "framework/KOBFileUtility.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "v2.0/ScribbleShapeNode.h"

namespace {
// Black at alpha 160 of 255, about 63 percent opaque, so the screen behind stays faintly visible.
const engine::Color4B kDimColor{0, 0, 0, 160};
// Height of the board's origin above the popup's own origin once the drop has finished.
constexpr float kBoardRestY = 20.0f;
constexpr float kStencilThreshold = 0.5f;
// Z-orders among the board's children: the drawing background at 1, the masked node at 5, then the
// frame, buttons and category strip at 20, with a flying sticker above them at 30. The guide's 100
// applies to the popup itself, not to the board.
constexpr int kFrameZOrder = 20;
constexpr int kDrawBgZOrder = 1;
constexpr int kClippingZOrder = 5;
constexpr int kButtonZOrder = 20;
constexpr int kTypeStripZOrder = 20;
constexpr int kGuideZOrder = 100;
constexpr int kFlyingStickerZOrder = 30;
// Z-orders inside the masked node: the fill lies at the bottom, pen strokes go over it and
// stickers over both, whatever order the player adds them in.
constexpr int kFillZOrder = 0;
constexpr int kPenZOrder = 2;
constexpr int kStickerZOrder = 4;
constexpr float kButtonDrop = 70.0f;
const engine::Size kTypeStripSize{520.0f, 100.0f};
const engine::Size kItemStripSize{580.0f, 110.0f};
const engine::Vec2 kTypeStripPoint{220.0f, 200.0f};
const engine::Vec2 kItemStripPoint{200.0f, 200.0f};
// Distance the item strip slides down when it opens and back up when its category is deselected.
// Both moves share this value so that they cancel out.
constexpr float kItemStripTravel = 120.0f;
constexpr float kTypeStripMargin = 35.0f;
constexpr float kPenItemMargin = 10.0f;
constexpr float kItemMargin = 30.0f;
const engine::Vec2 kPenHintTravel{200.0f, 80.0f};
} // namespace

DecorateLogoLayer* DecorateLogoLayer::create() { return engine::createWithInit<DecorateLogoLayer>(); }

// The permission callback holds a raw this pointer, so it must not outlive the popup. onExit
// clears it as well, and this covers destruction by any other path.
DecorateLogoLayer::~DecorateLogoLayer() { RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this); }

std::string DecorateLogoLayer::logoPath() { return KOBFileUtility::getStoragePath() + "/" + kLogoFileName; }

std::string DecorateLogoLayer::itemPicture(const DecorateConfigData& category, int item)
{
    return std::string(kCategoryFolder) + category.typeName + "/" + std::to_string(item) + ".png";
}

bool DecorateLogoLayer::init()
{
    // A missing board, mask node or guide layer makes init fail, because later code uses them
    // without null checks. The category strip is different: its absence is tolerated and
    // m_pTypeScrollView is tested before use. _createBoard has to come before the mask node, which
    // takes its position from m_pDrawBg and its parent from m_pBoard.
    if (!Layer::init()) return false;
    engine::LayerColor* dim = engine::LayerColor::create(kDimColor);
    if (!dim) return false;
    addChild(dim, 0);
    if (!_createBoard()) return false;
    _showDecorationBanner();

    // The mask sprite serves as the stencil and stays at the node's origin. Placing the node at
    // the background's centre therefore makes (0, 0) inside it the middle of the drawing area,
    // which is where fills and landed stickers appear without being positioned.
    m_pClipping = engine::ClippingNode::create(AssetCheck::loadSprite(kMaskPicture));
    if (!m_pClipping) return false;
    m_pClipping->setAlphaThreshold(kStencilThreshold);
    m_pClipping->setPosition(m_pDrawBg->getPosition());
    m_pBoard->addChild(m_pClipping, kClippingZOrder);

    m_pGuideLayer = GuideLayer::create();
    if (!m_pGuideLayer) return false;
    addChild(m_pGuideLayer, kGuideZOrder);

    // Hints and voice lines are tracked per popup, so a newly created designer gives each of them
    // once more.
    m_bColorGuided = m_bPatternGuided = m_bPenGuided = false;
    m_bPatternVoiced = m_bPenVoiced = m_bStickerVoiced = false;
    _listenToTouches();
    AudioHelp::getInstance()->playEffect("vo_design_logo.mp3");
    return true;
}

bool DecorateLogoLayer::_createBoard()
{
    const float width = visibleSize.width;
    const float height = visibleSize.height;
    m_pBoard = engine::Node::create();
    if (!m_pBoard) return false;
    addChild(m_pBoard, 0);
    // The board starts one visible height above its resting place and the move takes that height
    // off again. With a height of 640 it starts at 660 and comes to rest at 20.
    m_pBoard->setPosition(0.0f, height + kBoardRestY);
    m_pBoard->runAction(
        engine::EaseBounceOut::create(engine::MoveBy::create(kBoardDropDuration, engine::Vec2(0.0f, -height))));

    engine::Sprite* frame = AssetCheck::loadSpriteOrEmpty(kFramePicture);
    m_pDrawBg = AssetCheck::loadSpriteOrEmpty(kDrawBgPicture);
    if (!frame || !m_pDrawBg) return false;
    frame->setPosition(width / 2.0f, height / 2.0f + 80.0f);
    m_pBoard->addChild(frame, kFrameZOrder);
    m_pDrawBg->setPosition(width / 2.0f, height / 2.0f + 60.0f);
    m_pBoard->addChild(m_pDrawBg, kDrawBgZOrder);

    // The buttons are placed from the background's box, so this has to follow its positioning:
    // confirm at the right edge, reset at the left, both 70 below the top edge.
    const engine::Rect drawBox = m_pDrawBg->getBoundingBox();
    m_pConfirmBtn = PictureButton::create(kConfirmPicture, "", "");
    m_pResetBtn = PictureButton::create(kResetPicture, "", "");
    if (!m_pConfirmBtn || !m_pResetBtn) return false;
    m_pConfirmBtn->setTag(kTagConfirm);
    m_pConfirmBtn->setPosition(drawBox.getMaxX(), drawBox.getMaxY() - kButtonDrop);
    m_pResetBtn->setTag(kTagReset);
    m_pResetBtn->setPosition(drawBox.getMinX(), drawBox.getMaxY() - kButtonDrop);
    // Both buttons share one handler, and onButtonCallback tells them apart by the tags set above.
    for (engine::ui::Button* button : {m_pConfirmBtn, m_pResetBtn}) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonCallback(sender, type); });
        m_pBoard->addChild(button, kButtonZOrder);
    }
    return true;
}

void DecorateLogoLayer::_showDecorationBanner()
{
    // Without a strip the method simply returns, and init carries on.
    m_pTypeScrollView = DecTypeScrollView::createWithSize(kTypeStripSize);
    if (!m_pTypeScrollView) return;
    m_pBoard->addChild(m_pTypeScrollView, kTypeStripZOrder);
    PKVisibleRect::setPositionAdapted(m_pTypeScrollView, kTypeStripPoint, kBorderDesign, kBorderDesign);
    m_pTypeScrollView->m_typeSelectedCallback = [this](int index, DecorateTypeConfigData type, bool selected) {
        _onTypeCallback(index, std::move(type), selected);
    };
    m_pTypeScrollView->m_sPath = kCategoryFolder;
    m_pTypeScrollView->setDirection(DecTypeScrollView::HORIZONTAL);
    m_pTypeScrollView->setSingleAsset(true);
    m_pTypeScrollView->setMargin(kTypeStripMargin);
    m_pTypeScrollView->loadType(ConfigManager::getInstance()->getDecorateType(kCategorySet));
}

void DecorateLogoLayer::_listenToTouches()
{
    // The dim makes the designer modal: every touch that its strips, buttons and stickers leave ends here.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { _onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { _onTouchEnded(touch, event); };
    // Scene graph priority offers a touch to nodes drawn in front first, so the strips, buttons
    // and stickers above this layer get their chance before the popup swallows it.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void DecorateLogoLayer::onExit()
{
    // An answer to a request made by this popup has no one to go to once it has left the stage.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this);
    Layer::onExit();
}

// ---- categories ----

void DecorateLogoLayer::_onTypeCallback(int, DecorateTypeConfigData type, bool selected)
{
    // The category name is stored first because the item callback, the pen test and the touch end
    // all branch on it. The item and the ready flag are cleared so that a tool armed in the
    // previous category cannot act under the new name.
    m_sTypeName = type.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    m_nCurItem = -1;
    const DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile(m_sTypeName);
    m_bToolReady = false;

    if (!selected) {
        if (ItemScrollView* strip = m_pItemScrollView) {
            // m_pItemScrollView keeps pointing at the strip while it slides away, so selecting a
            // category in that half second reuses it. The callback compares pointers before
            // clearing the member, so it never drops a strip other than the one it removed.
            strip->runAction(engine::Sequence::create(
                engine::MoveBy::create(kItemStripSlide, engine::Vec2(0.0f, kItemStripTravel)),
                engine::CallFunc::create([this, strip] {
                    strip->removeFromParent();
                    if (m_pItemScrollView == strip) m_pItemScrollView = nullptr;
                })));
        }
        return;
    }

    const std::string iconFolder = std::string(kCategoryFolder) + "icon/" + record.typeName + "/";
    if (m_pTypeScrollView) m_pTypeScrollView->setSelectedAnimate(true);
    if (!m_pItemScrollView) {
        m_pItemScrollView = ItemScrollView::createWithSize(kItemStripSize, false);
        if (!m_pItemScrollView) return;
        // Added without a z-order, so it takes the default of 0 and lies beneath the background at
        // 1 and the frame at 20 wherever they overlap.
        m_pBoard->addChild(m_pItemScrollView);
    }
    m_pItemScrollView->m_decorateData = record;
    m_pItemScrollView->setDirection(ItemScrollView::HORIZONTAL);
    m_pItemScrollView->m_itemSelectedCallback = [this](int item, int place, DecorateConfigData category) {
        _onDecorationCallback(item, place, std::move(category));
    };
    // A reused strip may still be sliding away with its own removal queued. Stopping its actions
    // cancels that removal, and the position is then set afresh so that the downward slide starts
    // from the same point each time.
    m_pItemScrollView->stopAllActions();
    m_pItemScrollView->setMargin(kPenItemMargin);
    PKVisibleRect::setPositionAdapted(m_pItemScrollView, kItemStripPoint, kBorderDesign, kBorderDesign);
    m_pItemScrollView->runAction(engine::MoveBy::create(kItemStripSlide, engine::Vec2(0.0f, -kItemStripTravel)));
    m_pItemScrollView->m_sIconPath = iconFolder;
    m_pItemScrollView->m_sBgPath = kItemStripBackdrop;
    // The margin set above suits pens; the other categories replace it here. This comes before
    // reloadData, as do the new record and paths.
    if (m_sTypeName != kPenCategory) m_pItemScrollView->setMargin(kItemMargin);
    m_pItemScrollView->reloadData(true);

    // The flag is passed by reference, so each category's line is spoken at its first selection
    // only. The colour category has no line here.
    auto voiceOnce = [](bool& voiced, const char* voice) {
        if (voiced) return;
        voiced = true;
        AudioHelp::getInstance()->playEffect(voice);
    };
    if (m_sTypeName == kPatternCategory) voiceOnce(m_bPatternVoiced, "vo_paint_box.mp3");
    else if (m_sTypeName == kPenCategory) voiceOnce(m_bPenVoiced, "vo_draw.mp3");
    else if (m_sTypeName == kStickerCategory) voiceOnce(m_bStickerVoiced, "vo_stickers_box.mp3");
}

// ---- tools ----

void DecorateLogoLayer::_onDecorationCallback(int item, int, DecorateConfigData record)
{
    // The item and its record are stored together because a fill is not loaded until the touch
    // ends, and the picture path is built from both. The ready flag starts false, and the pen and
    // fill branches set it once their tool is usable.
    m_nCurItem = item;
    m_bToolReady = false;
    AudioHelp::getInstance()->playSelectedEffect();
    m_curItemData = record;

    if (m_sTypeName == kPenCategory) {
        _choosePen(item);
    } else if (m_sTypeName == kColorCategory) {
        _chooseFill(m_bColorGuided);
    } else if (m_sTypeName == kPatternCategory) {
        _chooseFill(m_bPatternGuided);
    } else if (m_sTypeName == kStickerCategory) {
        // Pens and fills switch the stickers' touch handling off so that a drag over a sticker
        // still reaches the popup. Choosing a sticker makes those already placed movable again.
        _setStickerTouchEnable(true);
        if (!m_pStickerLayer) {
            m_pStickerLayer = engine::Node::create();
            m_pClipping->addChild(m_pStickerLayer, kStickerZOrder);
        }
        _flySticker(itemPicture(record, item));
    }
}

void DecorateLogoLayer::_choosePen(int item)
{
    // The canvas is created at the first pen choice and kept across later ones, so strokes in
    // several colours build up on it. After a reset the pointer is null and the next pen choice
    // makes a new one.
    if (!m_pPenCanvas) {
        m_pPenCanvas = ScribbleShapeNode::create(engine::Size(kPenCanvasWidth, kPenCanvasHeight));
        if (!m_pPenCanvas) return;
        m_pPenCanvas->setShape(kMaskPicture);
        m_pClipping->addChild(m_pPenCanvas, kPenZOrder);
    }
    const std::vector<engine::Color4B> palette = ConfigManager::getInstance()->getColor();
    // The item number is used directly as a palette index. With 12 colours, 0 to 11 are accepted,
    // while 12 or a negative number is logged and leaves the tool unarmed.
    if (item < 0 || static_cast<std::size_t>(item) >= palette.size()) {
        engine::logLevel(engine::LogLevel::Warning, "DecorateLogoLayer: pen colour %d is not in the palette (%zu)",
                         item, palette.size());
        return;
    }
    m_pPenCanvas->useBrush(kPenBrush, 0, kPenBrushScale);
    m_pPenCanvas->antiAliasing();
    m_pPenCanvas->useTargetColor(engine::Color4F(palette[static_cast<std::size_t>(item)]));
    m_bToolReady = true;
    if (!m_bPenGuided) {
        // The drag hint runs from the centre of the drawing area to a point 200 right and 80 up,
        // once per popup. Lifting a finger removes it.
        m_bPenGuided = true;
        m_pGuideLayer->showGuideMove(m_pDrawBg->getPosition(), m_pDrawBg->getPosition() + kPenHintTravel, 0.0f);
    }
    _setStickerTouchEnable(false);
}

void DecorateLogoLayer::_chooseFill(bool& guided)
{
    // Nothing is drawn yet: the fill is laid when the next touch ends. The caller passes its own
    // category's flag, so colour and pattern each show the tap hint once.
    m_bToolReady = true;
    if (!guided) {
        guided = true;
        m_pGuideLayer->showGuideTap(m_pDrawBg->getPosition(), 0.0f);
    }
    _setStickerTouchEnable(false);
}

void DecorateLogoLayer::_flySticker(const std::string& picture)
{
    engine::Sprite* flying = AssetCheck::loadSprite(picture);
    if (!flying) return;
    flying->setPosition(m_pItemScrollView ? m_pItemScrollView->getWorldItemPos() : engine::Vec2::ZERO);
    m_pBoard->addChild(flying, kFlyingStickerZOrder);
    flying->runAction(engine::Sequence::create(engine::MoveTo::create(kStickerFlight, m_pClipping->getPosition()),
                                               engine::CallFunc::create([this, flying] { _landSticker(flying); })));
}

void DecorateLogoLayer::_landSticker(engine::Sprite* flying)
{
    // A reset during the flight took the sticker layer away.
    if (!m_pStickerLayer) {
        m_pStickerLayer = engine::Node::create();
        m_pClipping->addChild(m_pStickerLayer, kStickerZOrder);
    }
    // The lasting sticker reuses the flying sprite's texture, so the flying sprite is removed only
    // after it has been read.
    engine::Sprite* picture = engine::Sprite::createWithTexture(flying->getTexture());
    DecorationUtil* sticker = picture ? DecorationUtil::createDefault(picture->getContentSize()) : nullptr;
    if (sticker) {
        sticker->addChild(picture);
        const engine::Size area = m_pDrawBg->getBoundingBox().size;
        // The limit is centred on the origin because the sticker layer's origin is the middle of
        // the drawing area. An area of 400 by 200 gives a rectangle from (-200, -100) to (200,
        // 100).
        sticker->setMoveLimitRect(engine::Rect(-area.width / 2.0f, -area.height / 2.0f, area.width, area.height));
        m_pStickerLayer->addChild(sticker);
    }
    flying->removeFromParent();
}

void DecorateLogoLayer::_setStickerTouchEnable(bool enable)
{
    if (!m_pStickerLayer) return;
    for (engine::Node* child : m_pStickerLayer->getChildren())
        if (auto* sticker = dynamic_cast<DecorationUtil*>(child)) sticker->setTouchEnable(enable);
}

void DecorateLogoLayer::_hideStickerHandlesOnDraw(bool hide)
{
    if (!m_pStickerLayer) return;
    for (engine::Node* child : m_pStickerLayer->getChildren())
        if (auto* sticker = dynamic_cast<DecorationUtil*>(child)) sticker->m_bHideOnDraw = hide;
}

// All three conditions are needed: the tool can be armed for a fill, and a reset deletes the
// canvas while leaving the tool armed. Painting then waits until a pen is chosen again.
bool DecorateLogoLayer::_penReady() const { return m_bToolReady && m_sTypeName == kPenCategory && m_pPenCanvas; }

bool DecorateLogoLayer::_onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A single point, so a tap without movement still leaves a mark.
    if (_penReady()) m_pPenCanvas->paint(touch->getLocation());
    return true; // modal: taken whether a tool is ready or not
}

void DecorateLogoLayer::_onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Painting from the previous point to the current one joins the samples of a fast drag into a
    // continuous stroke.
    if (_penReady()) m_pPenCanvas->paint(touch->getPreviousLocation(), touch->getLocation());
}

void DecorateLogoLayer::_onTouchEnded(engine::Touch*, engine::Event*)
{
    if (!m_bToolReady) return;
    // Placed before the category test so that the pen's drag hint goes away as well as the tap
    // hint of the fills.
    m_pGuideLayer->removeGuide();
    const bool colour = m_sTypeName == kColorCategory;
    if (!colour && m_sTypeName != kPatternCategory) return;
    // Colour and pattern share one sprite, so a new fill of either kind replaces the last. If the
    // picture fails to load the pointer becomes null, and the old sprite is already gone.
    if (m_pFillSprite) m_pFillSprite->removeFromParent();
    m_pFillSprite = AssetCheck::loadSprite(itemPicture(m_curItemData, m_nCurItem));
    if (!m_pFillSprite) return;
    if (colour) m_pFillSprite->setScale(kColorFillScale);
    m_pClipping->addChild(m_pFillSprite, kFillZOrder);
}

// ---- buttons, reset and saving ----

void DecorateLogoLayer::onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    // Acting on the release alone gives one call per tap, although the listener also receives the
    // other touch phases.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    if (button->getTag() == kTagReset) _reset();
    else _askStoragePermission();
}

void DecorateLogoLayer::_reset()
{
    // Removing the children can destroy them, so the three pointers into the node are cleared with
    // it. The choosing and landing methods test them for null and build anew. The stencil is not a
    // child, so the mask stays.
    m_pClipping->removeAllChildren();
    m_pFillSprite = nullptr;
    m_pPenCanvas = nullptr;
    m_pStickerLayer = nullptr;
}

void DecorateLogoLayer::_askStoragePermission()
{
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // Registered before the request, so an answer that arrives during the request call already
    // finds its receiver.
    permissions->setPermissionResultCallback(
        this, [this](int requestCode, bool granted) { onPermissionGrantedResult(requestCode, granted); });
    permissions->requestRuntimePermissions(kStorageRequestCode, kStoragePermissionMask);
}

void DecorateLogoLayer::onPermissionGrantedResult(int requestCode, bool granted)
{
    if (requestCode != kStorageRequestCode) return;
    if (!granted) {
        engine::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        return;
    }
    // Running the save as an action moves it out of the permission callback and into the popup's
    // own action processing.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                       engine::CallFunc::create([this] { _saveLogo(); })));
    engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
}

void DecorateLogoLayer::_saveLogo()
{
    // The picture takes the background's unscaled content size, with any fraction cut off by the
    // casts.
    const engine::Size size = m_pDrawBg->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* texture =
        engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888, OffscreenDraw::kDepth24Stencil8);
    bool saved = false;
    if (texture) {
        const engine::Vec2 position = m_pClipping->getPosition();
        m_pClipping->setAlphaThreshold(0.0f);
        // The picture's origin is its lower left corner while the drawing is centred on the node's
        // origin, so the node moves to the middle for this drawing. For 400 by 200 that is (200,
        // 100). Its place on the board is restored right after the visit.
        m_pClipping->setPosition(size.width / 2.0f, size.height / 2.0f);
        _hideStickerHandlesOnDraw(true); // no handles in the picture
        texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
        static_cast<engine::Node*>(m_pClipping)->visit(); // with its own transform alone
        texture->end();
        m_pClipping->setPosition(position);
        m_pClipping->setAlphaThreshold(kStencilThreshold);
        // The handles stay hidden until the drawing has been carried out here; the flag is cleared
        // after this call, not before it.
        OffscreenDraw::renderNow();
        _hideStickerHandlesOnDraw(false); // for this one drawing only
        OffscreenDraw::detachFromAppEvents(texture);
        if (engine::Image* image = texture->newImage(true)) saved = image->saveToFile(logoPath());
    }
    // Reached without a texture, without an image or after a failed write. The popup stays open
    // with its drawing intact, so the player can confirm again.
    if (!saved) {
        engine::logLevel(engine::LogLevel::Error, "DecorateLogoLayer: the logo could not be written to %s",
                         logoPath().c_str());
        return;
    }
    // The callback runs while the popup is still in the scene. Removal comes last because it may
    // destroy this object, so no member may be touched after it.
    if (m_finishCallback) m_finishCallback();
    setVisible(false);
    removeFromParent();
}
