#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/actions/Flippable.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {

class SpriteFrame;

// A picture: a rectangle of a texture drawn as one quad. Anchor (0.5, 0.5); the content size is the
// picture's (untrimmed) size. Colour and opacity tint the picture; with a premultiplied texture the colour
// is multiplied by the opacity too. Whenever the texture changes the blend pair is reset to the texture's
// (ALPHA_PREMULTIPLIED for premultiplied textures, ALPHA_NON_PREMULTIPLIED otherwise).
class Sprite : public Node, public Flippable {
public:
    // No picture (draws nothing until given one).
    static Sprite* create();
    // The whole picture of the file; null when it cannot be loaded (the texture cache logs one line).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // Null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null (one log line) when there is none of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // ---- picture ----
    // Shows the whole picture of the file (the rectangle becomes the picture's); a file that cannot be
    // loaded leaves the sprite as it was.
    virtual void setTexture(const std::string& filename);
    // Shows the whole texture (null: no picture).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // The rectangle of the texture shown, in pixels from the texture's top-left; the content size becomes
    // its size. A negative width or height mirrors the picture on that axis (see the engine notes).
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name logs one line and changes nothing.
    virtual void setSpriteFrame(const std::string& name);
    // A new frame describing what the sprite shows now (autoreleased); null without a texture.
    SpriteFrame* getSpriteFrame() const;
    // Lower-left corner of the drawn rectangle inside the content (trimmed frames are offset).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    // ---- Flippable ----
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const override { return _flippedX; }
    bool isFlippedY() const override { return _flippedY; }

    // ---- drawing state ----
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // A program state of its own for `program` (null: the default texture program).
    void setGLProgram(GLProgram* program);
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    // The quad as drawn, in node space.
    const Quad& getQuad() const { return _quad; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    Sprite() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void updateColor() override;
    // Blend pair and opacity-modifies-colour from the texture.
    void updateBlendFunc();
    // Quad positions and texture coordinates from the rectangle, offset and flips.
    void updateQuad();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffset;  // offset of the rectangle's centre from the content's centre (trimmed frames)
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _opacityModifyRGB = false;
    Quad _quad;
};

} // namespace engine
