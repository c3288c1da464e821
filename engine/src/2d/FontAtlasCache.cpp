/*
 * Shares one glyph atlas per font file and size across the process. A request is answered from the
 * atlas map, refused at once if it is known to fail, or else opens the file with FreeType, which
 * is started on first need. Failures are remembered so that each is logged once, until
 * purgeCachedData forgets them and drops atlases nobody else holds.
 */
#include "engine/2d/FontAtlasCache.h"

#include <cmath>
#include <unordered_set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/2d/FontAtlas.h"
#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
struct Cache {
    FT_Library library = nullptr;
    // Stops later requests from starting FreeType again; a purge does not reset it.
    bool libraryFailed = false;
    Map<std::string, FontAtlas*> atlases;
    std::unordered_set<std::string> failed;
};

// Lives for the whole process (FreeType and the atlases' textures outlast static destruction safely).
Cache& cache()
{
    static Cache* instance = new Cache();
    return *instance;
}

FontAtlas* failOnce(const std::string& key, const std::string& why)
{
    // The insertion succeeds only for a new key, which limits the log to one line per failure.
    if (cache().failed.insert(key).second) logLevel(LogLevel::Error, "Font: %s", why.c_str());
    return nullptr;
}
} // namespace

FontAtlas* FontAtlasCache::getFontAtlasTTF(const std::string& fontFile, float fontSize)
{
    Cache& c = cache();
    // Sizes snap to FreeType's 1/64 steps so that near-equal requests share an atlas: 12.01 and
    // 12.02 both become 12.015625.
    const float size = std::round(fontSize * 64.0f) / 64.0f;
    const std::string key = fontFile + "@" + std::to_string(size);
    if (FontAtlas* atlas = c.atlases.at(key)) return atlas;
    // A failure stored under the file name blocks every size of it, one stored under the key only
    // that size.
    if (c.failed.count(fontFile) || c.failed.count(key)) return nullptr;

    if (!c.library && !c.libraryFailed && FT_Init_FreeType(&c.library) != 0) {
        c.library = nullptr;
        c.libraryFailed = true;
    }
    if (!c.library) return failOnce(fontFile, "FreeType cannot start; '" + fontFile + "' not loaded");
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fontFile)) return failOnce(fontFile, "cannot find '" + fontFile + "'");
    const std::string path = files->fullPathForFilename(fontFile);
    FT_Face face = nullptr;
    if (FT_New_Face(c.library, path.c_str(), 0, &face) != 0 || !face)
        return failOnce(fontFile, "cannot load '" + path + "' (not a font FreeType reads)");
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || size < 1.0f ||
        FT_Set_Char_Size(face, 0, FT_F26Dot6(size * 64.0f), 72, 72) != 0) {
        // Until an atlas takes the face over in init, this function has to close it.
        FT_Done_Face(face);
        return failOnce(key, "'" + fontFile + "' cannot be set at size " + std::to_string(fontSize));
    }
    FontAtlas* atlas = new FontAtlas();
    atlas->init(face, size);
    c.atlases.insert(key, atlas);
    // Gives up the creation reference, leaving the map's as the one that keeps the atlas alive.
    atlas->release();
    return atlas;
}

void FontAtlasCache::purgeCachedData()
{
    Cache& c = cache();
    // A count of one means that only the map holds the atlas, so no label loses its font here.
    for (const std::string& key : c.atlases.keys())
        if (c.atlases.at(key)->getReferenceCount() == 1) c.atlases.erase(key);
    c.failed.clear();
}

} // namespace engine
