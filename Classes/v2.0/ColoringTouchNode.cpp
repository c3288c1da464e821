/*
 * Builds the page first and adds the touch listener only if that succeeds; the listener asks for
 * the ignore flag through a callback, so later changes count.
 */
#include "v2.0/ColoringTouchNode.h"

ColoringTouchNode* ColoringTouchNode::create(const std::string& templatePath, const std::string& outlinePath)
{
    return engine::createWithInit<ColoringTouchNode>(templatePath, outlinePath);
}

bool ColoringTouchNode::init(const std::string& templatePath, const std::string& outlinePath)
{
    if (!ColoringNode::init(templatePath, outlinePath)) return false;
    listenToTouches([this] { return getIgnoreOutOfLineframe(); });
    return true;
}
