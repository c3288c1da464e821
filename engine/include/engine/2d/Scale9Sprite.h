#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {

class SpriteFrame;

// A picture stretched to any size by nine parts: the corners keep their size, the edges stretch along
// their side, the centre both ways. The cap insets are the rectangle of the centre part in the picture
// (pixels from its top-left); Rect::ZERO takes the middle third each way. When the size is smaller than
// two insets, those insets shrink in proportion. Anchor (0.5, 0.5); the content size starts as the
// picture's. Colour, opacity and blend pair as for Sprite.
class Scale9Sprite : public Node {
public:
    // No picture (draws nothing).
    static Scale9Sprite* create();
    // Null (the texture cache logs one line) when the picture cannot be loaded.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    // `rect`: the part of the file's picture used (Rect::ZERO: all of it).
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // Null with one log line when the sprite-frame cache has no frame of that name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    // Shows the frame; the content size becomes its size.
    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // The picture's size (the frame's untrimmed size).
    const Size& getOriginalSize() const { return _originalSize; }

    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return _insetLeft; }
    float getInsetTop() const { return _insetTop; }
    float getInsetRight() const { return _insetRight; }
    float getInsetBottom() const { return _insetBottom; }

    // The size drawn; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return _contentSize; }
    void setContentSize(const Size& size) override;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    bool isOpacityModifyRGB() const override { return _texture && _texture->hasPremultipliedAlpha(); }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    Scale9Sprite() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void updateColor() override;
    void updateQuads();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Size _originalSize;
    float _insetLeft = 0.0f, _insetTop = 0.0f, _insetRight = 0.0f, _insetBottom = 0.0f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Quad> _quads;
};

} // namespace engine
