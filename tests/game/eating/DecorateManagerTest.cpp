/*
 * Checks DecorateManager from dressing the food to eating and drinking it. Decorations go into
 * numbered layers; showFinishedFood puts a copy for eating under a new parent, doEat bites that
 * copy, doDrink lowers the drink over time, and finishedEat combines food, drink and served cups.
 * The manager is a single shared object, so the tests depend on EatingFixture resetting it before
 * and after, and on initWithParent being called before anything is placed.
 */
#include <typeinfo>
#include <vector>

#include "EatingFixture.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "managers/ServedCups.h"

namespace {

using engine::Vec2;

// The drink cup and sauce cup the manager serves from layers 9 and 10, as plain nodes.
class PlainCup : public engine::Node, public DrinkableCup {
public:
    static PlainCup* create() { return engine::createWithInit<PlainCup>(); }
    // Keeps a list of the copies, since serving works on a clone and the test needs to reach that
    // clone.
    engine::Node* clone() override
    {
        PlainCup* copy = create();
        clones.push_back(copy);
        return copy;
    }
    void setDrinkable(bool on) override { drinkable = on; }
    float getWaterPercent() const override { return water; }
    // Starts full, which holds back finishedEat until a test lowers it.
    float water = 100.0f;
    bool drinkable = false;
    std::vector<PlainCup*> clones;
};

class PlainSauce : public engine::Node, public SauceCup {
public:
    static PlainSauce* create() { return engine::createWithInit<PlainSauce>(); }
    // The eat layer must carry this name to be found inside the result. Nothing is drawn into its
    // texture, so there is no sauce left to eat and the cup alone decides the finished test.
    engine::Node* getDecorateResult() override
    {
        engine::Node* result = engine::Node::create();
        MakeEatLayer* eat = MakeEatLayer::create();
        MyRenderTexture* nothing = MyRenderTexture::create(20, 20);
        nothing->setPosition(10, 10);
        eat->setRenderTexture(nothing);
        eat->setName(DecorateManager::kSauceEatLayerName);
        result->addChild(eat);
        return result;
    }
};

class DecorateManagerTest : public EatingFixture {
protected:
    DecorateManager* manager() { return DecorateManager::getInstance(); }

    // The live case: mode 2 in a box-scene layer, a plate in layer 0 and a round pizza in layer 8.
    void dressPizza()
    {
        // The offset of 50 tells the manager's space apart from world space: a point at x = 400 in
        // the manager is at 450 in the world.
        boxLayer = engine::Layer::create();
        boxLayer->setPosition(50, 0); // as the box scene's decorate layer
        scene->addChild(boxLayer);
        manager()->initWithParent(boxLayer, 2);
        manager()->addDecoration(engine::Sprite::create(writePicture("plate.png", 60, 20)), 0, "", kPlate, -1);
        // The pizza is as large as the bite stamp, so a single bite at its centre removes it
        // completely.
        manager()->addDecoration(engine::Sprite::create(writeDisc("pizza.png", kStampSide)), 8, "", kPizza, -1);
    }
    // Each call serves under a new parent, so a test can serve twice and compare the second
    // serving with the eaten first one.
    engine::Node* serve()
    {
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        manager()->showFinishedFood(parent);
        return parent;
    }

