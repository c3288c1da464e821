/*
 * Runs the pizza shop, from stocking the shelf through pricing to selling. init restocks
 * m_vFoodData and reserves one slot for the player's box before the shelf is drawn from those
 * records. Dropping the box on that slot opens pricing, and once each pizza on the shelf has a
 * price the cook walks in and the first customer follows. From then on a chain of callbacks drives
 * the sale: arrival, wish, drop on the counter, "buy" movement, flying coins, and the last coin
 * calls the next customer. Slot numbers tie everything together, as node tags and as indexes into
 * the records and price tags.
 */
#include "scenes/PriceScene.h"

#include <algorithm>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/GameFont.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "Unit/PictureButton.h"
#include "Unit/RoleModel.h"
#include "VisibleSize.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KOBFileUtility.h"
#include "managers/AudioHelp.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "managers/SaleManager.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneFiles.h"
#include "scenes/SceneWrapper.h"
#include "scenes/SetPriceLayer.h"

namespace {
// Design coordinates of the shelf places, upper row first and each row from left to right; the
// position in this table is the slot number used throughout.
const engine::Vec2 kSlotPoints[PriceScene::kSlots] = {{172, 360}, {405, 390}, {615, 390}, {815, 390},
                                                      {162, 180}, {426, 160}, {620, 160}, {815, 160}};
// Not yet given a picture (between two steps of the restocking).
constexpr int kUnchosenPicture = -2;
// Marks the box the player packed. Being negative, it cannot equal a drawn picture number, and the
// path step of _restock skips it so that the stored file name survives.
constexpr int kPlayersPizza = -1;
const char* const kPriceLabelName = "priceLabel";
constexpr float kPriceFontSize = 20.0f;
const engine::Vec2 kPriceLabelPosition{87.0f, 30.0f};
const engine::Size kPriceLabelBox{60.0f, 35.0f};
// Added to a slot point to place its tag: slot 0 at (172, 360) has its tag at (222, 340).
const engine::Vec2 kTagOffset{50.0f, -20.0f};
constexpr int kTagZOrder = 10;
constexpr int kShelfFrontZOrder = 5;
constexpr int kBoxZOrder = 20;
constexpr int kCookZOrder = 10;
constexpr int kGuestZOrder = 10;
constexpr int kGuideZOrder = 10;
constexpr int kPopupZOrder = 100;
constexpr int kFlyingCoinZOrder = 100;
constexpr int kParticleZOrder = 5;
constexpr float kBoxScale = 0.7f;
constexpr float kShelfPizzaScaleOfBox = 0.4f;
constexpr float kCookScale = 0.5f;
const engine::Vec2 kRestockedFrom{400.0f, -200.0f};
constexpr float kRestockDelay = 0.5f;
constexpr float kRestockStagger = 0.2f;
constexpr float kRestockRise = 0.8f;
constexpr float kBoxWait = 1.5f;
constexpr float kBoxSlide = 0.5f;
constexpr float kShelfLift = 160.0f;
constexpr float kShelfShrink = 0.8f;
constexpr float kShelfMove = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseStep = 1.0f;
constexpr float kSadPause = 3.0f;
const engine::Vec2 kCounterCorner{460.0f, 70.0f};
const engine::Size kCounterSize{240.0f, 260.0f};
// Packed boxes and showcase pizzas come from pictures of different sizes, so the wish bubble and
// the customer's hand each need one scale per kind.
constexpr float kWishScaleOfBox = 0.3f;
constexpr float kWishScaleOfShowcase = 0.8f;
constexpr float kHandScaleOfBox = 1.0f;
constexpr float kHandScaleOfShowcase = 2.2f;
// More coins than this are cut to the smaller number below, not to the cap itself.
constexpr int kFlyingCoinsCap = 15;
constexpr int kFlyingCoinsCapped = 10;
constexpr float kCoinStagger = 0.2f;
constexpr float kCoinStart = 0.1f;
constexpr float kFlyingCoinScale = 0.5f;
constexpr int kBursts = 6;
constexpr float kBurstInterval = 0.5f;
const char* const kTooExpensive = "vo_too_expensive.mp3";

engine::Vec2 designPoint(const engine::Vec2& point)
{
    return PKVisibleRect::getPosition(point.x, point.y, kBorderDesign, kBorderDesign);
}

AudioHelp* audio() { return AudioHelp::getInstance(); }
GameDataManager* gameData() { return GameDataManager::getInstance(); }
} // namespace

engine::Vec2 PriceScene::slotPoint(int slot) { return kSlotPoints[slot]; }

std::string PriceScene::showcasePicture(int picture)
{
    // File names count from 1 while picture numbers count from 0, so picture 4 is "pizza5.png".
    return "content/showcase/pizza" + std::to_string(picture + 1) + ".png";
}

