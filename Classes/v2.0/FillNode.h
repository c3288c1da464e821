#pragma once

#include <string>

#include "v2.0/ColoringLineFrameNode.h"
#include "v2.0/ScribbleLineFrameNode.h"

// A line-frame brush canvas with a colouring page lying over its canvas, so that brush strokes and tap fills
// of the same region map land on one canvas.
class FillNode : public ScribbleLineFrameNode {
public:
    static FillNode* create(const engine::Size& size);

    bool init(const engine::Size& size) override;
    virtual ColoringLineFrameNode* getColoringNode() const { return m_pColoringNode; }

    // ScribbleLineFrameNode's setPattern; then the colouring page takes the pattern, its program, the start
    // colour opaque red and flat colouring (a finished map reaches the page at once).
    bool setPattern(const std::string& path, bool generate, int tolerance);
    void loadEnded(Pattern* pattern) override;

protected:
    FillNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    ColoringLineFrameNode* m_pColoringNode = nullptr;  // a child
};
