#pragma once

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/math/Vec2.h"

class DragNode;
class MakeNormalPizzaScene;

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace scenes_test {

// The normal kitchen's pictures (the making and the baking scene), the toppings' configuration and sounds,
// written into the test's asset root. Discs are transparent outside the ellipse that fills their box.
class NormalKitchenTest : public SceneTest {
protected:
    NormalKitchenTest();

    // A picture whose pixels inside the ellipse filling it are opaque, the rest transparent.
    void writeDisc(const std::string& name, int width, int height);
    // Starts the making scene and lets the bowl and the flour come in (2 s).
    MakeNormalPizzaScene* startKitchen();

    // Staged through the rolling: the sheet carried into the pan and landed, the oil and sauce step built.
    MakeNormalPizzaScene* kitchenWithDoughInPan();

    // The node's position in world space.
    static engine::Vec2 onScreen(const engine::Node* node);
    // A finger down on the node's position, `steps` moves evenly to `to` (world), up; a frame after each.
    void dragTo(const engine::Node* node, const engine::Vec2& to, int steps = 4);
    // Down on the point, moves by the offsets in turn (each from the last point), up.
    void dragPath(const engine::Vec2& from, const std::vector<engine::Vec2>& moves);
    bool played(const std::string& sound) const;
    // The file name of the sprite's texture ("" without one).
    static std::string pictureOf(const engine::Sprite* sprite);
    // Whether the sprite shows the picture whose path ends in `name`.
    static bool shows(const engine::Sprite* sprite, const std::string& name);

    MakeNormalPizzaScene* kitchen = nullptr;
};

} // namespace scenes_test
