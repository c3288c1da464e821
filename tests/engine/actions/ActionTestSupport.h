#pragma once

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace actions_test {

inline constexpr float kDt = 1.0f / 60.0f;

// A node and an action manager stepped by hand at 1/60 s; the node's own action calls go to the same
// manager, so stopping and cleanup work as under the director.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() : manager(new engine::ActionManager())
    {
        manager->release(); // the RefPtr holds the only reference
        node = makeNode();
    }
    ~ActionTest() override
    {
        manager->removeAllActions();
        engine::AutoreleasePool::getInstance()->clear();
    }

    engine::RefPtr<engine::Node> makeNode()
    {
        engine::RefPtr<engine::Node> n(engine::Node::create());
        n->setActionManager(manager.get());
        return n;
    }

    engine::Action* run(engine::Action* action, engine::Node* target = nullptr)
    {
        manager->addAction(action, target ? target : node.get(), false);
        return action;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) manager->update(kDt);
    }

    std::size_t running(engine::Node* target = nullptr) const
    {
        return manager->getNumberOfRunningActionsInTarget(target ? target : node.get());
    }

    engine::RefPtr<engine::ActionManager> manager;
    engine::RefPtr<engine::Node> node;
};

} // namespace actions_test
