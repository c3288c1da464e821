/*
 * Builds the eating scene and turns touches into bites. init sets the picture paths and asks for
 * the storage permission, then _showEatScene fills the food layer through DecorateManager, adds an
 * EatLayer to the UI layer and starts the entry actions, with _showBox adding the saved box
 * picture when there is one. After that EatLayer drives the scene: its began callback can start a
 * drink, and its ended callback dismisses the hint, then either sends off a package or takes a
 * bite. The eating progress is asked of the shared DecorateManager and is not kept in this scene.
 */
#include "scenes/ShareScene.h"

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/Analytics.h"
#include "framework/KOBFileUtility.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/AudioHelp.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "scenes/EatLayer.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneWrapper.h"

namespace {
// Z-orders within m_pContentLayer, where the food layer is added without one and so sits at the
// default 0: the plate at -1 lies behind it and the box at 10 covers it.
constexpr int kBoxZOrder = 10;
constexpr int kPlateZOrder = -1;
constexpr int kFrontLidZOrder = 1;
constexpr int kBackLidZOrder = -2;
constexpr float kBoxScale = 1.2f;
constexpr int kShakes = 10;
constexpr int kFinishParticleZOrder = 10;

// Waits 0.5 s, then moves up by the height over 1 s. The food, the eat layer, the plate and the
// box use it, so they arrive together at 1.5 s. A new action is made per call because one action
// drives one node.
engine::FiniteTimeAction* rise(float height)
{
    return engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(1.0f, {0.0f, height}));
}
} // namespace

engine::Scene* ShareScene::scene() { return wrapInScene<ShareScene>(); }

ShareScene* ShareScene::create() { return engine::createWithInit<ShareScene>(); }

void ShareScene::_initData()
{
    setExPath("content/dec/");
    setExStudioPath("res/");
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // The delegate is registered before the request goes out, so that the answer has a receiver.
    permissions->setPermissionDelegate(this);
    permissions->requestRuntimePermissions(kStoragePermissionRequest, kStoragePermissionMask);
}

bool ShareScene::init()
{
    if (!ExtensionScene::init()) return false;
    // Must come before _showEatScene, which builds picture names with localPath.
    _initData();
    m_pBgSprite = AssetCheck::loadSpriteOrEmpty("content/dec/bg.png");
    m_pBgSprite->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    m_pBGLayer->addChild(m_pBgSprite);
    _showEatScene();
    m_nNextStep = 0;
    GameUIEvent::getInstance()->m_nNextStep = 0;
    m_pGameUILayer->showShareUILayout(false);
    m_pGameUILayer->showBackLayout(true);
    m_pGameUILayer->showNextLayout(true);
    m_pGameUILayer->showKOBMore();
    return true;
}

void ShareScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

// With two base classes the delegate part of this object can have another address than the scene
// itself, so the cast passes the delegate part explicitly.
void ShareScene::onExit()
{
    // A late answer (the Java side may give it from any thread; it is posted to the main thread) reaches no
    // scene that has gone.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(
        static_cast<RuntimePermissionDelegate*>(this));
    ExtensionScene::onExit();
}

void ShareScene::_showEatScene()
{
    const float height = visibleSize.height;
    m_pFoodLayer = engine::Layer::create();
    m_pContentLayer->addChild(m_pFoodLayer);
    m_pDecorateManager = DecorateManager::getInstance();
    m_pDecorateManager->showFinishedFood(m_pFoodLayer);

    m_pEatLayer = EatLayer::create();
    m_pUILayer->addChild(m_pEatLayer);
    // Both callbacks hold a raw this, so the eat layer must not report touches once the scene is
    // gone.
    m_pEatLayer->m_eatBeganCallback = [this](engine::Vec2 location, bool inDrink) { onEatBeinCallback(location, inDrink); };
    m_pEatLayer->m_eatEndedCallback = [this](engine::Vec2 location) { onEatEndCallback(location); };
    m_pEatLayer->setDrinkable(false);

    // The food layer and the eat layer start one screen height down and run the same rise, which
    // keeps them in line with each other while they move.
    m_pFoodLayer->setPosition(0.0f, -height);
    m_pFoodLayer->runAction(rise(height));
    m_pEatLayer->setPosition(0.0f, -height);
    m_pEatLayer->runAction(rise(height));

    GameDataManager* data = GameDataManager::getInstance();
    if (data->m_bBoxShown) {
        _showBox({0.0f, height});
        engine::Sprite* plate = AssetCheck::loadSpriteOrEmpty(localPath(data->m_nPizzaKind == 0 ? "bottom.png" : "palte.png"));
        m_pContentLayer->addChild(plate, kPlateZOrder);
        // The screen height taken off here is what rise adds back: at a height of 640 the plate
        // starts at 235 - 640 = -405 and settles at 235.
        PKVisibleRect::setPosition(plate, 530.0f, 235.0f - height, kBorderDesign, kBorderDesign);
        plate->runAction(rise(height));
    }

    // The hint is optional: without its picture m_pHint stays null, and onEatEndCallback checks
    // for that.
    m_pHint = AssetCheck::loadSprite(kHintPicture);
    if (m_pHint) {
        m_pUILayer->addChild(m_pHint);
        PKVisibleRect::setPosition(m_pHint, visibleSize.width + 480.0f, 100.0f, kBorderDesign, kBorderTop);
        // The hint starts one screen width to the right of its resting place and slides in until
        // 1.5 s. The voice follows at 0.5 + 1 + 2 = 3.5 s, as part of the hint's own action.
        m_pHint->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::MoveBy::create(1.0f, {-visibleSize.width, 0.0f}),
            engine::DelayTime::create(2.0f),
            engine::CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_tap_enjoy.mp3"); })));
    }
}

