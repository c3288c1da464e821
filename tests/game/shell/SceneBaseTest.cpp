/*
 * Tests the common base of the shell's scenes: its three stacked layers, its path prefixes, its
 * time on stage and its drag nodes, and also the reset of DecorateManager. The ShellTest fixture
 * starts a scene in a harness, and the tests then act on it through its own methods, by replacing
 * it, or with simulated touches. Singletons such as the keypad centre, the notification centre and
 * DecorateManager live longer than a scene, so several checks ask what a scene leaves behind in
 * them.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/render/Image.h"
#include "engine/event/NotificationCenter.h"
#include "managers/DecorateManager.h"
#include "managers/SceneManager.h"
#include "scenes/KeypadDispatchCenter.h"

namespace shell_test {
namespace {

using SceneBase = ShellTest;

TEST_F(SceneBase, ThreeLayersAtTheirZOrdersAtTheOrigin)
{
    auto* scene = start<FirstScene>();
    ASSERT_NE(scene, nullptr);
    // The gaps of 100 leave room to slot further layers between these. The guide and tip layers
    // are not made at the start, so code that uses them has to expect null.
    const std::pair<engine::Layer*, int> layers[] = {
        {scene->m_pBGLayer, 0}, {scene->m_pContentLayer, 100}, {scene->m_pUILayer, 200}};
    for (const auto& [layer, z] : layers) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_EQ(layer->getLocalZOrder(), z);
        EXPECT_EQ(layer->getPosition(), engine::Vec2());
    }
    EXPECT_EQ(scene->getChildren().size(), 3u);
    EXPECT_EQ(scene->m_pGuideLayer, nullptr);
    EXPECT_EQ(scene->m_pTipLayer, nullptr);
    EXPECT_EQ(scene->m_nNextStep, 0);
}

TEST_F(SceneBase, ChildrenKeepTheirOwnZOrderAndTagAndPathsAreConcatenated)
{
    auto* scene = start<FirstScene>();
    engine::Node* node = engine::Node::create();
    // Z order and tag are set before adding, because the add functions take just the node and must
    // not reset either to a default.
    node->setLocalZOrder(7);
    node->setTag(3);
    scene->addChildToContentLayer(node);
    EXPECT_EQ(node->getParent(), scene->m_pContentLayer);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(scene->m_pContentLayer->getChildByTag(3), node);
    engine::Node* background = engine::Node::create();
    engine::Node* ui = engine::Node::create();
    scene->addChildToBGLayer(background);
    scene->addChildToUILayer(ui);
    EXPECT_EQ(background->getParent(), scene->m_pBGLayer);
    EXPECT_EQ(ui->getParent(), scene->m_pUILayer);

    // With no prefix set, the name comes back unchanged.
    EXPECT_EQ(scene->localPath("a.png"), "a.png");
    scene->setExPath("content/make/normal/");
    scene->setExStudioPath("res/");
    EXPECT_EQ(scene->localPath("bowl.png"), "content/make/normal/bowl.png");
    EXPECT_EQ(scene->localStudioPath("cook.json"), "res/cook.json");
    // The prefix is joined as it stands, without a slash: "content/x" and "y.png" give
    // "content/xy.png". A folder prefix must therefore end in a slash.
    scene->setExPath("content/x");
    EXPECT_EQ(scene->localPath("y.png"), "content/xy.png");
}

TEST_F(SceneBase, OnStageExactlyWhileEnteredAndObserversGoWithTheScene)
{
    start<FirstScene>();
    // This reference keeps the scene alive after it is replaced, so leaving the stage and being
    // destroyed can be checked as two separate steps.
    engine::RefPtr<ExtensionScene> scene = shown<ExtensionScene>();
    KeypadDispatchCenter* centre = KeypadDispatchCenter::getInstance();
    ASSERT_TRUE(centre->getDelegates().contains(scene.get()));

    int heard = 0;
    engine::NotificationCenter::getInstance()->addObserver(scene.get(), [&](engine::Ref*) { ++heard; }, "ping");
    SceneManager::replaceTheScene<OtherScene>(false, 0);
    // The replacement is checked after a frame has run, which gives the director the chance to
    // swap the scenes.
    harness->step();
    EXPECT_FALSE(centre->getDelegates().contains(scene.get())) << "left the stage";
    EXPECT_TRUE(harness->hasLogLine("释放监听"));

    scene = nullptr; // the last reference: destroyed
    // The callback was registered under the scene's address. It must be gone with the scene, or
    // the centre would call back for a destroyed object.
    engine::NotificationCenter::getInstance()->postNotification("ping");
    EXPECT_EQ(heard, 0);
}

// A scene that records what its drag hooks hear.
class Dragging : public ExtensionScene {
public:
    static engine::Scene* scene()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createWithInit<Dragging>());
        return scene;
    }
    void dragNodeTouchBegin(DragNode*, engine::Vec2) override { heard += "began "; }
    void dragNodeTouchMoved(DragNode*, engine::Vec2) override { moved = true; }
    void dragNodeTouchEnded(DragNode*, engine::Vec2) override { heard += "ended "; }
    void dragNodeClicked(DragNode*, engine::Vec2) override { heard += "clicked "; }
    std::string heard;
    // A flag and not text, because the number of moves depends on how many steps a drag is split
    // into.
    bool moved = false;

protected:
    // The constructor is protected, so instances come from createWithInit, which has to be a
    // friend to reach it.
    Dragging() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};

TEST_F(SceneBase, DragNodesAreWiredToTheHooksAndKeptAboveTheBarStrip)
{
    // Set before any drag node is made, since the limit rectangle is expected to have this width
    // and height.
    visibleSize = harness->director()->getVisibleSize();
    const std::string pictures = harness->writableDirectory();
    // A 40 x 40 picture with 4 bytes a pixel, all 255: opaque white. It gives the node a real file
    // to load and an area to touch.
    const std::vector<std::uint8_t> pixels(40 * 40 * 4, 255);
    engine::RefPtr<engine::Image> picture(
        engine::Image::createWithRawData(pixels.data(), pixels.size(), 40, 40, false));
    ASSERT_TRUE(picture->saveToFile(pictures + "drag.png"));
    auto* scene = start<Dragging>();

    DragNode* node = scene->_createDrageNode(pictures + "drag.png", true);
    ASSERT_NE(node, nullptr);
    // The node comes back without a parent; the caller places it and adds it to a layer.
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getLimitRect().origin, engine::Vec2(0, 90));
    EXPECT_EQ(node->getLimitRect().size.width, visibleSize.width);
    EXPECT_EQ(node->getLimitRect().size.height, visibleSize.height);
    EXPECT_TRUE(node->getTouchEnabled());
    EXPECT_FALSE(scene->_createDrageNode(pictures + "drag.png", false)->getTouchEnabled());

    node->setPosition(engine::Vec2(300, 300));
    scene->addChildToContentLayer(node);
    harness->step();
    // A touch that does not move ends in clicked and no ended; a drag ends in ended and no
    // clicked.
    harness->tap(engine::Vec2(300, 300));
    EXPECT_EQ(scene->heard, "began clicked ");
    scene->heard.clear();
    // The finger goes down to y = 0, but the limit rectangle starts at 90, so the node has to stop
    // there.
    harness->drag(engine::Vec2(300, 300), engine::Vec2(300, 0), 0.2f, 10);
    EXPECT_EQ(scene->heard, "began ended ");
    EXPECT_TRUE(scene->moved);
    EXPECT_GE(node->getPosition().y, 90.0f) << "not below the strip of y 90";
}

// The manager is one shared node that scenes borrow, so reset has to drop its children and take it
// off its parent before the next use. Removal from the parent releases a reference, and the
// manager survives because another is held for the process. A second reset must do no harm.
TEST_F(SceneBase, DecorateManagerResetEmptiesAndDetachesIt)
{
    DecorateManager* manager = DecorateManager::getInstance();
    EXPECT_EQ(DecorateManager::getInstance(), manager);
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->addChild(manager);
    manager->addChild(engine::Node::create());
    manager->addChild(engine::Node::create());

    manager->reset();
    EXPECT_TRUE(manager->getChildren().empty());
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_FALSE(manager->finishedEat());
    EXPECT_GE(manager->getReferenceCount(), 1u) << "the process keeps it";

    manager->reset(); // already empty and detached
    EXPECT_EQ(manager->getParent(), nullptr);
}

} // namespace
} // namespace shell_test
