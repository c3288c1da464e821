#pragma once

#include "engine/math/Vec2.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class ClippingNode;
class Scene;
class Sprite;
} // namespace engine

class DragNode;

// The oven step of the normal pizza. The pizza is rebuilt on a shovel from the hand-over pictures; the player
// pushes the shovel into the oven (the first drag zooms towards it), the pizza bakes for 5 s (the raw pictures
// give way to baked ones), a plate slides in, and the baked pizza dropped on the plate is served. Then Next
// (next-step 1) leads to the box scene. Pictures are under "content/make/normal/".
//
// The members are the scene's state; they are public so that its tests can see it.
class BakeNormalPizzaScene : public ExtensionScene {
public:
    static constexpr float kBakeTime = 5.0f;

    static engine::Scene* scene();
    static BakeNormalPizzaScene* create();
    bool init() override;
    virtual void _initData();
    void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) override;
    void dragNodeClicked(DragNode* node, engine::Vec2 point) override;

    void _doBake(float);
    void _showPlate();
    // The square around the visible centre into which the shovel goes, edges included.
    engine::Rect ovenSquare() const;

    DragNode* m_pSholve = nullptr;
    engine::Node* m_pPizza = nullptr;
    engine::Node* m_pRipePizza = nullptr;
    engine::Sprite* m_pOvenSprite = nullptr;
    engine::ClippingNode* m_pFireClip = nullptr;
    engine::Sprite* m_pOvenFront = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    bool m_bZoomed = false;
    bool m_bBaked = false;

protected:
    BakeNormalPizzaScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _putIntoOven();
    void _serve();
};