// Shows the saved box and opens it on a fixed timetable, counted from the call: the box rises from
// 0.5 to 1.5 s, starts shaking at 1.0 s and gives way to the two lids at 1.0 + 1.2 = 2.2 s. The
// back lid waits 0.6 s, leaves at 2.8 s and is a screen height up by 3.3 s. Only the y of riseBy
// is used.
void ShareScene::_showBox(const engine::Vec2& riseBy)
{
    const std::string name = GameDataManager::getInstance()->getBoxName();
    const std::string path = KOBFileUtility::getStoragePath() + "/" + name;
    // An empty name or a picture that is gone: no box, the plate and the pizza still rise.
    if (name.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return;
    engine::Sprite* box = engine::Sprite::create(path);
    // A file that exists can still fail to load as a picture; that also means no box.
    if (!box) return;
    PKVisibleRect::setPosition(box, 530.0f, 240.0f - riseBy.y, kBorderDesign, kBorderDesign);
    m_pContentLayer->addChild(box, kBoxZOrder);
    box->setScale(kBoxScale);
    box->runAction(rise(riseBy.y));

    engine::Sprite* front = AssetCheck::loadSpriteOrEmpty(localPath("box2.png"));
    engine::Sprite* back = AssetCheck::loadSpriteOrEmpty(localPath("box2_2.png"));
    for (engine::Sprite* lid : {front, back}) {
        m_pContentLayer->addChild(lid);
        PKVisibleRect::setPositionAdapted(lid, 500.0f, 300.0f, kBorderDesign, kBorderDesign);
        lid->setScale(kBoxScale);
        // The lids do not rise with the box: they wait unseen at their final place until the box
        // gives way to them.
        lid->setVisible(false);
    }
    front->setLocalZOrder(kFrontLidZOrder);
    back->setLocalZOrder(kBackLidZOrder);

    const float up = visibleSize.height;
    const std::string lidFrames = localPath("box");
    auto* open = engine::CallFunc::create([box, front, back, up, lidFrames] {
        box->setVisible(false);
        front->setVisible(true);
        back->setVisible(true);
        engine::FiniteTimeAction* frames = AnimationHelp::createAnimate(lidFrames, 0, 2, true, true, 0.2f, 1);
        // Without the frames a 0.6 s delay takes their place, equal to the back lid's wait, so the
        // front lid still flies off.
        front->runAction(engine::Sequence::create(frames ? frames : engine::DelayTime::create(0.6f),
                                                  engine::MoveBy::create(0.5f, {0.0f, up})));
        back->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                 engine::MoveBy::create(0.5f, {0.0f, up})));
    });
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([box] {
            // The shake is an action of its own, so the outer sequence goes on counting its 1.2 s
            // beside it. One shake takes 0.3 s and its moves add up to zero (5 - 10 + 5), so the
            // box does not drift. Ten would take 3 s, but the box is hidden 1.2 s in, after about
            // four.
            box->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::MoveBy::create(0.1f, {5.0f, 5.0f}),
                                         engine::MoveBy::create(0.1f, {-10.0f, -10.0f}),
                                         engine::MoveBy::create(0.1f, {5.0f, 5.0f})),
                kShakes));
        }),
        engine::DelayTime::create(1.2f),
        engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(0.1f, 1.4f)), open)));
    // The front lid drops from 1 to -2 at 0.1 s, long before it is shown at 2.2 s, so both lids
    // appear behind the plate and the food.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([front] { front->setLocalZOrder(kBackLidZOrder); })));
}

void ShareScene::onEatBeinCallback(engine::Vec2, bool inDrinkRect)
{
    if (!inDrinkRect) return;
    m_pDecorateManager->doDrink();
    AudioHelp::getInstance()->playDrinkEffect();
}

void ShareScene::onEatEndCallback(engine::Vec2 location)
{
    // Clearing m_pHint at once makes the first touch end send the hint away and later ones skip
    // it, though the sprite itself lives one second longer.
    if (m_pHint) {
        m_pHint->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, {-visibleSize.width, 0.0f}),
                                                    engine::RemoveSelf::create()));
        m_pHint = nullptr;
    }
    // While the package is still a child of the food layer, a touch's end plays its squeeze and
    // jump (0.5 s each step, 1.5 s in all) and returns, so no bite is taken until it has removed
    // itself.
    if (engine::Node* package = m_pFoodLayer->getChildByName(DecorateManager::kPackageName)) {
        package->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.1f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f),
            engine::JumpBy::create(0.5f, {visibleSize.width, 100.0f}, 300.0f, 1), engine::RemoveSelf::create()));
        return;
    }
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    SceneFiles::addParticle(m_pContentLayer, "particle/biting.plist", location);
    m_pDecorateManager->doEat(location);
    m_pDecorateManager->stopDrink();
    audio->stopDrinkEffect();
    // Asked after doEat, so the bite that finishes the food counts. The second test keeps the
    // cheer and the particles from starting again on further touches while the eat-again button is
    // up.
    if (m_pDecorateManager->finishedEat() && !m_pGameUILayer->eatAgainIsShow()) {
        m_pGameUILayer->showEatAgainLayout(false, true);
        audio->playEffect("cheer_star.mp3");
        SceneFiles::addParticle(m_pUILayer, "particle/finish.plist",
                                {visibleSize.width / 2.0f, visibleSize.height / 2.0f}, kFinishParticleZOrder);
    }
}
