// Mixing: the bowl, the five ingredients poured one by one, and the whisk.
#include <array>
#include <string>
#include <vector>

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "managers/AudioHelp.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {

// Chooses the action sequence in _addIngredient: Tip tilts and squashes the packet, Shake tilts it
// and makes it hop, Pour tilts it and holds it still.
enum class Motion { Tip, Shake, Pour };

// One row describes an ingredient from its first appearance to its picture in the bowl. A row's
// index is also the node's tag, so reordering the table changes which particles _addIngredient
// picks.
struct Ingredient {
    // A pointer to member, so that shared code can store the new node in the scene's own field and
    // clear that field after the pour.
    DragNode* MakeNormalPizzaScene::*member;
    const char* picture;
    engine::Vec2 home;
    // The spot on the picture, in the node's own coordinates, from which the particles come out.
    engine::Vec2 actionPoint;
    const char* inBowl;
    const char* whilePouring; // null: unchanged
    engine::Vec2 heldAt;      // from the bowl's position
    Motion motion;
    bool milk;                // the pouring-milk sound, else the powder sound
};

// By tag.
const std::array<Ingredient, 5> kIngredients = {{
    {&MakeNormalPizzaScene::m_pFlour, "make/flour.png", {735, 350}, {62, 277}, "make/flour1.png", "make/flour_h.png",
     {240, 150}, Motion::Tip, false},
    {&MakeNormalPizzaScene::m_pYeast, "make/yeast.png", {640, 480}, {46, 166}, "make/yeast1.png", "make/yeast_h.png",
     {200, 150}, Motion::Tip, false},
    {&MakeNormalPizzaScene::m_pSalt, "make/salt.png", {840, 480}, {61, 170}, "make/salt1.png", nullptr, {200, 150},
     Motion::Shake, false},
    {&MakeNormalPizzaScene::m_pSugar, "make/sugar.png", {610, 230}, {64, 170}, "make/sugar1.png", nullptr, {160, 130},
     Motion::Shake, false},
    {&MakeNormalPizzaScene::m_pWater, "make/water0.png", {800, 250}, {28, 231}, "make/water1.png", nullptr, {100, 200},
     Motion::Pour, true},
}};
// Flour comes alone; the end of its pour brings in the other four.
constexpr int kFlourTag = 0;
// The order in which the four later ingredients are made.
constexpr int kLaterIngredients[] = {1, 2, 3, 4};

constexpr int kPouringZOrder = 5;
constexpr int kParticleZOrder = 6;
constexpr int kStirringZOrder = 5;
constexpr int kWhiskZOrder = 10;
constexpr int kBowlContentZOrder = 5;
constexpr float kBowlX = 300.0f, kBowlY = 350.0f;
const engine::Vec2 kWhiskHome(740.0f, 360.0f);
const engine::Vec2 kWhiskActionPoint(45.0f, 60.0f);
const engine::Vec2 kWhiskInBowl(200.0f, 100.0f);

// A missing file leaves the sprite with the picture it already has.
void setPicture(engine::Sprite* sprite, const std::string& path)
{
    if (sprite && AssetCheck::exists(path)) sprite->setTexture(path);
}

// The three moves add up to nothing, 0.1 - 0.2 + 0.1 across and 1 - 2 + 1 up, so the shake can be
// repeated for ever without the node drifting away.
engine::ActionInterval* shake()
{
    return engine::Sequence::create(engine::MoveBy::create(0.01f, engine::Vec2(0.1f, 1.0f)),
                                    engine::MoveBy::create(0.01f, engine::Vec2(-0.2f, -2.0f)),
                                    engine::MoveBy::create(0.01f, engine::Vec2(0.1f, 1.0f)));
}

} // namespace

void MakeNormalPizzaScene::_createMixUI()
{
    m_pBowl = AssetCheck::loadSpriteOrEmpty(localPath("make/bowl.png"));
    m_pContentLayer->addChild(m_pBowl);
    // The bowl starts half a screen to the left and slides back by the same amount: with a width
    // of 960 it goes from -180 to 300. Its content node is put at the resting place straight away,
    // since it is still empty.
    kitchen::placeAt(m_pBowl, kBowlX - visibleSize.width / 2.0f, kBowlY);
    m_pBowlContent = engine::Node::create();
    m_pContentLayer->addChild(m_pBowlContent, kBowlContentZOrder);
    kitchen::placeAt(m_pBowlContent, kBowlX, kBowlY);
    m_pBowl->runAction(engine::MoveBy::create(0.5f, engine::Vec2(visibleSize.width / 2.0f, 0.0f)));
    _showMixIngredient(0);
    // One second leaves time for the half-second slides to end, so the guide reads the flour's and
    // the bowl's final positions.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                           if (m_pGuideLayer && m_pFlour && m_pBowl)
                                               m_pGuideLayer->showGuideMove(m_pFlour->getPosition(),
                                                                            m_pBowl->getPosition(), 0.0f);
                                       })));
    AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3");
}

