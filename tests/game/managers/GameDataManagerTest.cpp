/*
 * Checks what the game's settings manager reads from an empty store, what it keeps across a
 * restart, and how it treats slot text it cannot parse. Values go in through the setters,
 * restart() discards the store object, and a later read shows what reached the disk. The sandbox
 * gives each test a fresh directory, so no stored value carries over from another test.
 */
#include "game/managers/ManagerSandbox.h"
#include "managers/GameDataManager.h"

namespace {

using GameDataManagerTest = ManagerSandbox;

TEST_F(GameDataManagerTest, FreshInstallReadsTheDefaults)
{
    GameDataManager data;
    EXPECT_TRUE(data.getFirstTimePrice());
    EXPECT_EQ(data.getBoxName(), "");
    EXPECT_EQ(data.getCoint(), 0.0f);
    EXPECT_EQ(data.getPriceDataString(3), "");
    FoodData slot = data.getPriceData(3);
    EXPECT_TRUE(slot.empty);
    EXPECT_EQ(slot.convertToString(), "0,1,0,,0,0,0");
    EXPECT_FALSE(data.m_bBoxShown);
    EXPECT_EQ(data.m_nBoxStage, 0);
    EXPECT_EQ(data.m_nPizzaKind, 0);
    EXPECT_EQ(log.count("GameDataManager"), 0) << "an absent slot is no fault";
}

TEST_F(GameDataManagerTest, EverySetterSurvivesARestart)
{
    // The index, type, flags and path all differ from the reset slot, so a field lost on the way
    // to the store shows up as its default.
    FoodData slot;
    slot.index = 4;
    slot.type = -1;
    slot.empty = false;
    slot.packed = true;
    slot.path = "1766712345678.png";
    slot.price = 30.0f;
    slot.selfPrice = 12.99f;
    {
        // The inner block ends this manager before the restart, so the reads below cannot be
        // answered from its memory.
        GameDataManager data;
        data.setFirstTimePrice(false);
        data.setBoxName("1766712345678.png");
        data.setCoint(12.5f);
        data.setPriceData(5, slot);
        data.m_nPizzaKind = 1;
    }
    restart(); // the store is dropped unflushed: only what the setters flushed is there

    GameDataManager data;
    EXPECT_FALSE(data.getFirstTimePrice());
    EXPECT_EQ(data.getBoxName(), "1766712345678.png");
    EXPECT_EQ(data.getCoint(), 12.5f);
    FoodData back = data.getPriceData(5);
    EXPECT_EQ(back.index, 4);
    EXPECT_EQ(back.type, -1);
    EXPECT_FALSE(back.empty);
    EXPECT_TRUE(back.packed);
    EXPECT_EQ(back.path, slot.path);
    EXPECT_FLOAT_EQ(back.price, 30.0f);
    EXPECT_FLOAT_EQ(back.selfPrice, 12.99f);
    EXPECT_EQ(data.m_nPizzaKind, 0) << "hand-over values are not stored";
}

TEST_F(GameDataManagerTest, SlotKeysCarryTheDecimalSlotNumber)
{
    GameDataManager data;
    data.setPriceDataString(0, "zero");
    data.setPriceDataString(12, "twelve");
    restart();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Price0"), "zero");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Price12"), "twelve");
    // This manager was built before the restart, so it must find the new store rather than hold on
    // to the destroyed one.
    EXPECT_EQ(data.getPriceDataString(12), "twelve");
}

TEST_F(GameDataManagerTest, StoredTextThatIsNoSlotReadsAsEmptyWithOneLine)
{
    GameDataManager data;
    // The first text splits into eight pieces because of the comma in its path, the second into
    // one.
    for (const char* text : {"0,0,0,a,b.png,30,12.99,4", "garbage"}) {
        // Clearing per text makes the expected count of 1 apply to a single getPriceData call.
        log.clear();
        data.setPriceDataString(2, text);
        FoodData slot = data.getPriceData(2);
        EXPECT_TRUE(slot.empty) << text;
        EXPECT_EQ(slot.path, "") << text;
        EXPECT_EQ(log.count("\"Price2\" holds no shelf slot"), 1) << text;
        EXPECT_EQ(data.getPriceDataString(2), text) << "the stored text stays until the slot is saved";
    }
}

TEST_F(GameDataManagerTest, TheSingletonReadsTheCurrentStore)
{
    GameDataManager::getInstance()->setCoint(3.0f);
    restart();
    EXPECT_EQ(GameDataManager::getInstance()->getCoint(), 3.0f);
}

} // namespace
