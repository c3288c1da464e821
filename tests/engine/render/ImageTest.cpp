/*
 * Checks loading, saving and in-place changes of pictures, using files in a temporary folder.
 * Pixels go from raw bytes into an Image, out to a PNG or JPEG and back, and are compared with the
 * source. Damaged input and failed saves must return a failure with a single log line, and a
 * failed save must leave the earlier file and the folder as they were.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"
#include "engine/testing/TemporaryDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty vector, which then fails the comparison with the
// expected bytes.
std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class Images : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    void TearDown() override
    {
        // The save test takes write permission off this folder. If it stops before giving it back,
        // the folder's contents could not be deleted afterwards.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        AutoreleasePool::getInstance()->clear();
    }
    // 4 x 3 straight-alpha pixels: distinct colours, alpha 0, 1, 128 and 255 among them.
    static std::vector<std::uint8_t> straightPixels()
    {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 12; ++i) {
            // Pixel 0 gets alpha 0, pixel 1 gets 1, later odd ones 128 and even ones 255. Pixel 3,
            // for example, is (60, 195, 21, 128). With i at most 11, 20 * i reaches 220 and no
            // channel wraps round.
            std::uint8_t alpha = i == 0 ? 0 : i == 1 ? 1 : i % 2 ? 128 : 255;
            rgba.insert(rgba.end(), {std::uint8_t(20 * i), std::uint8_t(255 - 20 * i), std::uint8_t(7 * i), alpha});
        }
        rgba[0] = rgba[1] = rgba[2] = 0;  // fully transparent pixels carry no colour
        return rgba;
    }
    fs::path savedFile(const std::string& name, const std::vector<std::uint8_t>& rgba, int w, int h)
    {
        // The final false marks the pixels as straight alpha, so the PNG should receive them
        // unchanged.
        Image* image = Image::createWithRawData(rgba.data(), rgba.size(), w, h, false);
        fs::path path = dir / name;
        EXPECT_TRUE(image->saveToFile(path.string()));
        return path;
    }
    static std::vector<std::uint8_t> flat(int w, int h, Color4B c)
    {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return rgba;
    }
    engine::testing::TemporaryDirectory folder{"image-test"};
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one reads folder's path.
    fs::path dir{folder.path()};
};
} // namespace

TEST_F(Images, PngKeepsAlphaAndJpegDropsIt)
{
    std::vector<std::uint8_t> rgba = straightPixels();
    Image* png = Image::createWithImageFile(savedFile("straight.png", rgba, 4, 3).string());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getFileType(), Image::FileType::PNG);
    EXPECT_TRUE(png->hasAlpha());
    EXPECT_FALSE(png->isPremultipliedAlpha());
    ASSERT_EQ(png->getDataLen(), rgba.size());
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), png->getData()));

    // The capital extension must still select JPEG. Alpha 90 is given so that its loss can be
    // seen.
    Image* jpeg = Image::createWithImageFile(savedFile("flat.JPG", flat(16, 16, Color4B(200, 120, 40, 90)), 16, 16).string());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->getFileType(), Image::FileType::JPEG);
    EXPECT_FALSE(jpeg->hasAlpha());
    EXPECT_EQ(jpeg->getPixelFormat(), PixelFormat::RGB888);
    ASSERT_EQ(jpeg->getDataLen(), 16u * 16u * 3u);
    // JPEG is lossy, so even a flat colour may come back slightly off; PNG is compared byte for
    // byte above.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(jpeg->getData()[100 * 3 + k], (std::array<int, 3>{200, 120, 40})[k], 2);
}

TEST_F(Images, APremultipliedPictureIsSavedUnpremultiplied)
{
    // Dividing by alpha gives 64 * 255 / 128 = 127.5, saved as 128, and 32 * 255 / 128 = 63.75,
    // saved as 64. The second pixel has alpha 0 and must come out as zeros, since there is nothing
    // to divide by.
    const std::uint8_t premultiplied[8] = {64, 32, 0, 128, 0, 0, 0, 0};
    Image* image = Image::createWithRawData(premultiplied, 8, 2, 1, true);
    ASSERT_TRUE(image->saveToFile((dir / "p.png").string()));
    Image* loaded = Image::createWithImageFile((dir / "p.png").string());
    ASSERT_NE(loaded, nullptr);
    const std::uint8_t* p = loaded->getData();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[7]}), (std::vector<int>{128, 64, 0, 128, 0, 0}));
    // The picture in memory is left as it was.
    EXPECT_EQ(image->getData()[0], 64);
}

TEST_F(Images, EveryTruncationAndCorruptionFailsWithOneLogLine)
{
    std::vector<std::uint8_t> png = readBytes(savedFile("t.png", straightPixels(), 4, 3));
    std::vector<std::uint8_t> jpeg = readBytes(savedFile("t.jpg", flat(16, 16, Color4B(10, 200, 30, 255)), 16, 16));
    for (const auto* file : {&png, &jpeg}) {
        // The whole file has to load first, or the failures below would prove nothing.
        ASSERT_TRUE(Image().initWithImageData(file->data(), file->size()));
        // Covers each shorter length from zero to one byte short, so a missing tail counts as an
        // error even when the pixels may already be complete.
        for (std::size_t length = 0; length < file->size(); ++length) {
            rendertest::LogCapture log;
            Image image;
            EXPECT_FALSE(image.initWithImageData(file->data(), length)) << length << " of " << file->size();
            EXPECT_EQ(log.lines().size(), 1u) << length << " of " << file->size();
            EXPECT_EQ(image.getWidth(), 0);
        }
    }

    // Takes the bytes by value, so each case damages its own copy and the good file stays intact.
    auto corrupted = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
        bytes.at(at) = value;
        return bytes;
    };
    auto find = [](const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> what) {
        return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) - bytes.begin());
    };
    // The offset of the four-letter chunk type, so idat + 6 is the third data byte. The chunk's
    // CRC covers it, and XOR with a nonzero value is certain to change it.
    std::size_t idat = find(png, {'I', 'D', 'A', 'T'});
    // The frame header: two marker bytes and two length bytes, then the sample precision at sof +
    // 4. The case sets it to 12 in place of 8.
    std::size_t sof = find(jpeg, {0xFF, 0xC0});
    // The scan header. For three components it takes 14 bytes, so sos + 20 falls within the
    // compressed data, where 0xFF followed by a nonzero byte reads as a marker.
    std::size_t sos = find(jpeg, {0xFF, 0xDA});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"png IDAT byte (CRC)", corrupted(png, idat + 6, png[idat + 6] ^ 0x55)},
        {"png signature", corrupted(png, 1, 'X')},
        {"jpeg precision", corrupted(jpeg, sof + 4, 12)},
        {"jpeg scan data", corrupted(corrupted(jpeg, sos + 20, 0xFF), sos + 21, 0xC4)},
        {"not a picture", std::vector<std::uint8_t>(64, 'x')},
    };
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        EXPECT_FALSE(Image().initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }

    // From a file the one line names it.
    writeBytes(dir / "cut.png", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2));
    rendertest::LogCapture log;
    EXPECT_EQ(Image::createWithImageFile((dir / "cut.png").string()), nullptr);
    EXPECT_EQ(Image::createWithImageFile((dir / "missing.png").string()), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("cut.png"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("missing.png"), std::string::npos);
}

TEST_F(Images, AFailedSaveReturnsFalseAndLeavesAnExistingFileIntact)
{
    std::vector<std::uint8_t> rgba = flat(32, 32, Color4B(1, 2, 3, 4));
    Image* image = Image::createWithRawData(rgba.data(), rgba.size(), 32, 32, false);
    writeBytes(dir / "not-a-dir", {1, 2, 3});
    struct Case {
        const char* name;
        fs::path path;
    } cases[] = {{"missing directory", dir / "nope" / "a.png"},
                 {"file as directory", dir / "not-a-dir" / "a.png"},
                 {"unknown extension", dir / "a.gif"}};
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        EXPECT_FALSE(image->saveToFile(c.path.string())) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }

    const std::vector<std::uint8_t> old = {9, 9, 9};
    writeBytes(dir / "keep.png", old);
    // A write that fails half-way (the file-size limit stops it) leaves no partial file behind.
    struct rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
    // afterwards.
    struct rlimit small = limit;
    small.rlim_cur = 64;
    // By default this signal ends the process. While it is ignored, the write that crosses the
    // limit returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit is restored, because the limit would
    // also cut short any test output going to a file.
    bool saved = image->saveToFile((dir / "keep.png").string());
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(dir / "keep.png"), old);

    if (geteuid() != 0) {  // permission bits do not bind root
        // Without write permission on the folder no new file can be created in it, so the save
        // fails before it can touch the old one.
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(image->saveToFile((dir / "keep.png").string()));
        EXPECT_EQ(readBytes(dir / "keep.png"), old);
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    }
    // The two entries are not-a-dir and keep.png.
    std::size_t entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    EXPECT_EQ(entries, 2u) << "temporary files left behind";

    // With the obstacles gone the same picture saves to the same path, so the failures above came
    // from them and not from the image.
    EXPECT_TRUE(image->saveToFile((dir / "keep.png").string()));
    EXPECT_NE(readBytes(dir / "keep.png"), old);
}

TEST_F(Images, FlipAndPremultiplyInPlace)
{
    const std::uint8_t rows[8] = {200, 100, 50, 128, 1, 2, 3, 255};
    Image* image = Image::createWithRawData(rows, 8, 1, 2, false);
    image->flipVertical();
    EXPECT_EQ(image->getData()[0], 1);
    image->premultiplyAlpha();
    // Applied twice, red would fall from 200 to 100 and then to 50; the second call has to see the
    // flag and do nothing.
    image->premultiplyAlpha();  // once only
    EXPECT_TRUE(image->isPremultipliedAlpha());
    // The flip moved the first row to byte 4. There 200 * 128 / 255 = 100.4 becomes 100, and alpha
    // itself stays at 128.
    const std::uint8_t* p = image->getData() + 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{100, 50, 25, 128}));
}