// 0 brings the flour and 1 the four later ingredients; another value leaves the list empty and
// does nothing. The nodes are all made first and then slid in together.
void MakeNormalPizzaScene::_showMixIngredient(int which)
{
    std::vector<int> tags;
    if (which == 0) tags = {kFlourTag};
    else if (which == 1) tags.assign(std::begin(kLaterIngredients), std::end(kLaterIngredients));
    for (int tag : tags) {
        const Ingredient& ingredient = kIngredients[static_cast<std::size_t>(tag)];
        DragNode* node = _createToolOffRight(ingredient.picture, ingredient.home);
        this->*ingredient.member = node;
        if (!node) continue;
        node->setActionPoint(ingredient.actionPoint);
        node->setTag(tag);
    }
    for (int tag : tags) _slideInDragNode(this->*kIngredients[static_cast<std::size_t>(tag)].member, 0.5f);
}

// Pours one ingredient: the node is held over the bowl, runs the sequence for its motion and is
// removed at the end, while its picture fades in inside the bowl. The next stage is started from
// the end of the sequence, not from here.
void MakeNormalPizzaScene::_addIngredient(DragNode* node)
{
    const int tag = node->getTag();
    // The tag indexes the table, so a node with a foreign tag is turned away before anything about
    // it changes.
    if (tag < 0 || tag >= static_cast<int>(kIngredients.size()) || !m_pBowl) return;
    const Ingredient& ingredient = kIngredients[static_cast<std::size_t>(tag)];
    node->setLocalZOrder(kPouringZOrder);
    // Touch goes off for the whole pour, so that a drag can't pull the node out of its sequence.
    node->setTouchEnabled(false);
    if (ingredient.whilePouring) setPicture(node->getDragSprite(), localPath(ingredient.whilePouring));
    node->setPosition(m_pBowl->getPosition() + ingredient.heldAt);

    const float width = visibleSize.width;
    engine::CallFunc* pourMoment = engine::CallFunc::create([this, node, tag, milk = ingredient.milk] {
        AudioHelp* audio = AudioHelp::getInstance();
        if (milk) audio->playPourMilkEffect();
        else audio->playPourPowderEffect();
        // Worked out when the callback runs, after the tilt, so the particles start at the opening
        // of the turned picture. They belong to the content layer and therefore don't turn or
        // leave with the packet.
        const engine::Vec2 at = m_pContentLayer->convertToNodeSpace(node->getWorldSpaceActionPoint());
        switch (tag) {
        case 0: SceneFiles::addParticle(m_pContentLayer, "particle/flour.plist", at, kParticleZOrder); break;
        case 1: SceneFiles::addParticle(m_pContentLayer, "particle/yeast.plist", at, kParticleZOrder); break;
        // Salt and sugar share one particle effect.
        case 2:
        case 3: SceneFiles::addParticle(m_pContentLayer, "particle/sugar.plist", at, kParticleZOrder); break;
        default:
            if (auto* stream = SceneFiles::addParticle(m_pContentLayer, "particle/water2.plist", at, kParticleZOrder))
                stream->setName("waterstream");
            if (auto* drop = SceneFiles::addParticle(m_pContentLayer, "particle/water.plist", at, kParticleZOrder))
                drop->setName("waterdrop");
            break;
        }
    });
    // The count includes the flour, but the flour's own pour leads to the next ingredients and not
    // to _finishAdd. The field is cleared only if it still points to this node, and the node is
    // removed last because nothing may use it after that.
    engine::CallFunc* endOfPour = engine::CallFunc::create([this, node, member = ingredient.member, tag] {
        ++m_nAddCount;
        if (tag == kFlourTag) _showMixIngredient(1);
        else if (m_nAddCount == kIngredientCount) _finishAdd();
        m_bAddReady = true;
        if (this->*member == node) this->*member = nullptr;
        node->removeFromParent();
    });
    engine::MoveBy* leave = engine::MoveBy::create(0.5f, engine::Vec2(width, 0.0f));
    switch (ingredient.motion) {
    case Motion::Tip:
        // The particles start after the half-second tilt. The squash to 1.1 by 0.9 is undone
        // before the packet turns upright and leaves, about 3.3 seconds in all.
        node->runAction(engine::Sequence::create(
            engine::RotateBy::create(0.5f, -100.0f), pourMoment, engine::ScaleTo::create(0.5f, 1.1f, 0.9f),
            engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.5f, 1.0f), engine::RotateTo::create(0.3f, 0.0f),
            leave, endOfPour));
        break;
    case Motion::Shake:
        // The jump has no distance, so the five hops end where they began. The shaker then rises
        // 100 points while turning upright, and the sequence lasts 2.6 seconds.
        node->runAction(engine::Sequence::create(
            engine::RotateBy::create(0.3f, -120.0f), pourMoment,
            engine::JumpBy::create(1.5f, engine::Vec2::ZERO, 20.0f, 5),
            engine::Spawn::create(engine::RotateTo::create(0.3f, 0.0f),
                                  engine::MoveBy::create(0.3f, engine::Vec2(0.0f, 100.0f))),
            leave, endOfPour));
        break;
    case Motion::Pour:
        node->runAction(engine::Sequence::create(engine::RotateBy::create(0.5f, -100.0f), pourMoment,
                                                 engine::DelayTime::create(2.0f), engine::RotateTo::create(0.3f, 0.0f),
                                                 leave, endOfPour));
        break;
    }

    // The content node lies at the bowl's centre, so position zero centres the picture in the
    // bowl. It stays transparent for one second and is full at 1.5 seconds, when the pouring is
    // already under way.
    if (engine::Sprite* inBowl = AssetCheck::loadSprite(localPath(ingredient.inBowl))) {
        inBowl->setPosition(engine::Vec2::ZERO);
        inBowl->setOpacity(0);
        if (m_pBowlContent) m_pBowlContent->addChild(inBowl);
        inBowl->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f)));
    }
}