engine::Scene* PriceScene::scene() { return wrapInScene<PriceScene>(); }

PriceScene* PriceScene::create() { return engine::createWithInit<PriceScene>(); }

std::string PriceScene::getStoragePath(const std::string& name) { return KOBFileUtility::getStoragePath() + "/" + name; }

void PriceScene::_initData()
{
    setExPath("content/showcase/");
    setExStudioPath("res/");
    m_nNextStep = 0;
    GameUIEvent::getInstance()->m_nNextStep = 0;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The animation data of both customers is registered here, before the sale can ask for one of
    // them.
    for (const char* guest : {"guest0", "guest1"}) {
        const std::string folder = localStudioPath(std::string(guest) + "/");
        armatures->addArmatureFileInfo(folder + guest + "0.png", folder + guest + "0.plist",
                                       folder + guest + ".ExportJson");
    }
}

bool PriceScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    // Has to run before _buildShelf, which reads the records, the reserved slot and m_bStocked
    // that are filled in here.
    _restock();
    _buildShelf();
    return true;
}

void PriceScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void PriceScene::onExit() { ExtensionScene::onExit(); }

// ---- restocking ----

void PriceScene::_restock()
{
    const bool firstTime = gameData()->getFirstTimePrice();
    // One entry per picture, though the first kSlots entries are also used as the pictures of the
    // slots, so there must be at least as many pictures as slots.
    m_vPictureList.assign(kShowcasePictures, kUnchosenPicture);
    if (firstTime) {
        for (int i = 0; i < kShowcasePictures; ++i) m_vPictureList[static_cast<std::size_t>(i)] = i;
        // Shuffles from the end, swapping each entry with one at or before it; the list stays a
        // permutation, so the slots filled from it get different pictures.
        for (int i = kShowcasePictures - 1; i > 0; --i)
            std::swap(m_vPictureList[static_cast<std::size_t>(i)],
                      m_vPictureList[engine::random::next() % static_cast<std::uint32_t>(i + 1)]);
    }

    m_bStocked.fill(true);
    m_vFoodData.clear();
    int smallestIndex = 0, smallestSlot = 0, largestIndex = 1;
    for (int i = 0; i < kSlots; ++i) {
        FoodData record = gameData()->getPriceData(i);
        record.display();
        if (record.empty) {
            // False means the slot is filled on this visit, which makes its pizza rise into place
            // in _buildShelf; pizzas kept from earlier stand there from the start.
            m_bStocked[static_cast<std::size_t>(i)] = false;
            // On a first visit slot 2 stays empty and is reserved for the player's box. Its index
            // 1 against the 0 of the fresh stock makes it count as newer on the next visit.
            if (firstTime && i == 2) {
                record.index = 1;
                m_nTargetSlot = 2;
            } else {
                record.init();
                record.empty = false;
                record.price = kStockPrice;
                record.selfPrice = 0.0f;
                record.packed = false;
                if (firstTime) {
                    record.type = m_vPictureList[static_cast<std::size_t>(i)];
                    record.index = 0;
                    // Three slots come with a price as examples; the rest of the fresh stock has
                    // 0, which onPriceSetCallback reads as not yet priced.
                    if (i == 0 || i == 1 || i == 4) record.selfPrice = engine::random::next() % 2 ? 12.99f : 9.99f;
                } else {
                    // The picture is chosen after this loop, once the pictures of all slots are
                    // known and can be avoided.
                    record.type = kUnchosenPicture;
                }
                gameData()->setPriceData(i, record);
            }
        }
        // Finds the slot with the lowest index, the longest on the shelf. The strict comparison
        // keeps the first of equal ones.
        if (i == 0 || record.index < smallestIndex) {
            smallestIndex = record.index;
            smallestSlot = i;
        }
        largestIndex = std::max(largestIndex, record.index);
        m_vPictureList[static_cast<std::size_t>(i)] = record.type;
        m_vFoodData.push_back(record);
    }

    if (!firstTime) {
        for (int i = 0; i < kSlots; ++i) {
            int& picture = m_vPictureList[static_cast<std::size_t>(i)];
            if (picture != kUnchosenPicture) continue;
            int drawn = 0;
            // Draws again until the picture is used by no slot. This ends because there is at
            // least one picture free as long as there are no fewer pictures than slots; the
            // remaining entries hold -2 and block nothing.
            do {
                drawn = static_cast<int>(engine::random::next() % kShowcasePictures);
            } while (std::find(m_vPictureList.begin(), m_vPictureList.end(), drawn) != m_vPictureList.end());
            picture = drawn;
        }
    }

    for (int i = 0; i < kSlots; ++i) {
        FoodData& record = m_vFoodData[static_cast<std::size_t>(i)];
        // Player boxes keep their own file name and empty records have nothing to show; the others
        // get their path rebuilt from the picture number and are stored again.
        if (record.type == kPlayersPizza || record.empty) continue;
        const int picture = m_vPictureList[static_cast<std::size_t>(i)];
        record.path = showcasePicture(picture);
        record.type = picture;
        gameData()->setPriceData(i, record);
    }

    // A later visit clears the oldest slot; so does a first visit whose shelf already fills slot 2 (a store
    // that contradicts "FirstTime"), which would otherwise reserve nothing.
    if (!firstTime || m_nTargetSlot < 0) {
        FoodData cleared;
        cleared.init();
        // One above the highest index makes this slot the newest, so the next visit takes another.
        // With 1 in slot 2 and 0 elsewhere, slot 0 is cleared and gets 2. The change stays in
        // memory until _saveData.
        cleared.index = largestIndex + 1;
        m_vFoodData[static_cast<std::size_t>(smallestSlot)] = cleared;
        m_nTargetSlot = smallestSlot;
    }
}

