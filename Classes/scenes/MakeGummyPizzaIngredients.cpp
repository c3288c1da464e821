// The ingredients of the three candy layers: the tray steps that bring them, the pouring into the bowl in
// their fixed order, and the end of each step.
#include <vector>

#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/TextureCache.h"
#include "managers/AudioHelp.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr int kRed = 0;
constexpr int kWhite = 1;
constexpr int kYellow = 2;
constexpr int kPourZOrder = 5;
// One above the poured node, so the stream is drawn in front of its container.
constexpr int kParticleZOrder = 6;
constexpr float kSlide = 0.5f;

// The three ways to pour: Liquid tips the container by 80 degrees, Tilted tips it by 50 and
// squeezes it, and Powder swaps in an opened picture without tipping it first.
enum class Pour { Liquid, Tilted, Powder };
// The values index kChildren in _pourFromChild, so both lists must keep the same order. kNoStep
// has to stay last, as it is also the upper bound of the check there.
enum PourStep { kWater, kMilk, kGelatin, kSugar, kVanilla, kSyrup, kNoStep };


// The child's part of a pour step: its animation, then it is removed.
engine::FiniteTimeAction* childAnimation(int step)
{
    using engine::MoveBy;
    using engine::ScaleTo;
    using engine::Spawn;
    // A Spawn lasts as long as its longest part. Water and milk shrink for 1 second while they
    // move for 0.8, then fade for 0.2, which makes 1.2 seconds and fits into the 2 seconds the
    // container stays tipped.
    switch (step) {
    case kWater:
    case kMilk:
        return engine::Sequence::create(
            Spawn::create(ScaleTo::create(1.0f, 0.4f), MoveBy::create(0.8f, engine::Vec2(-70, 0))),
            engine::FadeOut::create(0.2f));
    case kGelatin:
        return engine::Sequence::create(
            Spawn::create(ScaleTo::create(1.0f, 0.4f), MoveBy::create(0.8f, engine::Vec2(-40, 0))),
            engine::FadeOut::create(0.2f));
    // Five short jolts with the size going up and down look like shaking. Together they move the
    // sugar by (-25, -25) in one second before it fades.
    case kSugar: {
        std::vector<engine::FiniteTimeAction*> steps;
        for (float scale : {0.8f, 0.9f, 0.6f, 0.7f, 0.4f})
            steps.push_back(Spawn::create(ScaleTo::create(0.2f, scale), MoveBy::create(0.2f, engine::Vec2(-5, -5))));
        steps.push_back(engine::FadeOut::create(0.2f));
        return engine::Sequence::create(steps);
    }
    // The two moves overlap: the drift to the left ends after half a second while the fall goes on
    // for a full one, so the path bends downwards.
    case kVanilla:
        return Spawn::create(MoveBy::create(0.5f, engine::Vec2(-100, 0)), MoveBy::create(1.0f, engine::Vec2(0, -100)),
                             engine::FadeOut::create(1.0f));
    // Syrup has no case of its own and is handled here. Its width shrinks to 0.6 while the height
    // stays at 1.0.
    default:
        return engine::Sequence::create(
            Spawn::create(MoveBy::create(0.4f, engine::Vec2(-200, 0)), MoveBy::create(0.6f, engine::Vec2(0, -50)),
                          ScaleTo::create(0.4f, 0.6f, 1.0f)),
            engine::FadeOut::create(0.2f));
    }
}
} // namespace

// ---- starting a layer ----

void MakeGummyPizzaScene::_createMakeCandyUI()
{
    // The layers use the stages 0, 3 and 6. The bowl's front picture and the spoken line before
    // the oven are chosen by this value, so it is set before the rest of the layer starts.
    m_nStage = 0;
    _showBowl();
    _showCandyIngredient(0);
    // The guide reads the two positions once, so it waits until the bowl's slide of half a second
    // is over.
    _after(1.0f, [this] {
        if (m_pWater && m_pBowl) _guideMove(m_pWater->getPosition(), m_pBowl->getPosition());
    });
    // Pictures of an earlier pizza are never shown from the cache.
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    cache->removeTextureForKey(storageFile(kCandyPieceFile));
    cache->removeTextureForKey(storageFile(kGummyPieceFile));
}

