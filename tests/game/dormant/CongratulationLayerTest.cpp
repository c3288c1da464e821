/*
 * Runs the congratulation show against a harness clock and checks its sounds, positions and
 * removal at chosen moments, then checks that taps are swallowed while it is up. The fixture
 * builds its own harness because the taller screen has to be set at construction. It also replaces
 * the global visibleSize, so the old value is saved first and put back in TearDown.
 */
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "game/dormant/TestParticle.h"
#include "game/unit/UnitFixture.h"
#include "scenes/CongratulationLayer.h"

namespace {

// A 960 x 800 screen: the 960 x 640 design lies 80 points above the visible bottom.
class CongratulationLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        dropCaches();
        engine::testing::HarnessOptions options;
        options.assetRoot = assets.path();
        options.frameSize = {960, 800};
        harness = std::make_unique<engine::testing::Harness>(options);
        PKVisibleRect::setupVisibleRect(960, 640);
        savedVisibleSize = visibleSize;
        visibleSize = h().director()->getVisibleSize();
        scene = engine::Scene::create();
        h().director()->runWithScene(scene);
        h().step();
        for (const char* picture : {CongratulationLayer::kGlowPicture, CongratulationLayer::kTrophyPicture,
                                    CongratulationLayer::kTitlePicture, CongratulationLayer::kBarPicture,
                                    CongratulationLayer::kRibbonPicture})
            writePicture(picture, 100, 60);
        writePicture("particle/star.png", 8, 8);
        writeText(CongratulationLayer::kRibbonParticle, kTestParticle);
        award = new CongratulationLayer();
        award->init();
        award->autorelease();
        // The autorelease gives up the reference from new. This extra one keeps the layer readable
        // after the show has taken it off the scene, and TearDown drops it.
        award->retain();
        scene->addChild(award);
    }
    void TearDown() override
    {
        award->release();
        visibleSize = savedVisibleSize;
        UnitFixture::TearDown();
    }
    engine::Node* title() const { return award->getChildren().at(3); }

    CongratulationLayer* award = nullptr;
    engine::Size savedVisibleSize;
};

TEST_F(CongratulationLayerTest, TheShowRunsItsChainAndEndsAfterFivePointSixSeconds)
{
    EXPECT_FLOAT_EQ(title()->getPositionY(), 800.0f + 450.0f + 80.0f); // above the visible top
    const std::size_t pieces = award->getChildrenCount();
    // The advances add up: 0.08 s is before the sound, 0.18 s after it, 2.68 s after the landing.
    // The last two stop at 5.48 s and 5.73 s, on either side of the 5.6 s end.
    h().advance(0.08f);
    EXPECT_TRUE(h().audio()->getCalls(engine::AudioOp::PlayEffect).empty());
    h().advance(0.1f);
    EXPECT_EQ(h().audio()->getCalls(engine::AudioOp::PlayEffect).size(), 1u);
    h().advance(2.5f);
    EXPECT_FLOAT_EQ(title()->getPositionY(), 450.0f + 80.0f); // landed in the design area
    EXPECT_EQ(award->getChildrenCount(), pieces + 2);          // ribbon and its particles
    h().advance(2.8f);
    EXPECT_EQ(award->getParent(), scene);
    h().advance(0.25f);
    EXPECT_EQ(award->getParent(), nullptr);
}

TEST_F(CongratulationLayerTest, TapsReachNothingBelowAndDoNotCloseIt)
{
    int reached = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Returns true from the first touch on, so a touch that gets past the layer is both counted
    // and claimed.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++reached > 0; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    h().tap({480, 400});
    h().tap({10, 10});
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(award->getParent(), scene);
    // The listener belongs to no node and its lambda refers to the local counter, so it has to go
    // before the test returns.
    h().director()->getEventDispatcher()->removeEventListener(below);
}

} // namespace
