/*
 * Fits a fixed design size to the screen and converts coordinates between the design area and the
 * visible screen. setupVisibleRect must succeed first, as it fills the shared sizes and offset
 * that the placing methods read. setPosition and getPosition measure from visible edges, while the
 * Adapted methods shift design points by the offset.
 */
#include "Depends/Extension/PKVisibleRect.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"

engine::Size PKVisibleRect::s_designSize;
engine::Size PKVisibleRect::s_realDesignSize;
engine::Vec2 PKVisibleRect::s_designOffset;
float PKVisibleRect::s_realDesignScale = 1.0f;

namespace {

// Asked anew on each call, so right and top margins follow the director's current visible size.
engine::Size visibleSizeNow() { return engine::Director::getInstance()->getVisibleSize(); }

bool has(BorderType flags, BorderType bit) { return (flags & bit) != 0; }

} // namespace

void PKVisibleRect::setupVisibleRect(float width, float height)
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::logLevel(engine::LogLevel::Error, "PKVisibleRect::setupVisibleRect: the director has no GL view");
        return;
    }
    const engine::Size frame = view->getFrameSize();
    // Rejects sizes that would lead to a division by zero or a negative scale. The values of an
    // earlier setup stay in place.
    if (width <= 0.0f || height <= 0.0f || frame.width <= 0.0f || frame.height <= 0.0f) {
        engine::logLevel(engine::LogLevel::Error, "PKVisibleRect::setupVisibleRect: cannot fit %g x %g into %g x %g",
                         width, height, frame.width, frame.height);
        return;
    }
    s_designSize = engine::Size(width, height);
    // In double, so that a frame of a whole multiple of the design (1024 x 768 for 960 x 640) gives whole sizes.
    const double scale = std::min(double(frame.width) / width, double(frame.height) / height);
    // For the 1024 x 768 frame and 960 x 640 design, the axis scales are 1.0667 and 1.2. The
    // smaller one gives 0.9375 points per pixel, a real size of 960 x 720 and an offset of (0,
    // 40).
    s_realDesignScale = static_cast<float>(1.0 / scale);
    s_realDesignSize = engine::Size(static_cast<float>(frame.width / scale), static_cast<float>(frame.height / scale));
    s_designOffset = engine::Vec2((s_realDesignSize.width - width) * 0.5f, (s_realDesignSize.height - height) * 0.5f);
    // The real size has the frame's own proportions, so NO_BORDER has nothing to cut off.
    view->setDesignResolutionSize(s_realDesignSize.width, s_realDesignSize.height, engine::ResolutionPolicy::NO_BORDER);
}

void PKVisibleRect::setPosition(engine::Node* node, float x, float y, BorderType bx, BorderType by)
{
    const engine::Size visible = visibleSizeNow();
    const engine::Size& size = node->getContentSize();
    const engine::Vec2& anchor = node->getAnchorPoint();
    // Design wins over left, and left over right. With a visible width of 960, x = 10, a node 100
    // wide and anchor 0.5, the right case gives 960 - 10 - 50 = 900, which puts the node's right
    // edge at 950.
    if (has(bx, kBorderDesign))
        x += s_designOffset.x;
    else if (has(bx, kBorderLeft))
        x += size.width * anchor.x;
    else if (has(bx, kBorderRight))
        x = visible.width - x - size.width * (1.0f - anchor.x);
    if (has(by, kBorderDesign))
        y += s_designOffset.y;
    else if (has(by, kBorderBottom))
        y += size.height * anchor.y;
    else if (has(by, kBorderTop))
        y = visible.height - y - size.height * (1.0f - anchor.y);
    node->setPosition(engine::Vec2(x, y));
}

void PKVisibleRect::setPosition(engine::Node* node, const engine::Vec2& position, BorderType bx, BorderType by)
{
    setPosition(node, position.x, position.y, bx, by);
}

engine::Vec2 PKVisibleRect::getPosition(float x, float y, BorderType bx, BorderType by)
{
    const engine::Size visible = visibleSizeNow();
    // Left and bottom need no branch, since a bare point has no size to allow for.
    if (has(bx, kBorderDesign))
        x += s_designOffset.x;
    else if (has(bx, kBorderRight))
        x = visible.width - x;
    if (has(by, kBorderDesign))
        y += s_designOffset.y;
    else if (has(by, kBorderTop))
        y = visible.height - y;
    return {x, y};
}

engine::Vec2 PKVisibleRect::getPositionAdapted(const engine::Vec2& point, BorderType bx, BorderType by)
{
    // The offset is added once by default, taken back for the near edge and added twice for the far edge.
    const engine::Vec2& offset = s_designOffset;
    // kBorderDesign is not tested because it equals the default.
    const float x = has(bx, kBorderLeft)    ? point.x
                    : has(bx, kBorderRight) ? point.x + 2.0f * offset.x
                                            : point.x + offset.x;
    // Top wins over bottom here, the reverse of setPosition. With an offset of 40 and a design
    // height of 640, y = 600 becomes 680 for the top edge, still 40 below the top of a 720 screen.
    const float y = has(by, kBorderTop)      ? point.y + 2.0f * offset.y
                    : has(by, kBorderBottom) ? point.y
                                             : point.y + offset.y;
    return {x, y};
}

void PKVisibleRect::setPositionAdapted(engine::Node* node, float x, float y, BorderType bx, BorderType by)
{
    node->setPosition(getPositionAdapted(engine::Vec2(x, y), bx, by));
}

void PKVisibleRect::setPositionAdapted(engine::Node* node, const engine::Vec2& point, BorderType bx, BorderType by)
{
    node->setPosition(getPositionAdapted(point, bx, by));
}
