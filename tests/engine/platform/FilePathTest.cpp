/*
 * Checks how path strings are split into directory and extension, and how the extension is
 * swapped, without touching the disk.
 */
#include <gtest/gtest.h>

#include "engine/platform/FilePath.h"

using namespace engine;

TEST(FilePath, PiecesOfThePath)
{
    // Just the last dot after the last slash starts an extension: "dir.v2/name" has none, "a.b.c"
    // has ".c".
    struct Case {
        const char* path;
        const char* directory;
        const char* extension;
        const char* asPng;
    } cases[] = {
        {"a/b/sheet.plist", "a/b/", ".plist", "a/b/sheet.png"},
        {"/abs/Pic.JPEG", "/abs/", ".jpeg", "/abs/Pic.png"},
        {"plain", "", "", "plain.png"},
        {"dir.v2/name", "dir.v2/", "", "dir.v2/name.png"},
        {"dir/", "dir/", "", "dir/.png"},
        {"a.b.c", "", ".c", "a.b.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(path::directoryOf(c.path), c.directory);
        EXPECT_EQ(path::lowerExtension(c.path), c.extension);
        EXPECT_EQ(path::replaceExtension(c.path, ".png"), c.asPng);
    }
}
