/*
 * Names the class behind a scene, from its run-time type.
 */
#include "SceneName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/2d/Scene.h"

namespace runner {

namespace {

std::string demangled(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it is released with free; on failure the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

std::string sceneClassName(engine::Scene* scene)
{
    if (!scene) return {};
    const engine::Node* shown = scene;
    // The exact type is compared, so classes derived from Scene keep their own name.
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) shown = scene->getChildren().at(0);
    return demangled(typeid(*shown));
}

} // namespace runner
