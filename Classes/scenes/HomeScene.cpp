/*
 * Builds the start screen and runs its logo round. init creates background, car, sign and cook at
 * once, while a timed sequence calls _showSign and later _showStart. The Start button is sent away
 * and the logo designer opens; its finish callback leads to _onLogoSaved, which flies the new logo
 * to m_pLogoClip on the sign. A touch on the logo's area opens the designer again while
 * m_bLogoTouchEnabled is set; opening the designer clears that flag. m_pLogoClip is null until
 * _showSign has run, so the methods that use it check it first.
 */
#include "scenes/HomeScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/RoleModel.h"
#include "VisibleSize.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Widget.h"
#include "framework/Analytics.h"
#include "framework/KOBMoreGameButton.h"
#include "framework/KOBMoreGameManager.h"
#include "managers/AudioHelp.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "scenes/ConfirmDialog.h"
#include "scenes/DecorateLogoLayer.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneWrapper.h"

namespace {
constexpr int kMoreGamesPageType = 2;
constexpr float kStencilThreshold = 0.5f;
constexpr float kLogoScale = 1.2f;
constexpr float kLogoFlight = 0.5f;
constexpr int kParticleZOrder = 5;
constexpr int kStarBursts = 6;
constexpr float kStarInterval = 0.5f;
constexpr float kButtonPause = 0.3f;
constexpr const char* kMusic = "background.mp3";
constexpr const char* kCookMovement = "Animation1";

// A picture of the scene's own that may be missing (reported); null then.
engine::Sprite* addPicture(engine::Node* parent, const std::string& path, const engine::Vec2& position, int z = 0)
{
    // The position is in the parent's coordinates, so the flowerpots are placed within the house
    // picture, not on the screen.
    engine::Sprite* sprite = AssetCheck::loadSprite(path);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Action* forever(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b, engine::FiniteTimeAction* c,
                        engine::FiniteTimeAction* d = nullptr)
{
    // The fourth step is null when left out, as for the shadow and the car. Relative steps must
    // add up to nothing, or each round would drift further.
    return engine::RepeatForever::create(engine::Sequence::create(a, b, c, d));
}
} // namespace

engine::Scene* HomeScene::scene() { return wrapInScene<HomeScene>(); }

HomeScene* HomeScene::create() { return engine::createWithInit<HomeScene>(); }

void HomeScene::_initData()
{
    // Set before the _create methods, which ask localPath and localStudioPath for their files.
    setExPath("content/start/");
    setExStudioPath("res/");
    m_nNextStep = 0;
    GameUIEvent::getInstance()->m_nNextStep = 0;
}

bool HomeScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    // Coming home begins a new round: this shared manager is reset here, the step in _initData and
    // the box stage below.
    DecorateManager::getInstance()->reset();

    _createBackground();
    _createCar();
    _createSign();
    // The second delay counts from the sign, so Start comes kSignDelay + kStartDelay after the
    // sequence begins.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSignDelay),
                                       engine::CallFunc::create([this] { _showSign(); }),
                                       engine::DelayTime::create(kStartDelay),
                                       engine::CallFunc::create([this] { _showStart(); })));
    // Added after the car, to the same layer and at the same z, so the cook is drawn in front of
    // it.
    _createCook();
    _listenToLogoTouches();
    _createMoreGameButton();
    AudioHelp::getInstance()->playBackGroundMusic(kMusic);
    GameDataManager::getInstance()->m_nBoxStage = 0;
    return true;
}

void HomeScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void HomeScene::onExit() { ExtensionScene::onExit(); }

void HomeScene::_createBackground()
{
    const engine::Vec2 centre(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    addPicture(m_pBGLayer, localPath("bg.png"), centre);
    engine::Sprite* house = addPicture(m_pBGLayer, localPath("bg_house.png"), centre, 1);
    // The flowerpots are children of the house, so without it they are left out too.
    if (!house) return;
    // -20 + 40 - 20 = 0, so each round ends at the angle it began with.
    if (engine::Sprite* pot = addPicture(house, localPath("flowerpot.png"), {950.0f, 190.0f}))
        pot->runAction(forever(engine::RotateBy::create(1.0f, -20.0f), engine::RotateBy::create(2.0f, 40.0f),
                               engine::RotateBy::create(1.0f, -20.0f), engine::DelayTime::create(0.5f)));
    if (engine::Sprite* pot = addPicture(house, localPath("flowerpot_1.png"), {920.0f, 120.0f}))
        pot->runAction(forever(engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 10.0f, 1),
                               engine::ScaleTo::create(0.3f, 1.0f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f),
                               engine::DelayTime::create(2.0f)));
}

