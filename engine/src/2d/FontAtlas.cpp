/*
 * Renders glyphs with FreeType on first use and packs them into square alpha-only texture pages.
 * getGlyph looks in its cache, otherwise renders the character, asks place for a free spot and
 * uploads the pixels there. place fills the newest page in rows from one corner and adds a page
 * when that one is full. All metrics are kept in pixels.
 */
#include "engine/2d/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {
constexpr int kPadding = 1;
constexpr int kMinimumPageSize = 512;

FT_Face faceOf(void* face) { return static_cast<FT_Face>(face); }
// FreeType gives these values in 1/64 pixel: 96 becomes 1.5.
float pixels(FT_Pos value) { return float(value) / 64.0f; }
} // namespace

// The atlas owns the face handed to init and closes it here, so FreeType must still be running at
// that point.
FontAtlas::~FontAtlas()
{
    if (_face) FT_Done_Face(faceOf(_face));
}

bool FontAtlas::init(void* face, float fontSize)
{
    _face = face;
    _fontSize = fontSize;
    // These metrics belong to the size currently set on the face, so the caller must have set it
    // before init.
    const FT_Size_Metrics& metrics = faceOf(face)->size->metrics;
    _lineHeight = std::round(pixels(metrics.height));
    _ascender = std::round(pixels(metrics.ascender));
    _hasKerning = FT_HAS_KERNING(faceOf(face));
    // A page holds at least two rows of the largest glyphs.
    int needed = int(std::ceil(_lineHeight)) * 2 + 4 * kPadding;
    // The page doubles from the minimum while it is too small and the GPU limit allows. A line
    // height of 300 needs 604, which gives a 1024 page.
    _pageSize = kMinimumPageSize;
    const int maximum = GLContext::current() ? GLContext::current()->getMaxTextureSize() : 4096;
    while (_pageSize < needed && _pageSize * 2 <= maximum) _pageSize *= 2;
    return true;
}

bool FontAtlas::place(int width, int height, int* page, int* x, int* y)
{
    // A glyph that would not fit even on an empty page, padding included, is refused before the
    // pen moves or a page is made.
    if (width + 2 * kPadding > _pageSize || height + 2 * kPadding > _pageSize) return false;
    // Starts a new row below the tallest glyph of this one. The padding between neighbours keeps
    // texture filtering from picking up their edges.
    if (!_pages.empty() && _penX + width + kPadding > _pageSize) {
        _penX = kPadding;
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    // Earlier pages are not searched for gaps, since the pen describes the newest page only.
    if (_pages.empty() || _penY + height + kPadding > _pageSize) {
        std::vector<std::uint8_t> clear(std::size_t(_pageSize) * _pageSize, 0);
        Texture2D* texture = Texture2D::createWithData(clear.data(), clear.size(), PixelFormat::A8, _pageSize, _pageSize);
        if (!texture) return false;
        _pages.emplace_back(texture);
        _penX = kPadding;
        _penY = kPadding;
        _rowHeight = 0;
    }
    *page = int(_pages.size()) - 1;
    *x = _penX;
    *y = _penY;
    // A glyph 20 wide placed at x 1 moves the pen to 22, leaving one empty column.
    _penX += width + kPadding;
    _rowHeight = std::max(_rowHeight, height);
    return true;
}

const FontAtlas::Glyph* FontAtlas::getGlyph(char32_t code)
{
    auto found = _glyphs.find(code);
    if (found != _glyphs.end()) return &found->second;

    FT_Face face = faceOf(_face);
    // A failed load is not cached, so the next request tries again. A character that the font
    // lacks normally loads as the font's missing-glyph picture and does not fail.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.advance = pixels(slot->advance.x);
    glyph.bearingX = float(slot->bitmap_left);
    glyph.bearingY = float(slot->bitmap_top);
    const int width = int(bitmap.width), height = int(bitmap.rows);
    // Blank characters such as the space have no bitmap; they keep the default page and matter
    // only for their advance.
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int page = 0, x = 0, y = 0;
        if (place(width, height, &page, &x, &y)) {
            std::vector<std::uint8_t> rows(std::size_t(width) * height);
            for (int row = 0; row < height; ++row) {
                // FreeType's rows may be padded, so they are stepped through by pitch and copied
                // into tight rows for the upload.
                const std::uint8_t* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
                std::copy(source, source + width, rows.begin() + std::ptrdiff_t(row) * width);
            }
            _pages[std::size_t(page)]->updateWithData(rows.data(), x, y, width, height);
            glyph.page = page;
            glyph.rect = Rect(float(x), float(y), float(width), float(height));
        } else {
            // The glyph is still cached below with its advance, so the text keeps its spacing and
            // the warning is not repeated for this character.
            logLevel(LogLevel::Warning, "FontAtlas: glyph U+%04X (%dx%d) does not fit a %d page", unsigned(code), width,
                     height, _pageSize);
        }
    }
    return &_glyphs.emplace(code, glyph).first->second;
}

float FontAtlas::getKerning(char32_t left, char32_t right) const
{
    if (!_hasKerning) return 0.0f;
    FT_Face face = faceOf(_face);
    FT_Vector kerning{};
    // Kerning is looked up by glyph index, not by character code, hence the two conversions; an
    // error counts as no kerning.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &kerning) != 0)
        return 0.0f;
    return pixels(kerning.x);
}

} // namespace engine