void MakeNormalPizzaScene::_finishAdd()
{
    AudioHelp::getInstance()->playEffect("vo_mix.mp3");
    _showWhisk();
}

void MakeNormalPizzaScene::_showWhisk()
{
    m_pWhisk = _createDrageNode(localPath("make/agitato.png"), true);
    if (!m_pWhisk) return;
    engine::Sprite* stick = AssetCheck::loadSpriteOrEmpty(localPath("make/agitato2.png"));
    // The stick is drawn behind the whisk's own picture. Its name is the key by which
    // _startStirFrames and _stopStirring find it again.
    m_pWhisk->addChild(stick, -1, "stick");
    m_pWhisk->setActionPoint(kWhiskActionPoint);
    m_pContentLayer->addChild(m_pWhisk, kWhiskZOrder);
    kitchen::placeAt(m_pWhisk, kWhiskHome.x + visibleSize.width, kWhiskHome.y);
    m_pWhisk->setTouchEnabled(false);
    // The callback holds this node itself, so it does not depend on what m_pWhisk points to 1.5
    // seconds later.
    DragNode* whisk = m_pWhisk;
    whisk->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, engine::Vec2(-visibleSize.width, 0.0f))),
        engine::CallFunc::create([whisk] {
            whisk->setOrgPositionDefault();
            whisk->setTouchEnabled(true);
        })));
}

// The whisk is only moved off to the right; it stays in the layer and m_pWhisk goes on pointing to
// it.
void MakeNormalPizzaScene::_removeWhisk()
{
    if (!m_pWhisk) return;
    m_pWhisk->setTouchEnabled(false);
    m_pWhisk->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, engine::Vec2(visibleSize.width, 0.0f))),
        engine::CallFunc::create([] {})));
}

// Without a whisk, a stick or frames to play, nothing is started and the stirring goes on with a
// still stick.
void MakeNormalPizzaScene::_startStirFrames()
{
    engine::Node* stick = m_pWhisk ? m_pWhisk->getChildByName("stick") : nullptr;
    if (!stick) return;
    if (engine::Animate* frames =
            AnimationHelp::createAnimate(localPath("make/agitato"), 2, 4, true, true, 0.2f, 1))
        stick->runAction(engine::RepeatForever::create(frames));
}

// Takes up the sound, the shaking and the turning of the batter for a later touch, and needs an
// existing whisk. The repeating actions are added to whatever is running, so _stopStirring has to
// come first or they would pile up. The stick's frames are not restarted here.
void MakeNormalPizzaScene::_resumeStirring()
{
    AudioHelp::getInstance()->playLoopEffect("machine_stir.mp3");
    m_pWhisk->setLocalZOrder(kStirringZOrder);
    m_pWhisk->runAction(engine::RepeatForever::create(shake()));
    if (m_pBowl) {
        // The whisk is kept to the part of the bowl that holds batter, measured where the bowl
        // stands now. A box of 600 by 400 gives a rectangle 400 wide and 160 high.
        const engine::Rect box = m_pBowl->getBoundingBox();
        m_pWhisk->setLimitRect(engine::Rect(box.origin.x + 190.0f, box.origin.y + 250.0f, box.size.width - 200.0f,
                                            box.size.height * 0.4f));
    }
    m_pWhisk->setOrgPositionDefault();
    m_pWhisk->setTouchEnabled(true);
    if (m_pBowlContent) m_pBowlContent->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
}

