#pragma once

#include <string>

namespace engine {

class FontAtlas;

// The glyph atlases by font file and size, shared by every label.
class FontAtlasCache {
public:
    // The atlas of the font file (found through FileUtils) at `fontSize` pixels. A font that cannot be
    // found or loaded gives null and logs one line, once per file name.
    static FontAtlas* getFontAtlasTTF(const std::string& fontFile, float fontSize);
    // Drops every atlas that no label holds, and forgets which fonts failed.
    static void purgeCachedData();
};

} // namespace engine
