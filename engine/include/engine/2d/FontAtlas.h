#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The glyphs of one TrueType font at one pixel size, rendered with FreeType on first use into alpha-only
// texture pages. Made by FontAtlasCache.
class FontAtlas : public Ref {
public:
    struct Glyph {
        int page = -1;        // -1: nothing to draw (a space)
        Rect rect;            // in the page, pixels from its top-left
        float bearingX = 0;   // left edge of the picture from the pen
        float bearingY = 0;   // top edge of the picture above the baseline
        float advance = 0;    // pen movement
    };

    ~FontAtlas() override;

    // The glyph of a code point (the font's missing-glyph picture when it has none); null if FreeType
    // cannot render it.
    const Glyph* getGlyph(char32_t code);
    // Horizontal kerning between two code points, in pixels.
    float getKerning(char32_t left, char32_t right) const;
    float getLineHeight() const { return _lineHeight; }
    float getAscender() const { return _ascender; }
    float getFontSize() const { return _fontSize; }
    Texture2D* getPage(int page) const { return _pages.at(std::size_t(page)).get(); }
    std::size_t getPageCount() const { return _pages.size(); }

private:
    friend class FontAtlasCache;
    FontAtlas() = default;
    // Takes the face (an FT_Face) of `fontSize` pixels.
    bool init(void* face, float fontSize);
    bool place(int width, int height, int* page, int* x, int* y);

    void* _face = nullptr;
    float _fontSize = 0;
    float _lineHeight = 0;
    float _ascender = 0;
    bool _hasKerning = false;
    int _pageSize = 512;
    std::vector<RefPtr<Texture2D>> _pages;
    int _penX = 0, _penY = 0, _rowHeight = 0;  // shelf packing in the last page
    std::unordered_map<char32_t, Glyph> _glyphs;
};

} // namespace engine