// ---- the shelf ----

engine::Vec2 PriceScene::_slotWorldPoint(int slot) const
{
    // Converted afresh on each call, because _readyToSale lifts and shrinks the shelf layer and so
    // moves its slots on the screen.
    return m_pShelfLayer->convertToWorldSpace(designPoint(slotPoint(slot)));
}

void PriceScene::_buildShelf()
{
    m_pShelfLayer = engine::Layer::create();
    addChildToContentLayer(m_pShelfLayer);

    if (engine::Sprite* shop = AssetCheck::loadSprite(localPath("bg.png"))) {
        shop->setPosition(designPoint({480.0f, 340.0f}));
        m_pBGLayer->addChild(shop);
    }
    if (engine::Sprite* back = AssetCheck::loadSprite(localPath("bg_2.png"))) {
        back->setPosition(designPoint({480.0f, 320.0f}));
        m_pShelfLayer->addChild(back);
    }
    if (engine::Sprite* front = AssetCheck::loadSprite(localPath("bg_1.png"))) {
        front->setPosition(designPoint({480.0f, 320.0f}));
        m_pShelfLayer->addChild(front, kShelfFrontZOrder);
    }

    // Uses m_nTargetSlot from _restock. The guide layer does not exist yet at this point, but the
    // box's callback needs it only about 2 s later.
    _showNewPizza();
    for (int i = 0; i < kSlots; ++i) {
        DragNode* pizza = _addPizza(i);
        if (!pizza || m_bStocked[static_cast<std::size_t>(i)]) continue;
        // _addPizza has already recorded the slot as the home position, so moving the node below
        // the shelf leaves getOrgPosition intact as the target of the rise.
        pizza->setPosition(designPoint(kRestockedFrom));
        pizza->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRestockDelay + kRestockStagger * static_cast<float>(i)),
            engine::EaseBackOut::create(engine::MoveTo::create(kRestockRise, pizza->getOrgPosition()))));
    }
    _showPriceTag();

    m_pGuideLayer = GuideLayer::create();
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    _createCook();
}

void PriceScene::_showNewPizza()
{
    m_sBoxName = gameData()->getBoxName();
    m_pNewPizza = _createDrageNode(getStoragePath(m_sBoxName), true);
    if (!m_pNewPizza) return;
    const float width = visibleSize.width;
    m_pShelfLayer->addChild(m_pNewPizza, kBoxZOrder);
    // Half a visible width to the left of its place at x 100; the MoveBy below brings it in by the
    // same distance.
    m_pNewPizza->setPosition(designPoint({100.0f - width / 2.0f, 100.0f}));
    // Locked during the slide, since a drag would fight with the movement and the home position is
    // not recorded yet.
    m_pNewPizza->setTouchEnabled(false);
    m_pNewPizza->setScale(kBoxScale);
    // Carries the reserved slot, which _placeNewPizza reads back when the box is dropped.
    m_pNewPizza->setTag(m_nTargetSlot);
    DragNode* box = m_pNewPizza;
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBoxWait), engine::MoveBy::create(kBoxSlide, engine::Vec2(width / 2.0f, 0.0f)),
        engine::CallFunc::create([this, box] {
            // Taken after the slide, so that a failed drop returns the box to its visible place
            // and not to the start outside.
            box->setOrgPositionDefault();
            box->setTouchEnabled(true);
            if (m_pGuideLayer)
                m_pGuideLayer->showGuideMove(m_pShelfLayer->convertToWorldSpace(box->getPosition()),
                                             _slotWorldPoint(m_nTargetSlot), 0.0f);
        })));
}

