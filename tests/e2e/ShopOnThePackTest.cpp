// The selling scene on the stand-in pack, reached from the box scene's Sell: the boxed pizza placed and priced
// with every unpriced pizza, customers served, Next to the pizza-kind scene, in-process with the scene's own
// handles (the demo plays the same through the runner); nothing the scenes, the popup or the customers ask for
// may be missing from the pack.
#include <vector>

#include "ScenePackFixture.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/SaleManager.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/PriceScene.h"
#include "scenes/SetPriceLayer.h"

namespace {

using engine::Vec2;

Vec2 world(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

class ShopOnThePack : public ScenePackFixture {
protected:
    void SetUp() override
    {
        ScenePackFixture::SetUp();
        SaleManager::resetInstance();
    }
    SetPriceLayer* popup(PriceScene* shop) const
    {
        for (engine::Node* child : shop->m_pUILayer->getChildren())
            if (auto* open = dynamic_cast<SetPriceLayer*>(child)) return open;
        return nullptr;
    }
    void price(PriceScene* shop, const std::string& text)
    {
        harness->advance(SetPriceLayer::kFlightIn + 0.1f);
        SetPriceLayer* open = popup(shop);
        ASSERT_NE(open, nullptr);
        open->getEditBox()->beginEditing();
        open->getEditBox()->insertText(text);
        harness->tap(world(open->getConfirmButton()));
        harness->advance(SetPriceLayer::kFlightBack + SetPriceLayer::kSpinBack + 0.1f);
    }
};

TEST_F(ShopOnThePack, TheBoxedPizzaIsSoldFromTheBoxScenesSellUntilNext)
{
    GameDataManager::getInstance()->m_nPizzaKind = 0;
    harness->director()->runWithScene(DecorateScene::scene());
    harness->step();
    DecorateScene* box = running<DecorateScene>();
    ASSERT_NE(box, nullptr);
    harness->advance(1.6f);
    box->onButtonCallback(box->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext)); // the box is saved
    harness->advance(1.6f);
    box->onButtonCallback(box->m_pGameUILayer->getButton(GameUILayoutLayer::kTagSell));
    harness->advance(1.1f); // the white fade
    PriceScene* shop = running<PriceScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(GameDataManager::getInstance()->getBoxName(), "");

    harness->advance(PriceScene::kBoxArrival + 0.1f);
    const int target = shop->getTargetSlot();
    harness->drag(world(shop->getNewPizza()), PriceScene::slotPoint(target), 0.3f, 10);
    ASSERT_EQ(shop->getNewPizza(), nullptr) << "placed";
    EXPECT_TRUE(shop->getFoodData(target).packed);
    price(shop, "20");
    for (int slot = 0; slot < PriceScene::kSlots && !shop->isReadyToSale(); ++slot) {
        if (shop->getFoodData(slot).selfPrice != 0.0f) continue;
        harness->tap(world(shop->getPriceTag(slot)));
        price(shop, "15");
    }
    ASSERT_TRUE(shop->isReadyToSale());

    harness->advance(PriceScene::kCookWalk + PriceScene::kGuestWalk + 0.2f);
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        ASSERT_TRUE(shop->isGuestWaiting());
        const int wanted = shop->getWantedSlot();
        DragNode* pizza = shop->getPizza(wanted);
        const Vec2 grip = shop->getFoodData(wanted).packed ? Vec2::ZERO : Vec2(-30, 30);
        harness->drag(world(pizza) + grip, Vec2(580, 200) + grip, 0.3f, 10);
        EXPECT_EQ(shop->getSoldCount(), sale);
        harness->advance(8.2f); // "buy", the coins, the next customer walking in
    }
    EXPECT_GT(GameDataManager::getInstance()->getCoint(), 0.0f);

    // Next, shown since the first sale: star bursts, and 4 s later the pizza-kind scene.
    engine::Node* next = shop->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext);
    ASSERT_NE(next, nullptr);
    harness->tap(world(next));
    harness->advance(PriceScene::kLeaveDelay + 1.2f);
    EXPECT_NE(running<ChoosePackageScene>(), nullptr);
    EXPECT_EQ(harness->countLogLines("missing asset:"), 0u);
    for (const std::string& line : harness->logLines())
        if (line.rfind("missing asset:", 0) == 0 || line.find("plays silently") != std::string::npos ||
            line.find("not found") != std::string::npos)
            ADD_FAILURE() << line;
}

} // namespace