void MakeGummyPizzaScene::_createMakeVanillaUI()
{
    m_nStage = 3;
    // Pours are counted per layer, so the count of the layer before is dropped.
    m_nAddedCount = 0;
    _showBowl();
    _showVanillaIngredient(0);
}

void MakeGummyPizzaScene::_createMakeJellewPieceUI()
{
    m_nStage = 6;
    m_nAddedCount = 0;
    _showBowl();
    _showJellewPieceIngredient(0);
}

// These nine functions only fix the layer number. The work is done by three shared functions that
// look up the layer in their tables or branches.
void MakeGummyPizzaScene::_showCandyIngredient(int k) { _showIngredients(kRed, k); }
void MakeGummyPizzaScene::_showVanillaIngredient(int k) { _showIngredients(kWhite, k); }
void MakeGummyPizzaScene::_showJellewPieceIngredient(int k) { _showIngredients(kYellow, k); }
void MakeGummyPizzaScene::_addCandyIngredient(DragNode* node) { _pourIngredient(kRed, node); }
void MakeGummyPizzaScene::_addVanlliaIngredient(DragNode* node) { _pourIngredient(kWhite, node); }
void MakeGummyPizzaScene::_addJewllewPieceIngredient(DragNode* node) { _pourIngredient(kYellow, node); }
void MakeGummyPizzaScene::_finishMakeCandyAdd(int k) { _finishIngredientStep(kRed, k); }
void MakeGummyPizzaScene::_finishMakeVanillaAdd(int k) { _finishIngredientStep(kWhite, k); }
void MakeGummyPizzaScene::_finishMakeJellewPieceAdd(int k) { _finishIngredientStep(kYellow, k); }

// ---- tray steps ----

void MakeGummyPizzaScene::_showIngredients(int layer, int k)
{
    // One row for an item on the tray: when it appears, which member receives its node, and how it
    // looks. The child is the part that leaves the container during pouring; the two powders have
    // none.
    struct Ingredient {
        int layer, step;
        DragNode* MakeGummyPizzaScene::*member;
        int tag;
        const char* picture;
        float restY;
        engine::Vec2 actionPoint;
        const char* child;
        const char* childName;
        engine::Vec2 childAt;
    };
    using S = MakeGummyPizzaScene;
    // The tags count up from 0 within a layer, in the same order as the rows of kPourings. Where a
    // step brings two items they rest at 430 and 205; the syrup that comes alone in the white
    // layer rests at 300.
    static const Ingredient kIngredients[] = {
        {kRed, 0, &S::m_pWater, 0, "make1/water_2.png", 430, {15, 150}, "make1/water_3.png", "water", {-10, 30}},
        {kRed, 0, &S::m_pGelatin, 1, "make1/gelatin_1.png", 205, {37, 110}, "make1/gelatin_3.png", "gelatin", {-35, 18}},
        {kRed, 1, &S::m_pJellyPowder, 2, "make1/jelly powde.png", 430, {140, 170}, nullptr, nullptr, {}},
        {kRed, 1, &S::m_pCornSyrup, 3, "make1/corn-syrup_2.png", 205, {10, 98}, "make1/corn syrup_3.png", "syrup", {0, 8}},
        {kWhite, 0, &S::m_pMilk, 0, "make2/milk1.png", 430, {15, 150}, "make2/milk1_2.png", "milk", {-10, 30}},
        {kWhite, 0, &S::m_pGelatin, 1, "make1/gelatin_1.png", 205, {37, 110}, "make1/gelatin_3.png", "gelatin", {-35, 18}},
        {kWhite, 1, &S::m_pSugar, 2, "make2/sugar_2.png", 430, {30, 50}, "make2/sugar_3.png", "sugar", {0, 0}},
        {kWhite, 1, &S::m_pVanilla, 3, "make2/vanilla extract.png", 205, {23, 29}, "make2/vanilla extract1.png",
         "vanilla", {-30, -30}},
        {kWhite, 2, &S::m_pCornSyrup, 4, "make1/corn syrup_1.png", 300, {10, 98}, "make1/corn syrup_3.png", "syrup", {0, 8}},
        {kYellow, 0, &S::m_pMilk, 0, "make2/milk1.png", 430, {15, 150}, "make2/milk1_2.png", "milk", {-10, 30}},
        {kYellow, 0, &S::m_pGelatin, 1, "make1/gelatin_2.png", 205, {37, 110}, "make1/gelatin_3.png", "gelatin", {-35, 18}},
        {kYellow, 1, &S::m_pYellowJellyPowder, 2, "make3/jelly powde.png", 430, {140, 170}, nullptr, nullptr, {}},
        {kYellow, 1, &S::m_pCornSyrup, 3, "make1/corn syrup_1.png", 205, {10, 98}, "make1/corn syrup_3.png", "syrup",
         {0, 8}},
    };
    _showTray();
    for (const Ingredient& ingredient : kIngredients) {
        // Layer kWhite with step 2, for example, matches the syrup row alone, while step 1 brings
        // sugar and vanilla.
        if (ingredient.layer != layer || ingredient.step != k) continue;
        DragNode* node = _createDrageNode(localPath(ingredient.picture), true);
        if (!node) continue;
        // Gelatin, milk and syrup come back in later layers with new nodes. The member then points
        // to the newest one, which is what _pourIngredient compares with.
        this->*ingredient.member = node;
        addChildToContentLayer(node);
        _place(node, visibleSize.width / 2 + 800, ingredient.restY);
        if (ingredient.child) {
            if (engine::Sprite* child = _sprite(ingredient.child)) {
                // _pourFromChild finds the child by this name, so it must match the entry in
                // kChildren.
                child->setName(ingredient.childName);
                child->setPosition(ingredient.childAt);
                node->addChild(child, 1);
            }
        }
        node->setTag(ingredient.tag);
        node->setActionPoint(ingredient.actionPoint);
        _slideIn(node);
    }
}

