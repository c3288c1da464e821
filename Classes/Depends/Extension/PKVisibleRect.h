#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// How one coordinate is measured. When a value carries several bits, the first bit in the order each operation
// lists wins.
enum BorderType {
    kBorderNone = 0,      // unchanged
    kBorderDesign = 1,    // inside the centred design area
    kBorderLeft = 2,      // x: from the visible left edge
    kBorderRight = 4,     // x: from the visible right edge
    kBorderTop = 8,       // y: from the visible top edge
    kBorderBottom = 0x10, // y: from the visible bottom edge
};

// Fits the design into the screen with one uniform scale, the whole design visible and centred and the extra room
// on one axis, and places nodes inside the centred design area or by margins from the visible screen's edges.
// V below is the director's visible size at the time of the call.
class PKVisibleRect {
public:
    // Fits a design of width x height into the GL view's frame: the view's design resolution becomes the frame
    // seen at the smaller of the two axis scales (no border), so the visible screen is the real design size,
    // at least the design on both axes and equal to it on one.
    static void setupVisibleRect(float width, float height);

    static engine::Size getDesignSize() { return s_designSize; }
    // The whole visible screen in design points.
    static engine::Size getRealDesignSize() { return s_realDesignSize; }
    // The design area's lower-left corner inside the visible screen: (real - design) / 2.
    static engine::Vec2 getDesignOffset() { return s_designOffset; }
    // Design points per screen pixel.
    static float getRealDesignScale() { return s_realDesignScale; }

    // Places the node so that x and y are margins between its unscaled content box and the named edge:
    // x: design -> x + offset; left -> x + width * anchor; right -> V.width - x - width * (1 - anchor); else x.
    // y: design -> y + offset; bottom -> y + height * anchor; top -> V.height - y - height * (1 - anchor); else y.
    static void setPosition(engine::Node* node, float x, float y, BorderType bx, BorderType by);
    static void setPosition(engine::Node* node, const engine::Vec2& position, BorderType bx, BorderType by);
    // The same for a bare point: x: design -> x + offset; right -> V.width - x; else x.
    // y: design -> y + offset; top -> V.height - y; else y.
    static engine::Vec2 getPosition(float x, float y, BorderType bx, BorderType by);
    // A design point carried onto the screen: into the centred design area, or, with an edge flag, keeping its
    // distance to that side of the design as distance to the same side of the screen.
    static engine::Vec2 getPositionAdapted(const engine::Vec2& point, BorderType bx, BorderType by);
    static void setPositionAdapted(engine::Node* node, float x, float y, BorderType bx, BorderType by);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& point, BorderType bx, BorderType by);

private:
    static engine::Size s_designSize;
    static engine::Size s_realDesignSize;
    static engine::Vec2 s_designOffset;
    static float s_realDesignScale;
};
