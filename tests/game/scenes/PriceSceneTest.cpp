#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "Unit/RoleModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "managers/GameDataManager.h"
#include "managers/SaleManager.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/PriceScene.h"
#include "scenes/SetPriceLayer.h"

namespace scenes_test {
namespace {

using engine::Vec2;

const char* const kBox = "1766712345678.png";
// The design area starts 88 points in on the 1136 x 640 screen.
const Vec2 kDesignOffset{88, 0};

FoodData showcase(int picture, float selfPrice, int index = 0)
{
    FoodData record;
    record.init();
    record.empty = false;
    record.type = picture;
    record.path = PriceScene::showcasePicture(picture);
    record.price = 30.0f;
    record.selfPrice = selfPrice;
    record.index = index;
    return record;
}

FoodData playersPizza(int index, float selfPrice = 20.0f)
{
    FoodData record;
    record.init();
    record.empty = false;
    record.packed = true;
    record.type = -1;
    record.path = kBox;
    record.selfPrice = selfPrice;
    record.index = index;
    return record;
}

FoodData emptySlot()
{
    FoodData record;
    record.init();
    return record;
}

// The shop entered directly, as the box scene's Sell does: a box picture in the storage directory and its
// name under "Box".
class Shop : public ShopTest {
protected:
    Shop()
    {
        writeBoxPicture(kBox, boxSide, boxSide);
        data()->setBoxName(kBox);
    }
    static GameDataManager* data() { return GameDataManager::getInstance(); }
    void store(const std::vector<FoodData>& shelf, bool firstTime = false)
    {
        for (int i = 0; i < static_cast<int>(shelf.size()); ++i) data()->setPriceData(i, shelf[static_cast<std::size_t>(i)]);
        data()->setFirstTimePrice(firstTime);
    }
    PriceScene* open()
    {
        shop = start<PriceScene>();
        return shop;
    }
    static Vec2 world(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    float shelfScale() const { return shop->getShelfLayer()->getScale(); }

    SetPriceLayer* popup() const
    {
        std::vector<SetPriceLayer*> open = nodesUnder<SetPriceLayer>(shop->m_pUILayer);
        return open.empty() ? nullptr : open.front();
    }
    // Once the box has slid in, it is dragged so that its middle lands on `to`.
    void dragBoxTo(const Vec2& to)
    {
        advance(PriceScene::kBoxArrival + 0.1f);
        ASSERT_NE(shop->getNewPizza(), nullptr);
        harness->drag(world(shop->getNewPizza()), to, 0.3f, 10);
    }
    void placeBox() { dragBoxTo(world(shop->getPriceTag(shop->getTargetSlot())) - Vec2(50, -20)); }
    // Types the price into the open popup and confirms; the tag is home again afterwards.
    void price(const std::string& text)
    {
        advance(SetPriceLayer::kFlightIn + 0.1f);
        SetPriceLayer* open = popup();
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open->getEditBox(), nullptr);
        open->getEditBox()->beginEditing();
        open->getEditBox()->insertText(text);
        tap(world(open->getConfirmButton()));
        advance(SetPriceLayer::kFlightBack + SetPriceLayer::kSpinBack + 0.1f);
    }
    void tapTag(int slot) { tap(world(shop->getPriceTag(slot))); }
    static int pulses(engine::Node* tag) { return static_cast<int>(tag->getNumberOfRunningActions()); }