void PriceScene::_createCook()
{
    m_pCook = RoleModel::create();
    if (!m_pCook) return;
    m_pCook->setRole(localStudioPath("cooker1/"), "cooker1", 4);
    m_pShelfLayer->addChild(m_pCook, kCookZOrder);
    m_pCook->setScale(kCookScale);
    // One visible width to the left of its working place, the distance _readyToSale later lets it
    // walk.
    m_pCook->setPosition(designPoint({100.0f - visibleSize.width, -220.0f}));
    RoleModel* cook = m_pCook;
    // Captures the cook instead of the scene: the callback is stored in the cook itself, so the
    // pointer lives as long as the callback. Each of the two animations is started again when it
    // completes.
    m_pCook->m_movementCallback = [cook](engine::Armature*, engine::MovementEventType type, const std::string& name) {
        if (type != engine::MovementEventType::COMPLETE) return;
        if (name == "Animation1") cook->playArmation(1, true);
        else if (name == "Animation2") cook->playArmation(2, true);
    };
}

std::string PriceScene::_pizzaPicture(const FoodData& record) const
{
    // The path has two meanings: for a packed box it is a file name in the storage directory, for
    // shop stock a complete resource path.
    return record.packed ? getStoragePath(record.path) : record.path;
}

DragNode* PriceScene::_addPizza(int slot)
{
    // Null is returned for an empty slot or a picture that cannot be loaded, so callers have to
    // test the result.
    const FoodData record = m_vFoodData.at(static_cast<std::size_t>(slot));
    if (record.empty) return nullptr;
    DragNode* pizza = _createDrageNode(_pizzaPicture(record), true);
    if (!pizza) return nullptr;
    m_pShelfLayer->addChild(pizza, kPizzaZOrder);
    if (record.packed) pizza->setScale(kShelfPizzaScaleOfBox);
    pizza->setPosition(designPoint(slotPoint(slot)));
    // The drag handlers find the record through this tag, so it must stay equal to the slot.
    pizza->setTag(slot);
    pizza->setTouchEnabled(true);
    pizza->setOrgPositionDefault();
    return pizza;
}

DragNode* PriceScene::getPizza(int slot) const
{
    for (engine::Node* child : m_pShelfLayer->getChildren()) {
        auto* pizza = dynamic_cast<DragNode*>(child);
        // The box waiting to be placed carries the tag of its target slot too, so it is left out
        // explicitly.
        if (pizza && pizza != m_pNewPizza && pizza->getTag() == slot) return pizza;
    }
    return nullptr;
}

void PriceScene::_showPriceTag()
{
    m_vPriceTags.clear();
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::ui::Button* tag = PictureButton::create(localPath("price0.png"), "", "");
        if (!tag) continue;
        m_pShelfLayer->addChild(tag);
        tag->setPosition(designPoint(slotPoint(slot) + kTagOffset));
        tag->setTag(slot);
        tag->setLocalZOrder(kTagZOrder);
        tag->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onPiceCallback(sender, type); });
        const float price = m_vFoodData[static_cast<std::size_t>(slot)].selfPrice;
        // Unpriced slots get a bare tag; _updatePrice adds the label once there is a price.
        if (price > 0.0f) {
            AssetCheck::exists(kGameFontPath);
            engine::Label* label =
                engine::Label::createWithTTF("$" + FoodData::priceText(price), kGameFontPath, kPriceFontSize,
                                             kPriceLabelBox, engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            if (label) {
                label->setTextColor(engine::Color4B::BLACK);
                label->setPosition(kPriceLabelPosition);
                // _updatePrice and _pickPizza look the label up by this name.
                label->setName(kPriceLabelName);
                tag->addChild(label);
            }
        }
        m_vPriceTags.pushBack(tag);
    }
}

void PriceScene::_saveData()
{
    for (int i = 0; i < kSlots; ++i) {
        engine::log("===i %d", i);
        m_vFoodData[static_cast<std::size_t>(i)].display();
        // Writes all slots, including the one cleared in _restock, which had been changed in
        // memory only.
        gameData()->setPriceData(i, m_vFoodData[static_cast<std::size_t>(i)]);
    }
}

// ---- placing and pricing ----

void PriceScene::dragNodeTouchBegin(DragNode* node, engine::Vec2) { node->setLocalZOrder(kDraggedZOrder); }

void PriceScene::dragNodeTouchMoved(DragNode*, engine::Vec2) {}

void PriceScene::dragNodeClicked(DragNode* node, engine::Vec2)
{
    // A tap without a drag has raised the pizza as well, so it is sent home to get its normal
    // order back.
    if (node != m_pNewPizza) node->back(kPizzaZOrder);
}

void PriceScene::dragNodeTouchEnded(DragNode* node, engine::Vec2 point)
{
    if (node == m_pNewPizza) _placeNewPizza(node);
    else _offerPizza(node, point);
}

