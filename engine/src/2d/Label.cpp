/*
 * Lays out UTF-8 text in one font and draws it as textured quads. A change of text, font, size or
 * alignment rebuilds everything in updateContent: decode, split at newlines, wrap, measure, then
 * place one quad per visible glyph. A change of colour only rewrites the vertex colours. Quads are
 * grouped by atlas page, so that draw issues one batch per page.
 */
#include "engine/2d/Label.h"

#include <algorithm>
#include <cmath>

#include "2d/TextureRegion.h"
#include "engine/2d/FontAtlas.h"
#include "engine/2d/FontAtlasCache.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Code points of UTF-8 text; a malformed sequence reads as U+FFFD and resumes at the next byte.
std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The leading byte gives the sequence length, and 0 marks a byte that cannot start one.
        // For C3 A9 the length is 2 and the code is (3 << 6) | 0x29 = 0xE9.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // A sequence cut off by the end of the text is malformed, and this check keeps the loop
        // below from reading past it.
        bool valid = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character right after the bad one is not lost;
            // a stray E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(code);
        i += std::size_t(length);
    }
    return out;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Measures and breaks text into lines with one font.
class LineBreaker {
public:
    explicit LineBreaker(FontAtlas* atlas) : _atlas(atlas) {}

    // Adds up advances and kerning just as the pen in updateContent does. The two must stay in
    // step, or centred and right-aligned lines will be misplaced.
    float width(const std::u32string& line) const
    {
        float pen = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += _atlas->getKerning(line[i - 1], line[i]);
            if (const FontAtlas::Glyph* g = _atlas->getGlyph(line[i])) pen += g->advance;
        }
        return pen;
    }

    // The paragraph's lines no wider than `maxWidth` (0: unlimited).
    std::vector<std::u32string> wrap(const std::u32string& paragraph, float maxWidth) const
    {
        // A paragraph that fits is returned untouched, spaces at its ends included. An empty one
        // gives one empty line, which keeps blank lines in the text.
        if (maxWidth <= 0.0f || width(paragraph) <= maxWidth) return {paragraph};
        std::vector<std::u32string> lines;
        std::u32string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next token: a run of spaces or a word.
            std::size_t end = i;
            const bool space = isSpace(paragraph[i]);
            while (end < paragraph.size() && isSpace(paragraph[end]) == space) ++end;
            std::u32string token = paragraph.substr(i, end - i);
            i = end;
            if (space) {
                // Spaces are added without a width check, because they are trimmed if the line
                // ends there. At the start of a line they are dropped.
                if (!line.empty()) line += token;
                continue;
            }
            // With words 40 wide, spaces 10 wide and a limit of 100, two words take 90 and stay
            // together; a third would make 140 and starts a new line.
            if (width(line + token) <= maxWidth) {
                line += token;
                continue;
            }
            if (!trimmed(line).empty()) {
                lines.push_back(trimmed(line));
                line.clear();
            }
            // A word longer than a line breaks between characters.
            for (char32_t c : token) {
                // The emptiness check lets every line take at least one character, even one wider
                // than the limit, so no empty lines are produced here.
                if (!line.empty() && width(line + c) > maxWidth) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        // Holds whatever is left over; a paragraph of spaces that is too wide ends up as one empty
        // line.
        lines.push_back(trimmed(line));
        return lines;
    }

private:
    static std::u32string trimmed(std::u32string line)
    {
        while (!line.empty() && isSpace(line.back())) line.pop_back();
        return line;
    }

    FontAtlas* _atlas;
};
} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createWithInit<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _config = TTFConfig{fontFile, fontSize};
    // A font that cannot be loaded gives a null atlas. Creation still succeeds, and the label
    // stays without glyphs until setTTFConfig finds a usable font.
    _atlas = FontAtlasCache::getFontAtlasTTF(fontFile, fontSize);
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateContent();
    return true;
}

void Label::setString(const std::string& text)
{
    // Skips a full layout when the text is the same, which helps callers that set it every frame.
    if (text == _text) return;
    _text = text;
    updateContent();
}

void Label::setTTFConfig(const TTFConfig& config)
{
    _config = config;
    _atlas = FontAtlasCache::getFontAtlasTTF(config.fontFilePath, config.fontSize);
    updateContent();
}

void Label::setDimensions(float width, float height)
{
    _dimensions = Size(width, height);
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    _textColor = color;
    // Colour does not affect the layout, so the existing quads are kept.
    updateColor();
}

