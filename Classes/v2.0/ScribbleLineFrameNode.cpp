/*
 * Limits painting to one area of a line-art picture by looking up the colour under the touch in a
 * region map and giving it to the brush as its pattern colour. setPattern creates the map's node
 * and can start the scan, whose reports come back through loadPercent and loadEnded and go on to
 * this node's own delegate. A stroke should start with the single-point paint, because only that
 * one picks a colour.
 */
#include "v2.0/ScribbleLineFrameNode.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "v2.0/ScribblePattern.h"

ScribbleLineFrameNode* ScribbleLineFrameNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribbleLineFrameNode>(size);
}

// Clears the pattern's delegate, so that a scan outliving this node does not report to a destroyed
// object.
ScribbleLineFrameNode::~ScribbleLineFrameNode() { setPatternNode(nullptr); }

void ScribbleLineFrameNode::setPatternNode(Pattern* pattern)
{
    if (pattern == m_pPatternNode.get()) return;
    // A fill still running keeps the old pattern alive; its reports must not reach this node any more.
    if (m_pPatternNode && m_pPatternNode->getDelegate() == this) m_pPatternNode->setDelegate(nullptr);
    m_pPatternNode = pattern;
}

bool ScribbleLineFrameNode::setPattern(const std::string& path, bool generate, int tolerance)
{
    // Created before the old pattern is touched, so a failed load leaves the current one working.
    Pattern* pattern = Pattern::create(path);
    if (!pattern) {
        engine::logLevel(engine::LogLevel::Error, "ScribbleLineFrameNode: no pattern made of '%s'", path.c_str());
        return false;
    }
    if (m_pPatternNode) m_pPatternNode->removeFromParent();
    pattern->setBoundaryTolerance(tolerance);
    setPatternNode(pattern);
    addChild(pattern, -1);
    pattern->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pattern->getLineArt()->setPosition(canvasCentre());
    pattern->setVisible(false);
    // Set before the scan starts so that no report is missed, and after setPatternNode because
    // loadPercent and loadEnded drop reports from a pattern that is not the current one.
    pattern->setDelegate(this);
    patternScribble()->setPattern(pattern->getLineArt());
    if (generate)
        pattern->fillPatternAsync();
    else if (m_pDelegate)
        m_pDelegate->loadEnded(this);
    return true;
}

void ScribbleLineFrameNode::setLineFrame(engine::Node* lineFrame, const engine::Vec2& position)
{
    if (m_pLineFrame) m_pLineFrame->removeFromParent();
    m_pLineFrame = lineFrame;
    if (!lineFrame) return;
    addChild(lineFrame);
    lineFrame->setPosition(position);
}

void ScribbleLineFrameNode::paint(const engine::Vec2& point)
{
    if (!m_pPatternNode) {
        engine::logLevel(engine::LogLevel::Warning, "ScribbleLineFrameNode: no pattern set, nothing is painted");
        return;
    }
    const engine::Color4B touched = m_pPatternNode->pickColor(m_pPatternNode->convertToNodeSpace(point));
    engine::log("lTouchedColor %d %d %d %d", touched.r, touched.g, touched.b, touched.a);
    // The colour stays set after this call, and the segment overload relies on that: later
    // segments keep to the area of the first point even when they cross into another.
    setPatternColor(engine::Color4F(touched));
    ScribblePatternNode::paint(point);
}

void ScribbleLineFrameNode::paint(const engine::Vec2& from, const engine::Vec2& to) { ScribblePatternNode::paint(from, to); }

void ScribbleLineFrameNode::debugPattern(bool on)
{
    if (!on) return;
    m_bDebugPattern = true;
    if (m_pLineFrame)
        m_pLineFrame->setVisible(false);
    else
        engine::logLevel(engine::LogLevel::Warning, "ScribbleLineFrameNode: no line frame to hide");
    if (m_pPatternNode) m_pPatternNode->setVisible(true);
    getCanvas()->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

void ScribbleLineFrameNode::loadPercent(Pattern* pattern, float percent)
{
    if (pattern != m_pPatternNode.get()) return;
    if (m_pDelegate) m_pDelegate->loadPercent(this, percent);
}

void ScribbleLineFrameNode::loadEnded(Pattern* pattern)
{
    if (pattern != m_pPatternNode.get()) return;
    if (m_pDelegate) m_pDelegate->loadEnded(this);
    if (!m_bDebugPattern) return;
    // Applied again because debug mode may have been switched on before the map was finished; this
    // also clears anything painted on the canvas in the meantime.
    debugPattern(true);
    pattern->savePattern(engine::FileUtils::getInstance()->getWritablePath() + "pattern_debug.png");
}
