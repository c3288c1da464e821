/*
 * Sets up the box decorating scene and runs its buttons. init clears stale state and cached
 * pictures, builds the background, category strip, guide, tip and touch layers, and hands the
 * plate and the player's piece to DecorateManager, which places them on m_pDecorateLayer. Button
 * presses pass through onButtonCallback, where m_bDecorateEnable and m_bLeaving block input during
 * the wrap-up and while another scene takes over. Next triggers the wrap-up, which swaps the next
 * and reset buttons for eat and sale.
 */
#include "scenes/DecorateScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemScrollView.h"
#include "Unit/TipLayer.h"
#include "Unit/TouchLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KOBFileUtility.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "managers/SceneManager.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/PriceScene.h"
#include "scenes/SceneWrapper.h"
#include "scenes/ShareScene.h"

namespace {

// A picture of the player's storage directory (not an asset); null when it is not there.
engine::Sprite* loadStoredPicture(const std::string& name)
{
    // The existence check turns a picture that was never saved into a plain null, which both
    // callers in _initDefaultDecorate handle.
    const std::string path = KOBFileUtility::getStoragePath() + "/" + name;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    return engine::Sprite::create(path);
}

engine::Vec2 designPoint(float x, float y)
{
    return PKVisibleRect::getPositionAdapted({x, y}, kBorderDesign, kBorderDesign);
}

} // namespace

engine::Scene* DecorateScene::scene() { return wrapInScene<DecorateScene>(); }

DecorateScene* DecorateScene::create() { return engine::createWithInit<DecorateScene>(); }

void DecorateScene::_initData()
{
    setExPath("content/dec/");
    setExStudioPath("res/");
    m_nNextStep = 2;
    // The shared event object gets the same step number as the scene, so the two must be changed
    // together.
    GameUIEvent::getInstance()->m_nNextStep = 2;
    m_bColorVoiced = false;
    m_bPenVoiced = false;
    m_bStickerVoiced = false;
    GameDataManager::getInstance()->m_bBoxShown = false;
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Textures are cached by path, and these files keep their names when their content changes.
    // Dropping them makes the sprites load from disk again, so this has to run before
    // _initDefaultDecorate.
    cache->removeTextureForKey(KOBFileUtility::getStoragePath() + "/gummypiece.png");
    cache->removeTextureForKey(KOBFileUtility::getStoragePath() + "/normal_decripe.png");
}

bool DecorateScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();

    // Kind 0 selects the normal pizza here and in _initDefaultDecorate; any other value takes the
    // candy variant, with its own background and plate.
    const bool normal = GameDataManager::getInstance()->m_nPizzaKind == 0;
    m_pBgSprite = AssetCheck::loadSpriteOrEmpty(localPath(normal ? "dec_bg.jpg" : "bg.png"));
    m_pBgSprite->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    m_pBGLayer->addChild(m_pBgSprite);

    m_pDecorateLayer = engine::Layer::create();
    m_pContentLayer->addChild(m_pDecorateLayer);
    // The 50 to the right goes with the strip on screen; _displayPizza takes it off again when the
    // strip leaves.
    m_pDecorateLayer->setPosition(50.0f, 0.0f);

    m_pTypeScrollView = BoxSceneSteps::createTypeStrip(
        m_pUILayer, {210.0f, 480.0f}, 0.8f, kTypeSet,
        [this](int index, DecorateTypeConfigData type, bool selected) { onTypeCallback(index, type, selected); });
    _initDefaultDecorate();

    // The voice starts after 0.5 seconds, and the next and reset buttons appear a second later,
    // 1.5 seconds in.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_pack_pizza.mp3"); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            m_pGameUILayer->showNextLayout(true);
            m_pGameUILayer->showResetLayout(true);
        })));

    m_pGuideLayer = GuideLayer::create();
    m_pUILayer->addChild(m_pGuideLayer, 20);
    m_pTipLayer = TipLayer::create();
    m_pUILayer->addChild(m_pTipLayer);
    // The tip is placed 320 beyond the right edge of the visible area, before adaptation.
    m_pTipLayer->showTip(kTipPicture,
                         PKVisibleRect::getPosition(visibleSize.width + 320.0f, 650.0f, kBorderDesign, kBorderDesign));

    m_pTouchLayer = TouchLayer::create();
    m_pUILayer->addChild(m_pTouchLayer);
    m_pTouchLayer->m_beganCallback = [this](engine::Touch* touch, engine::Event* event) { TouchBegan(touch, event); };
    m_pTouchLayer->m_movedCallback = [this](engine::Touch* touch, engine::Event* event) { TouchMoved(touch, event); };
    m_pTouchLayer->m_endedCallback = [this](engine::Touch* touch, engine::Event* event) { TouchEnded(touch, event); };

    m_boxSize = engine::Size(542.0f, 326.0f);
    m_pGameUILayer->showNormalLayout(true);
    return true;
}

