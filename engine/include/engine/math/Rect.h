/*
 * Stores a rectangle as origin and size and derives its edges on demand; the containment, overlap
 * and union code all work from those edges. Negative sizes are kept as given, which puts the
 * maximum edge below the minimum, so containsPoint then accepts no point.
 */
#pragma once

#include <algorithm>

#include "engine/math/Size.h"

namespace engine {

// Axis-aligned rectangle: origin is the lower-left corner. Containment includes the edges.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    static const Rect ZERO;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    void setRect(float x, float y, float w, float h) { origin.set(x, y); size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const
    {
        // Overlap is the negation of being apart on some axis. The comparisons are strict, so
        // rectangles that only share an edge, such as x ranges 0 to 10 and 10 to 20, do intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const
    {
        // An empty rectangle still counts as a point: ZERO joined with {5,5,2,2} gives {0,0,7,7}.
        float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // The overlap of both; ZERO when they do not overlap.
    Rect intersection(const Rect& r) const
    {
        float minX = std::max(getMinX(), r.getMinX()), minY = std::max(getMinY(), r.getMinY());
        float maxX = std::min(getMaxX(), r.getMaxX()), maxY = std::min(getMaxY(), r.getMaxY());
        // Touching rectangles pass this test: {0,0,10,10} and {10,0,5,10} give {10,0,0,10}, which
        // has no width but is not ZERO.
        if (maxX < minX || maxY < minY) return ZERO;
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

} // namespace engine