void PriceScene::_placeNewPizza(DragNode* box)
{
    // The reserved slot as it is drawn (design-area), and the box's picture as its node places it, unscaled.
    const engine::Vec2 target = _slotWorldPoint(m_nTargetSlot);
    const engine::Rect picture = box->getDragSprite()->getBoundingBox();
    const engine::Rect area(box->convertToWorldSpace(picture.origin), picture.size);
    // The drop counts when the picture covers the slot's point, wherever the finger is. A miss
    // sends the box home and leaves the reserved slot as it was.
    if (!area.containsPoint(target)) {
        box->back(kBoxZOrder);
        return;
    }
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    const int slot = box->getTag();
    box->setPosition(designPoint(slotPoint(slot)));
    box->setOrgPositionDefault();
    m_nPricingSlot = slot;
    // Until now taps on the price tags were ignored, so the player has to place the box first.
    m_bCanPrice = true;
    FoodData& record = m_vFoodData.at(static_cast<std::size_t>(slot));
    record.empty = false;
    record.packed = true;
    record.path = m_sBoxName;
    record.type = kPlayersPizza;
    // The large draggable box gives way to an ordinary shelf pizza built from the record just
    // filled. Clearing m_pNewPizza makes later drags of that pizza count as offers to a customer.
    box->removeFromParent();
    m_pNewPizza = nullptr;
    _addPizza(slot);
    engine::ui::Button* tag = m_vPriceTags.at(static_cast<std::size_t>(slot));
    // The popup lies in another layer, so it gets the tag's place in world coordinates. The tag
    // stays hidden until onPriceSetCallback shows it again.
    m_pricingTagPos = tag->getParent()->convertToWorldSpace(tag->getPosition());
    tag->setVisible(false);
    _showSetPriceLayer();
    // Set only once the box is placed, so a visit broken off earlier is still treated as the first
    // one.
    gameData()->setFirstTimePrice(false);
    audio()->playEffect("vo_enter_price.mp3");
}

void PriceScene::onPiceCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED || !m_bCanPrice) return;
    auto* tag = dynamic_cast<engine::ui::Button*>(sender);
    if (!tag) return;
    const int slot = tag->getTag();
    // A slot sold empty has nothing left to price.
    if (slot < 0 || slot >= kSlots || m_vFoodData[static_cast<std::size_t>(slot)].empty) return;
    audio()->playSelectedEffect();
    // The tag may be caught in the middle of a pulse, so its size is reset along with the stop.
    tag->stopAllActions();
    tag->setScale(1.0f);
    m_nPricingSlot = slot;
    m_pricingTagPos = tag->getParent()->convertToWorldSpace(tag->getPosition());
    tag->setVisible(false);
    _showSetPriceLayer();
}

void PriceScene::_showSetPriceLayer()
{
    SetPriceLayer* popup = SetPriceLayer::create();
    if (!popup) return;
    m_pUILayer->addChild(popup, kPopupZOrder);
    popup->setTagWorldPosition(m_pricingTagPos);
    popup->showPriceTag();
    popup->m_priceCallback = [this](float price) { onPriceSetCallback(price); };
}

void PriceScene::onPriceSetCallback(float price)
{
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    m_vPriceTags.at(static_cast<std::size_t>(m_nPricingSlot))->setVisible(true);
    FoodData& priced = m_vFoodData[static_cast<std::size_t>(m_nPricingSlot)];
    if (priced.empty) price = 0.0f; // sold while the popup was open: nothing left to price
    // A price of 0 blanks the label, which is how a pizza sold in the meantime ends up with an
    // empty tag.
    _updatePrice(m_nPricingSlot, price);
    priced.selfPrice = price;
    _saveData();

    // Leads the player from one unpriced pizza to the next: the first one found pulses and gets
    // the tap guide, and the method returns. The sale starts when the loop finds none. Comparing
    // with exactly 0 works because unpriced records are given a literal 0, and a price of 0
    // entered by the player counts as unpriced too.
    for (int slot = 0; slot < kSlots; ++slot) {
        const FoodData& record = m_vFoodData[static_cast<std::size_t>(slot)];
        if (record.empty || record.selfPrice != 0.0f) continue;
        engine::ui::Button* tag = m_vPriceTags.at(static_cast<std::size_t>(slot));
        _pulseTag(tag);
        if (m_pGuideLayer) m_pGuideLayer->showGuideTap(tag->getParent()->convertToWorldSpace(tag->getPosition()), 0.0f);
        return;
    }
    // Prices can still be changed during the sale, and this flag keeps such a change from lifting
    // the shelf and sending in the cook again.
    if (!m_bReadyToSale) {
        m_bReadyToSale = true;
        _readyToSale();
    }
}

void PriceScene::_pulseTag(engine::ui::Button* tag)
{
    // A tag pulsing already starts again from its own size.
    tag->stopAllActions();
    tag->setScale(1.0f);
    // One round takes 3 s: a second to grow, a second to shrink and a second of rest.
    tag->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, kPulseScale), engine::ScaleTo::create(kPulseStep, 1.0f),
        engine::DelayTime::create(kPulseStep))));
}

