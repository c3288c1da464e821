/*
 * Implements the basic element of the scene tree: a node holds its children, placement, colour and
 * opacity, and forwards actions, timers and event listeners to the director's services. Adding a
 * child to a running node enters it at once; removing it exits it first. Geometry setters only
 * record values and raise dirty flags; the matrix is computed when asked for, and visit() walks
 * the tree, combining transforms and drawing in z-order. Colour and opacity instead travel down
 * the tree as soon as they are set, through nodes that cascade them.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/render/GLProgramState.h"

namespace engine {

namespace {

// Shared by all nodes and raised on each add or reorder, it breaks ties between siblings of equal
// z-order. std::sort is not stable, so without it equal siblings could change places from one sort
// to the next.
std::uint64_t g_orderOfArrival = 0;

// Makes a slot own a reference to a new value. The retain comes before the release, because
// dropping the old object could otherwise free the new one if only the old one held it; either
// side may be null.
template <typename T>
void exchangeRetained(T*& slot, T* value)
{
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node()
{
    Director* director = Director::getInstance();
    exchangeRetained(_scheduler, director->getScheduler());
    exchangeRetained(_actionManager, director->getActionManager());
    exchangeRetained(_eventDispatcher, director->getEventDispatcher());
}

bool Node::init() { return true; }

Node::~Node()
{
    // A child retained elsewhere outlives this node and must not keep a pointer to it.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    if (_userObject) _userObject->release();
    // The action manager retains its targets, so a node being destroyed has no actions left.
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
    }
    if (_actionManager) _actionManager->release();
    if (_glProgramState) _glProgramState->release();
}

std::string Node::getDescription() const { return "<Node | Tag = " + std::to_string(_tag) + ">"; }

// ---- hierarchy ----

void Node::childrenAlloc() { _children.reserve(4); }

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child)) return;
    child->_tag = tag;
    adopt(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child)) return;
    child->_name = name;
    adopt(child, localZOrder);
}

// Gatekeeper for the addChild() overloads: a child must be removed from its old parent before it
// can be added again. On refusal nothing about the child is changed.
bool Node::canAdopt(const Node* child) const
{
    if (!child) {
        logLevel(LogLevel::Warning, "Node::addChild: null child ignored");
        return false;
    }
    if (child->_parent) {
        logLevel(LogLevel::Warning, "Node::addChild: %s already has a parent", child->getDescription().c_str());
        return false;
    }
    return true;
}

void Node::adopt(Node* child, int localZOrder)
{
    if (_children.empty()) childrenAlloc();
    insertChild(child, localZOrder);
    child->setParent(this);
    child->_orderOfArrival = ++g_orderOfArrival;

    if (_running) {
        // A running parent has already had its own onEnter(), so the child must be brought up to
        // date here; otherwise the parent's onEnter() reaches it later.
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // Appends without sorting; sortAllChildren() puts the list in order when it is next needed, so
    // adding many children costs one sort.
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = localZOrder;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// Depth first: with children A, which holds a B, and then another B, the B inside A is returned.
// The node's own name is not tested.
Node* Node::findDescendantByName(const std::string& name) const
{
    for (Node* child : _children) {
        if (child->_name == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::setParent(Node* parent)
{
    _parent = parent;
    // The local matrix stays valid, but the world position does not, so only the flag read by the
    // next visit is set.
    _transformUpdated = true;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    long index = _children.getIndex(child);
    if (index >= 0) detachChild(child, static_cast<std::size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Callbacks may change the list; only the children present now are removed.
    Vector<Node*> children(_children);
    for (Node* child : children) {
        if (child->_parent != this) continue;
        long index = _children.getIndex(child);
        if (index >= 0) detachChild(child, static_cast<std::size_t>(index), cleanup);
    }
}

// A running child leaves the stage as a scene does: onExitTransitionDidStart, then onExit; cleanup follows.
void Node::detachChild(Node* child, std::size_t, bool cleanup)
{
    // Holds the child through the callbacks and the erase, either of which may drop the last other
    // reference.
    RefPtr<Node> keep(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    if (child->_parent != this) return; // the callbacks moved it already
    child->setParent(nullptr);
    // Without a parent's share the child goes back to showing its own opacity and colour.
    if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
    if (_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
    // Erased by object, as the callbacks may have shifted the index found earlier.
    _children.eraseObject(child);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child) return;
    _reorderChildDirty = true;
    // A fresh arrival number puts the child after siblings of the same z-order, so it is drawn
    // over them.
    child->_orderOfArrival = ++g_orderOfArrival;
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    auto& list = _children.mutableData();
    // Sorts by z-order, then by arrival. Children given as (z, arrival) (0, 5), (-1, 9), (0, 2)
    // end up as (-1, 9), (0, 2), (0, 5).
    std::sort(list.begin(), list.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// ---- ordering ----

void Node::setLocalZOrder(int localZOrder)
{
    if (_localZOrder == localZOrder) return;
    if (_parent) _parent->reorderChild(this, localZOrder);
    else _localZOrder = localZOrder;
}

void Node::setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }

// ---- geometry ----

void Node::markTransformDirty()
{
    // Two flags with separate lives: this one is cleared when getNodeToParentTransform() rebuilds
    // the matrix, the other when a visit has reported the change. Reading the matrix between
    // frames therefore does not hide the move from the next visit.
    _transformDirty = true;
    _transformUpdated = true;
}

void Node::setPosition(const Vec2& position)
{
    // An explicit position ends normalised positioning, even if the value is the one already held.
    _usingNormalizedPosition = false;
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setPositionZ(float z)
{
    if (_positionZ == z) return;
    _positionZ = z;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position)
{
    // Only stored here; processParentFlags() turns it into a position, because that needs the
    // parent's size at the time of the visit.
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    _normalizedPositionDirty = true;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ)
{
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotationZ = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees)
{
    _rotationX = degrees.x;
    _rotationY = degrees.y;
    _rotationZ = degrees.z;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    // The anchor is a fraction of the size and is cached in points: (0.5, 0.5) on a 200 by 100
    // node gives (100, 50). setContentSize() must keep the two in step.
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (_contentSize == size) return;
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    _contentSizeDirty = true;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setAdditionalTransform(const Mat4* additional)
{
    _useAdditionalTransform = additional != nullptr;
    // The matrix is copied, so the caller's need not outlive the call; null switches the extra
    // transform off.
    _additionalTransform = additional ? *additional : Mat4::IDENTITY;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additional)
{
    Mat4 m = Mat4::fromAffine(additional);
    setAdditionalTransform(&m);
}

// translate(position) * rotate(z clockwise, then y, x) * scale * skew * translate(-anchor) * additional.
// With the anchor ignored for position, the translation is position + anchor: the position is the lower-left
// corner of the unscaled, unrotated content, and scale and rotation pivot on the anchor.
const Mat4& Node::getNodeToParentTransform() const
{
    // A setter that feeds this matrix must call markTransformDirty(), or the stale cached one is
    // returned.
    if (!_transformDirty) return _transform;

    Vec2 translate = _position;
    // With size 200 by 100, a middle anchor and position (10, 20) this gives (110, 70); the later
    // translation by (-100, -50) then puts the unrotated, unscaled corner at (10, 20).
    if (_ignoreAnchorPointForPosition) translate += _anchorPointInPoints;
    Mat4 t = Mat4::translation(translate.x, translate.y, _positionZ);
    if (_rotationZ != 0.0f) t *= Mat4::rotationZ(-degreesToRadians(_rotationZ));
    if (_rotationY != 0.0f) t *= Mat4::rotationY(degreesToRadians(_rotationY));
    if (_rotationX != 0.0f) t *= Mat4::rotationX(degreesToRadians(_rotationX));
    if (_scaleX != 1.0f || _scaleY != 1.0f || _scaleZ != 1.0f) t *= Mat4::scaling(_scaleX, _scaleY, _scaleZ);
    if (_skewX != 0.0f || _skewY != 0.0f) {
        Mat4 skew;
        skew.m[1] = std::tan(degreesToRadians(_skewY));
        skew.m[4] = std::tan(degreesToRadians(_skewX));
        t *= skew;
    }
    if (!_anchorPointInPoints.isZero()) t *= Mat4::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y, 0.0f);
    if (_useAdditionalTransform) t *= _additionalTransform;

    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return getNodeToParentTransform().toAffine(); }

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

// Multiplies each parent's matrix on the left, stopping short of the ancestor, so the result is in
// the ancestor's own space. With null, or a node that is not above this one, the walk goes to the
// root and includes its transform.
Mat4 Node::getNodeToParentTransform(Node* ancestor) const
{
    Mat4 t = getNodeToParentTransform();
    for (const Node* p = _parent; p && p != ancestor; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getNodeToWorldTransform() const { return getNodeToParentTransform(nullptr); }

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getNodeToWorldAffineTransform() const { return getNodeToWorldTransform().toAffine(); }

AffineTransform Node::getWorldToNodeAffineTransform() const { return getWorldToNodeTransform().toAffine(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// Measures from the anchor instead of the lower-left corner: with the anchor at (100, 50), a point
// at (120, 60) in node space becomes (20, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// Gives the box in the parent's space and from this node's own content size; children that reach
// outside are not counted.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().transformRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// ---- appearance ----

void Node::setVisible(bool visible)
{
    if (_visible == visible) return;
    _visible = visible;
    // Visits skip a hidden node, so it may have missed changes reported by its parents; this makes
    // its next visit report its subtree as moved.
    if (visible) _transformUpdated = true;
}

void Node::setOpacity(std::uint8_t opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity()
{
    // 255 stands for no influence and is kept unless the parent both exists and cascades.
    std::uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

// Starts again from _realOpacity each time, so repeated updates do not add up. The walk ends at a
// node that does not cascade, and its children keep their values.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    updateColor();
    if (!_cascadeOpacityEnabled) return;
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
        return;
    }
    _displayedOpacity = _realOpacity;
    // Children had been combined with this node's opacity; passing 255 takes that share away
    // again.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color)
{
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor = Color3B(multiplyChannel(_realColor.r, parentColor.r), multiplyChannel(_realColor.g, parentColor.g),
                              multiplyChannel(_realColor.b, parentColor.b));
    updateColor();
    if (!_cascadeColorEnabled) return;
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
        return;
    }
    _displayedColor = _realColor;
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setUserObject(Ref* object) { exchangeRetained(_userObject, object); }

// ---- lifecycle ----

void Node::onEnter()
{
    // Cleared first: a child added before the transition ends then gets only onEnter() from
    // adopt(), and the finish call reaches it with the other children.
    _transitionFinished = false;
    // The copy lets callbacks add or remove children; the parent test skips those taken away
    // meanwhile. The other lifecycle walks do the same.
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this) child->onEnter();
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the walk, so that a child added to a running node by one of these callbacks,
    // which the copy does not hold, is told by adopt().
    _transitionFinished = true;
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pause();
    _running = false;
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this) child->onExit();
}

void Node::cleanup()
{
    // Drops actions, timers and listeners for good, where pause() merely suspends them. A child
    // removed without cleanup keeps them and resumes when it enters again.
    stopAllActions();
    unscheduleAllCallbacks();
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this) child->cleanup();
}

// ---- drawing ----

std::uint32_t Node::processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (_usingNormalizedPosition && _parent) {
        // Fractions of the parent's size: (0.5, 0.25) in an 800 by 600 parent gives (400, 150).
        // Comparing with _position also catches a parent that was resized without this node being
        // touched.
        const Size& parentSize = _parent->getContentSize();
        Vec2 position(_normalizedPosition.x * parentSize.width, _normalizedPosition.y * parentSize.height);
        if (_normalizedPositionDirty || position != _position) {
            _position = position;
            _normalizedPositionDirty = false;
            markTransformDirty();
        }
    }
    std::uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // Recomputed on every visit: the same node may be visited under different parents (render textures).
    _modelViewTransform = parentTransform * getNodeToParentTransform();
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit() { visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, FLAGS_DIRTY_MASK); }

void Node::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    // Hides the whole subtree and leaves the dirty flags pending until the node is shown.
    if (!_visible) return;
    visitChildrenAndSelf(renderer, processParentFlags(parentTransform, parentFlags));
}

void Node::visitChildrenAndSelf(Renderer* renderer, std::uint32_t flags)
{
    // The two loops need sorted children: those with negative z-order are visited before the node
    // draws itself, the rest after. Orders -2, 0 and 3 give -2, the node, 0, 3.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, flags);
}

void Node::draw(Renderer*, const Mat4&, std::uint32_t) {}

void Node::setGLProgramState(GLProgramState* state) { exchangeRetained(_glProgramState, state); }

// ---- director services ----

void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler == _scheduler) return;
    // Existing timers are dropped, not carried over, and this must happen while the old scheduler
    // is still referenced.
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    exchangeRetained(_scheduler, scheduler);
}

void Node::setActionManager(ActionManager* actionManager)
{
    if (actionManager == _actionManager) return;
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
    exchangeRetained(_actionManager, actionManager);
}

void Node::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (dispatcher == _eventDispatcher) return;
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    exchangeRetained(_eventDispatcher, dispatcher);
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    // The action is returned even when there is no manager to run it, so the result does not tell
    // whether it started.
    if (!action || !_actionManager) return action;
    // An action given to a node that is not running is added paused; resume(), called from
    // onEnter(), sets it going.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    if (_actionManager) _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const
{
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- timers ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // As with actions, timers added before the node enters start out paused.
    if (_scheduler) _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    if (_scheduler) _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    // A repeat count of 0 asks for a single call once the delay has passed.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay)
{
    if (_scheduler) _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::unschedule(const std::string& key)
{
    if (_scheduler) _scheduler->unschedule(key, this);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    if (_scheduler) _scheduler->unschedule(selector, this);
}

void Node::unscheduleAllCallbacks()
{
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const { return _scheduler && _scheduler->isScheduled(key, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return _scheduler && _scheduler->isScheduled(selector, this); }

void Node::pause()
{
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    // Does not look at _running, so calling it on a node outside a running scene wakes its timers
    // and actions too.
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this);
}

} // namespace engine
