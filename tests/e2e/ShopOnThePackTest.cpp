// The selling scene on the stand-in pack, entered as the box scene's Sell enters it (a box picture in the
// storage directory, its name under "Box"): the box placed and priced, a customer served, Next. The box scene does
// not lead here yet in a play, so this runs in-process; nothing the scene, its popup or its customers ask for
// may be missing from the pack.
#include <vector>

#include "PackFixture.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "framework/KOBFileUtility.h"
#include "managers/GameDataManager.h"
#include "managers/SaleManager.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/PriceScene.h"
#include "scenes/SetPriceLayer.h"

namespace {

using engine::Vec2;

Vec2 world(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

class ShopOnThePack : public PackFixture {
protected:
    void SetUp() override
    {
        PackFixture::SetUp();
        SaleManager::resetInstance();
        PKVisibleRect::setupVisibleRect(960.0f, 640.0f);
        visibleSize = harness->director()->getVisibleSize();
        std::vector<std::uint8_t> pixels(300 * 300 * 4, 180);
        engine::Image* box = engine::Image::createWithRawData(pixels.data(), pixels.size(), 300, 300, false);
        ASSERT_TRUE(box && box->saveToFile(KOBFileUtility::getStoragePath() + "/box.png"));
        GameDataManager::getInstance()->setBoxName("box.png");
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

TEST_F(ShopOnThePack, TheBoxIsPlacedPricedAndSoldWithNothingMissing)
{
    harness->director()->runWithScene(PriceScene::scene());
    harness->step();
    auto* shop = dynamic_cast<PriceScene*>(harness->director()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(shop, nullptr);

    harness->advance(PriceScene::kBoxArrival + 0.1f);
    const int target = shop->getTargetSlot();
    harness->drag(world(shop->getNewPizza()), PriceScene::slotPoint(target), 0.3f, 10);
    ASSERT_EQ(shop->getNewPizza(), nullptr) << "placed";
    price(shop, "20");
    for (int slot = 0; slot < PriceScene::kSlots && !shop->isReadyToSale(); ++slot) {
        if (shop->getFoodData(slot).selfPrice != 0.0f) continue;
        harness->tap(world(shop->getPriceTag(slot)));
        price(shop, "15");
    }
    ASSERT_TRUE(shop->isReadyToSale());

    harness->advance(PriceScene::kCookWalk + PriceScene::kGuestWalk + 0.2f);
    ASSERT_TRUE(shop->isGuestWaiting());
    const int wanted = shop->getWantedSlot();
    DragNode* pizza = shop->getPizza(wanted);
    const Vec2 grip = shop->getFoodData(wanted).packed ? Vec2::ZERO : Vec2(-30, 30);
    harness->drag(world(pizza) + grip, Vec2(580, 200) + grip, 0.3f, 10);
    EXPECT_EQ(shop->getSoldCount(), 1);
    harness->advance(5.0f);
    EXPECT_GT(GameDataManager::getInstance()->getCoint(), 0.0f);

    // Next, shown since the sale: star bursts, and 4 s later the pizza-kind scene.
    engine::Node* next = shop->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext);
    ASSERT_NE(next, nullptr);
    harness->tap(world(next));
    harness->advance(PriceScene::kLeaveDelay + 1.2f);
    EXPECT_NE(dynamic_cast<ChoosePackageScene*>(harness->director()->getRunningScene()->getChildren().at(0)), nullptr);
    EXPECT_EQ(harness->countLogLines("missing asset:"), 0u);
    for (const std::string& line : harness->logLines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

} // namespace
