/*
 * Assembles the scene in init and then waits for one choice. The order of init matters:
 * _readLayoutPoints needs the background's size, and the pieces placed by name need the points it
 * stores. Doors, cook, arrows, signs, table and box are children of the background, so they scroll
 * with it. Taps arrive through onButtonCallback for signs and arrows and onPackageCallback for
 * door frames; both lead to onSelectCallback, which stores the kind and calls _openDoor.
 * m_bSelected is the latch they share, so taps after the first accepted one do nothing.
 */
#include "scenes/ChoosePackageScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/LockItem.h"
#include "Unit/RoleModel.h"
#include "VisibleSize.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "managers/AudioHelp.h"
#include "managers/GameDataManager.h"
#include "managers/SceneManager.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneWrapper.h"

namespace {
// Mask pixels with an alpha above this form the doorway; elsewhere the door and the white behind
// it are cut away.
constexpr float kStencilThreshold = 0.5f;
constexpr const char* kFirstVoice = "vo_choose_pizza_001.mp3";
constexpr const char* kSecondVoice = "vo_choose_pizza_002.mp3";
constexpr const char* kCookMovement = "Animation1";
// The names must match both the children of the layout and the names init passes on, including the
// spelling "arrow_nomal"; a name changed in one place only would put its piece at the wrong point.
const char* const kLayoutNames[] = {"gummy", "gummy_door", "normal", "normal_door",
                                    "box",   "table",      "arrow_gummy", "arrow_nomal"};

// Moves out by `reach`, wobbles back and forth by `wobble`, comes home, rests 1 s; for ever.
engine::Action* arrowMotion(float reach, float wobble)
{
    // The four moves add up to zero, so repeating them causes no drift. With a reach of -50 and a
    // wobble of 20 the offset runs 0, -50, -30, -50, 0.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(1.0f, engine::Vec2(reach, 0.0f))),
        engine::MoveBy::create(0.3f, engine::Vec2(wobble, 0.0f)),
        engine::MoveBy::create(0.3f, engine::Vec2(-wobble, 0.0f)),
        engine::MoveBy::create(1.0f, engine::Vec2(-reach, 0.0f)), engine::DelayTime::create(1.0f)));
}

// A hop of 20 in place over 1 s while squashing to 0.95 high, back to size in 0.3 s, 5 s of rest; for ever.
engine::Action* signBounce()
{
    // A spawn lasts as long as its longest part, so the squash is done at 0.8 s but the sequence
    // goes on only when the hop ends at 1 s. One round takes 6.3 s.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::JumpBy::create(1.0f, engine::Vec2::ZERO, 20.0f, 1),
                              engine::ScaleTo::create(0.8f, 1.0f, 0.95f)),
        engine::ScaleTo::create(0.3f, 1.0f), engine::DelayTime::create(5.0f)));
}
} // namespace

engine::Scene* ChoosePackageScene::scene() { return wrapInScene<ChoosePackageScene>(); }

ChoosePackageScene* ChoosePackageScene::create() { return engine::createWithInit<ChoosePackageScene>(); }

void ChoosePackageScene::_initData()
{
    setExPath("content/choose/");
    setExStudioPath("res/");
}

bool ChoosePackageScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();

    _createScrollView();
    m_pBg = AssetCheck::loadSpriteOrEmpty(localPath("choose_bg.jpg"));
    if (!m_pScrollView || !m_pBg) return false;
    const engine::Size bgSize = m_pBg->getContentSize();
    // A sprite is positioned by its centre, so half its size puts the lower left corner on the
    // container's origin.
    m_pBg->setPosition(bgSize.width / 2.0f, bgSize.height / 2.0f);
    m_pScrollView->getInnerContainer()->addChild(m_pBg);
    _readLayoutPoints();

    // The pieces are added to the background with the same z-order, so the order of creation is
    // the order of drawing: the cook stands in front of the doors and behind the table, and the
    // box comes last.
    m_pGummyClipper = _createDoor(kGummy, "gummy_mask.png", "gummy_door.png", "gummy_doorframe.png", "gummy_door",
                                  0.375f, &m_pGummyDoor);
    m_pNormalClipper = _createDoor(kNormal, "normal_mask.png", "normal_door.png", "normal_doorframe.png",
                                   "normal_door", 0.63f, &m_pNormalDoor);
    _createCook();
    engine::Node* gummyArrow = _createKindButton("arrow_gummy.png", "arrow_gummy", kGummy);
    engine::Node* normalArrow = _createKindButton("arrow_nomal.png", "arrow_nomal", kNormal);
    _addSprite("table.png", "table");
    engine::Node* gummySign = _createKindButton("gummy.png", "gummy", kGummy);
    engine::Node* normalSign = _createKindButton("normal.png", "normal", kNormal);
    _addSprite("box.png", "box");

    // The values mirror each other: the gummy arrow pulls to the left and the normal one to the
    // right, the same sides _openDoor scrolls to.
    if (gummyArrow) gummyArrow->runAction(arrowMotion(-50.0f, 20.0f));
    if (normalArrow) normalArrow->runAction(arrowMotion(50.0f, -20.0f));
    _runIntro(gummySign, normalSign);

    m_pScrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    // The inner size equals the background, so the player can scroll just as far as it is wider
    // than the view.
    m_pScrollView->setInnerContainerSize(bgSize);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);

    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect(kFirstVoice);
    // Runs on the scene itself, so the stopAllActions in onSelectCallback also cancels a second
    // voice that has not started yet.
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([] {
                                           AudioHelp::getInstance()->playEffect(kSecondVoice);
                                       })));
    audio->playBackGroundMusic("background.mp3");
    return true;
}

