/*
 * Stacks a colouring page on a brush canvas and makes both draw into the same canvas. A pattern
 * set here goes to the brush side first, then to the page; a map still being generated reaches the
 * page later, through loadEnded.
 */
#include "v2.0/FillNode.h"

FillNode* FillNode::create(const engine::Size& size) { return engine::createWithInit<FillNode>(size); }

bool FillNode::init(const engine::Size& size)
{
    if (!ScribbleLineFrameNode::init(size)) return false;
    m_pColoringNode = ColoringLineFrameNode::createWithCanvas(getCanvas());
    if (!m_pColoringNode) return false;
    const engine::Size& pageSize = m_pColoringNode->getContentSize();
    addChild(m_pColoringNode);
    // Shifts the page by half its size: a 400 x 300 page goes to (-200, -150).
    m_pColoringNode->setPosition(-pageSize.width / 2, -pageSize.height / 2);
    return true;
}

bool FillNode::setPattern(const std::string& path, bool generate, int tolerance)
{
    if (!ScribbleLineFrameNode::setPattern(path, generate, tolerance)) return false;
    m_pColoringNode->setPattern(getPatternNode());
    m_pColoringNode->uploadRenderPara();
    m_pColoringNode->setStartColor(engine::Color4B(255, 0, 0, 255));
    m_pColoringNode->setColoringMode(ColoringNode::kColorModelPlat);
    // A finished map is ready now: nothing else would hand it to the page.
    if (!generate) m_pColoringNode->updatePattern();
    return true;
}

void FillNode::loadEnded(Pattern* pattern)
{
    // Reports from a pattern other than the current one are dropped.
    if (pattern != getPatternNode()) return;
    ScribbleLineFrameNode::loadEnded(pattern);
    m_pColoringNode->updatePattern();
}
