/*
 * Puts an empty layer into a new scene, or returns null if either cannot be made.
 */
#include "scenes/BlankScene.h"

#include "engine/2d/Scene.h"

engine::Scene* BlankScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    BlankScene* layer = engine::createWithInit<BlankScene>();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
