/*
 * Gives appliance nodes their door fold, shake, tap handling and placing, and keeps no state of
 * its own. listenForDoorTaps asks the appliance for its state through the functions in DoorTaps
 * and calls its open or close, which can in turn call foldDoor with a callback for the swap.
 * Movement and waiting are actions on the nodes passed in, so they end when those nodes' actions
 * are stopped.
 */
#include "scenes/gummy/ApplianceParts.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

namespace ApplianceParts {

void foldDoor(engine::Node* leaving, engine::Node* arriving, const engine::Vec3& turn,
              const engine::Vec3* arrivingStart, std::function<void()> atSwap)
{
    const bool hasStart = arrivingStart != nullptr;
    // Copied by value because the swap runs half a second later, when the caller's vector may be
    // gone; FreezerNode::openDoor passes the address of a local.
    const engine::Vec3 start = hasStart ? *arrivingStart : engine::Vec3();
    leaving->runAction(engine::Sequence::create(
        engine::RotateBy::create(kFoldHalfDuration, turn),
        engine::CallFunc::create([leaving, arriving, turn, hasStart, start, atSwap] {
            leaving->setVisible(false);
            arriving->setVisible(true);
            // Set before the turn is added, so the picture ends at start plus turn: 80 - 80 = 0
            // for an opening freezer door. The leaving picture stays hidden at its turned angle.
            if (hasStart) arriving->setRotation3D(start);
            arriving->runAction(engine::RotateBy::create(kFoldHalfDuration, turn));
            // Runs at 0.5 s, when the second half has only just begun.
            if (atSwap) atSwap();
        })));
}

engine::Action* createShake()
{
    // The three moves add up to zero, so a full round of 0.3 s brings the node back to where it
    // was.
    return engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(2, 2)),
                                                                  engine::MoveBy::create(0.1f, engine::Vec2(-4, -4)),
                                                                  engine::MoveBy::create(0.1f, engine::Vec2(2, 2))));
}

engine::Rect bodyRectInWorld(const engine::Node* body, const engine::Rect& rect)
{
    return engine::Rect(body->convertToWorldSpace(rect.origin), rect.size);
}

// The functions enabled, tapRect, isOpen, open and close are called without a check and must be
// set.
void listenForDoorTaps(engine::Node* owner, DoorTaps taps)
{
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [enabled = taps.enabled](engine::Touch*, engine::Event*) { return enabled(); };
    listener->onTouchEnded = [owner, taps](engine::Touch* touch, engine::Event*) {
        // Asked again because the appliance may have stopped taking taps between the touch's start
        // and its end.
        if (!taps.enabled()) return;
        if (taps.tapRect().containsPoint(touch->getLocation())) taps.isOpen() ? taps.close() : taps.open();
        // The report waits as an action on the owner, so stopping the owner's actions, as
        // FreezerNode::stopFreeze does, drops one that is pending.
        callAfter(owner, taps.reportDelay, taps.report);
    };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
}

void showPicture(engine::Sprite* sprite, const std::string& path)
{
    if (sprite && AssetCheck::exists(path)) sprite->setTexture(path);
}

// The position is copied as it stands, relative to the parent, so the piece matches the
// placeholder only when both parents share the same space.
void placeLike(const engine::Node* layout, const char* name, engine::Node* piece, bool withAnchor)
{
    engine::Node* placeholder = layout ? layout->getChildByName(name) : nullptr;
    if (!placeholder) return;
    if (withAnchor) piece->setAnchorPoint(placeholder->getAnchorPoint());
    piece->setPosition(placeholder->getPosition());
}

void callAfter(engine::Node* node, float delay, std::function<void()> callback)
{
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback)));
}

} // namespace ApplianceParts
