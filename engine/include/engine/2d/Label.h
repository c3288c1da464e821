#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Vertex.h"

namespace engine {

class FontAtlas;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
};

// Text in a TrueType font, drawn from the font's glyph atlas with the label program (straight alpha,
// blended ALPHA_NON_PREMULTIPLIED). Lines break at '\n' and, when the dimensions have a width, between
// words (a word wider than the line breaks between characters). The content size is the dimensions where
// given, otherwise the laid-out text's; the text block is aligned inside it. Anchor (0.5, 0.5). The text
// colour (white by default) is tinted by the node's colour and opacity. A font that cannot be loaded logs
// once (per font file) and the label draws nothing.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Lines of the laid-out text.
    int getStringNumLines() const { return _lineCount; }

    // A new font file or size.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _config; }
    // A zero width lays out unwrapped; a zero height takes the text's height.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    Label() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void updateColor() override;
    // Lays the text out again: glyph quads and the content size.
    void updateContent();

    struct PageQuads {
        int page;
        std::vector<Quad> quads;
    };

    std::string _text;
    TTFConfig _config;
    RefPtr<FontAtlas> _atlas;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<PageQuads> _pages;
    int _lineCount = 0;
};

} // namespace engine