void PriceScene::_updatePrice(int slot, float price)
{
    engine::ui::Button* tag = m_vPriceTags.at(static_cast<std::size_t>(slot));
    const std::string text = price != 0.0f ? "$" + FoodData::priceText(price) : "";
    // An existing label is reused, so that repricing does not stack several texts on one tag.
    if (auto* label = dynamic_cast<engine::Label*>(tag->getChildByName(kPriceLabelName))) {
        label->setString(text);
        return;
    }
    AssetCheck::exists(kGameFontPath);
    engine::Label* label = engine::Label::createWithTTF(text, kGameFontPath, kPriceFontSize);
    if (!label) return;
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setPosition(kPriceLabelPosition);
    label->setTextColor(engine::Color4B::BLACK);
    label->setName(kPriceLabelName);
    tag->addChild(label);
}

void PriceScene::_readyToSale()
{
    audio()->playEffect("vo_price_done.mp3");
    if (m_pGameUILayer) m_pGameUILayer->showCointLayout(true);
    // Cook and customers are children of this layer, so their positions and walking distances are
    // scaled and lifted along with the shelf.
    m_pShelfLayer->runAction(engine::Spawn::create(engine::MoveBy::create(kShelfMove, engine::Vec2(0.0f, kShelfLift)),
                                                   engine::ScaleTo::create(kShelfMove, kShelfShrink)));
    if (!m_pCook) return;
    m_pCook->runAction(engine::Sequence::create(engine::MoveBy::create(kCookWalk, engine::Vec2(visibleSize.width, 0.0f)),
                                                engine::CallFunc::create([this] { _produceGuese(); })));
    m_pCook->playArmation(2, true);
}

// ---- customers ----

void PriceScene::_produceGuese()
{
    // The last coin of a sale can land after Next was pressed, and no new customer should start
    // then.
    if (m_bLeaving) return;
    RoleModel* guest = SaleManager::getInstance()->produceGuest();
    if (!guest) return;
    m_pShelfLayer->addChild(guest, kGuestZOrder);
    guest->m_movementCallback = [this](engine::Armature* armature, engine::MovementEventType type,
                                       const std::string& movement) { _onGuestMovement(armature, type, movement); };
    // Ten sizes from 0.5 to 1.4; a draw of 27 leaves 7 and gives 1.2.
    guest->setScale(0.5f + 0.1f * static_cast<float>(engine::random::next() % 10));
    guest->setPosition(designPoint({visibleSize.width + 600.0f, -230.0f}));
    SaleManager::getInstance()->guestCome();
    // The refusal belongs to the previous customer, so each new one starts by insisting on the
    // wished pizza.
    m_bGuestSad = false;
    guest->runAction(engine::Sequence::create(engine::MoveBy::create(kGuestWalk, engine::Vec2(-visibleSize.width, 0.0f)),
                                              engine::CallFunc::create([this, guest] { _guestArrived(guest); })));
}

void PriceScene::_guestArrived(RoleModel* guest)
{
    // The drag guide is shown to customers until the first pizza is sold.
    if (m_nSoldCount == 0 && m_pGuideLayer)
        m_pGuideLayer->showGuideMove(engine::Vec2(visibleSize.width / 2.0f, 0.65f * visibleSize.height),
                                     guest->getParent()->convertToWorldSpace(guest->getPosition()), 0.0f);
    SaleManager* sales = SaleManager::getInstance();
    sales->guestSad();
    sales->guestStandby2();

    // Without this test the draw below would never end on an empty shelf.
    const bool anyPizza = std::any_of(m_vFoodData.begin(), m_vFoodData.end(), [](const FoodData& r) { return !r.empty; });
    if (!anyPizza) {
        engine::logLevel(engine::LogLevel::Warning, "PriceScene: no pizza left on the shelf for the customer");
        return;
    }
    do {
        // The mask gives 0 to 7 and so fits exactly eight slots; a different kSlots needs a
        // different draw. Empty slots are drawn again.
        m_nWantedSlot = static_cast<int>(engine::random::next() & 7u);
    } while (m_vFoodData[static_cast<std::size_t>(m_nWantedSlot)].empty);

    const FoodData& wanted = m_vFoodData[static_cast<std::size_t>(m_nWantedSlot)];
    if (engine::Sprite* wish = AssetCheck::loadSprite(_pizzaPicture(wanted))) {
        wish->setScale(wanted.packed ? kWishScaleOfBox : kWishScaleOfShowcase);
        sales->showDialog(wish);
    }
    // Opens the counter: _offerPizza sends pizzas back until this is set.
    m_bGuestWaiting = true;
    audio()->playEffect("vo_customer_wants_pizza.mp3");
}

