/*
 * Holds a table with one function pointer per scene, which get reads and set overwrites until the
 * next set.
 */
#include "scenes/GameScenes.h"

#include <array>
#include <cstddef>

#include "scenes/ChoosePackageScene.h"
#include "scenes/DecorateScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/ShareScene.h"

namespace {

// The table must have an entry for each GameScene value, in the enum's order.
constexpr std::size_t kSceneCount = 5;

// By GameScene.
std::array<GameScenes::Factory, kSceneCount> s_factories = {
    &LoadingScene::scene,       // Loading
    &HomeScene::scene,          // Home
    &ChoosePackageScene::scene, // ChoosePackage
    &DecorateScene::scene,      // Decorate
    &ShareScene::scene,         // Share
};

std::size_t indexOf(GameScene which) { return static_cast<std::size_t>(which); }

} // namespace

// The enum value is the index (Loading 0, Share 4); at() throws beyond the table.
GameScenes::Factory GameScenes::get(GameScene which) { return s_factories.at(indexOf(which)); }

GameScenes::Factory GameScenes::set(GameScene which, Factory factory)
{
    Factory previous = s_factories.at(indexOf(which));
    s_factories.at(indexOf(which)) = factory;
    return previous;
}
