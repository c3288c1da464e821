#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

namespace engine::ui {

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// Base of the touchable UI nodes. Anchor (0.5, 0.5); colour and opacity cascade to the children.
//
// A touch-enabled widget owns a one-by-one listener at scene-graph priority (swallowing by default). A touch
// begins on the widget when the widget and all its ancestors are visible, the widget is enabled, and the point
// lies inside its content rectangle (edges included, through the inverse of its world transform) and inside
// every clipping ancestor widget. It then holds that one touch (further fingers on it are claimed and ignored):
// BEGAN, MOVED while the press lasts, and at the end ENDED when the finger is released while still pressed
// inside, otherwise CANCELED. A press is lost for the rest of the touch when the widget is disabled or an
// ancestor takes the touch over (`cancelPress`). Every phase is passed on to the nearest ancestor widget
// (`interceptTouchEvent`) while touch propagation is on: began and moved before the widget reports them,
// ended and cancelled after, so the widget's handlers still see the ancestor's state of that touch.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // ---- state ----
    // A disabled widget is not hit and shows its disabled look; disabling it during a press loses the press.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Registers (or removes) the widget's own touch listener.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether touch phases are passed on to the nearest ancestor widget (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // The pressed look; the touch logic sets it while the finger is down inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // ---- reporting ----
    // Every phase of the widget's press, with the widget as sender.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    // A release inside (after the ENDED report).
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }

    // ---- hit testing (world points) ----
    // Inside the content rectangle, edges included; false for a transform that cannot be inverted.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Inside every ancestor widget that clips its children.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // This node and every ancestor are visible.
    bool isVisibleInTree() const;
    // The whole test a touch must pass to begin on this widget (touch-enabled is the listener's part).
    bool acceptsTouchAt(const Vec2& worldPoint) const;
    // Widgets that clip their children (Layout with clipping on) answer true.
    virtual bool isClippingEnabled() const { return false; }

    // World locations of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // ---- touch handling (the listener calls these; scroll views override them) ----
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A phase of a touch held by a descendant widget `sender`. The default passes it on to the nearest
    // ancestor widget (while propagation is on); a scroll view overrides it to follow, and may take over the
    // touch by calling `sender->cancelPress()`.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Ends the current press without a release: unhighlighted, no more MOVED reports, and the touch ends
    // CANCELED. The rest of the touch is still passed on to the ancestors.
    void cancelPress();
    // Whether the widget holds a touch whose press has not been lost.
    bool isPressed() const { return _activeTouch && _pressed; }
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // ---- size ----
    // When ignored (pictures and texts ignore it by default) the content size is the picture's size and
    // setContentSize only records the size asked for, used again once the size is no longer ignored.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;
    // The last size asked for.
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget shows (its content size for a plain widget).
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    // The node that shows the widget's picture or text (the widget itself for a plain widget).
    virtual Node* getVirtualRenderer() { return this; }

    // ---- the widget's own drawing nodes (pictures, texts) ----
    // Not children: getChildren, tags and removeAllChildren do not see them. They are drawn before the
    // children (in their own z order), enter and leave the stage with the widget and always take its
    // displayed colour and opacity.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child, bool cleanup = true);
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    std::string getDescription() const override;

protected:
    Widget() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    // The look changed to normal, pressed or disabled (called on changes only, and by refreshLook).
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Applies the current look again (after a picture changed).
    void refreshLook();
    // The content size changed; renderers follow it here.
    virtual void onSizeChanged() {}
    // A picture of `size` was loaded: the content size follows it while the size is ignored.
    void updateContentSizeWithTextureSize(const Size& size);

    // The reports; each keeps the widget alive while its callbacks run. Overrides add reports of their own
    // and call these.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // Passes the displayed colour and opacity to the drawing nodes; overrides call it.
    void updateColor() override;
    // Draws the drawing nodes, then the children and the widget as Node::visit does (the transform is known).
    void visitContents(Renderer* renderer, std::uint32_t flags);

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _highlighted = false;
    bool _ignoreSize = false;
    Size _customSize;

private:
    enum class Look { NONE, NORMAL, PRESSED, DISABLED };
    void updateLook(bool force);
    void registerTouchListener();
    bool holds(const Touch* touch) const { return touch && touch == _activeTouch.get(); }
    void finishTouch(Touch* touch, TouchEventType phase);

    Vector<Node*> _protectedChildren;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<Touch> _activeTouch;
    bool _pressed = false;
    Look _look = Look::NONE;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
};

} // namespace engine::ui