// ---- pouring ----

void MakeGummyPizzaScene::_pourIngredient(int layer, DragNode* node)
{
    // One row for a pour: where the container is held above the bowl, what appears inside, and how
    // it is animated.
    struct Pouring {
        int layer;
        DragNode* MakeGummyPizzaScene::*member;
        engine::Vec2 offset;
        const char* bowlPicture;
        Pour pour;
        int step;
        const char* openedPicture;
        const char* particle;
        int finishes; // the tray step it ends, or -1
    };
    using S = MakeGummyPizzaScene;
    // Layer and member together pick the row, since gelatin appears in all three layers with its
    // own offset and bowl picture. In a step with two items the second one carries the step number
    // in finishes and the first has -1, so the step ends only after both when they are poured in
    // row order.
    static const Pouring kPourings[] = {
        {kRed, &S::m_pWater, {100, 200}, "make1/bowl_water.png", Pour::Liquid, kWater, nullptr, nullptr, -1},
        {kRed, &S::m_pGelatin, {180, 150}, "make1/bowl_gelatin.png", Pour::Tilted, kGelatin, nullptr, nullptr, 0},
        {kRed, &S::m_pJellyPowder, {100, 200}, "make1/bowl_jelly powder.png", Pour::Powder, kNoStep,
         "make1/jelly powde1.png", "particle/jellew_red.plist", -1},
        {kRed, &S::m_pCornSyrup, {150, 250}, "make1/bowl_corn syrup.png", Pour::Tilted, kSyrup, nullptr, nullptr, 1},
        {kWhite, &S::m_pMilk, {100, 250}, "make2/batter_white.png", Pour::Liquid, kMilk, nullptr, nullptr, -1},
        {kWhite, &S::m_pGelatin, {140, 150}, "make2/bowl_gelatin.png", Pour::Tilted, kGelatin, nullptr, nullptr, 0},
        {kWhite, &S::m_pSugar, {150, 250}, "make2/bowl_sugar.png", Pour::Tilted, kSugar, nullptr, nullptr, -1},
        {kWhite, &S::m_pVanilla, {-50, 250}, "make2/bowl_vanilla extract.png", Pour::Tilted, kVanilla, nullptr,
         nullptr, 1},
        {kWhite, &S::m_pCornSyrup, {150, 250}, "make1/bowl_corn syrup.png", Pour::Tilted, kSyrup, nullptr, nullptr, 2},
        {kYellow, &S::m_pMilk, {100, 250}, "make3/bowl_milk.png", Pour::Liquid, kMilk, nullptr, nullptr, -1},
        {kYellow, &S::m_pGelatin, {200, 150}, "make3/bowl_gelatin.png", Pour::Tilted, kGelatin, nullptr, nullptr, 0},
        {kYellow, &S::m_pYellowJellyPowder, {100, 200}, "make3/bowl_jelly powder.png", Pour::Powder, kNoStep,
         "make3/jelly powde1.png", "particle/jellew_yellow.plist", -1},
        {kYellow, &S::m_pCornSyrup, {150, 250}, "make3/bowl_corn syrup.png", Pour::Tilted, kSyrup, nullptr, nullptr, 1},
    };
    node->setLocalZOrder(kPourZOrder);
    const Pouring* pouring = nullptr;
    for (const Pouring& candidate : kPourings)
        if (candidate.layer == layer && this->*candidate.member == node) {
            pouring = &candidate;
            break;
        }
    // A node that has no row in this layer is raised but otherwise left as it is, and stays
    // touchable.
    if (!pouring) return;
    node->setTouchEnabled(false);
    // With the bowl at (320, 300), the water's offset of (100, 200) holds it at (420, 500).
    node->setPosition(m_pBowl->getPosition() + pouring->offset);

    const int finishes = pouring->finishes;
    // Runs at the end of the animation: the pour is counted and the container sent home before the
    // step is closed, because closing it starts the slide off the tray.
    auto* done = engine::CallFunc::create([this, node, layer, finishes] {
        ++m_nAddedCount;
        node->back(0);
        if (finishes >= 0) _finishIngredientStep(layer, finishes);
    });
    const int step = pouring->step;
    // Runs after the container has been tipped, since the stream starts at the action point, which
    // turns with the node.
    auto* pourStep = engine::CallFunc::create([this, node, step] { _pourFromChild(node, step); });
    switch (pouring->pour) {
    case Pour::Liquid:
        // Liquid and Tilted both last 2.8 seconds: here 0.5, 2.0 and 0.3, below 0.5, 0.5, 1.0, 0.5
        // and 0.3.
        node->runAction(engine::Sequence::create(engine::RotateBy::create(0.5f, -80.0f), pourStep,
                                                 engine::DelayTime::create(2.0f), engine::RotateTo::create(0.3f, 0.0f),
                                                 done));
        break;
    case Pour::Tilted:
        node->runAction(engine::Sequence::create(engine::RotateBy::create(0.5f, -50.0f), pourStep,
                                                 engine::ScaleTo::create(0.5f, 1.1f, 0.9f),
                                                 engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.5f, 1.0f),
                                                 engine::RotateTo::create(0.3f, 0.0f), done));
        break;
    case Pour::Powder:
        // A powder has no child to pour, so the opened picture shows the change and _pourFromChild
        // is not used. Sound and particles start at once.
        if (engine::Sprite* opened = _sprite(pouring->openedPicture)) node->setDragSprite(opened);
        // The opened picture has its opening at another point. This must be set before the
        // particle's position is read from it two statements below.
        node->setActionPoint(engine::Vec2(26, 70));
        AudioHelp::getInstance()->playPourPowderEffect();
        SceneFiles::addParticle(m_pContentLayer, pouring->particle,
                                m_pContentLayer->convertToNodeSpace(node->getWorldSpaceActionPoint()), kParticleZOrder);
        node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f, 0.9f),
                                                 engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.5f, 1.0f),
                                                 engine::RotateBy::create(0.3f, 120.0f), done));
        break;
    }

    // The ingredient in the bowl starts invisible and fades in after one second, when the pouring
    // is under way. It stays on top of the earlier ones until the first mixture picture in _mix
    // clears them.
    if (engine::Sprite* inBowl = _sprite(pouring->bowlPicture)) {
        inBowl->setPosition(0, 0);
        inBowl->setOpacity(0);
        m_pBowlContent->addChild(inBowl);
        inBowl->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f),
                                                   engine::DelayTime::create(0.0f)));
    }
}

