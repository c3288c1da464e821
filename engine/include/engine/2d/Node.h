#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// Member-function timer callback: a node (or any Ref) method taking dt.
using SEL_SCHEDULE = void (Ref::*)(float);
// Repeat count meaning "for ever" for schedule().
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

// Flags passed down the visit: what changed above this node since the last frame.
enum NodeFlags : std::uint32_t {
    FLAGS_TRANSFORM_DIRTY = 1u << 0,
    FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
    FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
};

// The scene-graph node: transform, hierarchy, lifecycle, and the gateway to the scheduler, the action
// manager and the event dispatcher of the director it runs under.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Description for logs: class-ish name and tag.
    virtual std::string getDescription() const;

    // ---- hierarchy ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T> T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <typename T> T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    // Depth-first search of the whole subtree by name (first match in child order).
    Node* findDescendantByName(const std::string& name) const;
    Vector<Node*>& getChildren() { return _children; }
    const Vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent);
    // The scene this node is under, or null.
    Scene* getScene() const;

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders children by local z, then order of arrival (stable). Called before visiting and dispatching.
    virtual void sortAllChildren();

    // ---- ordering ----
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float globalZOrder);
    float getGlobalZOrder() const { return _globalZOrder; }
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const { *x = _position.x; *y = _position.y; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setPositionZ(float z);
    float getPositionZ() const { return _positionZ; }
    // Position as a fraction of the parent's content size (applied at visit while set).
    virtual void setNormalizedPosition(const Vec2& position);
    const Vec2& getNormalizedPosition() const { return _normalizedPosition; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual void setScaleZ(float scaleZ);
    // The uniform scale (scale x; meaningful when x == y).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    float getScaleZ() const { return _scaleZ; }

    // Degrees, clockwise (2D). 3D rotation: degrees about x, y and z; z is the 2D rotation.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationZ; }
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return {_rotationX, _rotationY, _rotationZ}; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // When set, the position is the lower-left corner of the content and the anchor only pivots scale/rotation.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // An extra transform applied after the node's own (null clears it).
    void setAdditionalTransform(const Mat4* additional);
    void setAdditionalTransform(const AffineTransform& additional);

    virtual const Mat4& getNodeToParentTransform() const;
    AffineTransform getNodeToParentAffineTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    // Transform from this node's space to `ancestor`'s space (world when null).
    Mat4 getNodeToParentTransform(Node* ancestor) const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Axis-aligned box of the transformed content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // ---- appearance ----
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return _realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    // Drawables whose colour is multiplied by opacity (premultiplied pictures) answer true.
    virtual bool isOpacityModifyRGB() const { return false; }
    virtual void setOpacityModifyRGB(bool) {}

    // ---- identification ----
    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // A retained user object.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // ---- lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers and removes the node's event listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- drawing ----
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    // Visits with the director's renderer and the node's own transform alone (its ancestors ignored), as a
    // node drawn between a render texture's begin() and end() is.
    void visit();
    virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
    // Program state used by drawables (null for plain nodes); retained.
    virtual void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _glProgramState; }

    // ---- director services ----
    virtual void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return _scheduler; }
    virtual void setActionManager(ActionManager* actionManager);
    ActionManager* getActionManager() const { return _actionManager; }
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- timers ----
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Function timers are identified by key; member-function timers by the selector.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void schedule(SEL_SCHEDULE selector, float interval = 0.0f, unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    bool isScheduled(SEL_SCHEDULE selector) const;

    // Pauses / resumes this node's timers, actions and scene-graph listeners (not its children's).
    virtual void pause();
    virtual void resume();

protected:
    Node();
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    // Called when the displayed opacity or colour changed; drawables refresh their vertex colours here.
    virtual void updateColor() {}
    // Recomputes the displayed opacity / colour from the parent (when it cascades) and passes it down.
    void updateCascadeOpacity();
    void updateCascadeColor();

    // Marks the cached transform stale (called by every setter that changes it).
    void markTransformDirty();
    // Computes the flags for this node's children during visit.
    std::uint32_t processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags);
    // The rest of visit once the model-view is known: children with local z < 0, the node, the other children.
    void visitChildrenAndSelf(Renderer* renderer, std::uint32_t flags);
    // addChild's steps: refuses (with a log line) a null child or one that has a parent; then inserts the
    // child, enters it when this node runs and passes the cascaded colour and opacity down.
    bool canAdopt(const Node* child) const;
    void adopt(Node* child, int localZOrder);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void childrenAlloc();

    Vec2 _position;
    float _positionZ = 0.0f;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition = false;
    bool _normalizedPositionDirty = false;
    float _rotationX = 0.0f, _rotationY = 0.0f, _rotationZ = 0.0f;
    float _scaleX = 1.0f, _scaleY = 1.0f, _scaleZ = 1.0f;
    float _skewX = 0.0f, _skewY = 0.0f;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _contentSizeDirty = true;
    bool _ignoreAnchorPointForPosition = false;

    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    mutable bool _transformUpdated = true;
    Mat4 _additionalTransform;
    bool _useAdditionalTransform = false;
    Mat4 _modelViewTransform;

    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    std::uint64_t _orderOfArrival = 0;
    bool _reorderChildDirty = false;

    Vector<Node*> _children;
    Node* _parent = nullptr;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    bool _visible = true;
    bool _running = false;
    // Set by onEnterTransitionDidFinish, cleared by onEnter: children added meanwhile get it too.
    bool _transitionFinished = false;

    std::uint8_t _displayedOpacity = 255;
    std::uint8_t _realOpacity = 255;
    Color3B _displayedColor = Color3B::WHITE;
    Color3B _realColor = Color3B::WHITE;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;

    GLProgramState* _glProgramState = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
};

} // namespace engine
