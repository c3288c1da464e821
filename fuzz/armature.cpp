// Armature files registered as the game registers them; each armature they define is made and plays each of its
// movements for a few frames.
#include <nlohmann/json.hpp>

#include "HeadlessEngine.h"
#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"

namespace {
// The armatures' names in the file, as a scene knows them; none when the file is no JSON object.
std::vector<std::string> armatureNames(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> names;
    const nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!file.is_object()) return names;
    const auto armatures = file.find("armatures");
    if (armatures == file.end() || !armatures->is_array()) return names;
    for (const nlohmann::json& armature : *armatures) {
        if (!armature.is_object()) continue;
        const auto name = armature.find("name");
        if (name != armature.end() && name->is_string()) names.push_back(name->get<std::string>());
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::HeadlessEngine engine;
    const std::string path = engine.write("armature.ExportJson", data, size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    if (!manager->addArmatureFileInfo(path)) return 0;
    for (const std::string& name : armatureNames(data, size)) {
        engine::Armature* armature = engine::Armature::create(name);
        if (!armature) continue;
        engine.scene()->addChild(armature);
        engine::ArmatureAnimation* animation = armature->getAnimation();
        const auto movements = animation->getAnimationData();
        const int count = movements ? static_cast<int>(movements->getMovementCount()) : 0;
        for (int movement = 0; movement < count && movement < 8; ++movement) {
            animation->playWithIndex(movement);
            engine.step(4);
        }
        armature->removeFromParent();
    }
    manager->removeArmatureFileInfo(path);
    return 0;
}