// Ends the repeating actions and turns the batter back to zero, so the next turn starts from the
// upright picture. The looping sound is left to run on.
void MakeNormalPizzaScene::_stopStirring()
{
    if (m_pWhisk) {
        if (engine::Node* stick = m_pWhisk->getChildByName("stick")) stick->stopAllActions();
        m_pWhisk->stopAllActions();
    }
    if (m_pBowlContent) {
        m_pBowlContent->stopAllActions();
        m_pBowlContent->setRotation(0.0f);
    }
}

// The first call only sets the mixing up and counts nothing. Each later call adds one, and each
// kBatterStep calls bring the next batter picture; with a step of 20, calls counted 20 and 40
// would show batter1 and batter2.
void MakeNormalPizzaScene::_mixBatter()
{
    if (!m_bMixStarted) {
        m_bMixStarted = true;
        AudioHelp::getInstance()->playLoopEffect("machine_stir.mp3");
        setPicture(m_pWhisk->getDragSprite(), localPath("make/agitato1.png"));
        m_pWhisk->setLocalZOrder(kStirringZOrder);
        m_pWhisk->runAction(engine::RepeatForever::create(shake()));
        // Taken before the bowl moves to the middle, 40 points narrower on each side and at the top than the
        // rectangle of later touches.
        const engine::Rect box = m_pBowl->getBoundingBox();
        // For a box of 600 by 400 this is 320 wide and 120 high. Both rectangles end at the same
        // height, 410 above the box's origin.
        m_pWhisk->setLimitRect(engine::Rect(box.origin.x + 230.0f, box.origin.y + 290.0f, box.size.width - 280.0f,
                                            box.size.height * 0.4f - 40.0f));
        m_pWhisk->setOrgPositionDefault();
        // Touch stays off for the half-second glide to the middle, so a drag can't work against
        // the MoveTo; the callback switches it on again.
        m_pWhisk->setTouchEnabled(false);
        m_pWhisk->setPosition(m_pBowl->getPosition() + kWhiskInBowl);
        if (m_pBowlContent)
            m_pBowlContent->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
        DragNode* whisk = m_pWhisk;
        whisk->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.5f, engine::Vec2(visibleSize.width * 0.5f, visibleSize.height * 0.5f + 100.0f)),
            engine::CallFunc::create([this, whisk] {
                _startStirFrames();
                whisk->setTouchEnabled(true);
            })));
        // Bowl and content go to the same point in the same time, which keeps the batter inside
        // the bowl on the way.
        const engine::Vec2 middle = kitchen::designPoint(480.0f, kBowlY);
        m_pBowl->runAction(engine::MoveTo::create(0.5f, middle));
        if (m_pBowlContent) m_pBowlContent->runAction(engine::MoveTo::create(0.5f, middle));
        return;
    }
    ++m_nMixCount;
    if (m_nMixCount % kBatterStep != 0) return;
    const int n = m_nMixCount / kBatterStep;
    if (n <= kBatterPictures && m_pBowlContent) {
        // The first batter picture also clears away the pictures of the poured ingredients.
        m_pBowlContent->removeAllChildren();
        if (engine::Sprite* batter = AssetCheck::loadSprite(localPath("make/batter" + std::to_string(n) + ".png")))
            m_pBowlContent->addChild(batter);
    }
    if (n >= kBatterPictures) {
        // The turning has to be stopped before _finishMix, which gives this node the move that
        // carries it away; stopping afterwards would cancel that move too.
        if (m_pBowlContent) m_pBowlContent->stopAllActions();
        _finishMix();
        AudioHelp::getInstance()->stopLoopEffect();
    }
}

// Clears the mixing away and lays out the rolling stage in its hidden state. Counted from here,
// the flour is spread at 1 second, the dough poured at 5 and the rolling pin shown at 7.
void MakeNormalPizzaScene::_finishMix()
{
    _removeWhisk();
    _createRollUI();
    // Each part waits for its own moment: _showSpreadFlour fades in the dust, _pourDough makes the
    // ball opaque, and _rollDough shows the sheet.
    m_pDoughBall->setOpacity(0);
    m_pFlourDust->setOpacity(0);
    m_pDough->setVisible(false);
    const engine::Vec2 away(-visibleSize.width, 50.0f);
    if (m_pBowl) m_pBowl->runAction(engine::MoveBy::create(0.5f, away));
    if (m_pBowlContent) m_pBowlContent->runAction(engine::MoveBy::create(0.5f, away));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { _showSpreadFlour(); }),
        engine::DelayTime::create(4.0f), engine::CallFunc::create([this] { _pourDough(); }),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { _showRollTool(); })));
}
