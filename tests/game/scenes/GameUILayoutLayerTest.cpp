/*
 * Runs the button bar layer in a live scene and checks the buttons it shows. The fixture puts one
 * bar into a running scene; a test then calls its show and hide methods and looks the results up
 * by tag, comparing position, visibility, enabled state and the number of running actions. Touches
 * go in through the harness and come back through the bar's callback. Animations progress only as
 * a test steps or advances the clock, so the order of those calls matters.
 */
#include <functional>
#include <vector>

#include "SceneFixture.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionManager.h"
#include "engine/ui/Button.h"
#include "framework/KOBMoreGameButton.h"
#include "managers/GameDataManager.h"
#include "scenes/GameUILayoutLayer.h"

namespace scenes_test {
namespace {

using Bar = GameUILayoutLayer;

// Every bar picture is 100 x 80; on the 1136 x 640 screen the design area starts at x 88.
class ButtonBar : public SceneTest {
protected:
    // The pictures are written before the bar exists, so they are on disk whenever it loads them.
    // The scene must be running and stepped once before a test sends touches or counts actions.
    ButtonBar()
    {
        for (const char* picture :
             {Bar::kStartPicture, Bar::kPrivacyPicture, Bar::kNextPicture, Bar::kBackPicture, Bar::kResetPicture,
              Bar::kSharePicture, Bar::kSellPicture, Bar::kEatAgainPicture, Bar::kPhotoPicture, Bar::kEmailPicture,
              Bar::kHomePicture, Bar::kCoinFramePicture})
            writePicture(picture, 100, 80);
        engine::Scene* scene = engine::Scene::create();
        bar = Bar::create();
        scene->addChild(bar);
        harness->director()->runWithScene(scene);
        step();
    }

    // Gives null both when no node has the tag and when the node is not a Button, so one null
    // check in a test covers both.
    engine::ui::Button* button(int tag) const { return dynamic_cast<engine::ui::Button*>(bar->getButton(tag)); }
    std::size_t actionsOn(engine::Node* node) const
    {
        return harness->director()->getActionManager()->getNumberOfRunningActionsInTarget(node);
    }

    Bar* bar = nullptr;
};

TEST_F(ButtonBar, EachShowMakesItsButtonsWithTheirTagsAtTheirPlaces)
{
    struct Case {
        std::function<void(Bar*)> show;
        std::vector<std::pair<int, engine::Vec2>> buttons; // tag, centre
    };
    // The cases run in order on one bar with nothing hidden in between, so tags 7, 6 and 14, which
    // come up twice, also cover a repeated show. The places follow the whole 1136 x 640 screen,
    // not the design area: 1076 is 60 from the right edge, 568 is the middle, and 590 is 50 below
    // the top.
    const std::vector<Case> cases = {
        {[](Bar* b) { b->showNextLayout(false); }, {{7, {1076, 590}}}},
        {[](Bar* b) { b->showBackLayout(false); }, {{6, {60, 140}}}},
        {[](Bar* b) { b->showResetLayout(false); }, {{8, {942, 590}}}},
        {[](Bar* b) { b->showMakeUILayout(false); }, {{7, {1076, 590}}, {6, {60, 140}}}},
        {[](Bar* b) { b->showEatLayout(false); }, {{16, {468, 120}}}},
        {[](Bar* b) { b->showSaleLayout(false); }, {{17, {688, 120}}}},
        {[](Bar* b) { b->showEatAgainLayout(true, false); }, {{15, {568, 420}}}},
        {[](Bar* b) { b->showShareUILayout(false); }, {{10, {60, 380}}, {11, {60, 490}}, {14, {60, 590}}}},
        {[](Bar* b) { b->showNormalLayout(false); }, {{14, {60, 590}}}},
        {[](Bar* b) { b->showHomeUILayout(true); }, {{0, {568, 240}}, {19, {55, 590}}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].show(bar);
        for (const auto& [tag, centre] : cases[i].buttons) {
            engine::ui::Button* shownButton = button(tag);
            ASSERT_NE(shownButton, nullptr) << "case " << i << ", tag " << tag;
            EXPECT_EQ(shownButton->getPosition(), centre) << "case " << i << ", tag " << tag;
            EXPECT_TRUE(shownButton->isVisible()) << "case " << i << ", tag " << tag;
        }
    }
    EXPECT_EQ(missingAssets(), 0u);
}

TEST_F(ButtonBar, AShowAgainReusesTheButtonAndRestoresItsState)
{
    bar->hideNext(); // nothing made yet: nothing happens
    EXPECT_EQ(bar->getButton(Bar::kTagNext), nullptr);

    bar->showNextLayout(true);
    engine::ui::Button* next = button(Bar::kTagNext);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(actionsOn(next), 1u); // the pulse
    // Stands for a tilt left over from an animation; the next show has to set it back to 0.
    next->setRotation(30.0f);
    bar->hideNext();
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(next->isEnabled());

    // Shown without animation this time, so the pulse of the first show must be gone as well.
    bar->showNextLayout(false);
    EXPECT_EQ(button(Bar::kTagNext), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->getRotation(), 0.0f);
    EXPECT_EQ(actionsOn(next), 0u);
    // Each comparison adds 0 or 1. Comparing pointers alone would not notice a second child
    // carrying the same tag.
    std::size_t nexts = 0;
    for (engine::Node* child : bar->getChildren()) nexts += child->getTag() == Bar::kTagNext;
    EXPECT_EQ(nexts, 1u);
}

TEST_F(ButtonBar, OnlyAReleaseOnTheButtonIsReportedAndOnlyOnceTheCallbackIsSet)
{
    bar->showNextLayout(false);
    const engine::Vec2 next(1076, 590);
    tap(next); // no callback yet: nothing to report to

    std::vector<engine::ui::Button*> released;
    bar->m_buttonCallback = [&](engine::ui::Button* button) { released.push_back(button); };
    tap(next);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0]->getTag(), Bar::kTagNext);

