// The configuration file loaded as at start-up, then asked what the decorating steps ask of it.
#include "HeadlessEngine.h"
#include "managers/ConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::HeadlessEngine engine;
    const std::string path = engine.write("config.plist", data, size);
    ConfigManager config;
    config.loadFile(path);
    config.loadFile(path); // a second load adds colours only
    config.getColor();
    for (const auto& [step, types] : config._getDecorateTypeMap()) {
        for (const DecorateTypeConfigData& type : config.getDecorateType(step)) {
            config.getDecorateFile(type.decTypeName);
            config.getDecorateFile(type.decPath);
        }
    }
    const int prices = static_cast<int>(config.getPriceDataVector().size());
    for (int index = -1; index <= prices && index < 64; ++index) config.getPrice(index);
    return 0;
}