void Label::updateContent()
{
    // Old quads refer to pages of the previous atlas and have to go before the early return below.
    // That is why a label without an atlas has no pages to draw.
    _pages.clear();
    _lineCount = 0;
    if (!_atlas) {
        // With nothing to measure, the size comes from the requested dimensions alone.
        setContentSize(Size(std::max(_dimensions.width, 0.0f), std::max(_dimensions.height, 0.0f)));
        return;
    }
    const LineBreaker breaker(_atlas.get());
    std::vector<std::u32string> lines;
    // Empty text gives no lines at all, whereas a trailing newline adds an empty last one: "a\n"
    // counts as two.
    if (!_text.empty()) {
        const std::u32string text = decodeUtf8(_text);
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(U'\n', start);
            for (std::u32string& line : breaker.wrap(text.substr(start, end - start), _dimensions.width))
                lines.push_back(std::move(line));
            if (end == std::u32string::npos) break;
            start = end + 1;
        }
    }
    std::vector<float> widths;
    float textWidth = 0.0f;
    for (const std::u32string& line : lines) {
        // Widths are kept per line because the horizontal alignment below needs each of them.
        widths.push_back(breaker.width(line));
        textWidth = std::max(textWidth, widths.back());
    }
    const float lineHeight = _atlas->getLineHeight();
    const float textHeight = lineHeight * float(lines.size());
    // A dimension of zero or less is taken from the text. A positive one is kept as it is, so text
    // taller than the box runs out of it and is not clipped.
    const Size size(_dimensions.width > 0.0f ? _dimensions.width : std::ceil(textWidth),
                    _dimensions.height > 0.0f ? _dimensions.height : textHeight);
    setContentSize(size);
    _lineCount = int(lines.size());

    // The upper edge of the first line, with y pointing up. For a box 100 high and text 40 high it
    // is 100 at the top, 70 centred and 40 at the bottom.
    float top = size.height;
    if (_vAlignment == TextVAlignment::CENTER) top = (size.height + textHeight) * 0.5f;
    if (_vAlignment == TextVAlignment::BOTTOM) top = textHeight;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        if (_hAlignment == TextHAlignment::CENTER) x = (size.width - widths[l]) * 0.5f;
        if (_hAlignment == TextHAlignment::RIGHT) x = size.width - widths[l];
        // Whole pixels, so that glyph pictures map 1:1 onto texels.
        const float baseline = std::round(top - _atlas->getAscender() - lineHeight * float(l));
        float pen = std::round(x);
        const std::u32string& line = lines[l];
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += _atlas->getKerning(line[i - 1], line[i]);
            const FontAtlas::Glyph* glyph = _atlas->getGlyph(line[i]);
            // A glyph that failed to load takes no room, which matches what LineBreaker::width
            // measured.
            if (!glyph) continue;
            if (glyph->page >= 0) {
                // The bearing is measured from the baseline to the glyph's top, so the height is
                // subtracted to reach its lower edge. A bearing of 10 and a height of 12 put that
                // edge 2 below the baseline.
                const Rect box(std::round(pen) + glyph->bearingX, baseline + glyph->bearingY - glyph->rect.size.height,
                               glyph->rect.size.width, glyph->rect.size.height);
                // Finds the group for this glyph's page or opens one; labels touch few pages, so a
                // linear search is enough.
                auto page = std::find_if(_pages.begin(), _pages.end(), [&](const PageQuads& p) { return p.page == glyph->page; });
                if (page == _pages.end()) page = _pages.insert(_pages.end(), PageQuads{glyph->page, {}});
                page->quads.push_back(
                    regionQuad(TextureRegion{_atlas->getPage(glyph->page), glyph->rect, false}, box, 0, 0, 1, 1, Color4B()));
            }
            // The pen keeps its fractions and only the drawn box is rounded, so rounding errors do
            // not add up along the line.
            pen += glyph->advance;
        }
    }
    // The quads were built with a placeholder colour and get their real one here.
    updateColor();
}

void Label::updateColor()
{
    // The text colour is multiplied by the node's displayed colour, and its alpha by the displayed
    // opacity, so both fade and tint the label.
    const Color4B color(multiplyChannel(_textColor.r, _displayedColor.r),
                        multiplyChannel(_textColor.g, _displayedColor.g),
                        multiplyChannel(_textColor.b, _displayedColor.b),
                        multiplyChannel(_textColor.a, _displayedOpacity));
    for (PageQuads& page : _pages)
        for (Quad& q : page.quads) q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t)
{
    // Besides saving work, this keeps the atlas from being used when it is null, since pages exist
    // only with an atlas.
    if (_pages.empty()) return;
    // A program state set on the node, such as the one ClippingNode lends to a stencil, takes
    // precedence over the standard label program.
    GLProgramState* state = _glProgramState ? _glProgramState : GLProgramState::getOrCreateWithGLProgramName(GLProgram::LABEL);
    for (const PageQuads& page : _pages)
        renderer->addQuads(_globalZOrder, DrawState{_atlas->getPage(page.page), state, _blendFunc}, page.quads.data(),
                           page.quads.size(), transform);
}

std::string Label::getDescription() const { return "<Label | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