void PriceScene::_onGuestMovement(engine::Armature*, engine::MovementEventType type, const std::string& movement)
{
    if (movement == "buy") {
        // Coins appear in the hand when the "buy" movement starts; the money is booked and the
        // coins fly when it completes.
        if (type == engine::MovementEventType::START) _beginiveCoint();
        else if (type == engine::MovementEventType::COMPLETE) _giveCoint();
    } else if (movement == "sad" && type == engine::MovementEventType::COMPLETE) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kSadPause), engine::CallFunc::create([this] {
                                               engine::log("======PriceScene  sad===");
                                               // A sale or leaving during the pause clears the flag
                                               // and ends this loop; otherwise the sad movement is
                                               // started again, and its completion leads back here.
                                               if (!m_bGuestWaiting) return;
                                               SaleManager::getInstance()->guestSad();
                                               SaleManager::getInstance()->guestStandby2();
                                           })));
    }
}

void PriceScene::_offerPizza(DragNode* pizza, const engine::Vec2& point)
{
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    const engine::Rect counter(designPoint(kCounterCorner), kCounterSize);
    const int slot = pizza->getTag();
    // The counter reaches from (460, 70) over 240 by 260. A drop outside it, or while no customer
    // waits, just returns the pizza.
    if (!m_bGuestWaiting || !counter.containsPoint(point) || slot < 0 || slot >= kSlots) {
        pizza->back(kPizzaZOrder);
        return;
    }
    const FoodData& record = m_vFoodData[static_cast<std::size_t>(slot)];
    // Checked before the wish, so even the wanted pizza is refused when it costs more than the
    // limit; a price equal to the limit passes.
    if (record.selfPrice > kPriceLimit) {
        audio()->stopEffect(kTooExpensive);
        audio()->playEffect(kTooExpensive);
        m_bGuestSad = true;
        SaleManager::getInstance()->guestSad();
        pizza->back(kPizzaZOrder);
        return;
    }
    // After a refusal the customer takes any pizza within the limit. If slot 4 was wanted but too
    // expensive, slot 6 can be sold instead; before a refusal slot 6 would go back.
    if (slot != m_nWantedSlot && !m_bGuestSad) {
        pizza->back(kPizzaZOrder);
        return;
    }
    // _pickPizza and _giveCoint work on m_nWantedSlot, so it has to name the pizza really sold,
    // which after a refusal can differ from the wish.
    m_nWantedSlot = slot;
    _sell(pizza);
}

void PriceScene::_sell(DragNode* pizza)
{
    // The price is the one accepted now, whatever the tag says while the customer is still buying.
    m_fSalePrice = m_vFoodData[static_cast<std::size_t>(m_nWantedSlot)].selfPrice;
    _pickPizza();
    // Hidden, not removed; the record itself stays filled until _giveCoint, because _pickPizza
    // still needs its picture.
    pizza->setVisible(false);
    pizza->setTouchEnabled(false);
    pizza->back(kPizzaZOrder);
}

void PriceScene::_pickPizza()
{
    audio()->stopEffect(kTooExpensive);
    if (!m_bGuestSad) audio()->playEffect("vo_nice_work_sold.mp3");
    // Closes the counter at once, so a second pizza cannot be sold to the same customer.
    m_bGuestWaiting = false;
    const FoodData& wanted = m_vFoodData[static_cast<std::size_t>(m_nWantedSlot)];
    SaleManager* sales = SaleManager::getInstance();
    if (engine::Sprite* sold = AssetCheck::loadSprite(_pizzaPicture(wanted)))
        sales->guestGetPizza(sold, wanted.packed ? kHandScaleOfBox : kHandScaleOfShowcase);
    // Next appears with the first sale, so the player cannot go on without having sold something.
    if (++m_nSoldCount == 1 && m_pGameUILayer) m_pGameUILayer->showNextLayout(true);
    sales->removeDialog();
    engine::ui::Button* tag = m_vPriceTags.at(static_cast<std::size_t>(m_nWantedSlot));
    if (auto* label = dynamic_cast<engine::Label*>(tag->getChildByName(kPriceLabelName))) label->setString("");
}

void PriceScene::_beginiveCoint()
{
    // One coin plus one for each full 10 of the price: 12.99 gives 2.299, so 2 coins. They are
    // stacked with small offsets, at (-3, 0) and (0, 2).
    const int count = static_cast<int>(m_fSalePrice / 10.0f + 1.0f);
    engine::Node* holder = engine::Node::create();
    for (int k = 0; k < count; ++k) {
        if (engine::Sprite* coin = AssetCheck::loadSprite(localPath("coin.png"))) {
            coin->setPosition(static_cast<float>(3 * k - 3), static_cast<float>(2 * k));
            holder->addChild(coin);
        }
    }
    SaleManager::getInstance()->guestGetCoint(holder);
}