void MakeGummyPizzaScene::_pourFromChild(DragNode* node, int step)
{
    static const char* const kChildren[] = {"water", "milk", "gelatin", "sugar", "vanilla", "syrup"};
    // Keeps the array index below in range and turns kNoStep away.
    if (step < 0 || step >= kNoStep) return;
    AudioHelp* audio = AudioHelp::getInstance();
    if (step == kWater || step == kMilk)
        audio->playPourMilkEffect();
    else if (step == kGelatin || step == kSugar)
        audio->playPourPowderEffect();
    else
        audio->playEffect("buter.mp3");
    // The child is removed once its animation is over. The container's sequence goes on by itself
    // and does not wait for it.
    if (engine::Node* child = node->getChildByName(kChildren[step]))
        child->runAction(engine::Sequence::create(childAnimation(step), engine::RemoveSelf::create()));

    // The point is converted into the content layer, where the particles are added, so they stay
    // in place when the container turns back.
    const engine::Vec2 at = m_pContentLayer->convertToNodeSpace(node->getWorldSpaceActionPoint());
    auto particle = [this, &at](const char* plist) {
        return SceneFiles::addParticle(m_pContentLayer, plist, at, kParticleZOrder);
    };
    // Vanilla and syrup match none of these branches: they have a sound and the child's animation
    // but no particles.
    if (step == kWater) {
        if (engine::ParticleSystemQuad* stream = particle("particle/water2.plist")) stream->setName("waterstream");
        if (engine::ParticleSystemQuad* drop = particle("particle/water.plist")) drop->setName("waterdrop");
    } else if (step == kMilk) {
        if (engine::ParticleSystemQuad* milk = particle("particle/milk.plist")) milk->setScaleX(-1.0f);
    } else if (step == kGelatin) {
        particle("particle/flour.plist");
    } else if (step == kSugar) {
        particle("particle/sugar.plist");
    }
}

