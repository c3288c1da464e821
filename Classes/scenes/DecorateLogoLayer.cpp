#include "scenes/DecorateLogoLayer.h"

#include "Depends/Extension/AssetCheck.h"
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
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "framework/KOBFileUtility.h"
#include "framework/RuntimePermissionManager.h"

namespace {
const engine::Color4B kDimColor{0, 0, 0, 160};
constexpr float kBoardRestY = 20.0f;
constexpr float kStencilThreshold = 0.5f;
constexpr int kFrameZOrder = 20;
constexpr int kDrawBgZOrder = 1;
constexpr int kClippingZOrder = 5;
constexpr int kButtonZOrder = 20;
constexpr float kButtonDrop = 70.0f;
// The saved picture's depth and stencil buffer (24-bit depth, 8-bit stencil), so the mask can clip into it.
constexpr unsigned kDepth24Stencil8 = 0x88F0;
} // namespace

DecorateLogoLayer* DecorateLogoLayer::create() { return engine::createWithInit<DecorateLogoLayer>(); }

DecorateLogoLayer::~DecorateLogoLayer() { RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this); }

std::string DecorateLogoLayer::logoPath() { return KOBFileUtility::getStoragePath() + "/" + kLogoFileName; }

bool DecorateLogoLayer::init()
{
    if (!Layer::init()) return false;
    const float width = visibleSize.width;
    const float height = visibleSize.height;

    engine::LayerColor* dim = engine::LayerColor::create(kDimColor);
    m_pBoard = engine::Node::create();
    if (!dim || !m_pBoard) return false;
    addChild(dim, 0);
    addChild(m_pBoard, 0);
    m_pBoard->setPosition(0.0f, height + kBoardRestY);
    m_pBoard->runAction(
        engine::EaseBounceOut::create(engine::MoveBy::create(kBoardDropDuration, engine::Vec2(0.0f, -height))));

    const engine::Vec2 drawCentre(width / 2.0f, height / 2.0f + 60.0f);
    engine::Sprite* frame = AssetCheck::loadSpriteOrEmpty(kFramePicture);
    m_pDrawBg = AssetCheck::loadSpriteOrEmpty(kDrawBgPicture);
    if (!frame || !m_pDrawBg) return false;
    frame->setPosition(width / 2.0f, height / 2.0f + 80.0f);
    m_pBoard->addChild(frame, kFrameZOrder);
    m_pDrawBg->setPosition(drawCentre);
    m_pBoard->addChild(m_pDrawBg, kDrawBgZOrder);

    const engine::Rect drawBox = m_pDrawBg->getBoundingBox();
    AssetCheck::exists(kConfirmPicture);
    m_pConfirmBtn = engine::ui::Button::create(kConfirmPicture, kConfirmPicture, kConfirmPicture);
    if (!m_pConfirmBtn) return false;
    m_pConfirmBtn->setTag(kTagConfirm);
    m_pConfirmBtn->setPosition(drawBox.getMaxX(), drawBox.getMaxY() - kButtonDrop);
    m_pConfirmBtn->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonCallback(sender, type); });
    m_pBoard->addChild(m_pConfirmBtn, kButtonZOrder);

    m_pClipping = engine::ClippingNode::create(AssetCheck::loadSprite(kMaskPicture));
    if (!m_pClipping) return false;
    m_pClipping->setAlphaThreshold(kStencilThreshold);
    m_pClipping->setPosition(drawCentre);
    m_pBoard->addChild(m_pClipping, kClippingZOrder);
    return true;
}

void DecorateLogoLayer::onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || button->getTag() == kTagReset) return;
    _askStoragePermission();
}

void DecorateLogoLayer::_askStoragePermission()
{
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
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
    runAction(engine::Sequence::create(engine::DelayTime::create(0.0f),
                                       engine::CallFunc::create([this] { _saveLogo(); })));
    engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
}

void DecorateLogoLayer::_saveLogo()
{
    const engine::Size size = m_pDrawBg->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* texture =
        engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888, kDepth24Stencil8);
    if (texture) {
        const engine::Vec2 position = m_pClipping->getPosition();
        m_pClipping->setAlphaThreshold(0.0f);
        m_pClipping->setPosition(size.width / 2.0f, size.height / 2.0f);
        texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
        static_cast<engine::Node*>(m_pClipping)->visit(); // with its own transform alone
        texture->end();
        m_pClipping->setPosition(position);
        m_pClipping->setAlphaThreshold(kStencilThreshold);
        engine::Director::getInstance()->getRenderer()->render();
        texture->getEventDispatcher()->removeEventListenersForTarget(texture);
        if (engine::Image* image = texture->newImage(true)) image->saveToFile(logoPath());
    }
    if (m_finishCallback) m_finishCallback();
    setVisible(false);
    removeFromParent();
}
