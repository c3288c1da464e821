/*
 * Exercises folder and file helpers against the real file system inside a temporary folder. The
 * tests build small trees, call a helper, and then check both its result and what is left on disk
 * with stat or std::filesystem. Links, a pipe and missing parents cover the cases where a helper
 * must refuse or leave something in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "framework/FileUtility.h"

namespace fs = std::filesystem;

namespace {
mode_t permissions(const std::string& path)
{
    // Zeroed first, so a failed stat gives 0, which matches none of the expected modes.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file-type bits, so a folder's 040755 compares equal to 0755.
    return info.st_mode & 07777;
}

class FileUtilityTest : public ::testing::Test {
protected:
    std::string at(const std::string& relative) const { return dir.path() + relative; }

    testing_support::TempDir dir;
    testing_support::LogCapture log;
};
} // namespace

TEST_F(FileUtilityTest, CreateDirectorySucceedsOnlyForAFolderAndKeepsTheMask)
{
    // The mask belongs to the whole process, so the old value is kept and put back below. Mask 022
    // allows at most 0755, and 027 at most 0750.
    const mode_t previous = ::umask(022);
    EXPECT_TRUE(FileUtility::createDirectory(at("album").c_str()));
    EXPECT_EQ(permissions(at("album")), 0755u);
    // umask can be read just by setting it: this call checks that 022 is still in force and
    // installs 027 for the next folder.
    EXPECT_EQ(::umask(027), 022u) << "the process's mask is left alone";
    EXPECT_TRUE(FileUtility::createDirectory(at("album").c_str())) << "an existing folder counts";
    EXPECT_TRUE(FileUtility::createDirectory(at("masked").c_str()));
    EXPECT_EQ(permissions(at("masked")), 0750u) << "the process's mask applies";
    ::umask(previous);

    dir.write("plain", "x");
    EXPECT_FALSE(FileUtility::createDirectory(at("plain").c_str()));
    EXPECT_FALSE(FileUtility::createDirectory(at("missing/child").c_str())) << "only the last folder is made";
    EXPECT_FALSE(FileUtility::createDirectory(""));
    EXPECT_FALSE(FileUtility::createDirectory(nullptr));
}

TEST_F(FileUtilityTest, FilesAreCreatedEmptiedAndFound)
{
    EXPECT_FALSE(FileUtility::isFileExist(at("new.txt")));
    EXPECT_TRUE(FileUtility::createFile(at("new.txt")));
    EXPECT_TRUE(FileUtility::isFileExist(at("new.txt")));
    dir.write("full.txt", "contents");
    EXPECT_TRUE(FileUtility::createFile(at("full.txt")));
    // Creating over an existing file empties it: the eight bytes of "contents" become 0.
    EXPECT_EQ(fs::file_size(at("full.txt")), 0u);
    EXPECT_FALSE(FileUtility::createFile(at("missing/new.txt")));
    EXPECT_FALSE(FileUtility::createFile(""));
    EXPECT_FALSE(FileUtility::isFileExist(""));
}

TEST_F(FileUtilityTest, KindsDoNotFollowLinks)
{
    dir.write("folder/file", "x");
    fs::create_symlink(at("folder"), at("folder-link"));
    fs::create_symlink(at("folder/file"), at("file-link"));
    EXPECT_TRUE(FileUtility::is_dir(at("folder")));
    EXPECT_FALSE(FileUtility::is_file(at("folder")));
    EXPECT_TRUE(FileUtility::is_file(at("folder/file")));
    // The link itself is examined, so a link to a folder is not a folder and a link to a file is
    // not a file.
    EXPECT_FALSE(FileUtility::is_dir(at("folder-link")));
    EXPECT_FALSE(FileUtility::is_file(at("file-link")));
    EXPECT_FALSE(FileUtility::is_dir(at("absent")));
}

TEST_F(FileUtilityTest, RemoveDirEmptiesTheTreeAndKeepsTheFolder)
{
    dir.write("top/a.txt", "a");
    dir.write("top/sub/b.txt", "b");
    dir.write("top/sub/deeper/c.txt", "c");
    fs::create_directories(at("top/empty"));
    EXPECT_TRUE(FileUtility::removeDir(at("top")));
    EXPECT_TRUE(fs::is_directory(at("top")));
    EXPECT_TRUE(fs::is_empty(at("top")));

    dir.write("single.txt", "x");
    // Given a file instead of a folder, the same call deletes the path itself.
    EXPECT_TRUE(FileUtility::removeDir(at("single.txt")));
    EXPECT_FALSE(fs::exists(at("single.txt")));
    EXPECT_TRUE(FileUtility::removeDir(at("absent"))) << "nothing to remove";
}

TEST_F(FileUtilityTest, RemoveDirReportsWhatStayedAndLeavesLinkTargetsAlone)
{
    dir.write("outside/keep.txt", "keep");
    dir.write("top/a.txt", "a");
    dir.write("top/stuck/b.txt", "b");
    // A pipe is neither a regular file nor a folder, so it stays, and top/stuck cannot be removed
    // while it is there.
    ASSERT_EQ(::mkfifo(at("top/stuck/pipe").c_str(), 0600), 0);
    fs::create_symlink(at("outside"), at("top/link"));

    EXPECT_FALSE(FileUtility::removeDir(at("top"))) << "a folder still holding a pipe could not be removed";
    // One failure does not save the rest: the ordinary files beside and inside the stuck folder
    // are still deleted.
    EXPECT_FALSE(fs::exists(at("top/a.txt")));
    EXPECT_FALSE(fs::exists(at("top/stuck/b.txt")));
    EXPECT_TRUE(fs::exists(at("top/stuck/pipe")));
    EXPECT_TRUE(fs::is_symlink(at("top/link")));
    EXPECT_TRUE(fs::exists(at("outside/keep.txt")));
    EXPECT_EQ(log.count("removing " + at("top/stuck")), 1);
}