void HomeScene::_createCar()
{
    if (engine::Sprite* shadow = AssetCheck::loadSprite(localPath("car_shadow.png"))) {
        // Anchored at its lower edge, the shadow flattens towards the ground. That anchor would
        // raise the picture by half its height, so as much is taken off y: a height of 40 gives
        // 120 - 20 = 100, which keeps the middle at 120.
        shadow->setAnchorPoint({0.5f, 0.0f});
        PKVisibleRect::setPositionAdapted(shadow, 200.0f, 120.0f - shadow->getContentSize().height / 2.0f,
                                          kBorderDesign, kBorderDesign);
        m_pContentLayer->addChild(shadow);
        shadow->runAction(forever(engine::ScaleTo::create(1.0f, 1.0f, 0.95f), engine::ScaleTo::create(0.5f, 1.0f),
                                  engine::DelayTime::create(3.0f)));
    }
    if (engine::Sprite* car = AssetCheck::loadSprite(localPath("car.png"))) {
        PKVisibleRect::setPositionAdapted(car, 200.0f, 120.0f, kBorderDesign, kBorderDesign);
        m_pContentLayer->addChild(car);
        // The same times as the shadow's, 1 + 0.5 + 3 = 4.5 s a round, so that both sink and rise
        // together.
        car->runAction(forever(engine::ScaleTo::create(1.0f, 1.0f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f),
                               engine::DelayTime::create(3.0f)));
    }
}

void HomeScene::_createSign()
{
    m_pLogoNode = SceneFiles::loadLayout(kLogoLayout);
    if (!m_pLogoNode) return;
    PKVisibleRect::setPositionAdapted(m_pLogoNode, 480.0f, 520.0f, kBorderDesign, kBorderDesign);
    m_pBGLayer->addChild(m_pLogoNode);
    m_pLogoTitle = m_pLogoNode->getChildByName("logo");
}

void HomeScene::_createCook()
{
    m_pCook = RoleModel::create();
    if (!m_pCook) return;
    m_pCook->setRole(localStudioPath("cooker1/"), "cooker1", 4);
    m_pContentLayer->addChild(m_pCook);
    m_pCook->setScale(0.4f);
    PKVisibleRect::setPositionAdapted(m_pCook, 200.0f, 100.0f, kBorderDesign, kBorderDesign);
    m_pCook->playArmation(0, false);
    RoleModel* cook = m_pCook;
    // Index 0 plays once; when the movement named by kCookMovement completes, index 1 takes over
    // and loops. Checking the name keeps the end of another movement from starting it again. The
    // callback needs only the cook, so it does not capture the scene.
    m_pCook->m_movementCallback = [cook](engine::Armature*, engine::MovementEventType type, const std::string& id) {
        if (type == engine::MovementEventType::COMPLETE && id == kCookMovement) cook->playArmation(1, true);
    };
}

void HomeScene::_listenToLogoTouches()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // While the flag is set, onTouchBegan claims a touch wherever it lies, and swallowing keeps it
    // from listeners behind this one; the place is checked when it ends. Nodes drawn above the
    // scene, such as its buttons, come first by scene graph priority.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return m_bLogoTouchEnabled; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!m_pLogoClip) return;
        // The clip's position is relative to its parent, so it is converted to world space, where
        // touch locations are measured. Worked out for each touch, it follows a sign that has
        // moved.
        const engine::Rect area(m_pLogoClip->getParent()->convertToWorldSpace(m_pLogoClip->getPosition()),
                                engine::Size(kLogoTouchWidth, kLogoTouchHeight));
        if (area.containsPoint(touch->getLocation())) _showDecLogoLayer();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void HomeScene::_createMoreGameButton()
{
    m_pMoreGameButton = KOBMoreGameButton::create(false);
    if (!m_pMoreGameButton) return;
    const engine::Size size = KOBMoreGameButton::getButtonSize();
    // The right edge stays one margin inside the scene: with a width of 960, a margin of 10 and a
    // button 100 wide, x is 960 - 10 - 50 = 900. The lower edge is 60 above the bottom.
    m_pMoreGameButton->setPosition(getContentSize().width - KOBMoreGameButton::getMarginSize().width -
                                       size.width / 2.0f,
                                   size.height / 2.0f + 60.0f);
    addChild(m_pMoreGameButton, kMoreGameZOrder);
    m_pMoreGameButton->setClickCall(
        [](KOBMoreGameButton*) { KOBMoreGameManager::getInstance()->show(kMoreGamesPageType); });
}

