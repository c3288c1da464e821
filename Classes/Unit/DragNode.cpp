/*
 * Makes a picture that follows the finger and tells its owner about each stage of the drag.
 * ccTouchBegan claims a touch inside the hit box and records its start; ccTouchMoved measures the
 * way from there, asks _directedCandidate for the new place, checks the limit and applies it;
 * ccTouchEnded reports a drag or a click by m_bMoved. The start point, m_bMoved and the direction
 * decision belong to one touch and are set afresh when the next is claimed. The listener lives
 * from onEnter to onExit.
 */
#include "Unit/DragNode.h"

#include <cmath>
#include <new>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/HitBox.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

namespace {
constexpr float kMoveThreshold = 10.0f;
// Direction modes: a move of this much along the wanted axis decides it; along the other axis this much
// holds the node still, and this much more decides against it.
constexpr float kDecideDistance = 5.0f;
constexpr float kRefuseDistance = 20.0f;
constexpr float kBackDuration = 0.5f;
} // namespace

// Two-phase creation through one of the named initialisations.
template <typename Init>
DragNode* DragNode::_createBy(Init initialise)
{
    // Takes any initialisation as a callable, so all the factories share one path for failure: the
    // node is deleted and null returned. On success it is autoreleased, so the caller must add it
    // to a parent or retain it to keep it.
    DragNode* node = new (std::nothrow) DragNode();
    if (node && initialise(node)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

DragNode* DragNode::create(const std::string& file)
{
    return _createBy([&](DragNode* node) { return node->init(file); });
}

DragNode* DragNode::createWithSpriteFrameName(const std::string& name)
{
    return _createBy([&](DragNode* node) { return node->initWithSpriteFrameName(name); });
}

DragNode* DragNode::create(engine::Texture2D* texture)
{
    return _createBy([&](DragNode* node) { return node->initWithTexture(texture); });
}

// The initialisations with a picture call Node::init directly and do not pass through here; they
// rely on the member defaults, which are the same values.
bool DragNode::init()
{
    if (!Node::init()) return false;
    m_bMovable = true;
    m_bSwallowTouches = true;
    m_iDirectionMode = 0;
    m_bIgnoreMovedCallback = false;
    return true;
}

bool DragNode::init(const std::string& file)
{
    return Node::init() && _initWithSprite(AssetCheck::loadSpriteOrEmpty(file));
}

bool DragNode::initWithSpriteFrameName(const std::string& name)
{
    engine::Sprite* sprite = AssetCheck::loadSpriteFrame(name);
    // An empty sprite stands in for a missing frame, so creation still succeeds.
    return Node::init() && _initWithSprite(sprite ? sprite : engine::Sprite::create());
}

bool DragNode::initWithTexture(engine::Texture2D* texture)
{
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    return Node::init() && _initWithSprite(sprite ? sprite : engine::Sprite::create());
}

bool DragNode::_initWithSprite(engine::Sprite* sprite)
{
    if (!sprite) return false;
    m_pDragSprite = sprite;
    addChild(sprite, 0);
    // The anchor in points, in the sprite's own coordinates: a centred 80 by 60 picture gives (40,
    // 30).
    m_actionPoint = sprite->getAnchorPointInPoints();
    setContentSize(sprite->getContentSize());
    return true;
}

void DragNode::setDragSprite(engine::Sprite* sprite)
{
    if (m_pDragSprite) m_pDragSprite->removeFromParent();
    m_pDragSprite = sprite;
    // Null is allowed and leaves the node without a picture. The content size stays as it was, and
    // _hitBox then assumes a centred anchor.
    if (!sprite) return;
    addChild(sprite, -1);
    setContentSize(sprite->getContentSize());
}

engine::Vec2 DragNode::getWorldSpaceActionPoint() const
{
    // Goes through the sprite, so its own position, scale and turn count too; without one the
    // point is read in the node's space.
    return m_pDragSprite ? m_pDragSprite->convertToWorldSpace(m_actionPoint) : convertToWorldSpace(m_actionPoint);
}

void DragNode::back(int zOrder, std::function<void()> callback)
{
    // The target is fixed at the call, so a later setOrgPosition does not redirect a glide under
    // way. The z-order changes only on arrival; until then the node keeps the one it was dragged
    // with.
    runAction(engine::Sequence::create(engine::MoveTo::create(kBackDuration, m_orgPosition),
                                       engine::CallFunc::create([this, zOrder, callback] {
                                           setLocalZOrder(zOrder);
                                           if (callback) callback();
                                       })));
}

// ---- touches ----

void DragNode::onEnter()
{
    Node::onEnter();
    m_pTouchListener = engine::EventListenerTouchOneByOne::create();
    m_pTouchListener->setSwallowTouches(m_bSwallowTouches);
    m_pTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
    m_pTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { ccTouchMoved(t, e); };
    m_pTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { ccTouchEnded(t, e); };
    m_pTouchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { ccTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pTouchListener.get(), this);
}

void DragNode::onExit()
{
    if (m_pTouchListener) {
        getEventDispatcher()->removeEventListener(m_pTouchListener.get());
        m_pTouchListener = nullptr;
    }
    Node::onExit();
}

engine::Rect DragNode::_hitBox() const
{
    const engine::Size& size = getContentSize();
    const engine::Vec2 anchor = m_pDragSprite ? m_pDragSprite->getAnchorPoint() : engine::Vec2(0.5f, 0.5f);
    // The box lies around the node's origin as the sprite's anchor says: 80 by 60 at scale 1 with
    // a centred anchor runs from (-40, -30) to (40, 30).
    const float w = size.width * getScaleX(), h = size.height * getScaleY();
    return HitBox::inWorld(this, engine::Rect(-w * anchor.x, -h * anchor.y, w, h));
}

void DragNode::_report(const Callback& callback)
{
    if (callback) callback(this, getWorldSpaceActionPoint());
}

bool DragNode::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bTouchEnabled) return false;
    m_bMoved = false;
    const engine::Vec2 location = touch->getLocation();
    engine::log("====%f,%f", getContentSize().width, getContentSize().height);
    const engine::Rect box = _hitBox();
    // Every distance in ccTouchMoved is measured from here, not from the previous event.
    m_touchStart = location;
    if (!box.containsPoint(location)) {
        engine::log("dont contain");
        return false;
    }
    engine::log("contain");
    m_bDirectionUndecided = true;
    _report(m_touchBeginCallback);
    return true;
}

