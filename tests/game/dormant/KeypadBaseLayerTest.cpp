/*
 * Checks that a keypad layer is registered with the dispatch center only while it is on stage, and
 * that the album adapter refuses saves. The dispatch center is a singleton, so the fixture
 * destroys it before and after each test to keep delegates from carrying over.
 */
#include "framework/AlumnAdapter.h"
#include "framework/KeypadBaseLayer.h"
#include "game/unit/UnitFixture.h"
#include "scenes/KeypadDispatchCenter.h"

namespace {

class KeypadBaseLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        KeypadDispatchCenter::destroyInstance();
    }
    void TearDown() override
    {
        KeypadDispatchCenter::destroyInstance();
        UnitFixture::TearDown();
    }
};

class CountingBackLayer : public KeypadBaseLayer {
public:
    static CountingBackLayer* create() { return engine::createWithInit<CountingBackLayer>(); }
    void onKeyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST_F(KeypadBaseLayerTest, TheLayerHearsTheBackKeyExactlyWhileOnStage)
{
    CountingBackLayer* layer = CountingBackLayer::create();
    // Keeps the layer alive after removeFromParent, so that its counter can still be read.
    layer->retain();
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->getDelegates().empty());
    scene->addChild(layer);
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegates().size(), 1u);
    h().key(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->backs, 1);
    layer->removeFromParent();
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->getDelegates().empty());
    // With the layer off stage the key must not reach it, so the count stays at 1.
    h().key(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->backs, 1);
    layer->release();
}

TEST(AlumnAdapterTest, EverySaveReportsFailureAndThereAreNoFavourites)
{
    int calls = 0;
    const auto refused = [&](bool saved) {
        EXPECT_FALSE(saved);
        ++calls;
    };
    AlumnAdapter::saveToAlumn(nullptr, refused);
    AlumnAdapter::saveToFav(nullptr, refused);
    AlumnAdapter::saveToFav("name", nullptr, refused);
    AlumnAdapter::saveToFav(nullptr, AlumnAdapter::Completion()); // no completion: nothing to call
    // Three of the four saves carried a completion, and each ran it before returning, since
    // nothing steps a frame here.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(AlumnAdapter::getFavCount(), 0);
    EXPECT_EQ(AlumnAdapter::getFavImagePathByID(0), nullptr);
    EXPECT_EQ(AlumnAdapter::getFavImageByID(0), nullptr);
}

} // namespace