void HomeScene::_showSign()
{
    if (m_pLogoNode) {
        if (engine::ui::ActionTimeline* timeline = SceneFiles::loadTimeline(kLogoTimeline)) {
            m_pLogoNode->runAction(timeline);
            timeline->play("all", false);
        }
    }
    engine::Node* frameParent = m_pLogoNode ? m_pLogoNode->getChildByName("selfdesign") : nullptr;
    if (!frameParent) {
        engine::logLevel(engine::LogLevel::Warning, "HomeScene: the sign has no \"selfdesign\" for the logo");
        frameParent = m_pBGLayer;
    }
    m_pLogoClip = engine::ClippingNode::create(AssetCheck::loadSprite(kLogoMaskPicture));
    if (m_pLogoClip) {
        m_pLogoClip->setAlphaThreshold(kStencilThreshold);
        m_pLogoClip->setPosition(-50.0f, 0.0f);
        frameParent->addChild(m_pLogoClip);
        // A logo saved earlier appears as soon as the clip is there.
        _showLogo();
    }
    AudioHelp::getInstance()->playEffect("vo_start.mp3");
}

void HomeScene::_showStart()
{
    // Kept in a member so that onButtonCallback can send it away with the button. Its place is 5
    // units left of and below the Start button's 480, 240.
    m_pStartBg = AssetCheck::loadSprite(localPath("start_bg.png"));
    if (m_pStartBg) {
        PKVisibleRect::setPositionAdapted(m_pStartBg, 475.0f, 235.0f, kBorderDesign, kBorderDesign);
        m_pStartBg->setScale(0.5f);
        m_pUILayer->addChild(m_pStartBg);
        m_pStartBg->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        m_pStartBg->runAction(
            engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.1f),
                                                                   engine::ScaleTo::create(0.5f, 1.0f))));
    }
    if (m_pGameUILayer) m_pGameUILayer->showHomeUILayout(true);
}

void HomeScene::_showLogo()
{
    if (!m_pLogoClip) return;
    // Clears the old logo first, so repeated calls leave one at most; with no file the clip stays
    // empty.
    m_pLogoClip->removeAllChildren();
    const std::string path = DecorateLogoLayer::logoPath();
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    if (engine::Sprite* logo = engine::Sprite::create(path)) {
        logo->setScale(kLogoScale);
        m_pLogoClip->addChild(logo);
    }
}

engine::Vec2 HomeScene::_logoClipPositionIn(engine::Node* node) const
{
    // Without a clip the middle of the screen serves as the target.
    if (!m_pLogoClip) return node->convertToNodeSpace(engine::Vec2(visibleSize.width, visibleSize.height) / 2.0f);
    return node->convertToNodeSpace(m_pLogoClip->getParent()->convertToWorldSpace(m_pLogoClip->getPosition()));
}

void HomeScene::_showDecLogoLayer()
{
    if (m_pMoreGameButton) m_pMoreGameButton->setVisible(false);
    // Keeps a touch on the sign from opening a second designer; _onLogoSaved sets it again, after
    // the flight or at once when there is no picture to fly.
    m_bLogoTouchEnabled = false;
    DecorateLogoLayer* designer = DecorateLogoLayer::create();
    if (!designer) return;
    m_pUILayer->addChild(designer, kDesignerZOrder);
    designer->m_finishCallback = [this] { _onLogoSaved(); };
}

