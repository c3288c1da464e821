#include <gtest/gtest.h>

#include "ShellFixture.h"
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
    node->setLocalZOrder(7);
    node->setTag(3);
    scene->addChildToContentLayer(node);
    EXPECT_EQ(node->getParent(), scene->m_pContentLayer);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(scene->m_pContentLayer->getChildByTag(3), node);
    scene->addChildToBGLayer(engine::Node::create());
    scene->addChildToUILayer(engine::Node::create());
    EXPECT_EQ(scene->m_pBGLayer->getChildren().size(), 1u);
    EXPECT_EQ(scene->m_pUILayer->getChildren().size(), 1u);

    EXPECT_EQ(scene->localPath("a.png"), "a.png");
    scene->setExPath("content/make/normal/");
    scene->setExStudioPath("res/");
    EXPECT_EQ(scene->localPath("bowl.png"), "content/make/normal/bowl.png");
    EXPECT_EQ(scene->localStudioPath("cook.json"), "res/cook.json");
    scene->setExPath("content/x");
    EXPECT_EQ(scene->localPath("y.png"), "content/xy.png");
}

TEST_F(SceneBase, OnStageExactlyWhileEnteredAndObserversGoWithTheScene)
{
    start<FirstScene>();
    engine::RefPtr<ExtensionScene> scene = shown<ExtensionScene>();
    KeypadDispatchCenter* centre = KeypadDispatchCenter::getInstance();
    ASSERT_TRUE(centre->getDelegates().contains(scene.get()));

    int heard = 0;
    engine::NotificationCenter::getInstance()->addObserver(scene.get(), [&](engine::Ref*) { ++heard; }, "ping");
    SceneManager::replaceTheScene<OtherScene>(false, 0);
    harness->step();
    EXPECT_FALSE(centre->getDelegates().contains(scene.get())) << "left the stage";
    EXPECT_TRUE(harness->hasLogLine("释放监听"));

    scene = nullptr; // the last reference: destroyed
    engine::NotificationCenter::getInstance()->postNotification("ping");
    EXPECT_EQ(heard, 0);
}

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
