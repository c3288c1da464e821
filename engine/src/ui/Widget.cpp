/*
 * Gives a node touch input, a look that depends on its state, and a size that can follow its
 * content. The listener feeds the touch handlers, which track one active touch, update the
 * highlight, run the callbacks and report each phase to the nearest widget ancestor. Every look
 * change goes through updateLook, which calls the matching hook. Protected children are drawing
 * nodes kept in a list of their own, so the widget forwards lifecycle, colour and drawing to them
 * itself.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/event/EventListenerTouch.h"

namespace engine::ui {

Widget* Widget::create() { return createWithInit<Widget>(); }

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Forced, so the hook runs even if _look already has the resulting value.
    updateLook(true);
    return true;
}

Widget::~Widget()
{
    // Children held elsewhere can outlive the widget and must not point back to it.
    for (Node* child : _protectedChildren) child->setParent(nullptr);
}

std::string Widget::getDescription() const { return "Widget tag = " + std::to_string(_tag); }

// ---- state ----

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flags are cleared directly, so the look changes once, straight to disabled. _activeTouch
    // stays, and with _pressed gone its end is reported to the callback as CANCELED.
    if (!enabled) {
        _pressed = false;
        _highlighted = false;
    }
    updateLook(false);
}

void Widget::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
        return;
    }
    if (_touchListener && _eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
    _touchListener = nullptr;
    _activeTouch = nullptr;
    _pressed = false;
    setHighlighted(false);
}

// Can be called repeatedly: an existing listener is reused and added only when not registered. The
// lambdas capture a bare this, so the listener doesn't keep the widget alive.
void Widget::registerTouchListener()
{
    if (!_eventDispatcher) return;
    if (!_touchListener) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(_swallowTouches);
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        _touchListener = listener;
    }
    if (!_touchListener->isRegistered()) _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    updateLook(false);
}

void Widget::updateLook(bool force)
{
    Look look = !_enabled ? Look::DISABLED : (_highlighted ? Look::PRESSED : Look::NORMAL);
    if (look == _look && !force) return;
    _look = look;
    switch (look) {
    case Look::DISABLED: onPressStateChangedToDisabled(); break;
    case Look::PRESSED: onPressStateChangedToPressed(); break;
    default: onPressStateChangedToNormal(); break;
    }
}

void Widget::refreshLook() { updateLook(true); }

// ---- hit testing ----

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Mat4 worldToNode;
    // A transform without an inverse, such as a scale of 0, can't be hit.
    if (!getNodeToWorldTransform().inverse(&worldToNode)) return false;
    Vec2 local = worldToNode.transformPoint(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

// Checks each clipping widget up to the root, passing over plain nodes; one that misses the point
// is enough to refuse it.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (Node* node = _parent; node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const
{
    return _enabled && isVisibleInTree() && hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const
{
    for (Node* node = _parent; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// ---- touch handling ----

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!acceptsTouchAt(touch->getLocation())) return false;
    // A finger that begins again ended while nothing was delivered (input dropped): its old touch is over.
    if (_activeTouch && _activeTouch->getId() == touch->getId()) {
        _activeTouch = nullptr;
        _pressed = false;
    }
    // One touch at a time: another finger on the widget is taken (so it does not reach what lies behind)
    // and ignored.
    if (_activeTouch) return true;
    _activeTouch = touch;
    _pressed = true;
    _touchBeganPosition = _touchMovePosition = touch->getLocation();
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    // The ancestors heard of the touch first and may have called cancelPress, in which case the
    // callback gets no BEGAN.
    if (isPressed()) pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    if (!holds(touch)) return;
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it. After cancelPress
    // _pressed is false, so the highlight stays off.
    if (_pressed) setHighlighted(acceptsTouchAt(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (isPressed()) moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) { finishTouch(touch, TouchEventType::ENDED); }

void Widget::onTouchCancelled(Touch* touch, Event*) { finishTouch(touch, TouchEventType::CANCELED); }

// Ends the active touch. The outcome is read before the state is cleared, and the state is cleared
// before the callbacks, which thus find an idle widget. A finger that slides off and lifts gives
// the callback CANCELED, while the ancestors still receive ENDED.
void Widget::finishTouch(Touch* touch, TouchEventType phase)
{
    if (!holds(touch)) return;
    RefPtr<Widget> self(this);
    RefPtr<Touch> held(touch);
    _touchEndPosition = touch->getLocation();
    bool released = phase == TouchEventType::ENDED && _pressed && _highlighted;
    _activeTouch = nullptr;
    _pressed = false;
    setHighlighted(false);
    if (released) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
    propagateTouchEvent(phase, this, touch);
}

// Gives up the click but keeps _activeTouch, so moves and the end of the touch still reach the
// ancestors.
void Widget::cancelPress()
{
    if (!_pressed) return;
    _pressed = false;
    setHighlighted(false);
}

// By default the event climbs on to the next widget ancestor, with the original sender unchanged.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    propagateTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) {
        RefPtr<Widget> keep(parent);
        parent->interceptTouchEvent(event, sender, touch);
    }
}

void Widget::pushDownEvent()
{
    RefPtr<Widget> self(this);
    // Calls a copy, so a callback that replaces or clears _touchCallback doesn't destroy the
    // function being run.
    if (auto callback = _touchCallback) callback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent()
{
    RefPtr<Widget> self(this);
    if (auto callback = _touchCallback) callback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent()
{
    RefPtr<Widget> self(this);
    if (auto callback = _touchCallback) callback(this, TouchEventType::ENDED);
    if (auto click = _clickCallback) click(this);
}

void Widget::cancelUpEvent()
{
    RefPtr<Widget> self(this);
    if (auto callback = _touchCallback) callback(this, TouchEventType::CANCELED);
}

// ---- size ----

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size)
{
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

// At a fixed size the argument is dropped and the custom size applied again, which still runs
// onSizeChanged.
void Widget::updateContentSizeWithTextureSize(const Size& size)
{
    setContentSize(_ignoreSize ? size : _customSize);
}

// ---- lifecycle ----

void Widget::onEnter()
{
    Node::onEnter();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onEnter();
    // Cleanup drops the node's listeners; a widget added again takes touches again.
    if (_touchEnabled) registerTouchListener();
}

void Widget::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onEnterTransitionDidFinish();
}

void Widget::onExitTransitionDidStart()
{
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void Widget::onExit()
{
    // The touch is dropped without a callback or a report to the ancestors.
    _activeTouch = nullptr;
    _pressed = false;
    setHighlighted(false);
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onExit();
    Node::onExit();
}

void Widget::cleanup()
{
    for (Node* child : Vector<Node*>(_protectedChildren)) child->cleanup();
    Node::cleanup();
}

// ---- drawing nodes ----

void Widget::addProtectedChild(Node* child, int localZOrder)
{
    if (!child || child->getParent()) {
        log("Widget: a drawing node must exist and have no parent");
        return;
    }
    child->setLocalZOrder(localZOrder);
    // Goes after children of equal order: adding 0 to orders {-1, 0, 0, 2} inserts at position 3.
    std::size_t at = 0;
    while (at < _protectedChildren.size() && _protectedChildren.at(at)->getLocalZOrder() <= localZOrder) ++at;
    _protectedChildren.insert(at, child);
    child->setParent(this);
    child->updateDisplayedOpacity(_displayedOpacity);
    child->updateDisplayedColor(_displayedColor);
    // A child joining a running widget has missed these calls and gets them now.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Widget::removeProtectedChild(Node* child, bool cleanup)
{
    auto index = _protectedChildren.getIndex(child);
    if (index < 0) return;
    // Erasing from the list may drop the last reference while the child is still in use here.
    RefPtr<Node> keep(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    _protectedChildren.erase(static_cast<std::size_t>(index));
}

void Widget::updateColor()
{
    for (Node* child : _protectedChildren) {
        child->updateDisplayedOpacity(_displayedOpacity);
        child->updateDisplayedColor(_displayedColor);
    }
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!_visible) return;
    visitContents(renderer, processParentFlags(parentTransform, parentFlags));
}

void Widget::visitContents(Renderer* renderer, std::uint32_t flags)
{
    // Drawn first, so protected children lie behind the widget's ordinary children of the same
    // depth.
    for (Node* child : _protectedChildren) child->visit(renderer, _modelViewTransform, flags);
    visitChildrenAndSelf(renderer, flags);
}

} // namespace engine::ui