    // The finger slides off before lifting: cancelled, not released.
    harness->touchDown(0, next);
    step();
    // This is 376 left of and 290 below the button's centre, far outside its 100 x 80 picture. The
    // step after each touch gives the scene a frame to handle it before the next one.
    harness->touchMove(0, {700, 300});
    step();
    harness->touchUp(0, {700, 300});
    step();
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(ButtonBar, AnimatedShowsComeToRestWhereAndWhenTheyShould)
{
    // The three animated shows start together and run on one clock, so the checks below are in
    // order of time.
    bar->showEatLayout(true);
    engine::ui::Button* share = button(Bar::kTagShare);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getPosition(), engine::Vec2(468, 170));

    bar->showEatAgainLayout(false, true);
    engine::ui::Button* eatAgain = button(Bar::kTagEatAgain);
    ASSERT_NE(eatAgain, nullptr);
    // 1060 is 420 + 640: the button starts a full screen height above its resting place and cannot
    // be pressed on the way down.
    EXPECT_EQ(eatAgain->getPosition(), engine::Vec2(568, 1060));
    EXPECT_FALSE(eatAgain->isEnabled());

    bar->showHomeUILayout(true);
    engine::ui::Button* start = button(Bar::kTagStart);
    engine::ui::Button* privacy = button(Bar::kTagPrivacy);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(privacy->isEnabled());
    EXPECT_EQ(privacy->getOpacity(), 0);

    advance(1.0f);
    EXPECT_NEAR(share->getPositionY(), 150.0f, 1e-3f);
    EXPECT_EQ(actionsOn(share), 1u); // pulsing now
    EXPECT_FALSE(start->isEnabled()); // 0.5 s wait, then 1 s of spinning in
    // 1.5 s have passed in all: the start button has just finished its 0.5 s wait and 1 s spin,
    // while the other one is still falling.
    advance(0.5f);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->getOpacity(), 255);
    EXPECT_EQ(start->getScale(), 1.0f);
    EXPECT_FALSE(eatAgain->isEnabled());
    // At 2 s in all the fall is over, and the button takes touches again.
    advance(0.5f);
    EXPECT_NEAR(eatAgain->getPositionY(), 420.0f, 1e-3f);
    EXPECT_TRUE(eatAgain->isEnabled());
    EXPECT_TRUE(bar->eatAgainIsShow());
}

TEST_F(ButtonBar, TheCoinDisplayShowsTheStoredTotalAsAStreamWritesIt)
{
    GameDataManager::getInstance()->setCoint(12.5f);
    bar->updateCoint(); // no display yet: only read
    EXPECT_EQ(bar->getCoint(), 12.5f);
    EXPECT_EQ(bar->getButton(Bar::kTagCoinFrame), nullptr);

    // A stream writes 0 as "0" and 129.5 as "129.5", without the padding zeros of std::to_string.
    // The second round finds the display already made, so it also checks that a repeated show
    // refreshes the text.
    for (const auto& [coins, text] : std::vector<std::pair<float, std::string>>{{0.0f, "0"}, {129.5f, "129.5"}}) {
        GameDataManager::getInstance()->setCoint(coins);
        bar->showCointLayout(false);
        engine::Node* frame = bar->getButton(Bar::kTagCoinFrame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getPosition(), engine::Vec2(60, 585));
        auto* label = dynamic_cast<engine::Label*>(frame->getChildByTag(Bar::kTagCoinLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getPosition(), engine::Vec2(160, 62));
    }
    EXPECT_EQ(bar->getButton(Bar::kTagCoinLabel), nullptr); // the frame's child, not the bar's
}

TEST_F(ButtonBar, TheOtherGamesButtonIsMadeOnce)
{
    bar->showKOBMore();
    // A further show on the same bar must not add another one, hence the count of 1 after both
    // calls.
    bar->showNormalLayout(false);
    EXPECT_EQ(nodesUnder<KOBMoreGameButton>(bar).size(), 1u);
    ASSERT_NE(bar->getMoreGameButton(), nullptr);
    EXPECT_TRUE(bar->getMoreGameButton()->isSmall());
}

} // namespace
} // namespace scenes_test
