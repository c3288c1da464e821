#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"
#include "managers/FoodData.h"
#include "scenes/ExtensionScene.h"

class RoleModel;

namespace engine {
class Armature;
class Scene;
namespace ui {
class Button;
}
} // namespace engine

// The shop: a shelf of eight slots kept between visits in the stored "Price<n>" records. When it is made it
// restocks the slots sold empty last time with showcase pizzas, reserves a slot for the pizza just boxed
// (stored "Box", in the storage directory) and lays out the shelf with its price tags. The player drags the box
// onto the reserved slot and prices it and every unpriced pizza through the price popup; then the cook walks
// in and customers come one by one, each wanting one pizza: a pizza of 50 or less dragged to the counter is
// sold (above 50 the customer turns sad and then takes any pizza of 50 or less), paid with coins that fly to
// the stored "Coint". Eight sales a visit at most; the first brings Next, which leads after 4 s of star bursts
// to the pizza-kind scene. Pictures are under "content/showcase/", characters under "res/".
class PriceScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_sell";
    static constexpr int kSlots = 8;
    static constexpr int kShowcasePictures = 11;
    static constexpr int kMaxSales = 8;
    static constexpr float kStockPrice = 30.0f;
    // A customer buys a pizza of at most this price.
    static constexpr float kPriceLimit = 50.0f;
    static constexpr float kBoxArrival = 2.0f;
    static constexpr float kCookWalk = 1.5f;
    static constexpr float kGuestWalk = 3.5f;
    static constexpr float kCoinFlight = 1.0f;
    static constexpr float kLeaveDelay = 4.0f;
    static constexpr int kPizzaZOrder = 0;
    static constexpr int kDraggedZOrder = 20;

    // The slot's place in design-area coordinates.
    static engine::Vec2 slotPoint(int slot);
    // The showcase picture of number 0 to 10.
    static std::string showcasePicture(int picture);

    static engine::Scene* scene();
    static PriceScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

    // The storage directory + "/" + name.
    static std::string getStoragePath(const std::string& name);

    void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) override;
    void dragNodeClicked(DragNode* node, engine::Vec2 point) override;
    // Only Next (tag 7): the bursts, then the base handler after 4 s.
    void onButtonCallback(engine::Node* button) override;

    // Touch handler of the price tags.
    void onPiceCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The price popup's result for m_nPricingSlot.
    void onPriceSetCallback(float price);

    // ---- what tests look at ----
    engine::Node* getShelfLayer() const { return m_pShelfLayer; }
    DragNode* getNewPizza() const { return m_pNewPizza; }
    const FoodData& getFoodData(int slot) const { return m_vFoodData.at(static_cast<std::size_t>(slot)); }
    engine::ui::Button* getPriceTag(int slot) const { return m_vPriceTags.at(static_cast<std::size_t>(slot)); }
    // The shelf pizza of the slot (not the box still waiting); null when none.
    DragNode* getPizza(int slot) const;
    RoleModel* getCook() const { return m_pCook; }
    int getTargetSlot() const { return m_nTargetSlot; }
    int getWantedSlot() const { return m_nWantedSlot; }
    int getSoldCount() const { return m_nSoldCount; }
    bool isGuestWaiting() const { return m_bGuestWaiting; }
    bool isGuestSad() const { return m_bGuestSad; }
    bool isReadyToSale() const { return m_bReadyToSale; }
    bool canPrice() const { return m_bCanPrice; }

protected:
    PriceScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // ---- set-up ----
    void _restock();
    void _buildShelf();
    void _showNewPizza();
    void _createCook();
    DragNode* _addPizza(int slot);
    void _showPriceTag();
    void _saveData();
    // The slot's place as a world point of the shelf layer as it stands now.
    engine::Vec2 _slotWorldPoint(int slot) const;

    // ---- placing and pricing ----
    void _placeNewPizza(DragNode* box);
    void _showSetPriceLayer();
    void _updatePrice(int slot, float price);
    void _pulseTag(engine::ui::Button* tag);
    void _readyToSale();

    // ---- selling ----
    void _produceGuese();
    void _guestArrived(RoleModel* guest);
    void _onGuestMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    void _offerPizza(DragNode* pizza, const engine::Vec2& point);
    void _sell(DragNode* pizza);
    void _pickPizza();
    void _beginiveCoint();
    void _giveCoint();
    void _coinLanded(int coin, int coins, RoleModel* guest);
    void _showParticle();
    // The picture of a slot's pizza: the box picture in the storage directory or the showcase picture.
    std::string _pizzaPicture(const FoodData& record) const;

    engine::Node* m_pShelfLayer = nullptr;
    DragNode* m_pNewPizza = nullptr;
    std::vector<FoodData> m_vFoodData;
    engine::Vector<engine::ui::Button*> m_vPriceTags;
    int m_nTargetSlot = -1;
    int m_nPricingSlot = 0;
    bool m_bCanPrice = false;
    std::string m_sBoxName;
    std::vector<int> m_vPictureList;
    std::array<bool, kSlots> m_bStocked{};
    RoleModel* m_pCook = nullptr;
    engine::Vec2 m_pricingTagPos;
    bool m_bGuestWaiting = false;
    bool m_bReadyToSale = false;
    int m_nWantedSlot = 0;
    int m_nSoldCount = 0;
    bool m_bGuestSad = false;
    bool m_bLeaving = false;
    // The price of the sale under way, fixed when the customer accepts the pizza.
    float m_fSalePrice = 0.0f;
};
