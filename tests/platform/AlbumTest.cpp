/*
 * Saves a small picture through KOBInternalLibManager and checks the written file, its name, the
 * callback's answer and the path handed to the Java side for a gallery refresh. The fixture points
 * the Java side's storage directory at a temporary folder, so saves land in an "Album" folder
 * below it. Tests that save go through the manager singleton, while the naming test calls its
 * static name functions with a fixed time, because names of real saves depend on the clock.
 */
#include "platform/BridgeFixture.h"

#include <filesystem>
#include <regex>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"
#include "framework/KOBInternalLibManager.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;

namespace {
class AlbumTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // The temporary path ends in a separator. Dropping that last character lets storage +
        // "/Album" equal the parent path of a saved file without a doubled slash.
        storage = dir.path().substr(0, dir.path().size() - 1);
        JavaSide::setStorageDirectory(storage);
        // Four bytes per pixel for 3 x 2 pixels gives 24 bytes, which must agree with the width
        // and height passed below.
        std::vector<std::uint8_t> rgba(4 * 3 * 2, 0x80);
        picture = engine::Image::createWithRawData(rgba.data(), rgba.size(), 3, 2, false);
        ASSERT_NE(picture, nullptr);
        // The test holds its own reference, so the picture outlives any clearing of the
        // autorelease pool until TearDown releases it. TearDown also runs when the assertion above
        // fails, hence its null check.
        picture->retain();
    }
    void TearDown() override
    {
        if (picture) picture->release();
        engine::AutoreleasePool::getInstance()->clear();
        BridgeTest::TearDown();
    }

    // Saves the picture into "Album"; returns what the callback was told (-1: not called).
    int save()
    {
        // The lambda writes to this local by reference, so the answer counts only if the callback
        // runs before saveToAlbum() returns.
        int told = -1;
        KOBInternalLibManager::getInstance()->saveToAlbum(picture, [&](bool ok) { told = ok ? 1 : 0; }, "Album");
        return told;
    }

    testing_support::TempDir dir;
    std::string storage;
    engine::Image* picture = nullptr;
};

std::time_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving time applies, so the hour comes
    // back unchanged when the name is formatted in local time.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
} // namespace

TEST_F(AlbumTest, SavesInOneSecondGiveTwoPicturesBothMadeKnownToTheGallery)
{
    EXPECT_EQ(save(), 1);
    EXPECT_EQ(save(), 1);
    auto refreshed = JavaSide::refreshedPaths();
    ASSERT_EQ(refreshed.size(), 2u);
    EXPECT_NE(refreshed[0], refreshed[1]);
    // The counter is optional because the clock may move to the next second between the two saves.
    // Then both names are plain; otherwise the second one ends in " (2)".
    const std::regex name(R"(\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}( \(2\))?\.jpg)");
    for (const std::string& path : refreshed) {
        SCOPED_TRACE(path);
        std::filesystem::path p(path);
        EXPECT_EQ(p.parent_path().string(), storage + "/Album");
        EXPECT_TRUE(std::regex_match(p.filename().string(), name));
        engine::Image* back = engine::Image::createWithImageFile(path);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getFileType(), engine::Image::FileType::JPEG);
        EXPECT_FALSE(back->hasAlpha());
        EXPECT_EQ(back->getWidth(), 3);
        EXPECT_EQ(back->getHeight(), 2);
    }
    // The mask keeps the read, write and execute bits for owner, group and others, so special bits
    // such as sticky do not affect the comparison.
    EXPECT_EQ(std::filesystem::status(storage + "/Album").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::all);
}

TEST_F(AlbumTest, ATakenNameGetsTheFirstFreeCounter)
{
    const std::time_t when = localTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(KOBInternalLibManager::albumPictureName(when), "2024-03-05 14-07-09");
    const std::string folder = storage;
    EXPECT_EQ(KOBInternalLibManager::albumPicturePath(folder, when), folder + "/2024-03-05 14-07-09.jpg");
    dir.write("2024-03-05 14-07-09.jpg", "x");
    EXPECT_EQ(KOBInternalLibManager::albumPicturePath(folder, when), folder + "/2024-03-05 14-07-09 (2).jpg");
    dir.write("2024-03-05 14-07-09 (2).jpg", "x");
    EXPECT_EQ(KOBInternalLibManager::albumPicturePath(folder, when), folder + "/2024-03-05 14-07-09 (3).jpg");
}

TEST_F(AlbumTest, AnUnwritableFolderReportsFalseAndStillRefreshesThePath)
{
    // A plain file takes the place of the storage directory, so no "Album" folder can be made
    // below it.
    const std::string notADirectory = dir.write("file", "not a directory");
    JavaSide::setStorageDirectory(notADirectory);
    EXPECT_EQ(save(), 0);
    auto refreshed = JavaSide::refreshedPaths();
    ASSERT_EQ(refreshed.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check; the file name after it depends on the clock.
    EXPECT_EQ(refreshed[0].rfind(notADirectory + "/Album/", 0), 0u);
    EXPECT_EQ(log.count("album folder " + notADirectory + "/Album could not be made"), 1);
}

TEST_F(AlbumTest, WithoutAPictureTheCallbackIsToldFalse)
{
    int told = -1;
    KOBInternalLibManager::getInstance()->saveToAlbum(nullptr, [&](bool ok) { told = ok; }, "Album");
    EXPECT_EQ(told, 0);
    EXPECT_EQ(JavaSide::refreshedPaths().size(), 1u);
}