    engine::Layer* boxLayer = nullptr;
    const Vec2 kPlate{300, 200};
    const Vec2 kPizza{300, 210};
};

TEST_F(DecorateManagerTest, TheLiveCaseServesThePlateTheEmptyGroupsAndThePizzaInDrawingOrder)
{
    dressPizza();
    EXPECT_EQ(manager()->getParent(), boxLayer);
    std::vector<engine::Node*> order(manager()->getChildren().begin(), manager()->getChildren().end());
    std::vector<engine::Node*> expected;
    // Drawing order is not number order: layer 5 lies below 4, and 8 below 7.
    for (int layer : {0, 1, 2, 3, 5, 4, 6, 8, 7, 9, 10}) expected.push_back(manager()->getLayer(layer));
    EXPECT_EQ(order, expected);

    engine::Node* parent = serve();
    const auto& served = parent->getChildren();
    ASSERT_EQ(served.size(), 6u);
    // typeid asks for the exact class, so a class derived from MakeEatLayer would fail here.
    EXPECT_EQ(typeid(*served.at(1)), typeid(MakeEatLayer));
    EXPECT_EQ(served.at(1), manager()->getEatLayer());
    EXPECT_EQ(served.at(4), manager()->getEatFrontLayer());
    EXPECT_EQ(manager()->getDrinkRenderTexture(), nullptr);
    EXPECT_EQ(parent->getChildByName(DecorateManager::kPackageName), nullptr);

    // The pizza lies in its picture where it lies in the manager's space, and a bite there takes it away.
    MyRenderTexture* pizza = manager()->getEatFrontLayer()->getRenderTexture();
    EXPECT_EQ(alphaAt(pizza, 300, 210), 255);
    // 30 points above the centre is well outside the disc's radius of 10, so the picture must be
    // empty there.
    EXPECT_EQ(alphaAt(pizza, 300, 240), 0);
    EXPECT_EQ(alphaAt(manager()->getEatLayer()->getRenderTexture(), 300, 210), 0); // layers 1 and 5 are empty
    manager()->doEat(kPizza);
    EXPECT_EQ(alphaAt(pizza, 300, 210), 0);
    EXPECT_EQ(alphaAt(manager()->getEatFrontLayer()->getRenderTextureInner(), 300, 210), 0);
}

TEST_F(DecorateManagerTest, FinishedOnlyOnAMeasuringBiteAndServingAgainRestoresTheFood)
{
    dressPizza();
    serve();
    // The eaten share is measured on the fifth bite, not on each one. Until then finishedEat stays
    // false although the pizza is already gone, and the fifth bite reads 100.
    for (int bite = 1; bite <= 4; ++bite) {
        manager()->doEat(kPizza); // the first bite already takes the whole pizza
        EXPECT_FALSE(manager()->finishedEat()) << "bite " << bite;
    }
    manager()->doEat(kPizza);
    EXPECT_TRUE(manager()->finishedEat());
    EXPECT_EQ(manager()->getEatFrontLayer()->getPercent(), 100);

    serve(); // eat again: a fresh copy of the untouched layers
    EXPECT_FALSE(manager()->finishedEat());
    EXPECT_EQ(alphaAt(manager()->getEatFrontLayer()->getRenderTexture(), 300, 210), 255);
}

TEST_F(DecorateManagerTest, PlacingByLayerAndName)
{
    dressPizza();
    engine::Layer* front = manager()->getLayer(8);
    engine::Sprite* first = engine::Sprite::create();
    engine::Sprite* second = engine::Sprite::create();
    engine::Sprite* unnamed = engine::Sprite::create();
    manager()->addDecoration(first, 8, "topping", {1, 2}, 1);
    manager()->addDecoration(second, 8, "topping", {3, 4}, 1);
    manager()->addDecoration(unnamed, 8, "", {5, 6}, 1);
    EXPECT_EQ(first->getParent(), nullptr); // replaced by the same name
    EXPECT_EQ(second->getParent(), front);
    EXPECT_EQ(unnamed->getParent(), front);
    EXPECT_EQ(front->getChildrenCount(), 3u); // the pizza stays: an empty name replaces nothing

    // Layers run from 0 to 10. Outside that range the sprite still gets its position and name but
    // no parent.
    for (int layer : {11, -1}) {
        engine::Sprite* nowhere = engine::Sprite::create();
        manager()->addDecoration(nowhere, layer, "far", {7, 8}, 0);
        EXPECT_EQ(nowhere->getParent(), nullptr);
        EXPECT_EQ(nowhere->getPosition(), Vec2(7, 8));
        EXPECT_EQ(nowhere->getName(), "far");
    }

    // Preparing again keeps the food layers with their items; the others are emptied and go to the end.
    manager()->initWithParent(boxLayer, 1);
    EXPECT_EQ(manager()->getLayer(0)->getChildrenCount(), 1u);
    EXPECT_EQ(manager()->getLayer(8)->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getChildren().back(), manager()->getLayer(10));

    // Reset takes the manager off its parent and drops its layers, so getLayer gives null until
    // initWithParent builds them again.
    manager()->reset();
    EXPECT_EQ(manager()->getParent(), nullptr);
    EXPECT_EQ(manager()->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getLayer(8), nullptr);
    manager()->reset(); // already empty
    EXPECT_EQ(manager()->getChildrenCount(), 0u);
}

TEST_F(DecorateManagerTest, TheDrinkIsMaskedDrunkByStepsDownToZeroAndCountsFromTwenty)
{
    engine::Layer* holder = engine::Layer::create();
    scene->addChild(holder);
    manager()->initWithParent(holder, 1);
    // Without a drink this must not start the timer, which is looked up by its key and the manager
    // as target.
    manager()->doDrink(); // no drink yet
    EXPECT_FALSE(h().director()->getScheduler()->isScheduled("DecorateManager::_updateDrink", manager()));

    // A 40 x 40 drink under a glass opaque in its middle 20 columns: only the glass's part of it shows.
    std::vector<engine::Color4B> glass;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            glass.push_back(x >= 10 && x < 30 ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(0, 0, 0, 0));
    // The mask is set first because adding to layer 4 already puts a masked RenderTexture there in
    // place of the plain sprite.
    manager()->setDrinkMaskSprite(engine::Sprite::create(writePicture("glass.png", 40, 40, glass)));
    manager()->addDecoration(engine::Sprite::create(writePicture("drink.png", 40, 40, {200, 0, 0, 255})), 4, "",
                             {200, 200}, 0);
    auto* drinkTexture = dynamic_cast<engine::RenderTexture*>(manager()->getLayer(4)->getChildren().at(0));
    ASSERT_NE(drinkTexture, nullptr);
    // The drink is centred at 200 and spans 180 to 220, while the glass's opaque columns 10 to 29
    // cover 190 to 210. So x = 200 shows and x = 215 is cut away.
    EXPECT_EQ(alphaAt(drinkTexture, 200, 200), 255);
    EXPECT_EQ(alphaAt(drinkTexture, 215, 200), 0); // in the drink, outside the glass

    engine::Node* parent = serve();
    EXPECT_EQ(manager()->getDrinkRenderTexture()->getParent(), parent);
    // Five bites are needed to reach the one that measures, so that the drink is the only thing
    // left to hold back the result.
    for (int bite = 0; bite < 5; ++bite) manager()->doEat({0, 0}); // the empty groups read 100
    EXPECT_FALSE(manager()->finishedEat());                          // a full drink blocks

    // Clears earlier lines so that the log checks below see only this drink.
    h().clearLog();
    manager()->doDrink();
    // The first step of 10 is taken at once, 100 to 90, without waiting for the timer.
    EXPECT_EQ(manager()->getDrinkLevel(), 90);
    std::vector<int> levels;
    for (int second = 0; second < 12; ++second) {
        h().advance(1.0f);
        levels.push_back(manager()->getDrinkLevel());
        // A level of 30 still blocks the finished test, while 20 lets it pass although some drink
        // is left.
        if (manager()->getDrinkLevel() == 30) {
            EXPECT_FALSE(manager()->finishedEat());
        }
        if (manager()->getDrinkLevel() == 20) {
            EXPECT_TRUE(manager()->finishedEat());
        }
    }
    EXPECT_EQ(levels.back(), 0);
    EXPECT_TRUE(h().hasLogLine("====update 0"));
    // The timer has to stop at 0; one further step would have logged -10.
    EXPECT_FALSE(h().hasLogLine("====update -10"));
    EXPECT_TRUE(h().hasLogLine("====DecorateManager::_updateDrink() stopDrink====0"));
    EXPECT_FALSE(h().director()->getScheduler()->isScheduled("DecorateManager::_updateDrink", manager()));
    manager()->stopDrink(); // nothing running: only logs
    EXPECT_TRUE(h().hasLogLine("====DecorateManager::stopDrink()===="));
}

TEST_F(DecorateManagerTest, ServedCupsAndSaucesHoldTheFinishedTestUntilDrunkAndEaten)
{
    dressPizza();
    PlainCup* cup = PlainCup::create();
    cup->setName(DecorateManager::kDrinkCupName);
    // The cup sits inside a holder node and is found by its name, as is the sauce below, so the
    // names must be set before serving.
    engine::Node* cupItem = engine::Node::create();
    cupItem->addChild(cup);
    manager()->addDecoration(cupItem, 9, "", {400, 100}, 0);
    PlainSauce* sauce = PlainSauce::create();
    sauce->setName(DecorateManager::kSauceCupName);
    engine::Node* sauceItem = engine::Node::create();
    sauceItem->addChild(sauce);
    manager()->addDecoration(sauceItem, 10, "", {100, 100}, 0);

    engine::Node* parent = serve();
    ASSERT_EQ(manager()->getServedCups().size(), 1u);
    ASSERT_EQ(cup->clones.size(), 1u);
    // The served list holds the clone, not the cup that was placed, and only the clone is put
    // under the serving parent.
    EXPECT_EQ(manager()->getServedCups().at(0), cup->clones[0]);
    EXPECT_TRUE(cup->clones[0]->drinkable);
    EXPECT_EQ(cup->clones[0]->getParent(), parent);
    EXPECT_EQ(cup->clones[0]->getPosition(), Vec2(450, 100)); // the placed cup's world point
    ASSERT_EQ(manager()->getServedSauces().size(), 1u);

    // Five bites make sure the pizza is measured as eaten, which leaves the full cup as the only
    // obstacle.
    for (int bite = 0; bite < 5; ++bite) manager()->doEat(kPizza);
    auto* sauceEat = dynamic_cast<MakeEatLayer*>(
        manager()->getServedSauces().at(0)->getChildByName(DecorateManager::kSauceEatLayerName));
    ASSERT_NE(sauceEat, nullptr);
    EXPECT_EQ(sauceEat->getEatCount(), 5); // bitten with the food
    EXPECT_FALSE(manager()->finishedEat()); // the cup is still full
    // 30 is low enough for a served cup, unlike the drink in layer 4, which still blocks at 30.
    cup->clones[0]->water = 30.0f;
    manager()->doEat(kPizza);
    EXPECT_TRUE(manager()->finishedEat());
}

} // namespace
