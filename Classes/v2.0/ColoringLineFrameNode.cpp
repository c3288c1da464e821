/*
 * Connects a Pattern, which works out the region map of a line drawing, to the colouring done by
 * ColoringNode. setPattern with a path starts the fill, the pattern reports back through
 * loadPercent and loadEnded, and updatePattern then hands the map to the base class as its
 * template image. A page made from a path has no template image before that, so coloring refuses
 * touches.
 */
#include "v2.0/ColoringLineFrameNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"

ColoringLineFrameNode* ColoringLineFrameNode::createWithCanvas(MyRenderTexture* canvas)
{
    return engine::createWithInit<ColoringLineFrameNode>(canvas);
}

ColoringLineFrameNode* ColoringLineFrameNode::create(const std::string& path)
{
    return engine::createWithInit<ColoringLineFrameNode>(path);
}

// A running fill can keep the pattern alive longer than this node, so the pattern must lose its
// pointer to the node here.
ColoringLineFrameNode::~ColoringLineFrameNode() { setPatternNode(nullptr); }

bool ColoringLineFrameNode::init(MyRenderTexture* canvas)
{
    if (!engine::Node::init() || !canvas) return false;
    setContentSize(canvas->getSprite()->getContentSize());
    // The canvas is held but not added as a child; it stays wherever its owner has put it.
    m_pCanvas = canvas;
    initRenderPara();
    return true;
}

bool ColoringLineFrameNode::init(const std::string& path)
{
    if (!ColoringNode::init(path, path)) return false;
    m_bDebugPattern = false;
    return true;
}

// Replaces the base step that would load the picture itself as the template image; updatePattern
// supplies the region map instead.
void ColoringLineFrameNode::initPattern(const std::string&) {}

void ColoringLineFrameNode::setPatternNode(Pattern* pattern)
{
    // Without this return, setting the held pattern again would clear its delegate and its reports
    // would be lost.
    if (pattern == m_pPatternNode.get()) return;
    // A fill still running keeps the old pattern alive; its reports must not reach this node any more.
    if (m_pPatternNode && m_pPatternNode->getDelegate() == this) m_pPatternNode->setDelegate(nullptr);
    m_pPatternNode = pattern;
}

void ColoringLineFrameNode::setPattern(Pattern* pattern)
{
    // This form neither sets the delegate nor starts a fill; passing null only lets the held
    // pattern go.
    setPatternNode(pattern);
    if (!pattern) return;
    setTemplate(pattern->getLineArt());
    setContentSize(m_pTemplate->getContentSize());
}

void ColoringLineFrameNode::setPattern(const std::string& path, int tolerance)
{
    if (!m_pTemplate) {
        engine::logLevel(engine::LogLevel::Error, "ColoringLineFrameNode: no template to show '%s' in", path.c_str());
        return;
    }
    Pattern* pattern = Pattern::create(path);
    if (!pattern) {
        engine::logLevel(engine::LogLevel::Error, "ColoringLineFrameNode: no pattern made of '%s'", path.c_str());
        return;
    }
    // The node still holds a reference here, so the old pattern stays valid until setPatternNode
    // replaces it.
    if (m_pPatternNode) m_pPatternNode->removeFromParent();
    pattern->setDelegate(this);
    pattern->setBoundaryTolerance(tolerance);
    setPatternNode(pattern);
    addChild(pattern, -1);
    pattern->setVisible(false);
    m_pTemplate->setTexture(pattern->getLineArt()->getTexture());
    // Started last: the tolerance must be set before the fill, and loadPercent and loadEnded
    // ignore a pattern that is not yet the held one.
    pattern->fillPatternAsync();
}

void ColoringLineFrameNode::updatePattern()
{
    engine::GLProgramState* state = templateState();
    if (!state || !m_pPatternNode) return;
    engine::Texture2D* texture = m_pTemplate->getTexture();
    state->setUniformTexture("s_texture_shape", texture);
    state->setUniformVec2("v_texture_shape_size", engine::Vec2(float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    m_pTemplateImage = m_pPatternNode->getPatternImage();
    // Built from the image just stored, so map and bounds match.
    m_pBoundsTexture = getShapeBounds(m_pTemplateImage.get());
    if (m_pBoundsTexture) state->setUniformTexture("s_texture_shape_bounds", m_pBoundsTexture.get());
}

void ColoringLineFrameNode::loadPercent(Pattern* pattern, float percent)
{
    if (pattern != m_pPatternNode.get()) return;
    if (m_pDelegate) m_pDelegate->loadPercent(this, percent);
}

void ColoringLineFrameNode::loadEnded(Pattern* pattern)
{
    if (pattern != m_pPatternNode.get()) return;
    // Comes before the delegate is told, so that it can colour from within its callback.
    updatePattern();
    if (m_pDelegate) m_pDelegate->loadEnded(this);
    if (!m_bDebugPattern) return;
    debugPattern(true);
    pattern->savePattern(engine::FileUtils::getInstance()->getWritablePath() + "pattern_debug.png");
}

void ColoringLineFrameNode::debugPattern(bool on)
{
    if (!on) return;
    m_bDebugPattern = true;
    if (m_pOutline) m_pOutline->setVisible(false);
    if (m_pPatternNode) m_pPatternNode->setVisible(true);
    if (m_pCanvas) m_pCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

// ---- the touch form ----

ColoringLineFrameTouchNode* ColoringLineFrameTouchNode::create(const std::string& path)
{
    return engine::createWithInit<ColoringLineFrameTouchNode>(path);
}

bool ColoringLineFrameTouchNode::init(const std::string& path)
{
    if (!ColoringLineFrameNode::init(path)) return false;
    // The flag is read at each touch, so changing it later takes effect without a new listener.
    listenToTouches([this] { return getIgnoreOutOfLineframe(); });
    return true;
}