// Mode 1 with the way since the touch began: (2, 3) moves y only and leaves the direction open;
// (8, 2) holds the node; (3, 6) decides vertical, again moving y only; (21, 2) decides against it.
// Mode 2 swaps the axes, and any other mode follows the finger freely.
engine::Vec2 DragNode::_directedCandidate(const engine::Vec2& delta, const engine::Vec2& total)
{
    const engine::Vec2 position = getPosition();
    if (m_iDirectionMode != 1 && m_iDirectionMode != 2) return position + delta;
    const bool vertical = m_iDirectionMode == 1;
    // Along the wanted axis and across it.
    const float along = std::fabs(vertical ? total.y : total.x);
    const float across = std::fabs(vertical ? total.x : total.y);
    const int wanted = vertical ? kDirectionVertical : kDirectionHorizontal;
    const engine::Vec2 alongOnly = vertical ? engine::Vec2(position.x, position.y + delta.y)
                                            : engine::Vec2(position.x + delta.x, position.y);
    // Once decided, the answer stands for the rest of the touch: the wanted direction frees both
    // axes, the other keeps the node where it is.
    if (!m_bDirectionUndecided) return m_iDecidedDirection == wanted ? position + delta : position;
    // Tested before the other axis, so in mode 1 a way of (25, 6) still counts as vertical.
    if (along >= kDecideDistance) {
        m_bDirectionUndecided = false;
        m_iDecidedDirection = wanted;
        return alongOnly;
    }
    // Compared with the whole way across since the touch began, so 20 points in total refuse the
    // drag.
    if (across >= kRefuseDistance) {
        m_bDirectionUndecided = false;
        m_iDecidedDirection = vertical ? kDirectionHorizontal : kDirectionVertical;
        return position;
    }
    if (across >= kDecideDistance) return position;
    return alongOnly;
}

void DragNode::ccTouchMoved(engine::Touch* touch, engine::Event*)
{
    // With movable off the function returns before m_bMoved can be set, so releasing such a touch
    // reports a click.
    if (!m_bTouchEnabled || !m_bMovable) return;
    const engine::Vec2 delta = touch->getDelta();
    const engine::Vec2 free = getPosition() + delta;
    const engine::Vec2 worldCandidate = getParent() ? getParent()->convertToWorldSpace(free) : free;
    const engine::Vec2 total = touch->getLocation() - m_touchStart;
    // Exactly 10 points is still a click, 10.5 is a drag. The flag is not taken back when the
    // finger returns to its start.
    if (std::fabs(total.x) > kMoveThreshold || std::fabs(total.y) > kMoveThreshold) m_bMoved = true;
    const engine::Vec2 candidate = _directedCandidate(delta, total);

    // The limit is tested on the free move in world space. A step outside is dropped whole and not
    // reported, but m_bMoved and the direction have been updated by then, so the touch can still
    // end as a drag.
    if (m_limitRect != engine::Rect::ZERO && !m_limitRect.containsPoint(worldCandidate)) return;
    setPosition(candidate);
    // The finger's full delta, even when the direction mode held the node or moved it on one axis
    // only.
    m_offset = delta;
    if (!m_bIgnoreMovedCallback) _report(m_touchMovedCallback);
}

void DragNode::ccTouchEnded(engine::Touch*, engine::Event*)
{
    // If touches were turned off during the drag, neither ended nor clicked is reported.
    if (!m_bTouchEnabled) return;
    if (m_bMoved) {
        engine::log("=========dragNodeMoveEnd ===");
        _report(m_touchEndedCallback);
    } else {
        engine::log("=========dragNodeClicked ===");
        _report(m_clickedCallback);
    }
}

// A cancelled touch is reported like a release, so an owner that reacted to the begin callback
// also hears of its end.
void DragNode::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }
