// The settings store read from a damaged file: the getters answer, a value set is flushed and read back.
#include <cstdlib>
#include <filesystem>

#include "HeadlessEngine.h"
#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // folder() makes the directory on its first use, so the path can be built before the engine
    // exists.
    const std::string path = fuzz::HeadlessEngine::folder() + engine::UserDefault::kFileName;
    // The folder serves every input of the process, so a file of this name left by an earlier one
    // is removed before the engine starts.
    std::filesystem::remove(path + ".corrupt");
    fuzz::HeadlessEngine engine;
    engine.write(engine::UserDefault::kFileName, data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* key : {"isFirst", "Price0", "Price1", "coin", "sound", "music"}) {
        store->getBoolForKey(key);
        store->getIntegerForKey(key, -1);
        store->getFloatForKey(key);
        store->getDoubleForKey(key);
        store->getStringForKey(key);
    }
    store->setIntegerForKey("coin", 1234);
    store->setStringForKey("Price0", "0,1,0,,0,0,0");
    if (!store->flush()) std::abort();
    // Dropping the instance makes the next getInstance build a new store, so the check below sees
    // what reached the file and not values still in memory.
    engine::UserDefault::destroyInstance();
    store = engine::UserDefault::getInstance();
    if (store->getIntegerForKey("coin") != 1234 || store->getStringForKey("Price0") != "0,1,0,,0,0,0") std::abort();
    return 0;
}
