/*
 * Passes a handful of settings straight through to the engine's settings store and keeps no copy
 * here. Each setter flushes before it returns, so a value does not wait for a later save. Shelf
 * slots travel as FoodData text, and the string pair for them is what touches the store.
 */
#include "managers/GameDataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
// Stored values are found by these exact texts, so changing a spelling would hide what players
// have already saved.
const char* const kFirstTimeKey = "FirstTime";
const char* const kBoxKey = "Box";
const char* const kCointKey = "Coint";

std::string priceKey(int n) { return "Price" + std::to_string(n); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
} // namespace

void GameDataManager::setFirstTimePrice(bool firstTime)
{
    store()->setBoolForKey(kFirstTimeKey, firstTime);
    store()->flush();
}

bool GameDataManager::getFirstTimePrice() const { return store()->getBoolForKey(kFirstTimeKey, true); }

void GameDataManager::setBoxName(const std::string& name)
{
    store()->setStringForKey(kBoxKey, name);
    store()->flush();
}

std::string GameDataManager::getBoxName() const { return store()->getStringForKey(kBoxKey, ""); }

void GameDataManager::setPriceDataString(int n, const std::string& text)
{
    store()->setStringForKey(priceKey(n), text);
    store()->flush();
}

std::string GameDataManager::getPriceDataString(int n) const { return store()->getStringForKey(priceKey(n), ""); }

void GameDataManager::setPriceData(int n, const FoodData& slot) { setPriceDataString(n, slot.convertToString()); }

FoodData GameDataManager::getPriceData(int n) const
{
    const std::string text = getPriceDataString(n);
    FoodData slot;
    // An absent slot is normal and stays quiet; only text that parse refuses is logged, and slot
    // then keeps its defaults.
    if (!text.empty() && !FoodData::parse(text, slot)) {
        engine::logLevel(engine::LogLevel::Warning, "GameDataManager: \"%s\" holds no shelf slot (\"%s\"), read as empty",
                         priceKey(n).c_str(), text.c_str());
    }
    return slot;
}

void GameDataManager::setCoint(float coins)
{
    store()->setFloatForKey(kCointKey, coins);
    store()->flush();
}

float GameDataManager::getCoint() const { return store()->getFloatForKey(kCointKey, 0.0f); }
