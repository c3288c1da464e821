#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger. Locations are in design points, origin at the bottom-left of the visible screen.
class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }

    // Begins a touch at `point`.
    void setTouchInfo(int id, const Vec2& point)
    {
        _id = id;
        _point = _previousPoint = _startPoint = point;
    }
    // Moves the touch to `point`, keeping the previous location.
    void moveTo(const Vec2& point)
    {
        _previousPoint = _point;
        _point = point;
    }

private:
    int _id = 0;
    Vec2 _point;
    Vec2 _previousPoint;
    Vec2 _startPoint;
};

} // namespace engine
