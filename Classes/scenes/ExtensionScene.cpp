/*
 * Builds the layers and the button bar that scenes share, and passes buttons, drags and the back
 * key on to their handlers. init has to succeed first, because the methods that add children use
 * the layers without testing them. onEnter and onExit keep the scene registered for keys just
 * while it is on stage.
 */
#include "scenes/ExtensionScene.h"

#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "managers/AudioHelp.h"
#include "managers/GameUIEvent.h"
#include "managers/SceneManager.h"
#include "scenes/ConfirmDialog.h"
#include "scenes/GameScenes.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/KeypadDispatchCenter.h"

namespace {

// Returns null if the layer cannot be made, so init can test all three together.
engine::Layer* addLayer(engine::Node* parent, int zOrder)
{
    engine::Layer* layer = engine::Layer::create();
    if (layer) parent->addChild(layer, zOrder);
    return layer;
}

} // namespace

// The centre would otherwise go on notifying an object that no longer exists.
ExtensionScene::~ExtensionScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool ExtensionScene::init()
{
    if (!engine::Layer::init()) return false;
    m_pBGLayer = addLayer(this, kBGLayerZOrder);
    m_pContentLayer = addLayer(this, kContentLayerZOrder);
    m_pUILayer = addLayer(this, kUILayerZOrder);
    if (!m_pBGLayer || !m_pContentLayer || !m_pUILayer) return false;
    _createButtonBar();
    return true;
}

void ExtensionScene::_createButtonBar()
{
    m_pGameUILayer = GameUILayoutLayer::create();
    // A missing bar does not fail init: the scene goes on with m_pGameUILayer null.
    if (!m_pGameUILayer) return;
    m_pUILayer->addChild(m_pGameUILayer, kButtonBarZOrder);
    m_pGameUILayer->m_buttonCallback = [this](engine::ui::Button* button) { onButtonCallback(button); };
}

void ExtensionScene::onEnter()
{
    engine::Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void ExtensionScene::onExit()
{
    // Leaves the dispatcher before the base class exit, the reverse of the order in onEnter.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    engine::Layer::onExit();
}

void ExtensionScene::onButtonCallback(engine::Node* button)
{
    GameUIEvent* router = GameUIEvent::getInstance();
    // The router is shared by the scenes, so it must get this scene's value before it handles the
    // tag, or it could use one left by another scene.
    router->m_nNextStep = m_nNextStep;
    router->onButtonCallback(button->getTag());
}

DragNode* ExtensionScene::_createDrageNode(const std::string& file, bool touchEnabled)
{
    DragNode* node = DragNode::create(file);
    if (!node) return nullptr;
    // The last two values are width and height, not the far corner: with a visible height of 640
    // the top limit is 90 + 640 = 730.
    node->setLimitRect(engine::Rect(0.0f, 90.0f, visibleSize.width, visibleSize.height));
    node->setTouchEnabled(touchEnabled);
    // The callbacks go to virtual hooks, so a derived scene only overrides what it needs. They
    // hold a plain pointer to the scene, so the node must not call them after the scene is gone.
    node->m_touchBeginCallback = [this](DragNode* dragged, engine::Vec2 point) { dragNodeTouchBegin(dragged, point); };
    node->m_touchMovedCallback = [this](DragNode* dragged, engine::Vec2 point) { dragNodeTouchMoved(dragged, point); };
    node->m_touchEndedCallback = [this](DragNode* dragged, engine::Vec2 point) { dragNodeTouchEnded(dragged, point); };
    node->m_clickedCallback = [this](DragNode* dragged, engine::Vec2 point) { dragNodeClicked(dragged, point); };
    return node;
}

void ExtensionScene::addChildToBGLayer(engine::Node* node) { m_pBGLayer->addChild(node); }

void ExtensionScene::addChildToContentLayer(engine::Node* node) { m_pContentLayer->addChild(node); }

void ExtensionScene::addChildToUILayer(engine::Node* node) { m_pUILayer->addChild(node); }

void ExtensionScene::onKeyBackClicked()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // A second press on the back key therefore closes the question instead of opening another one
    // over it.
    if (engine::Node* dialog = running->getChildByTag(ConfirmDialog::kTag)) {
        dialog->removeFromParent();
        return;
    }
    ConfirmDialog::open("Are you sure you want to leave this page?", [] {
        AudioHelp::getInstance()->stopLoopEffect();
        // Popping comes first so that the home scene replaces the root; replacing at once would
        // leave the scenes below the present one on the stack.
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene(GameScenes::get(GameScene::Home), true, 0);
    });
}