void DecorateScene::onEnter()
{
    ExtensionScene::onEnter();
    // Sharing pushes a scene on top of this one and leaves m_bLeaving set, so without this the
    // buttons would stay dead on return.
    m_bLeaving = false; // back from the eating scene
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void DecorateScene::onExit() { ExtensionScene::onExit(); }

void DecorateScene::_initDefaultDecorate()
{
    DecorateManager* manager = DecorateManager::getInstance();
    // The manager is a shared object, so it is given this scene's layer before any decoration is
    // added.
    manager->initWithParent(m_pDecorateLayer, kManagerMode);
    const float height = visibleSize.height;
    engine::Sprite* rising = nullptr;
    float delay = 0.0f, duration = 0.0f;
    if (GameDataManager::getInstance()->m_nPizzaKind == 0) {
        m_pPlate = AssetCheck::loadSpriteOrEmpty(localPath("bottom.png"));
        // Plate and piece start one visible height too low, and the shared rise adds that height
        // back. With a height of 640, a y of 235 becomes -405 before adaptation.
        manager->addDecoration(m_pPlate, kPlateLayer, "", designPoint(530.0f, 235.0f - height), -1);
        m_pPizza = AssetCheck::loadSpriteOrEmpty(localPath("pizza.png"));
        manager->addDecoration(m_pPizza, kPizzaLayer, "", designPoint(530.0f, 240.0f - height), -1);
        if (engine::Sprite* decorated = loadStoredPicture("normal_decripe.png")) {
            decorated->setScale(0.9f, 0.6f);
            m_pPizza->addChild(decorated);
            // A child's position counts from its parent's lower left corner, so the parent's
            // anchor in points is used to centre the picture on the pizza, then raised by 32.
            decorated->setPosition(m_pPizza->getAnchorPointInPoints() + engine::Vec2(0.0f, 32.0f));
        }
        rising = m_pPizza;
        delay = 0.4f;
        duration = 0.6f;
    } else {
        m_pPlate = AssetCheck::loadSpriteOrEmpty(localPath("palte.png"));
        engine::Sprite* candy = loadStoredPicture("gummypiece.png");
        manager->addDecoration(m_pPlate, kPlateLayer, "", designPoint(530.0f, 235.0f - height), -1);
        m_pPizza = candy; // null without the hand-over picture: the box then packs the plate away alone
        if (candy) {
            candy->setScale(1.0f, 0.75f);
            manager->addDecoration(candy, kPizzaLayer, "", designPoint(530.0f, 250.0f - height), -1);
        }
        rising = candy;
        delay = 0.5f;
        duration = 1.0f;
    }
    // Delay and duration come from the branch above: the normal pizza is in place after 0.4 + 0.6
    // = 1.0 second, the candy after 0.5 + 1.0 = 1.5 seconds.
    auto* rise = engine::Sequence::create(engine::DelayTime::create(delay),
                                          engine::MoveBy::create(duration, {0.0f, height}));
    m_pPlate->runAction(rise);
    // An action instance drives one node, so the second sprite gets a clone. Equal timing keeps
    // the piece on its plate as they rise. Without a candy picture the plate rises alone.
    if (rising) rising->runAction(rise->clone());
}

void DecorateScene::onButtonCallback(engine::Node* button)
{
    // Presses are dropped during the wrap-up and once a scene change has begun, so a second tap
    // cannot start another one.
    if (!m_bDecorateEnable || m_bLeaving || !button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagNext:
        // Next is handled entirely here, while the other cases also pass the press to the base
        // class.
        BoxSceneSteps::pauseButton(button, kButtonPause);
        _displayPizza();
        _saveBox();
        break;
    case GameUILayoutLayer::kTagShare:
        m_bLeaving = true;
        BoxSceneSteps::pauseButton(button, kButtonPause);
        // The piece is made visible before the share scene opens, and may be null when no candy
        // picture was stored.
        if (m_pPizza) m_pPizza->setVisible(true);
        SceneManager::pushTheScene<ShareScene>(0);
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagSell:
        m_bLeaving = true;
        BoxSceneSteps::pauseButton(button, kButtonPause);
        // The manager outlives this scene but works on its layer, so it is reset before the scene
        // is replaced.
        DecorateManager::getInstance()->reset();
        SceneManager::replaceTheScene<PriceScene>(true, 0);
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagReset:
        ExtensionScene::onButtonCallback(button);
        BoxSceneSteps::pauseButton(button, kButtonPause);
        _reset();
        break;
    default: ExtensionScene::onButtonCallback(button); break;
    }
}

void DecorateScene::_displayPizza()
{
    AudioHelp* audio = AudioHelp::getInstance();
    audio->stopEffect("vo_pack_pizza.mp3");
    audio->playEffect("vo_nice_design.mp3");
    // Input stays off until the offer callback runs. The eat and sale buttons are shown below
    // straight away, but their taps are ignored until then.
    m_bDecorateEnable = false;
    m_bWrappedUp = true;
    const float half = visibleSize.width / 2.0f;
    auto* offer = engine::CallFunc::create([this] {
        m_bDecorateEnable = true;
        AudioHelp::getInstance()->playEffect("vo_eat_sell.mp3");
    });
    // Both branches run the offer after 1.5 seconds: 0.5 of sliding plus 1.0 of waiting with the
    // strip, or one delay on the scene itself without it.
    if (m_pTypeScrollView)
        m_pTypeScrollView->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {-half, 0.0f}),
                                                              engine::DelayTime::create(1.0f), offer));
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), offer));
    m_pGameUILayer->showEatLayout(true);
    m_pGameUILayer->showSaleLayout(true);
    if (m_pItemScrollView) m_pItemScrollView->runAction(engine::MoveBy::create(0.5f, {-half, 0.0f}));
    // From its start at (50, 0) the layer ends at (0, 100), which cancels the sideways offset and
    // lifts the box.
    m_pDecorateLayer->runAction(engine::MoveBy::create(0.5f, {-50.0f, 100.0f}));
    m_pGameUILayer->hideReset();
    m_pGameUILayer->hideNext();
}
