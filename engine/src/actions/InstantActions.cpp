/*
 * Applies single changes to a node, such as its visibility, position, flipping or removal, in an
 * update that ignores the progress value. Without a target, update does nothing. Visibility and
 * flip actions reverse into a newly created action, while placing and removing go through
 * unreversible.
 */
#include "engine/actions/InstantActions.h"

#include "actions/Unreversible.h"
#include "engine/2d/Node.h"
#include "engine/actions/Flippable.h"
#include "engine/base/Log.h"

namespace engine {

Show* Show::create() { return createWithInit<Show>(); }
void Show::update(float) { if (_target) _target->setVisible(true); }
Show* Show::clone() const { return create(); }
// The earlier visibility is not recorded: a node already visible before Show is hidden by the
// reverse.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createWithInit<Hide>(); }
void Hide::update(float) { if (_target) _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createWithInit<ToggleVisibility>(); }
void ToggleVisibility::update(float) { if (_target) _target->setVisible(!_target->isVisible()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling twice brings back the first state, so the action is its own opposite.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Vec2& position) { return createWithInit<Place>(position); }
bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}
void Place::update(float) { if (_target) _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }
Place* Place::reverse() const { return unreversible(*this, "Place"); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}
// Removal can drop the parent's reference to the node, so this must stay the last use of _target.
void RemoveSelf::update(float) { if (_target) _target->removeFromParentAndCleanup(_cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const { return unreversible(*this, "RemoveSelf"); }

namespace {
// Looks for the flip interface on the node's actual type. A null target gives null silently, while
// a node without the interface also logs a warning that begins with the action's name.
Flippable* flippable(Node* target, const char* action)
{
    if (!target) return nullptr;
    auto* f = dynamic_cast<Flippable*>(target);
    if (!f) logLevel(LogLevel::Warning, "%s: %s cannot be flipped", action, target->getDescription().c_str());
    return f;
}
} // namespace

FlipX* FlipX::create(bool flipped) { return createWithInit<FlipX>(flipped); }
bool FlipX::init(bool flipped)
{
    _flipped = flipped;
    return true;
}
// Sets the flag outright instead of toggling it, so running the action again changes nothing more.
void FlipX::update(float) { if (Flippable* f = flippable(_target, "FlipX")) f->setFlippedX(_flipped); }
FlipX* FlipX::clone() const { return create(_flipped); }
FlipX* FlipX::reverse() const { return create(!_flipped); }

FlipY* FlipY::create(bool flipped) { return createWithInit<FlipY>(flipped); }
bool FlipY::init(bool flipped)
{
    _flipped = flipped;
    return true;
}
void FlipY::update(float) { if (Flippable* f = flippable(_target, "FlipY")) f->setFlippedY(_flipped); }
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }

} // namespace engine