// ---- end of a tray step ----

void MakeGummyPizzaScene::_finishIngredientStep(int layer, int k)
{
    // The branches choose only which nodes leave and what follows. The timing at the end is the
    // same for all of them.
    std::vector<DragNode*> leaving;
    std::function<void()> followUp;
    // Used after the last step of each layer: nothing more is poured, so the spoon comes for the
    // stirring.
    auto spoonAndTray = [this] {
        _showSpoon();
        _showTray();
    };
    if (layer == kRed && k == 0) {
        leaving = {m_pWater, m_pGelatin};
        followUp = [this] { _showCandyIngredient(1); };
    } else if (layer == kRed && k == 1) {
        leaving = {m_pJellyPowder, m_pCornSyrup};
        followUp = spoonAndTray;
    } else if (layer == kWhite && k == 0) {
        leaving = {m_pMilk, m_pGelatin};
        followUp = [this] { _showVanillaIngredient(1); };
    } else if (layer == kWhite && k == 1) {
        leaving = {m_pVanilla, m_pSugar};
        followUp = [this] { _showVanillaIngredient(2); };
    } else if (layer == kWhite && k == 2) {
        leaving = {m_pCornSyrup};
        followUp = spoonAndTray;
    } else if (layer == kYellow && k == 0) {
        leaving = {m_pMilk, m_pGelatin};
        followUp = [this] { _showJellewPieceIngredient(1); };
    } else if (layer == kYellow && k == 1) {
        leaving = {m_pYellowJellyPowder, m_pCornSyrup};
        followUp = spoonAndTray;
    } else {
        // A combination without a step changes nothing: the tray stays and no follow-up is
        // started.
        return;
    }
    // One second of pause leaves the last container time to get back. Then tray and containers
    // slide out together, and the follow-up comes 1.5 seconds later, a full second after the slide
    // of 0.5 has ended, so the next step finds the tray gone.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this, leaving] {
                                           _hideTray();
                                           // The list was copied into the callback, so the same
                                           // nodes leave even if a member is given a new node in
                                           // the meantime. Null entries are skipped.
                                           for (DragNode* node : leaving)
                                               if (node)
                                                   node->runAction(engine::MoveBy::create(
                                                       kSlide, engine::Vec2(visibleSize.width / 2, 0)));
                                       }),
                                       engine::DelayTime::create(kSlide + 1.0f), engine::CallFunc::create(followUp)));
}
