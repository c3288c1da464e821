#pragma once

#include "engine/2d/Scene.h"

// What a scene class's static scene() gives: a new engine scene holding a new T (T::create()) as its only
// child; null when either cannot be made.
template <typename T>
engine::Scene* wrapInScene()
{
    engine::Scene* scene = engine::Scene::create();
    T* layer = T::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
