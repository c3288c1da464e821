#pragma once

#include <string>

#include "engine/2d/Layer.h"
#include "engine/math/Vec2.h"
#include "scenes/KeypadDelegate.h"

class DragNode;
class GameUILayoutLayer;
class GuideLayer;
class TipLayer;

// The base of every scene but the loading scene: three layers (background at z-order 0, content at 100, UI at
// 200), the common button bar in the UI layer at z-order 10, the next-step value the button router reads, two
// path prefixes, a factory of drag nodes wired to the scene's drag hooks, and the back key. A scene class's
// static scene() wraps one instance in an engine scene; the derived class's init calls its own _initData()
// after this init. On stage the scene is a delegate of KeypadDispatchCenter.
class ExtensionScene : public engine::Layer, public KeypadDelegate {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Back key: closes the dialog open on the running scene (its child tagged 9999), else asks whether to leave
    // the page; yes stops the looping effect, pops to the root scene and replaces it by the home scene.
    void onKeyBackClicked() override;
    virtual void onNotificationCallback(engine::Ref* object) {}
    // A released bar button: hands its tag and this scene's next-step value to GameUIEvent. Scenes that react to
    // some tags themselves override this and call it for the rest.
    virtual void onButtonCallback(engine::Node* button);
    // Drag hooks of the nodes made by _createDrageNode; the point is the world position of the node's action
    // point.
    virtual void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) {}
    virtual void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) {}
    virtual void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) {}
    virtual void dragNodeClicked(DragNode* node, engine::Vec2 point) {}

    // Add with the node's own z-order and tag.
    void addChildToBGLayer(engine::Node* node);
    void addChildToContentLayer(engine::Node* node);
    void addChildToUILayer(engine::Node* node);

    // Prefix + name, nothing in between.
    void setExPath(const std::string& path) { m_sExPath = path; }
    std::string localPath(const std::string& name) const { return m_sExPath + name; }
    void setExStudioPath(const std::string& path) { m_sExStudioPath = path; }
    std::string localStudioPath(const std::string& name) const { return m_sExStudioPath + name; }

    // A drag node of the picture, limited to x 0 .. visible width and y 90 .. 90 + visible height in world
    // space, taking touches or not, its four callbacks calling this scene's drag hooks; added to no parent.
    DragNode* _createDrageNode(const std::string& file, bool touchEnabled);

    engine::Layer* m_pBGLayer = nullptr;
    engine::Layer* m_pUILayer = nullptr;
    engine::Layer* m_pContentLayer = nullptr;
    GameUILayoutLayer* m_pGameUILayer = nullptr;
    GuideLayer* m_pGuideLayer = nullptr;
    TipLayer* m_pTipLayer = nullptr;
    std::string m_sExPath;
    std::string m_sExStudioPath;
    int m_nNextStep = 0;

    static constexpr int kBGLayerZOrder = 0;
    static constexpr int kContentLayerZOrder = 100;
    static constexpr int kUILayerZOrder = 200;
    static constexpr int kButtonBarZOrder = 10;

protected:
    ExtensionScene() = default;
    // Removes this object's observers from the notification centre.
    ~ExtensionScene() override;

private:
    void _createButtonBar();
};
