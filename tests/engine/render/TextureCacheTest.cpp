/*
 * Exercises TextureCache on picture files written to a temporary directory: how entries are keyed,
 * what a failed load returns and logs, and which textures the removal calls drop. The fixture
 * writes two decodable pictures and a broken one, then installs a path resolver, so tests can use
 * short names while the cache keys by full path. The GL context has to exist first, because
 * loading a picture uploads a texture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TemporaryDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class TextureCaching : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GLContext::shared(), nullptr);
        ASSERT_FALSE(folder.path().empty());
        const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
        Image* image = Image::createWithRawData(pixels, 16, 2, 2, false);
        ASSERT_TRUE(image->saveToFile((dir / "a.png").string()));
        ASSERT_TRUE(image->saveToFile((dir / "b.png").string()));
        std::ofstream(dir / "broken.png") << "not a picture";
        cache = TextureCache::create();
        // This reference keeps the cache alive when a test clears the autorelease pool part way
        // through; TearDown gives it back.
        cache->retain();
        // Relative names resolve inside the test directory, as the platform's search paths would.
        cache->setPathResolver([this](const std::string& name) {
            return name.empty() || name[0] == '/' ? name : (dir / name).string();
        });
    }
    void TearDown() override
    {
        cache->release();
        AutoreleasePool::getInstance()->clear();
    }
    // Declared before dir, whose initialiser reads its path; members initialise in declaration
    // order.
    engine::testing::TemporaryDirectory folder{"texture-cache"};
    fs::path dir{folder.path()};
    TextureCache* cache = nullptr;
};
} // namespace

TEST_F(TextureCaching, TexturesAreKeyedByFullPath)
{
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 2);
    EXPECT_TRUE(a->hasPremultipliedAlpha());
    // The short name and the full path resolve to the same key, so no second texture is made and
    // the count below stays 1.
    EXPECT_EQ(cache->addImage((dir / "a.png").string()), a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getKeyForTexture(a), (dir / "a.png").string());
    EXPECT_EQ(cache->getTextureCount(), 1u);

    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    Image* image = Image::createWithRawData(pixel, 4, 1, 1, false);
    Texture2D* made = cache->addImage(image, "made");
    ASSERT_NE(made, nullptr);
    // A null image is accepted here because the key is already cached and its texture is returned.
    EXPECT_EQ(cache->addImage(nullptr, "made"), made);
    EXPECT_EQ(cache->getTextureForKey("made"), made);
    EXPECT_NE(cache->getCachedTextureInfo().find("made"), std::string::npos);
}

TEST_F(TextureCaching, AMissingOrUndecodableFileGivesNullAndOneLineNamingIt)
{
    for (const char* name : {"missing.png", "broken.png"}) {
        // A new capture for each name, so the count of one line covers that load alone.
        rendertest::LogCapture log;
        EXPECT_EQ(cache->addImage(name), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // An empty result means the name could not be resolved. No path exists then, so the log line
    // has to carry the name as requested.
    cache->setPathResolver([](const std::string&) { return std::string(); });
    rendertest::LogCapture log;
    EXPECT_EQ(cache->addImage("nowhere.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("nowhere.png"), std::string::npos);
}

TEST_F(TextureCaching, RemovingTextures)
{
    Texture2D* a = cache->addImage("a.png");
    Texture2D* b = cache->addImage("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->retain();  // a user of a
    // Drops the pool's references. Afterwards a is held by the cache and by the test, b by the
    // cache alone; without this step b would still count as used.
    AutoreleasePool::getInstance()->clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);

    cache->removeTexture(a);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // The cache has let go of its reference, which leaves the one the test took with retain.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();

    cache->addImage("a.png");
    cache->addImage("b.png");
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}
