#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

// A colouring-book page: a template picture whose closed areas each have a colour of their own (drawn only into
// the canvas), an outline picture above and a canvas below it. A touch picks the template colour under the
// finger and a shader paints every template pixel of that colour onto the canvas, flat or as a gradient across
// the area's bounding box. The node's program is cached under a name of its own and removed with it.
class ColoringNode : public engine::Node {
public:
    enum ColoringMode { kColorModelPlat = 0, kColorModelSmoothH = 1, kColorModelSmoothV = 2, kColorModelSmoothP = 3 };
    struct ColoringArea {
        int minX, maxX, minY, maxY;
    };

    static ColoringNode* create(const std::string& templatePath, const std::string& outlinePath);
    ~ColoringNode() override;

    using engine::Node::init;
    // False, with a log line, when the template cannot be loaded; a missing outline shows nothing.
    virtual bool init(const std::string& templatePath, const std::string& outlinePath);

    virtual void setBrushShader();
    // Paints the area under the world point; true only when it painted (not for the same area twice in a row,
    // not for the template's black, not outside the node).
    virtual bool coloring(const engine::Vec2& worldPoint);
    virtual void uploadRenderPara();
    virtual void initCanvas(const engine::Size& size);
    virtual void initRenderPara();
    virtual void initPattern(const std::string& path);
    virtual engine::Sprite* getTemplate() const { return m_pTemplate.get(); }
    virtual void setTemplate(engine::Sprite* sprite) { m_pTemplate = sprite; }
    virtual MyRenderTexture* getCanvas() const { return m_pCanvas.get(); }

    void setColoringMode(ColoringMode mode);
    ColoringMode getColoringMode() const { return m_ColoringMode; }
    void setStartColor(const engine::Color4B& color);
    // The colour at the far end of the gradient modes.
    void setEndColor(const engine::Color4B& color);
    // Whether the world point lies on the template away from its background (the corners' colours).
    bool insideLineframe(const engine::Vec2& worldPoint) const;
    // Paints the template's black pixels into the canvas.
    void drawLineFrame();
    // A 256 x 256 texture carrying each area's bounds in a 5 x 5 block around texel (red, green) of its colour.
    engine::Texture2D* getShapeBounds(engine::Image* image) const;
    // Clears the canvas to the clear colour (white).
    void reset();

protected:
    ColoringNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::GLProgramState* templateState() const;
    // Draws the template through the node's program into the canvas, now.
    void drawTemplate();
    // The template colour under a point of the node's space.
    engine::Color4B templateColor(const engine::Vec2& nodePoint) const;
    // A swallowing touch listener: a touch begins when it colours, and, while `ignoresOutside` says so, only
    // inside the line frame.
    void listenToTouches(std::function<bool()> ignoresOutside);

    engine::RefPtr<engine::Sprite> m_pTemplate;
    engine::Sprite* m_pOutline = nullptr;
    engine::RefPtr<MyRenderTexture> m_pCanvas;
    ColoringMode m_ColoringMode = kColorModelPlat;
    engine::Color4B m_StartColor{0, 0, 0, 0};
    engine::Color4B m_EndColor{0, 0, 0, 0};
    engine::RefPtr<engine::Texture2D> m_pBoundsTexture;
    engine::RefPtr<engine::Image> m_pTemplateImage;
    engine::Color4F m_ClearColor{1, 1, 1, 1};
    engine::Color4B m_LastTouchedColor{0, 0, 0, 255};

private:
    std::string m_sProgramKey;
};
