#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "v2.0/Pattern.h"
#include "v2.0/PatternLoadDelegate.h"
#include "v2.0/ScribblePatternNode.h"

// A colouring-book canvas: a Pattern floods every area of a line-art picture with a colour of its own on a
// worker, and that region map becomes the brush's pattern, so a stroke paints only inside the area under its
// first point. A separate outline node can be laid over the canvas.
class ScribbleLineFrameNode : public ScribblePatternNode, public PatternLoadDelegate {
public:
    static ScribbleLineFrameNode* create(const engine::Size& size);
    ~ScribbleLineFrameNode() override;

    using ScribblePatternNode::paint;
    // Picks the region under the point (the line art's colour while the map is still being made), then stamps.
    void paint(const engine::Vec2& point) override;
    // A stroke in the region picked by its first point.
    void paint(const engine::Vec2& from, const engine::Vec2& to) override;

    void loadPercent(Pattern* pattern, float percent) override;
    void loadEnded(Pattern* pattern) override;
    virtual Pattern* getPatternNode() const { return m_pPatternNode.get(); }
    // Holds the pattern (a pattern let go is no longer heard from).
    virtual void setPatternNode(Pattern* pattern);

    using ScribblePatternNode::setPattern;
    // Makes a Pattern of the line art at `path` (boundary tolerance `tolerance`), a hidden child lying over the
    // canvas, whose line art becomes the brush's pattern. With `generate` the region map is made on a worker
    // and reported through loadPercent / loadEnded; without it the picture is taken as a finished map and
    // loadEnded is told at once. False, with the current pattern kept, when the picture cannot be loaded.
    bool setPattern(const std::string& path, bool generate, int tolerance);
    // Replaces the outline (the old one leaves this node); a non-null node becomes a child at `position`.
    void setLineFrame(engine::Node* lineFrame, const engine::Vec2& position);
    engine::Node* getLineFrame() const { return m_pLineFrame.get(); }
    // With true: the outline is hidden, the region map shown and the canvas cleared, and once the map is made
    // it is saved as "pattern_debug.png" in the writable directory. False does nothing.
    void debugPattern(bool on);

    // Hears this node's progress and completion; not owned.
    void setDelegate(PatternNodeLoadDelegate* delegate) { m_pDelegate = delegate; }
    PatternNodeLoadDelegate* getDelegate() const { return m_pDelegate; }

protected:
    ScribbleLineFrameNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::RefPtr<Pattern> m_pPatternNode;
    engine::RefPtr<engine::Node> m_pLineFrame;
    PatternNodeLoadDelegate* m_pDelegate = nullptr;
    bool m_bDebugPattern = false;
};
