/*
 * Turns a released back key into one call on one delegate. The singleton's constructor hooks a
 * keyboard listener into the current director's event dispatcher; a release of KEY_BACK runs
 * keyBackClicked(), which searches the delegate list from its end. The listener's lambdas hold a
 * raw pointer to the instance, so the destructor has to unhook the listener before the object
 * goes.
 */
#include "scenes/KeypadDispatchCenter.h"

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "scenes/KeypadDelegate.h"

namespace {

KeypadDispatchCenter* s_instance = nullptr;

} // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance()
{
    if (!s_instance) s_instance = new KeypadDispatchCenter();
    return s_instance;
}

void KeypadDispatchCenter::destroyInstance()
{
    if (!s_instance) return;
    s_instance->release();
    s_instance = nullptr;
}

KeypadDispatchCenter::KeypadDispatchCenter()
{
    engine::log("%s", "KeypadDispatchCenter");
    m_pListener = engine::EventListenerKeyboard::create();
    m_pListener->retain();
    m_pListener->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyPressed(code, event);
    };
    m_pListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    m_pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Retained so that the destructor can unhook from the same dispatcher it registered with, even
    // if the director has been replaced by then.
    m_pDispatcher->retain();
    m_pDispatcher->addEventListenerWithFixedPriority(m_pListener, 1);
}

KeypadDispatchCenter::~KeypadDispatchCenter()
{
    m_pDispatcher->removeEventListener(m_pListener);
    m_pDispatcher->release();
    m_pListener->release();
}

void KeypadDispatchCenter::addDelegate(engine::Ref* delegate)
{
    engine::log("添加返回键监听事件");
    m_delegates.pushBack(delegate);
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* delegate)
{
    engine::log("释放监听");
    m_delegates.eraseObject(delegate);
}

void KeypadDispatchCenter::onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event*)
{
    engine::log("%s %d onKeyPressed", __func__, static_cast<int>(code));
}

void KeypadDispatchCenter::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*)
{
    engine::log("%s %d onKeyReleased", __func__, static_cast<int>(code));
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) keyBackClicked();
}

void KeypadDispatchCenter::keyBackClicked()
{
    engine::log("%s size:%d", "keyBackClicked", static_cast<int>(m_delegates.size()));
    // The test comes before the decrement, so the unsigned index cannot wrap inside the body:
    // three delegates are visited as 2, 1, 0, and an empty list is left at once.
    for (std::size_t i = m_delegates.size(); i-- > 0;) {
        engine::Ref* candidate = m_delegates.at(i);
        // A cross-cast from Ref: an entry that does not implement KeypadDelegate is passed over
        // and the search goes on below it.
        if (auto* delegate = dynamic_cast<KeypadDelegate*>(candidate)) {
            // The delegate may leave the stage (and this list) while it reacts.
            engine::RefPtr<engine::Ref> keep(candidate);
            delegate->onKeyBackClicked();
            return;
        }
    }
}