void PriceScene::_giveCoint()
{
    if (!m_bGuestSad) audio()->playEffect("vo_customer_likes_it.mp3");
    // Kept for the coin callbacks, which run after the manager may have moved on to another
    // customer.
    RoleModel* guest = SaleManager::getInstance()->getRole();
    const float price = m_fSalePrice;
    // One coin plus one for each full 4 of the price: 9.99 gives 3 and 12.99 gives 4. A price of
    // 56 gives 15 and stays, while 60 gives 16 and is cut to 10. At least one coin flies, since
    // its landing continues the sale.
    int coins = static_cast<int>(price / 4.0f + 1.0f);
    if (coins > kFlyingCoinsCap) coins = kFlyingCoinsCapped;
    coins = std::max(coins, 1);
    engine::BezierConfig flight;
    flight.controlPoint_1 = engine::Vec2(500.0f, 600.0f);
    flight.controlPoint_2 = engine::Vec2(200.0f, 300.0f);
    flight.endPosition = PKVisibleRect::getPosition(100.0f, 20.0f, kBorderLeft, kBorderTop);
    for (int k = 0; k < coins; ++k) {
        engine::Sprite* coin = AssetCheck::loadSprite(localPath("coin.png"));
        // An empty sprite stands in for a missing picture, because the landing of the last coin
        // has to happen to bring the next customer.
        if (!coin) coin = engine::Sprite::create();
        m_pUILayer->addChild(coin, kFlyingCoinZOrder);
        SaleManager::getInstance()->guestPay(coin);
        coin->setScale(kFlyingCoinScale);
        // Earlier coins lie in front of later ones; this replaces the order given when the coin
        // was added.
        coin->setLocalZOrder(coins - k);
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCoinStagger * static_cast<float>(k) + kCoinStart),
            engine::BezierTo::create(kCoinFlight, flight), engine::CallFunc::create([this, coin, k, coins, guest] {
                _coinLanded(k, coins, guest);
                // Comes last, since it can release the coin whose action is running this callback.
                coin->removeFromParent();
            })));
    }
    // Booked immediately, so the money is safe if the scene is left during the flight; the display
    // follows in _coinLanded.
    gameData()->setCoint(gameData()->getCoint() + price);
    FoodData& sold = m_vFoodData[static_cast<std::size_t>(m_nWantedSlot)];
    // Empties the slot in memory and in the store: it is no longer wished for here, and the next
    // visit restocks it.
    sold.init();
    gameData()->setPriceData(m_nWantedSlot, sold);
}

void PriceScene::_coinLanded(int coin, int coins, RoleModel* guest)
{
    // Earlier coins do nothing on landing; the last one ends the sale.
    if (coin != coins - 1) return;
    if (m_pGameUILayer) m_pGameUILayer->updateCoint();
    // A negative horizontal scale mirrors the customer, who now walks back to the right.
    if (guest) guest->setScaleX(-guest->getScale());
    // Takes no argument and so acts on the manager's current customer, which is why it comes
    // before the next one is produced. The leaving customer is handled through the pointer from
    // then on.
    SaleManager::getInstance()->guestBack();
    if (m_nSoldCount < kMaxSales) _produceGuese();
    m_bGuestWaiting = false;
    if (guest)
        guest->runAction(engine::Sequence::create(engine::MoveBy::create(kGuestWalk, engine::Vec2(visibleSize.width, 0.0f)),
                                                  engine::CallFunc::create([guest] { guest->removeFromParent(); })));
}

// ---- leaving ----

void PriceScene::onButtonCallback(engine::Node* button)
{
    // Buttons other than Next are ignored and do not reach the base class.
    if (!button || button->getTag() != GameUILayoutLayer::kTagNext) return;
    audio()->playEffect("vo_shop_owner.mp3");
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(button)) widget->setTouchEnabled(false);
    // These flags shut the shop during the farewell: no new customers, no price popups and no
    // sales before the scene changes.
    m_bLeaving = true;
    m_bCanPrice = false;
    m_bGuestWaiting = false;
    if (m_pGuideLayer) m_pGuideLayer->removeGuide();
    // Six bursts half a second apart, so the last one comes after 3 s.
    runAction(engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kBurstInterval),
                                                              engine::CallFunc::create([this] { _showParticle(); })),
                                     kBursts));
    // The base handler, which changes the scene, is put off so that the particles and the voice
    // can be enjoyed first.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay),
                                       engine::CallFunc::create([this, button] { ExtensionScene::onButtonCallback(button); })));
}

void PriceScene::_showParticle()
{
    const float a = static_cast<float>(engine::random::next() % 20);
    const float b = static_cast<float>(engine::random::next() % 20);
    // The draws of 0 to 19 spread the bursts over x 100 to 1050 and y 20 to 590 in design
    // coordinates.
    SceneFiles::addParticle(m_pContentLayer, "particle/powerStar.plist", designPoint({100.0f + 50.0f * b, 20.0f + 30.0f * a}),
                            kParticleZOrder);
}