void HomeScene::_onLogoSaved()
{
    const std::string path = DecorateLogoLayer::logoPath();
    // A texture cached under this path would still show the previous logo, both in the flying copy
    // and in the _showLogo that follows.
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(path);
    engine::Sprite* flying =
        engine::FileUtils::getInstance()->isFileExist(path) ? engine::Sprite::create(path) : nullptr;
    if (flying) {
        flying->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
        m_pUILayer->addChild(flying);
        // The target is worked out once, before the flight, in the coordinates of the UI layer,
        // where the flying copy lives.
        flying->runAction(engine::Sequence::create(
            engine::MoveTo::create(kLogoFlight, _logoClipPositionIn(m_pUILayer)),
            engine::CallFunc::create([this, flying] {
                // The logo is put in the sign before the flying copy goes, so there is no gap
                // between them.
                _showLogo();
                SceneFiles::addParticle(m_pContentLayer, "particle/logo.plist", _logoClipPositionIn(m_pContentLayer),
                                        kParticleZOrder);
                flying->removeFromParent();
                m_bLogoTouchEnabled = true;
                if (m_pMoreGameButton) m_pMoreGameButton->setVisible(true);
            })));
    } else {
        m_bLogoTouchEnabled = true;
    }
    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    // Runs whether or not a logo flies: six bursts, the first after 0.5 s and the last after 3 s.
    runAction(engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kStarInterval),
                                                              engine::CallFunc::create([this] { _showParticle(); })),
                                     kStarBursts));
}

void HomeScene::_showParticle()
{
    // A remainder of 0 to 19 puts y between 20 and 590 in steps of 30, and x below between 100 and
    // 1050 in steps of 50.
    const float y = static_cast<float>(engine::random::next() % 20) * 30.0f + 20.0f;
    const float x = static_cast<float>(engine::random::next() % 20) * 50.0f + 100.0f;
    SceneFiles::addParticle(m_pContentLayer, "particle/powerStar.plist",
                            PKVisibleRect::getPosition(x, y, kBorderDesign, kBorderDesign), kParticleZOrder);
}

void HomeScene::onButtonCallback(engine::Node* button)
{
    ExtensionScene::onButtonCallback(button);
    auto* widget = dynamic_cast<engine::ui::Widget*>(button);
    if (!widget) return;
    // Stops a double press at once. Start stays disabled, as it is on its way out; other buttons
    // come back after 0.3 s.
    widget->setEnabled(false);
    const int tag = widget->getTag();
    if (tag != GameUILayoutLayer::kTagStart)
        runAction(engine::Sequence::create(engine::DelayTime::create(kButtonPause),
                                           engine::CallFunc::create([widget] { widget->setEnabled(true); })));

    if (tag == GameUILayoutLayer::kTagStart) {
        AudioHelp::getInstance()->playStartEffect();
        // Makes a new action for each call, since one action object cannot run on two nodes.
        // EaseBackIn first draws back a little upwards before the drop of 1000 units.
        auto sendAway = [] {
            return engine::EaseBackIn::create(engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -1000.0f)));
        };
        widget->runAction(sendAway());
        if (m_pStartBg) m_pStartBg->runAction(sendAway());
        if (m_pLogoTitle) m_pLogoTitle->runAction(engine::FadeOut::create(0.5f));
        if (m_pLogoNode) {
            for (const char* name : {"car", "logo_pizza1"})
                if (engine::Node* child = m_pLogoNode->getChildByName(name)) child->setVisible(false);
        }
        if (m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
        _showDecLogoLayer();
    } else if (tag == GameUILayoutLayer::kTagPrivacy) {
        if (engine::Application* application = engine::Application::getInstance())
            application->openURL(kPrivacyPageUrl);
    }
}

void HomeScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    engine::log("HomeScene::onPermissionGrantedResult %d %d", requestCode, granted ? 1 : 0);
}

void HomeScene::onKeyBackClicked()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // A back press with the dialog open closes it instead of asking again. The search is in the
    // running scene, as HomeScene itself is wrapped in one.
    if (engine::Node* dialog = running->getChildByTag(ConfirmDialog::kTag)) {
        dialog->removeFromParent();
        return;
    }
    ConfirmDialog::open(kQuitQuestion, [] {
        // The session is closed before the director is told to end.
        Analytics::getInstance()->endSession();
        engine::Director::getInstance()->end();
    });
}
