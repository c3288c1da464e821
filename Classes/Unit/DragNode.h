#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"

namespace engine {
class Event;
class Sprite;
class Texture2D;
class Touch;
} // namespace engine

// A node with one picture (the drag sprite) that the finger picks up and drags. It claims a touch that lands
// on its picture and reports began, moved, move ended and clicked (released without moving more than 10
// points on either axis) with the world position of its action point, a point on the drag sprite (its centre
// by default). An optional limit rectangle in world space bounds where it may be dragged; direction modes let
// a touch pick it up only by a vertical (1) or horizontal (2) start. It can glide back home with back().
class DragNode : public engine::Node {
public:
    using Callback = std::function<void(DragNode*, engine::Vec2)>;

    // The drag sprite from an image file, a cached sprite frame or a texture. A missing picture is reported
    // and gives a node without a picture.
    static DragNode* create(const std::string& file);
    static DragNode* createWithSpriteFrameName(const std::string& name);
    static DragNode* create(engine::Texture2D* texture);

    bool init() override;
    virtual bool init(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithTexture(engine::Texture2D* texture);

    // Off: touches are not claimed, and a touch claimed before is ignored.
    virtual bool getTouchEnabled() const { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    // Off: the node reports began, ended and clicked but does not follow the finger.
    virtual bool getMovable() const { return m_bMovable; }
    virtual void setMovable(bool movable) { m_bMovable = movable; }
    // Kept only; dispatch goes by the scene graph.
    virtual int getTouchPriority() const { return m_iTouchPriority; }
    virtual void setTouchPriority(int priority) { m_iTouchPriority = priority; }
    // In the drag sprite's own coordinates.
    virtual engine::Vec2 getActionPoint() const { return m_actionPoint; }
    virtual void setActionPoint(const engine::Vec2& point) { m_actionPoint = point; }
    // World coordinates; the zero rectangle means no limit.
    virtual engine::Rect getLimitRect() const { return m_limitRect; }
    virtual void setLimitRect(const engine::Rect& rect) { m_limitRect = rect; }
    // Where back() goes.
    virtual engine::Vec2 getOrgPosition() const { return m_orgPosition; }
    virtual void setOrgPosition(const engine::Vec2& position) { m_orgPosition = position; }
    virtual engine::Sprite* getDragSprite() const { return m_pDragSprite; }
    // Replaces the picture (the new one at local z -1) and takes its size; the action point stays.
    virtual void setDragSprite(engine::Sprite* sprite);

    virtual bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    // The current position becomes the home position.
    void setOrgPositionDefault() { m_orgPosition = getPosition(); }
    // The action point in world space: what every callback receives.
    engine::Vec2 getWorldSpaceActionPoint() const;
    // The touch delta of the last move applied.
    engine::Vec2 getOffset() const { return m_offset; }
    // Moves home in 0.5 s, then sets the local z-order and calls the callback (when given).
    void back(int zOrder, std::function<void()> callback = nullptr);

    Callback m_touchBeginCallback;
    Callback m_touchMovedCallback;
    Callback m_touchEndedCallback;
    Callback m_clickedCallback;
    // Moves are still applied, but m_touchMovedCallback is not called.
    bool m_bIgnoreMovedCallback = false;
    // 0 free, 1 picked up by a vertical start, 2 by a horizontal start.
    int m_iDirectionMode = 0;

protected:
    DragNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    enum Direction { kDirectionVertical = 1, kDirectionHorizontal = 2 };

    template <typename Init>
    static DragNode* _createBy(Init initialise);

    bool _initWithSprite(engine::Sprite* sprite);
    // The picture's box in world space as the touch test sees it.
    engine::Rect _hitBox() const;
    // Where a move by delta takes the node under the direction mode.
    engine::Vec2 _directedCandidate(const engine::Vec2& delta, const engine::Vec2& total);
    void _report(const Callback& callback);

    bool m_bTouchEnabled = true;
    bool m_bMovable = true;
    int m_iTouchPriority = 0;
    engine::Vec2 m_actionPoint;
    engine::Rect m_limitRect;
    engine::Vec2 m_orgPosition;
    engine::Sprite* m_pDragSprite = nullptr; // a child
    engine::Vec2 m_touchStart;
    engine::Vec2 m_offset;
    bool m_bMoved = false;
    bool m_bDirectionUndecided = false;
    bool m_bSwallowTouches = true;
    int m_iDecidedDirection = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_pTouchListener;
};