    // The shelf fills every slot but the one cleared for the box, each priced; the box is placed and priced.
    void startSelling(const std::vector<float>& prices, float boxPrice = 20.0f)
    {
        std::vector<FoodData> shelf;
        for (int i = 0; i < PriceScene::kSlots; ++i) shelf.push_back(showcase(i, prices[static_cast<std::size_t>(i)]));
        store(shelf);
        open();
        placeBox();
        price(FoodData::priceText(boxPrice));
        ASSERT_TRUE(shop->isReadyToSale());
        advance(PriceScene::kCookWalk + PriceScene::kGuestWalk + 0.2f); // the cook, then the first customer
        ASSERT_TRUE(shop->isGuestWaiting());
    }
    // Drags the slot's pizza onto the counter in front of the customer.
    void offer(int slot)
    {
        DragNode* pizza = shop->getPizza(slot);
        ASSERT_NE(pizza, nullptr) << slot;
        // Showcase pizzas beside the price tag in front of their middle; the box's picture is small on the shelf.
        const Vec2 grip = shop->getFoodData(slot).packed ? Vec2::ZERO : Vec2(-30, 30);
        harness->drag(world(pizza) + grip, kCounter + grip, 0.3f, 10);
    }
    // A slot the customer does not want whose price is at most 50.
    int unwantedSlot() const
    {
        for (int slot = 0; slot < PriceScene::kSlots; ++slot)
            if (slot != shop->getWantedSlot() && !shop->getFoodData(slot).empty &&
                shop->getFoodData(slot).selfPrice <= PriceScene::kPriceLimit)
                return slot;
        return -1;
    }
    int coinsInHand() const
    {
        engine::Bone* hand = SaleManager::getInstance()->getRole()->getArmature()->getBone("coin");
        engine::Node* coins = hand ? hand->getDisplayRenderNode() : nullptr;
        return coins ? static_cast<int>(coins->getChildrenCount()) : 0;
    }
    int flyingCoins() const
    {
        int coins = 0;
        for (engine::Node* child : shop->m_pUILayer->getChildren()) coins += dynamic_cast<engine::Sprite*>(child) ? 1 : 0;
        return coins;
    }
    // Sells the wanted pizza: the frame after the sale the coins are in the hand, when "buy" ends they fly.
    void sellWanted() { offer(shop->getWantedSlot()); }

    int boxSide = 100;
    PriceScene* shop = nullptr;
    // The counter in front of the customer: design (460, 70) and 240 x 260.
    const Vec2 kCounter{88 + 580, 200};
};

TEST_F(Shop, AFirstVisitRestocksSevenSlotsWithDistinctPicturesAndReservesSlot2)
{
    open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTargetSlot(), 2);
    EXPECT_TRUE(shop->getFoodData(2).empty);
    EXPECT_EQ(shop->getFoodData(2).index, 1);
    EXPECT_EQ(data()->getPriceDataString(2), "") << "the reserved slot is not stored";

