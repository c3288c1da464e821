#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions on their targets. Targets and actions are retained while they are managed. Targets step in
// the order their first action was added, and a target's actions in the order they were added.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target now. It is first stepped by the update of the next frame: an action
    // added during frame N (before, during or after that frame's update) is first stepped in frame N+1.
    void addAction(Action* action, Node* target, bool paused);
    // Marks the start of a frame; the director calls it first thing in every frame. An update() not preceded
    // by beginFrame() (a manager driven by hand) starts its own frame.
    void beginFrame();
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action of every unpaused target by dt.
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void removeActionAt(Element* element, std::size_t index);
    void compact();

    std::vector<Element*> _targets;
    std::unordered_map<const Node*, Element*> _byTarget;
    std::uint64_t _frame = 1;
    bool _frameBegun = false;
    bool _updating = false;
};

} // namespace engine