void ChoosePackageScene::_createScrollView()
{
    m_pScrollView = ExpandScrollView::create();
    if (!m_pScrollView) return;
    m_pScrollView->setContentSize(visibleSize);
    m_pScrollView->setPosition(engine::Vec2::ZERO);
    m_pScrollView->setClippingEnabled(false);
    m_pScrollView->setTouchEnabled(true);
    m_pScrollView->setScrollBarEnabled(false);
    m_pUILayer->addChild(m_pScrollView);
}

void ChoosePackageScene::_readLayoutPoints()
{
    engine::Node* layout = SceneFiles::loadLayout(localStudioPath(kLayout));
    const engine::Size half = m_pBg->getContentSize() / 2.0f;
    for (const char* name : kLayoutNames) {
        // A missing layout or child does not stop the scene: the position counts as zero and the
        // piece lands at the background's centre. On a background of 1600 x 640, a child at (-300,
        // 50) becomes the point (500, 370).
        engine::Node* child = layout ? layout->getChildByName(name) : nullptr;
        if (!child && layout)
            engine::logLevel(engine::LogLevel::Warning, "ChoosePackageScene: %s has no \"%s\"", kLayout, name);
        m_layoutPoints[name] = (child ? child->getPosition() : engine::Vec2::ZERO) + engine::Vec2(half.width, half.height);
    }
}

engine::Vec2 ChoosePackageScene::_layoutPoint(const std::string& name) const
{
    // A name that was never read gives the background's lower left corner, unlike one missing from
    // the layout, which gives the centre.
    auto found = m_layoutPoints.find(name);
    return found != m_layoutPoints.end() ? found->second : engine::Vec2::ZERO;
}

// Layers the doorway from back to front as white, door and frame, with the first two inside the
// clipper. The frame is a sibling of the clipper, so the mask does not cut it, and it is the part
// that takes the taps. The door sprite is handed back through doorSprite for _openDoor to turn
// later; on failure that pointer is left as it was and no frame is made.
engine::ClippingNode* ChoosePackageScene::_createDoor(int kind, const std::string& mask, const std::string& door,
                                                      const std::string& frame, const std::string& layoutName,
                                                      float hingeX, engine::Sprite** doorSprite)
{
    engine::ClippingNode* clipper = engine::ClippingNode::create(AssetCheck::loadSprite(localPath(mask)));
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(localPath(door));
    if (!clipper || !sprite) return nullptr;
    clipper->setAlphaThreshold(kStencilThreshold);
    clipper->setPosition(_layoutPoint(layoutName));
    m_pBg->addChild(clipper);

    // The door covers the doorway centred on the clipper and turns about a vertical line through its hinge.
    const engine::Size size = sprite->getContentSize();
    // Moving the anchor to the hinge would shift the picture, so the position makes up for it.
    // With a hinge of 0.375 and a width of 200, x is -25; the left edge lies 75 further left, at
    // -100, which is half the width, so the door stays centred.
    sprite->setAnchorPoint({hingeX, 0.0f});
    sprite->setPosition((hingeX - 0.5f) * size.width, -size.height / 2.0f);
    clipper->addChild(sprite);
    if (engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255))) {
        white->setPosition(-size.width / 2.0f, -size.height / 2.0f);
        // The negative z-order puts the white behind the door although it is added later; it shows
        // once the door turns away.
        clipper->addChild(white, -1);
    }
    *doorSprite = sprite;

    if (LockItem* item = LockItem::create()) {
        item->initWithName(localPath(frame));
        AssetCheck::exists(localPath(frame));
        item->setPosition(clipper->getPosition());
        item->setTag(kind);
        item->m_itemTouchEndedCallback = [this](LockItem* tapped) { onPackageCallback(tapped); };
        m_pBg->addChild(item);
    }
    return clipper;
}

// The cook is optional: if it cannot be made, the rest of the scene works without it. It starts at
// design height 0, rises by 350 in 1 s and only then plays animation 0 once.
void ChoosePackageScene::_createCook()
{
    m_pCook = RoleModel::create();
    if (!m_pCook) return;
    m_pCook->setRole(localStudioPath("cooker0/"), "cooker0", 3);
    m_pBg->addChild(m_pCook);
    m_pCook->setScale(0.4f);
    PKVisibleRect::setPositionAdapted(m_pCook, 710.0f, 0.0f, kBorderDesign, kBorderDesign);
    RoleModel* cook = m_pCook;
    m_pCook->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 350.0f)),
                                                engine::CallFunc::create([cook] { cook->playArmation(0, false); })));
    // Follows the single run with animation 1 in a loop. The check of the name limits this to the
    // end of that one movement, and the captured pointer is the object that holds the callback.
    m_pCook->m_movementCallback = [cook](engine::Armature*, engine::MovementEventType type, const std::string& id) {
        if (type == engine::MovementEventType::COMPLETE && id == kCookMovement) cook->playArmation(1, true);
    };
}