    engine::UserDefault::destroyInstance(); // what a new settings store reads
    std::set<int> pictures;
    for (int slot : {0, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(slot);
        const FoodData& record = shop->getFoodData(slot);
        EXPECT_FALSE(record.empty);
        EXPECT_FALSE(record.packed);
        EXPECT_EQ(record.index, 0);
        EXPECT_FLOAT_EQ(record.price, 30.0f);
        ASSERT_GE(record.type, 0);
        ASSERT_LE(record.type, 10);
        EXPECT_EQ(record.path, PriceScene::showcasePicture(record.type));
        pictures.insert(record.type);
        const bool pricedAhead = slot == 0 || slot == 1 || slot == 4;
        if (pricedAhead) EXPECT_TRUE(record.selfPrice == 12.99f || record.selfPrice == 9.99f) << record.selfPrice;
        else EXPECT_EQ(record.selfPrice, 0.0f);
        EXPECT_EQ(data()->getPriceDataString(slot), record.convertToString());
        EXPECT_EQ(shop->getPriceTag(slot)->getChildByName("priceLabel") != nullptr, pricedAhead);
    }
    EXPECT_EQ(pictures.size(), 7u);

    // The restocked pizzas rise from below one after another.
    DragNode* first = shop->getPizza(0);
    DragNode* last = shop->getPizza(7);
    EXPECT_EQ(world(first), Vec2(488, -200));
    advance(0.5f + 0.8f + 0.05f);
    EXPECT_EQ(world(first), PriceScene::slotPoint(0) + kDesignOffset);
    EXPECT_EQ(world(last), Vec2(488, -200));
    advance(1.4f);
    EXPECT_EQ(world(last), PriceScene::slotPoint(7) + kDesignOffset);
}

TEST_F(Shop, ALaterVisitRestocksSoldSlotsWithUnusedPicturesAndClearsTheOldestSlot)
{
    store({showcase(3, 9.99f), playersPizza(4), emptySlot(), showcase(5, 30.0f), emptySlot(), playersPizza(2),
           showcase(7, 0.0f), emptySlot()});
    open();
    std::set<int> shown = {5, 7};
    for (int slot : {2, 4, 7}) {
        SCOPED_TRACE(slot);
        const FoodData& record = shop->getFoodData(slot);
        EXPECT_FALSE(record.empty);
        EXPECT_EQ(record.selfPrice, 0.0f);
        EXPECT_NE(record.type, 3) << "the cleared slot's picture is not repeated either";
        EXPECT_TRUE(shown.insert(record.type).second) << "picture " << record.type << " shown twice";
        EXPECT_EQ(record.path, PriceScene::showcasePicture(record.type));
        EXPECT_EQ(data()->getPriceDataString(slot), record.convertToString());
    }
    // Slot 0 has the smallest index (the first of the zeros): cleared for the box, not stored yet.
    EXPECT_EQ(shop->getTargetSlot(), 0);
    EXPECT_TRUE(shop->getFoodData(0).empty);
    EXPECT_EQ(shop->getFoodData(0).index, 5);
    EXPECT_EQ(shop->getPizza(0), nullptr);
    EXPECT_EQ(data()->getPriceData(0).type, 3);
    EXPECT_FLOAT_EQ(shop->getPizza(1)->getScale(), 0.4f) << "the player's pizzas from their box pictures";
    EXPECT_FLOAT_EQ(shop->getPizza(3)->getScale(), 1.0f);
}

TEST_F(Shop, AShelfOfThePlayersPizzasGivesUpItsOldestAndAContradictedFirstVisitStillReserves)
{
    std::vector<FoodData> mine;
    for (int i = 0; i < PriceScene::kSlots; ++i) mine.push_back(playersPizza(i == 5 ? 1 : 10 + i));
    store(mine);
    open();
    EXPECT_EQ(shop->getTargetSlot(), 5);
    EXPECT_EQ(shop->getFoodData(5).index, 18);

    // "FirstTime" still true, but slot 2 holds a pizza: the visit reserves as a later one does.
    store({showcase(0, 9.99f), showcase(1, 9.99f), showcase(2, 9.99f, 3), emptySlot(), showcase(4, 12.99f),
           showcase(5, 9.99f), showcase(6, 9.99f), showcase(7, 9.99f)},
          true);
    open();
    EXPECT_EQ(shop->getTargetSlot(), 0);
    EXPECT_TRUE(shop->getFoodData(0).empty);
    EXPECT_EQ(shop->getFoodData(0).index, 4);
    EXPECT_EQ(shop->getNewPizza()->getTag(), 0);
}

TEST_F(Shop, TheBoxDroppedOnTheReservedSlotJoinsTheShelfAndOpensThePrice)
{
    open();
    tapTag(3); // before the box is placed tags do nothing
    EXPECT_EQ(popup(), nullptr);
    advance(PriceScene::kBoxArrival + 0.1f);
    const Vec2 target = PriceScene::slotPoint(2) + kDesignOffset;
    std::vector<engine::Sprite*> fingers = nodesUnder<engine::Sprite>(shop->m_pGuideLayer);
    ASSERT_EQ(fingers.size(), 1u);
    advance(1.05f); // the finger has slid to the reserved slot as it is drawn
    EXPECT_LT(world(fingers[0]).distance(target), 0.5f);

    dragBoxTo(PriceScene::slotPoint(3) + kDesignOffset); // another slot: back in 0.5 s
    EXPECT_NE(shop->getNewPizza(), nullptr);
    advance(0.55f);
    EXPECT_EQ(world(shop->getNewPizza()), Vec2(188, 100));
    EXPECT_TRUE(data()->getFirstTimePrice());

    dragBoxTo(target);
    EXPECT_EQ(shop->getNewPizza(), nullptr);
    DragNode* pizza = shop->getPizza(2);
    ASSERT_NE(pizza, nullptr);
    EXPECT_FLOAT_EQ(pizza->getScale(), 0.4f);
    EXPECT_EQ(world(pizza), target);
    const FoodData& record = shop->getFoodData(2);
    EXPECT_TRUE(record.packed);
    EXPECT_FALSE(record.empty);
    EXPECT_EQ(record.type, -1);
    EXPECT_EQ(record.path, kBox);
    EXPECT_EQ(record.index, 1);
    EXPECT_FALSE(data()->getFirstTimePrice());
    EXPECT_FALSE(shop->getPriceTag(2)->isVisible());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getPriceTag()->getPosition(), world(shop->getPriceTag(2)));
    EXPECT_EQ(data()->getPriceDataString(2), "") << "stored with its first price";
}

TEST_F(Shop, EachPriceStoresTheShelfAndTheNextUnpricedTagPulsesUntilSellingStarts)
{
    open();
    placeBox();
    price("7.5");
    EXPECT_EQ(data()->getPriceData(2).convertToString(), "1,0,1," + std::string(kBox) + ",0,7.5,-1");
    auto* label = dynamic_cast<engine::Label*>(shop->getPriceTag(2)->getChildByName("priceLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "$7.5");
    EXPECT_TRUE(shop->getPriceTag(2)->isVisible());

    for (int slot : {3, 5, 6, 7}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(pulses(shop->getPriceTag(slot)), 1);
        EXPECT_FALSE(shop->isReadyToSale());
        if (slot == 5) { // repricing a priced pizza keeps the pulse on the first unpriced one, not two of it
            tapTag(0);
            price("40");
            EXPECT_EQ(pulses(shop->getPriceTag(5)), 1);
            EXPECT_EQ(pulses(shop->getPriceTag(0)), 0);
            EXPECT_LE(shop->getPriceTag(5)->getScale(), 1.1f);
        }
        tapTag(slot);
        EXPECT_EQ(pulses(shop->getPriceTag(slot)), 0) << "the pulse stops on the tap";
        EXPECT_FLOAT_EQ(shop->getPriceTag(slot)->getScale(), 1.0f);
        price("20");
    }
    EXPECT_TRUE(shop->isReadyToSale());
    EXPECT_NE(shop->m_pGameUILayer->getChildByTag(GameUILayoutLayer::kTagCoinFrame), nullptr);
    advance(0.6f);
    EXPECT_FLOAT_EQ(shelfScale(), 0.8f);
    EXPECT_EQ(shop->getShelfLayer()->getPositionY(), 160.0f);

    tapTag(4); // deleting a price after selling started does not start it again
    price("");
    EXPECT_EQ(shop->getFoodData(4).selfPrice, 0.0f);
    EXPECT_EQ(dynamic_cast<engine::Label*>(shop->getPriceTag(4)->getChildByName("priceLabel"))->getString(), "");
    EXPECT_EQ(pulses(shop->getPriceTag(4)), 1);
}

TEST_F(Shop, TheSaleTableSadAboveFiftyAndAnyPizzaForASadCustomer)
{
    startSelling({9.99f, 50.01f, 50.0f, 30.0f, 12.99f, 60.0f, 45.0f, 5.0f});
    const int other = unwantedSlot();
    ASSERT_GE(other, 0);
    offer(other); // at 50 or less, not wanted, the customer not sad: back
    EXPECT_TRUE(shop->isGuestWaiting());
    EXPECT_FALSE(shop->isGuestSad());
    advance(0.6f);
    DragNode* returned = shop->getPizza(other);
    EXPECT_EQ(world(returned), shop->getShelfLayer()->convertToWorldSpace(returned->getOrgPosition()));

    offer(1); // 50.01: too expensive
    EXPECT_TRUE(shop->isGuestSad());
    EXPECT_TRUE(shop->isGuestWaiting());
    EXPECT_EQ(shop->getSoldCount(), 0);

    // "sad" plays out (210 frames); 3 s later the customer is back in its waiting pose.
    advance(3.5f + 3.0f + 0.1f);
    EXPECT_TRUE(harness->hasLogLine("======PriceScene  sad==="));
    engine::ArmatureAnimation* moves = SaleManager::getInstance()->getRole()->getArmature()->getAnimation();
    EXPECT_TRUE(moves->isPause());
    EXPECT_EQ(moves->getCurrentFrameIndex(), 200);

    offer(2); // the sad customer takes any pizza of 50 or less
    EXPECT_EQ(shop->getSoldCount(), 1);
    EXPECT_EQ(shop->getWantedSlot(), 2);
    EXPECT_FALSE(shop->getPizza(2)->isVisible());
    EXPECT_FALSE(shop->getPizza(2)->getTouchEnabled());
    EXPECT_NE(shop->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext), nullptr) << "the first sale brings Next";
}

TEST_F(Shop, CoinsInHandFlyingCoinsAndTheStoredTotalFollowTheAcceptedPrice)
{
    struct Case {
        float price;
        int inHand, flying;
    };
    const Case cases[] = {{9.99f, 1, 3}, {12.99f, 2, 4}, {30.0f, 4, 8}, {50.0f, 6, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        std::vector<float> prices(PriceScene::kSlots, c.price);
        prices[1] = 50.01f; // offered first, so that the customer then takes any pizza
        data()->setCoint(100.0f);
        startSelling(prices, c.price);
        offer(1);
        const int slot = 3;
        offer(slot);
        step();
        EXPECT_EQ(coinsInHand(), c.inHand);

        // A new price for the slot while the customer is still buying changes nothing of this sale.
        tapTag(slot);
        shop->onPriceSetCallback(99999.0f);
        advance(1.0f);
        EXPECT_EQ(flyingCoins(), c.flying);
        EXPECT_FLOAT_EQ(data()->getCoint(), 100.0f + c.price);
        EXPECT_TRUE(shop->getFoodData(slot).empty);
        EXPECT_EQ(data()->getPriceDataString(slot), "0,1,0,,0,0,0");

        // The popup still open reports when the slot is already sold: its price is not taken.
        price("77");
        EXPECT_EQ(shop->getFoodData(slot).selfPrice, 0.0f);
        EXPECT_EQ(data()->getPriceDataString(slot), "0,1,0,,0,0,0");
        tapTag(slot); // nor can the emptied slot be priced again
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST_F(Shop, EightSalesAndThenNoCustomerComes)
{
    startSelling({10, 20, 30, 40, 50, 5, 15, 25});
    for (int sale = 1; sale <= 8; ++sale) {
        SCOPED_TRACE(sale);
        ASSERT_TRUE(shop->isGuestWaiting());
        EXPECT_EQ(nodesUnder<engine::Sprite>(shop->m_pGuideLayer).size(), sale == 1 ? 1u : 0u)
            << "a finger to the first customer only";
        sellWanted();
        EXPECT_EQ(shop->getSoldCount(), sale);
        // "buy", the coins' flight, then the next customer walks in.
        advance(1.0f + 0.2f * 12 + 0.1f + PriceScene::kCoinFlight + PriceScene::kGuestWalk + 0.2f);
    }
    EXPECT_FALSE(shop->isGuestWaiting());
    advance(5.0f);
    EXPECT_FALSE(shop->isGuestWaiting()) << "no ninth customer";
    for (int slot = 0; slot < PriceScene::kSlots; ++slot) EXPECT_EQ(data()->getPriceDataString(slot), "0,1,0,,0,0,0");
    EXPECT_FLOAT_EQ(data()->getCoint(), 20 + 20 + 30 + 40 + 50 + 5 + 15 + 25) << "slot 0 held the box at 20";
}

TEST_F(Shop, NextEndsTheVisitWithStarsAndLeadsToThePizzaKindScene)
{
    startSelling({10, 20, 30, 40, 50, 5, 15, 25});
    sellWanted();
    auto* next = dynamic_cast<engine::ui::Button*>(shop->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
    ASSERT_NE(next, nullptr);
    advance(1.0f);
    tap(world(next));
    EXPECT_FALSE(next->isTouchEnabled());
    EXPECT_FALSE(shop->canPrice());
    advance(3.1f);
    EXPECT_EQ(nodesUnder<engine::ParticleSystemQuad>(shop->m_pContentLayer).size(), 6u);
    advance(0.4f);
    EXPECT_FALSE(shop->isGuestWaiting()) << "the next customer was not called";
    advance(0.6f);
    settle();
    EXPECT_NE(shown<ChoosePackageScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
