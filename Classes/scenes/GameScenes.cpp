#include "scenes/GameScenes.h"

#include <array>
#include <cstddef>

#include "scenes/BlankScene.h"

namespace {

constexpr std::size_t kSceneCount = 5;

// By GameScene. The loading scene is not part of the game yet: until it is, the app starts on an empty scene.
std::array<GameScenes::Factory, kSceneCount> s_factories = {
    &BlankScene::scene, // Loading
    nullptr,            // Home
    nullptr,            // ChoosePackage
    nullptr,            // Decorate
    nullptr,            // Share
};

std::size_t indexOf(GameScene which) { return static_cast<std::size_t>(which); }

} // namespace

GameScenes::Factory GameScenes::get(GameScene which) { return s_factories.at(indexOf(which)); }

GameScenes::Factory GameScenes::set(GameScene which, Factory factory)
{
    Factory previous = s_factories.at(indexOf(which));
    s_factories.at(indexOf(which)) = factory;
    return previous;
}
