#pragma once

#include <string>

#include "v2.0/ColoringNode.h"
#include "v2.0/Pattern.h"
#include "v2.0/PatternLoadDelegate.h"

// A colouring page made from plain line art: a Pattern floods each closed area with a colour of its own on a
// worker, and once that region map is ready it is the colouring template. Works on its own canvas (made from a
// picture path) or on a canvas it is given.
class ColoringLineFrameNode : public ColoringNode, public PatternLoadDelegate {
public:
    // A page on the given canvas, without template or program: setPattern (a pattern) and uploadRenderPara
    // make them.
    static ColoringLineFrameNode* createWithCanvas(MyRenderTexture* canvas);
    static ColoringLineFrameNode* create(const std::string& path);
    ~ColoringLineFrameNode() override;

    using ColoringNode::init;
    virtual bool init(MyRenderTexture* canvas);
    // ColoringNode's initialisation with the picture as template and outline.
    virtual bool init(const std::string& path);
    void initPattern(const std::string& path) override;

    void loadPercent(Pattern* pattern, float percent) override;
    void loadEnded(Pattern* pattern) override;
    virtual Pattern* getPatternNode() const { return m_pPatternNode.get(); }
    // Holds the pattern (a pattern let go is no longer heard from).
    virtual void setPatternNode(Pattern* pattern);

    // The pattern's line art becomes the template.
    void setPattern(Pattern* pattern);
    // Makes a Pattern of the line art (boundary tolerance `tolerance`), a hidden child, whose texture the
    // template shows, and starts its fill on a worker. Needs a template (a page made from a path).
    void setPattern(const std::string& path, int tolerance);
    // The pattern's region map becomes the template image and its area bounds are rebuilt.
    void updatePattern();
    // With true: the outline is hidden, the pattern shown and the canvas cleared, and once the map is made it
    // is saved as "pattern_debug.png" in the writable directory. False does nothing.
    void debugPattern(bool on);

    // Hears this node's progress and completion; not owned.
    void setDelegate(PatternNodeLoadDelegate* delegate) { m_pDelegate = delegate; }
    PatternNodeLoadDelegate* getDelegate() const { return m_pDelegate; }

protected:
    ColoringLineFrameNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::RefPtr<Pattern> m_pPatternNode;
    PatternNodeLoadDelegate* m_pDelegate = nullptr;
    bool m_bDebugPattern = false;
};

// A line-art colouring page that colours where a touch begins (swallowing it); with the ignore flag, touches
// on the background are refused. Touches before the region map is ready are not taken.
class ColoringLineFrameTouchNode : public ColoringLineFrameNode {
public:
    static ColoringLineFrameTouchNode* create(const std::string& path);
    using ColoringLineFrameNode::init;
    bool init(const std::string& path) override;

    virtual bool getIgnoreOutOfLineframe() const { return m_bIgnoreOutOfLineframe; }
    virtual void setIgnoreOutOfLineframe(bool ignore) { m_bIgnoreOutOfLineframe = ignore; }

protected:
    ColoringLineFrameTouchNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool m_bIgnoreOutOfLineframe = false;
};
