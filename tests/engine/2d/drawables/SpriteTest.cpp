/*
 * Draws sprites from small generated pictures and compares exact pixel values, covering
 * orientation, texture rectangles, texture changes, failed loads, blending and custom programs.
 * The fixture supplies pictures whose colours reveal position, plus helpers that put a sprite's
 * lower-left corner at (10, 10) and read the corners of that area. Drawing adds to what is already
 * on the screen, so tests clear it first whenever the earlier content would affect the result, and
 * choose the clear colour to expose the blend.
 */
#include "DrawableTestSupport.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using drawtest::rgba;

namespace {
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class SpriteDrawing : public drawtest::DrawableTest {
protected:
    // 4 x 4: red top-left, green top-right, blue bottom-left, white bottom-right quadrants.
    std::string quadrants()
    {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pixels.push_back(y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
        return writePicture("quadrants.png", 4, 4, pixels);
    }
    // 2 x 4: rows red, green, blue, white from the top.
    std::string rows()
    {
        std::vector<Color4B> pixels;
        for (Color4B c : {kRed, kGreen, kBlue, kWhite}) pixels.insert(pixels.end(), {c, c});
        return writePicture("rows.png", 2, 4, pixels);
    }
    // The four corner pixels of a 4 x 4 (or w x h) area whose lower-left corner is at (10, 10):
    // top-left, top-right, bottom-left, bottom-right.
    std::vector<std::string> corners(int w = 4, int h = 4)
    {
        // Screen y grows upwards, so the top row is 10 + h - 1. For the default 4 x 4 area the
        // corners are at 10 and 13 on both axes.
        return {pixel(10, 10 + h - 1), pixel(10 + w - 1, 10 + h - 1), pixel(10, 10), pixel(10 + w - 1, 10)};
    }
    // Returns the sprite it was given, so that creation and placement fit in one expression.
    Sprite* placed(Sprite* sprite)
    {
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(10, 10);
        return sprite;
    }
};

const std::string R = rgba(255, 0, 0, 255), G = rgba(0, 255, 0, 255), B = rgba(0, 0, 255, 255), W = rgba(255, 255, 255, 255);
} // namespace

TEST_F(SpriteDrawing, DecodedPictureShowsUprightCentredOnItsPositionAndFlipsMirrorIt)
{
    Sprite* sprite = Sprite::create(quadrants());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    // The anchor is still the centre, so a 4 x 4 sprite at (12, 12) covers 10 to 13 on both axes,
    // the area that corners() reads.
    sprite->setPosition(12, 12);
    drawNode(sprite);
    EXPECT_EQ(corners(), (std::vector<std::string>{R, G, B, W}));

    struct Case {
        bool flipX, flipY;
        std::vector<std::string> expected;
    };
    // Flipping x swaps the colours within each row and flipping y swaps the rows: R, G, B, W
    // becomes G, R, W, B and B, W, R, G. The same sprite is reused, so each case sets both flags.
    for (const Case& c : {Case{true, false, {G, R, W, B}}, Case{false, true, {B, W, R, G}}, Case{true, true, {W, B, G, R}}}) {
        clearScreen(Color4B(0, 0, 0, 0));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        drawNode(sprite);
        EXPECT_EQ(corners(), c.expected) << "flip x " << c.flipX << " y " << c.flipY;
    }

    // The flip actions reach sprites.
    for (Action* flip : std::initializer_list<Action*>{FlipX::create(false), FlipY::create(false)}) {
        // The last case left both flips on, so passing false makes a visible change. The actions
        // are driven by hand, without a scheduler: start first, then update to the end.
        flip->startWithTarget(sprite);
        flip->update(1.0f);
    }
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

TEST_F(SpriteDrawing, TextureRectSelectsRowsAndANegativeHeightFlipsThem)
{
    struct Case {
        Rect rect;
        Size size;
        std::string top, bottom;
    };
    // The rectangle's y counts down from the top of the picture. Rect(0, 1, 2, 2) takes rows 1 and
    // 2, green over blue. With a negative height the origin is the lower edge: Rect(0, 2, 2, -2)
    // covers rows 0 and 1 upside down, green over red, and the content size stays positive.
    const std::vector<Case> cases = {
        {Rect(0, 0, 2, 4), Size(2, 4), R, W},
        {Rect(0, 1, 2, 2), Size(2, 2), G, B},
        {Rect(0, 4, 2, -4), Size(2, 4), W, R},
        {Rect(0, 2, 2, -2), Size(2, 2), G, R},
    };
    Sprite* sprite = placed(Sprite::create(rows()));
    ASSERT_NE(sprite, nullptr);
    for (const Case& c : cases) {
        // Without clearing, the four-row case would leave pixels above the two-row case that
        // follows, and the check just above the sprite would fail.
        clearScreen(Color4B(0, 0, 0, 0));
        sprite->setTextureRect(c.rect);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        drawNode(sprite);
        const int h = int(c.size.height);
        EXPECT_EQ(pixel(10, 10 + h - 1), c.top) << c.rect.origin.y << " " << c.rect.size.height;
        EXPECT_EQ(pixel(10, 10), c.bottom) << c.rect.origin.y << " " << c.rect.size.height;
        EXPECT_EQ(pixel(10, 10 + h), rgba(0, 0, 0, 0));
    }
}

TEST_F(SpriteDrawing, SetTextureShowsTheWholeNewPicture)
{
    const std::string other = rows();
    Sprite* sprite = placed(Sprite::create(quadrants()));
    ASSERT_NE(sprite, nullptr);
    // Narrows the sprite to one pixel first, so the checks below show that setTexture replaces an
    // earlier rectangle with the full picture.
    sprite->setTextureRect(Rect(0, 0, 1, 1));
    sprite->setTexture(other);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 4));
    drawNode(sprite);
    EXPECT_EQ(pixel(11, 13), R);
    EXPECT_EQ(pixel(11, 10), W);

    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(quadrants());
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    // A picture that cannot be loaded leaves the sprite as it was.
    rendertest::LogCapture log;
    sprite->setTexture(folder.path() + "absent.png");
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteDrawing, MissingOrCorruptPicturesGiveNullAndOneLogLine)
{
    // The text starts with the genuine eight-byte PNG signature, so the picture is recognisable by
    // its header and fails only when its contents are decoded.
    const std::string corrupt = writeText("corrupt.png", "\x89PNG\r\n\x1a\n-not-really");
    for (const std::string& path : {folder.path() + "absent.png", corrupt}) {
        rendertest::LogCapture log;
        EXPECT_EQ(Sprite::create(path), nullptr) << path;
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    rendertest::LogCapture log;
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    // The two calls together log one line, not one each.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteDrawing, DefaultBlendsFollowTheTextureAndOpacityTintsPremultipliedColour)
{
    // Over an opaque blue screen: half-transparent red.
    const std::string halfRed = writePicture("half.png", 1, 1, {Color4B(255, 0, 0, 128)});
    Sprite* premultiplied = placed(Sprite::create(halfRed));
    ASSERT_NE(premultiplied, nullptr);
    EXPECT_EQ(premultiplied->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());

    const Color4B straight(255, 0, 0, 128);
    // This texture is built from the raw pixels, so its red stays 255 at alpha 128, whereas the
    // sprite loaded from a file holds red already scaled to 128.
    Sprite* plain = placed(Sprite::createWithTexture(rendertest::makeTexture(1, 1, {straight})));
    EXPECT_EQ(plain->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(plain->isOpacityModifyRGB());

    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 1, 1);
    layer->setPosition(10, 10);
    EXPECT_EQ(layer->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

    struct Case {
        const char* what;
        Node* node;
        std::string expected;
    };
    // Red is 128 and blue 255 * 127 / 255 = 127 in each case; only alpha differs. The
    // premultiplied blend adds the source alpha whole, 128 + 127 = 255. The straight blend also
    // multiplies alpha by itself, 128 * 128 / 255 + 127, which gives 191.
    for (const Case& c : {Case{"premultiplied sprite", premultiplied, rgba(128, 0, 127, 255)},
                          Case{"straight sprite", plain, rgba(128, 0, 127, 191)},
                          Case{"colour layer", layer, rgba(128, 0, 127, 191)}}) {
        clearScreen(Color4B(0, 0, 255, 255));
        drawNode(c.node);
        EXPECT_EQ(pixel(10, 10), c.expected) << c.what;
    }

    // Opacity and colour over transparent black: premultiplied vertex colour scales the colour too.
    const std::string white = writePicture("white.png", 1, 1, {kWhite});
    Sprite* tinted = placed(Sprite::create(white));
    tinted->setColor(Color3B(255, 0, 0));
    tinted->setOpacity(128);
    Sprite* tintedPlain = placed(Sprite::createWithTexture(rendertest::makeTexture(1, 1, {kWhite})));
    tintedPlain->setColor(Color3B(255, 0, 0));
    tintedPlain->setOpacity(128);
    // Premultiplied, the vertex colour becomes (128, 0, 0, 128) and is added as it is. Straight,
    // it stays (255, 0, 0, 128) and the blend scales it: red 128, alpha 128 * 128 / 255 = 64.
    for (const Case& c : {Case{"premultiplied", tinted, rgba(128, 0, 0, 128)}, Case{"straight", tintedPlain, rgba(128, 0, 0, 64)}}) {
        clearScreen(Color4B(0, 0, 0, 0));
        drawNode(c.node);
        EXPECT_EQ(pixel(10, 10), c.expected) << c.what;
    }
}

TEST_F(SpriteDrawing, DrawsWithItsOwnProgramUniformsAndBlendPair)
{
    // The brush kind of use: a program of its own with a second sampler and a colour uniform.
    GLProgram* program = GLProgram::createWithSource(shaders::kPositionTextureColorVert, R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_texture_target;
uniform vec4 u_tint;
void main()
{
    gl_FragColor = texture2D(s_texture_target, v_texCoord) * u_tint * texture2D(u_texture, v_texCoord).a;
}
)");
    ASSERT_NE(program, nullptr);
    Sprite* brush = placed(Sprite::createWithTexture(rendertest::makeTexture(1, 1, {kWhite})));
    // The program goes on first, because the uniforms below are set on the state the sprite then
    // holds for it.
    brush->setGLProgram(program);
    GLProgramState* state = brush->getGLProgramState();
    ASSERT_NE(state, nullptr);
    state->setUniformTexture("s_texture_target", rendertest::makeTexture(1, 1, {Color4B(0, 200, 100, 255)}));
    state->setUniformVec4("u_tint", Vec4(1.0f, 1.0f, 0.5f, 1.0f));
    // With blending off the shader's output replaces the red screen: 200 * 1 and 100 * 0.5 give
    // (0, 200, 50), and the white stamp's alpha of 1 leaves them unchanged.
    brush->setBlendFunc(BlendFunc::DISABLE);
    clearScreen(Color4B(255, 0, 0, 255));
    drawNode(brush);
    EXPECT_EQ(pixel(10, 10), rgba(0, 200, 50, 255));

    // (zero, one minus source alpha): erases where the stamp is opaque.
    brush->setGLProgramState(nullptr);
    brush->setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    drawNode(brush);
    EXPECT_EQ(pixel(10, 10), rgba(0, 0, 0, 0));
}
