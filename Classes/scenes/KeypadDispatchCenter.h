#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/event/EventKeyboard.h"

namespace engine {
class Event;
class EventDispatcher;
class EventListenerKeyboard;
} // namespace engine

// Hands the back key to the scene on stage that came last. Scenes add themselves when they enter the stage and
// remove themselves when they leave; a release of the back key (code 6) goes to the most recently added delegate
// that is a KeypadDelegate, and to no other. Its keyboard listener sits at fixed priority 1 of the director's
// event dispatcher. Created on first use and kept for the process. Main thread only.
class KeypadDispatchCenter : public engine::Ref {
public:
    static KeypadDispatchCenter* getInstance();
    // Drops the centre and its listener, so that the next getInstance() listens on the director of that time
    // (tests, whose harness makes a new director each time).
    static void destroyInstance();

    // Appends the delegate (retained).
    void addDelegate(engine::Ref* delegate);
    // Removes the delegate (released); one that is not held is ignored.
    void removeDelegate(engine::Ref* delegate);
    const engine::Vector<engine::Ref*>& getDelegates() const { return m_delegates; }

    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

private:
    KeypadDispatchCenter();
    ~KeypadDispatchCenter() override;

    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    engine::Vector<engine::Ref*> m_delegates;
    engine::EventListenerKeyboard* m_pListener = nullptr; // retained
    engine::EventDispatcher* m_pDispatcher = nullptr;     // retained: the one it listens on
};
