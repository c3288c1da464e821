#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace runner {

// The class name of what a scene shows: for a plain engine scene wrapping a scene class's layer (what a scene
// class's scene() makes), that layer's class; else the scene's own class ("engine::TransitionFade", ...).
std::string sceneClassName(engine::Scene* scene);

} // namespace runner