engine::Node* ChoosePackageScene::_createKindButton(const std::string& picture, const std::string& layoutName,
                                                    int kind)
{
    const std::string path = localPath(picture);
    AssetCheck::exists(path);
    engine::ui::Button* button = engine::ui::Button::create(path, path);
    if (!button) return nullptr;
    button->setPosition(_layoutPoint(layoutName));
    button->setTag(kind);
    // The listener is the same for signs and arrows; the tag set above is what tells the kinds
    // apart.
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonCallback(sender, type); });
    m_pBg->addChild(button);
    return button;
}

engine::Node* ChoosePackageScene::_addSprite(const std::string& picture, const std::string& layoutName)
{
    engine::Sprite* sprite = AssetCheck::loadSprite(localPath(picture));
    if (!sprite) return nullptr;
    sprite->setPosition(_layoutPoint(layoutName));
    m_pBg->addChild(sprite);
    return sprite;
}

void ChoosePackageScene::_runIntro(engine::Node* gummySign, engine::Node* normalSign)
{
    // A sequence cannot contain an endless action, so each bounce is started by a call at its
    // moment in the sequence. A sign that could not be made is skipped when its turn comes.
    auto bounce = [](engine::Node* sign) {
        return engine::CallFunc::create([sign] {
            if (sign) sign->runAction(signBounce());
        });
    };
    ExpandScrollView* view = m_pScrollView;
    // The view glides to the middle at 0.5 s, the gummy sign starts at 1.5 s and the normal sign
    // at 4.5 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([view] { view->scrollToPercentHorizontal(50.0f, 0.5f, true); }),
        engine::DelayTime::create(1.0f), bounce(gummySign), engine::DelayTime::create(3.0f), bounce(normalSign)));
}

void ChoosePackageScene::onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // A release that ended a scroll is not a choice, and a choice once made is final.
    if (m_pScrollView->isScrolled() || m_bSelected) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    m_bSelected = true;
    onSelectCallback(node->getTag());
}

void ChoosePackageScene::onPackageCallback(LockItem* item)
{
    if (m_pScrollView->isScrolled() || m_bSelected) return;
    onSelectCallback(item->getTag());
}

// Does not test the latch itself; the two touch handlers do that before calling. It sets it here
// because onPackageCallback leaves that to this method.
void ChoosePackageScene::onSelectCallback(int kind)
{
    m_bSelected = true;
    // Drops what is left of the intro. Without this, a tap within the first 0.5 s would be
    // followed by the scroll to the middle, away from the opening door. Arrows and signs already
    // moving go on, since their actions run on their own nodes.
    stopAllActions();
    AudioHelp* audio = AudioHelp::getInstance();
    audio->stopEffect(kFirstVoice);
    audio->stopEffect(kSecondVoice);
    audio->playEffect("selected_stars.mp3");
    audio->playEffect("vo_nice_choice.mp3");
    // Stored before the door starts to turn, so the value is in place when the making scene is
    // created.
    GameDataManager::getInstance()->m_nPizzaKind = kind;
    if (kind == kNormal || kind == kGummy) _openDoor(kind);
}

// The scroll starts together with the turn and takes 0.3 s, so the door is in view for most of its
// 1 s swing.
void ChoosePackageScene::_openDoor(int kind)
{
    const bool normal = kind == kNormal;
    if (normal) m_pScrollView->scrollToRight(0.3f, true);
    else m_pScrollView->scrollToLeft(0.3f, true);
    engine::Sprite* door = getDoor(kind);
    engine::ClippingNode* clipper = getDoorClipper(kind);
    if (!door || !clipper) return;
    // The two turns are mirror images, as the normal door and the gummy door swing in opposite
    // directions.
    const engine::Vec3 turn = normal ? engine::Vec3(0.0f, -130.0f, 10.0f) : engine::Vec3(0.0f, 130.0f, -10.0f);
    engine::Sprite* bg = m_pBg;
    // The clipper is a child of the background, so its position is already in the coordinates of
    // the node the particles are added to.
    const engine::Vec2 burst = clipper->getPosition();
    // The burst comes at 1 s, when the turn ends, and the scene is replaced at 2 s.
    door->runAction(engine::Sequence::create(
        engine::RotateBy::create(kDoorTurnDuration, turn),
        engine::CallFunc::create([bg, burst] { SceneFiles::addParticle(bg, "particle/door.plist", burst); }),
        engine::DelayTime::create(kSwitchDelay), engine::CallFunc::create([normal] {
            if (normal) SceneManager::replaceTheScene<MakeNormalPizzaScene>(true, 0);
            else SceneManager::replaceTheScene<MakeGummyPizzaScene>(true, 0);
        })));
}
