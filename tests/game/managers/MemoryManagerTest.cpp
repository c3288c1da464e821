/*
 * Checks that resources registered under a group name are released together while other groups are
 * left alone. Paths are registered with the manager, the resources are loaded into the engine's
 * armature and texture caches, and a clean empties those caches but keeps the path lists. The
 * tests look both at the caches and at the log lines, whose order shows the order of release.
 */
#include "engine/render/TextureCache.h"
#include "managers/MemoryManager.h"
#include "game/unit/UnitFixture.h"

using Lines = std::vector<std::string>;

namespace {
// The "%s" is a plain marker that writeArmature replaces by text search; the string is not used as
// a printf format.
const char* kArmature = R"({"armatures": [{"name": "%s", "bones": [{"name": "body"}]}]})";

class MemoryManagerTest : public UnitFixture {
protected:
    // A description file defining one armature of the given name.
    std::string writeArmature(const std::string& file, const std::string& name)
    {
        std::string text = kArmature;
        text.replace(text.find("%s"), 2, name);
        writeText(file, text);
        // The file is loaded here as well as written, since a release can be observed only for
        // something that is in the cache.
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        return file;
    }
    engine::TextureCache* textures() const { return harness->director()->getTextureCache(); }
    bool cached(const std::string& picture) const { return textures()->getTextureForKey(picture) != nullptr; }
    // Keeps the lines a clean writes and drops other engine output. Calling rfind with position 0
    // tests for a prefix, so "----box" is kept, but a line with dashes further in is not.
    Lines cleanLines() const
    {
        Lines out;
        for (const std::string& line : harness->logLines())
            if (line.rfind("----", 0) == 0 || line.rfind("====remove", 0) == 0) out.push_back(line);
        return out;
    }

    MemoryManager memory;
};
} // namespace

TEST_F(MemoryManagerTest, ACleanReleasesTheGroupsResourcesInRegistrationOrder)
{
    const std::string first = writeArmature("anim/a.ExportJson", "first");
    const std::string second = writeArmature("anim/b.ExportJson", "second");
    const std::string other = writeArmature("anim/c.ExportJson", "other");
    const std::string picture = writePicture("pic/p.png", 2, 2);
    // Registering a path is separate from loading it, so the picture must be put in the cache by
    // hand before its removal means anything.
    ASSERT_NE(textures()->addImage(picture), nullptr);
    memory.addArmaturePath(first, "box");
    memory.addArmaturePath(second, "box");
    memory.addArmaturePath(other, "shop");
    memory.addTexturePath(picture, "box");
    harness->clearLog();

    memory.clean("box");
    auto* armatures = engine::ArmatureDataManager::getInstance();
    EXPECT_FALSE(armatures->isArmatureFileLoaded(first));
    EXPECT_FALSE(armatures->isArmatureFileLoaded(second));
    EXPECT_TRUE(armatures->isArmatureFileLoaded(other));
    EXPECT_FALSE(cached(picture));
    // The group line comes first, then the armatures in the order they were added, then the
    // texture.
    EXPECT_EQ(cleanLines(), (Lines{"----box", "====remove Armature Data " + first,
                                   "====remove Armature Data " + second, "====remove Texture Cache data " + picture}));
    EXPECT_EQ(memory.armaturePaths("box"), (Lines{first, second})) << "the lists stay";
    EXPECT_EQ(memory.texturePaths("box"), Lines{picture});
}

TEST_F(MemoryManagerTest, RepeatedPathsAndCleansReleaseAgain)
{
    const std::string picture = writePicture("pic/p.png", 2, 2);
    memory.addTexturePath(picture, "eat");
    // Duplicates are kept in the list. The second entry finds the picture already gone and still
    // writes its line, hence two equal lines below.
    memory.addTexturePath(picture, "eat");
    ASSERT_NE(textures()->addImage(picture), nullptr);
    harness->clearLog();
    memory.clean("eat");
    EXPECT_FALSE(cached(picture));
    EXPECT_EQ(cleanLines(), (Lines{"----eat", "====remove Texture Cache data " + picture,
                                   "====remove Texture Cache data " + picture}))
        << "the key line once, then each texture entry";

    // Loading the picture again without registering it shows that the list survived the first
    // clean.
    ASSERT_NE(textures()->addImage(picture), nullptr);
    memory.cleanTexture("eat");
    EXPECT_FALSE(cached(picture)) << "a later clean releases it again";
    harness->clearLog();
    // A group that was never registered is accepted: its name is logged and nothing is released.
    memory.clean("unknown");
    EXPECT_EQ(cleanLines(), Lines{"----unknown"});
}
