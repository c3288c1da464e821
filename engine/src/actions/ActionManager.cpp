/*
 * Steps the actions of many nodes, with one Element per target, listed in _targets for order and
 * in _byTarget for lookup. Nodes and actions are retained while they are held here. Steps may add
 * or remove actions, so while _updating is set a removal only clears its entry and nothing is
 * freed. compact afterwards drops the cleared entries, deletes empty elements and releases their
 * nodes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// One target with its actions. Removed actions are nulled while an update runs and compacted after.
struct ActionManager::Element {
    Node* target = nullptr;           // retained
    struct Entry {
        Action* action = nullptr;     // retained; null once removed
        // update steps the action only in frames after this one.
        std::uint64_t addedInFrame = 0;
    };
    std::vector<Entry> actions;
    // update passes over the target, but its actions stay.
    bool paused = false;
    bool removed = false;             // the whole element goes at the next compaction
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); compact(); }

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// Opens the frame ahead of update. An action added between the two calls carries the new number
// and waits for the next update; without this call, update opens the frame itself and such an
// action is stepped at once.
void ActionManager::beginFrame()
{
    ++_frame;
    _frameBegun = true;
}

// Does nothing without an action or a target. The paused argument counts only when the target is
// new or comes back after removal; a target already held keeps its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Element* element = find(target);
    if (!element || element->removed) {
        if (element) {
            // A target removed earlier in this update comes back: reuse its slot.
            element->removed = false;
            element->paused = paused;
        } else {
            element = new Element();
            element->target = target;
            target->retain();
            element->paused = paused;
            _targets.push_back(element);
            _byTarget[target] = element;
        }
    }
    action->retain();
    // Stamped with the current frame, so an action added by another action's step is not stepped
    // in the same update.
    element->actions.push_back({action, _frame});
    action->startWithTarget(target);
}

// Releases the action without calling its stop; only update does that, for actions that are done.
// The entry is cleared first, so it does not point at an action the release may destroy.
void ActionManager::removeActionAt(Element* element, std::size_t index)
{
    Action* action = element->actions[index].action;
    if (!action) return;
    element->actions[index].action = nullptr;
    action->release();
    // This may delete the element, so callers either return straight away or set _updating while
    // they loop over its entries.
    if (!_updating) compact();
}

void ActionManager::removeAllActions()
{
    // By target, not by element: freeing one target may stop (and free the element of) another.
    std::vector<Node*> targets;
    for (Element* element : _targets) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    bool updating = _updating;
    _updating = true; // defer compaction until every entry is cleared
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeActionAt(element, i);
    // Puts back the earlier value instead of false, since the call may come from within update,
    // which compacts by itself at the end.
    _updating = updating;
    element->removed = true;
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* element = target ? find(target) : nullptr;
    // Without an element for the original target, the action is looked for on all targets.
    if (!element) {
        for (Element* e : _targets) {
            for (std::size_t i = 0; i < e->actions.size(); ++i)
                if (e->actions[i].action == action) { removeActionAt(e, i); return; }
        }
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i].action == action) { removeActionAt(element, i); return; }
}

// Removes the first match only, in the order the actions were added.
void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) { removeActionAt(element, i); return; }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element) return;
    bool updating = _updating;
    _updating = true;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) removeActionAt(element, i);
    }
    _updating = updating;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = find(target);
    if (!element) return nullptr;
    for (const auto& entry : element->actions)
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

// Cleared entries can still be in the list during an update, so its size would count too many.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const Element::Entry& e) { return e.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (Element* element : _targets) count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    // If beginFrame has set frame 5, actions stamped 5 are skipped below and run in frame 6.
    // Without beginFrame the number moves from 4 to 5 here, and actions stamped 4 run now.
    if (!_frameBegun) ++_frame;
    _frameBegun = false;
    const std::uint64_t frame = _frame;

    _updating = true;
    // Targets added during this update are appended and skipped by the frame check of their entries.
    for (std::size_t t = 0; t < _targets.size(); ++t) {
        Element* element = _targets[t];
        if (element->paused || element->removed) continue;
        RefPtr<Node> keepTarget(element->target);
        // Goes by index, because a step may add actions to this target and move the entries in
        // memory.
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            // A step may pause or remove its own target; the remaining actions are then left
            // alone.
            if (element->paused || element->removed) break;
            Action* action = element->actions[i].action;
            if (!action || element->actions[i].addedInFrame >= frame) continue;
            // Removing the action during its own step drops the manager's reference, so this one
            // keeps it alive until the step and the checks after it are over.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The step may have removed the action (or everything on the target).
            if (element->actions[i].action != action) continue;
            if (action->isDone()) {
                action->stop();
                // Looked at again because stop may have removed the action already.
                if (element->actions[i].action == action) removeActionAt(element, i);
            }
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact()
{
    std::vector<Element*> dead;
    for (Element* element : _targets) {
        auto& list = element->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Element::Entry& e) { return !e.action; }),
                   list.end());
        // A target whose last action is gone is dropped here, so addAction has to make a new
        // element for it later.
        if (list.empty()) element->removed = true;
        if (element->removed) dead.push_back(element);
    }
    if (dead.empty()) return;
    // All dead elements leave the list before a node is released. Releasing may destroy a node and
    // lead back into compact, which must not collect the same elements twice.
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(), [](Element* e) { return e->removed; }),
                   _targets.end());
    for (Element* element : dead) {
        // The lookup entry and the element go first, as the release may destroy the node they
        // refer to.
        _byTarget.erase(element->target);
        Node* target = element->target;
        delete element;
        target->release();
    }
}

} // namespace engine
