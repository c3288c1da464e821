/*
 * Tests file lookup, reading, writing and directory handling of the FileUtils singleton against
 * real files in a temporary directory. The fixture builds a new instance for each test and points
 * its resource root at "assets/" inside that directory, so relative names resolve there while
 * outputs go to absolute paths. LogCapture is used beside the return values, because a failure is
 * expected to give an empty or false result and a set number of log lines naming the file.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

using engine::Data;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        // Drops the instance an earlier test may have left, with its search paths and writable
        // path, before a new one is made.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        root = dir.path() + "assets/";
        files->setDefaultResourceRootPath(root);
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // Names of the files in a directory.
    static std::vector<std::string> listing(const std::string& path)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        // directory_iterator gives entries in no specified order, so they are sorted to make
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    // Not owned by the fixture; it dangles once TearDown has destroyed the instance.
    FileUtils* files = nullptr;
    std::string root;
};

TEST_F(FileUtilsTest, ResolvesInSearchPathOrderThenTheRoot)
{
    dir.write("assets/a.txt", "root");
    dir.write("assets/res/a.txt", "res");
    dir.write("assets/hd/a.txt", "hd");
    dir.write("assets/res/only-res.txt", "res");
    dir.write("elsewhere/b.txt", "abs");

    files->addSearchPath("res");
    // The true argument puts the entry in front, so "hd/" ends up before "res/" although it was
    // added later.
    files->addSearchPath("hd/", true);
    files->addSearchPath("res/"); // already there
    files->addSearchPath(dir.path() + "elsewhere");
    // Relative entries come back joined to the root, and all entries end in a slash. That is why
    // "res" and "res/" count as the same path and appear once.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root + "hd/", root + "res/", dir.path() + "elsewhere/"}));

    // a.txt exists in hd, res and the root itself, and the first search path wins.
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root + "hd/a.txt");
    EXPECT_EQ(files->fullPathForFilename("only-res.txt"), root + "res/only-res.txt");
    EXPECT_EQ(files->fullPathForFilename("b.txt"), dir.path() + "elsewhere/b.txt");
    EXPECT_EQ(files->fullPathForFilename("res/a.txt"), root + "res/a.txt"); // "hd/res/a.txt" etc. do not exist
    EXPECT_EQ(files->getStringFromFile("a.txt"), "hd");

    files->setSearchPaths({"res/"});
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root + "res/a.txt");
    // With no search paths left, lookup still falls back to the root.
    files->setSearchPaths({});
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root + "a.txt");

    // Relative entries follow the root.
    files->setSearchPaths({"res"});
    // The entry was given as "res", so moving the root turns it into "elsewhere/res/" without
    // setting the paths again.
    files->setDefaultResourceRootPath(dir.path() + "elsewhere");
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{dir.path() + "elsewhere/res/"});
    EXPECT_EQ(files->fullPathForFilename("b.txt"), dir.path() + "elsewhere/b.txt");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughUnchecked)
{
    LogCapture log;
    EXPECT_TRUE(files->isAbsolutePath("/x"));
    EXPECT_FALSE(files->isAbsolutePath("x/y"));
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_FALSE(files->isFileExist("/no/such/file.png"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndOneLineNamingThem)
{
    dir.write("assets/folder/x.txt", "x");
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(log.count("missing.png"), 1); // once per name
    // The new path does not contain the file either; adding it is enough to make the name
    // reportable again.
    files->addSearchPath("folder");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(log.count("missing.png"), 2); // the paths changed, so it is reported again

    struct Read { const char* what; std::function<bool()> empty; };
    // Four of the reads ask for the same gone.bin and each must log one line, so the once-per-name
    // limit of fullPathForFilename does not silence reads. The last one opens a directory, which
    // exists but has no contents to read.
    const Read reads[] = {
        {"data", [&] { return files->getDataFromFile("gone.bin").isNull(); }},
        {"string", [&] { return files->getStringFromFile("gone.bin").empty(); }},
        {"map", [&] { return files->getValueMapFromFile("gone.bin").empty(); }},
        {"vector", [&] { return files->getValueVectorFromFile("gone.bin").empty(); }},
        {"directory", [&] { return files->getStringFromFile(root + "folder").empty(); }},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        log.clear();
        EXPECT_TRUE(read.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.count("gone.bin") == 1 || log.count("folder") == 1) << log.lines()[0];
    }
    // -1 marks a missing file, which keeps it apart from an empty one of size 0.
    EXPECT_EQ(files->getFileSize("gone.bin"), -1);
    EXPECT_FALSE(files->isFileExist("folder"));
    EXPECT_TRUE(files->isDirectoryExist("folder"));
}

TEST_F(FileUtilsTest, PropertyListFiles)
{
    dir.write("assets/config.plist", "<plist><dict><key>color</key><array><string>1,2,3,4</string></array></dict></plist>");
    dir.write("assets/list.plist", "<plist><array><integer>3</integer></array></plist>");
    dir.write("assets/broken.plist", "<plist><dict><key>a</key>");

    ValueMap config = files->getValueMapFromFile("config.plist");
    EXPECT_EQ(config.at("color"), Value(engine::ValueVector{Value("1,2,3,4")}));
    EXPECT_EQ(files->getValueVectorFromFile("list.plist"), engine::ValueVector{Value(3)});

    struct Bad { const char* file; bool asMap; };
    // The broken file fails whichever way it is read. The other two are well formed but have the
    // wrong root: an array asked for as a map, and a map asked for as a vector.
    for (const Bad& bad : {Bad{"broken.plist", true}, Bad{"broken.plist", false}, Bad{"list.plist", true},
                           Bad{"config.plist", false}}) {
        SCOPED_TRACE(bad.file);
        LogCapture log;
        EXPECT_TRUE(bad.asMap ? files->getValueMapFromFile(bad.file).empty()
                              : files->getValueVectorFromFile(bad.file).empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(bad.file), 1) << log.lines()[0];
    }

    std::string written = dir.path() + "out.plist";
    ASSERT_TRUE(files->writeValueMapToFile(config, written));
    EXPECT_EQ(files->getValueMapFromFile(written), config);
}

TEST_F(FileUtilsTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFile)
{
    std::string target = dir.path() + "data.bin";
    // The length is passed because the text starts with a zero byte, where a plain C string would
    // end: 3 bytes plus the 6 of " bytes" make 9.
    const std::string bytes("\x00\x01\x02 bytes", 9);
    ASSERT_TRUE(files->writeDataToFile(Data(bytes.data(), bytes.size()), target));
    EXPECT_EQ(files->getDataFromFile(target), Data(bytes.data(), bytes.size()));
    EXPECT_EQ(files->getFileSize(target), 9);
    ASSERT_TRUE(files->writeStringToFile("short", target));
    // Five bytes replace nine, so a write that did not cut the file would leave old bytes at the
    // end.
    EXPECT_EQ(TempDir::read(target), "short");
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"data.bin"});

    LogCapture log;
    EXPECT_FALSE(files->writeStringToFile("x", dir.path() + "no/such/dir/file.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", dir.path())); // a directory name
    EXPECT_EQ(log.lines().size(), 2u);
}

// A write that fails half-way (here: the file-size limit) keeps the previous contents and cleans up.
TEST_F(FileUtilsTest, FailedWriteKeepsTheExistingFile)
{
    std::string target = dir.path() + "keep.txt";
    ASSERT_TRUE(files->writeStringToFile(std::string(100, 'a'), target));

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error that writeStringToFile can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit is lowered, so it can be raised again without privileges. 4096 lies
    // below the 100000 bytes written next, so the write stops part of the way.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // The result is kept and checked after the limit and handler are back, so that a failing check
    // can still write its own output.
    bool written = files->writeStringToFile(std::string(100000, 'b'), target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(log.count("keep.txt"), 1);
    EXPECT_EQ(TempDir::read(target), std::string(100, 'a'));
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"keep.txt"});
}

TEST_F(FileUtilsTest, WritablePathAndDirectories)
{
    std::string writable = dir.path() + "a/b/c";
    // Setting the path creates the missing directories and adds the closing slash.
    files->setWritablePath(writable);
    EXPECT_EQ(files->getWritablePath(), writable + "/");
    EXPECT_TRUE(files->isDirectoryExist(writable));
    std::filesystem::remove_all(dir.path() + "a");
    EXPECT_EQ(files->getWritablePath(), writable + "/"); // made again when missing
    EXPECT_TRUE(files->isDirectoryExist(writable));

    // An empty path selects the current working directory.
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), std::filesystem::current_path().string() + "/");

    // A regular file used as a parent directory makes creation fail whatever the user's
    // permissions are.
    dir.write("plain-file", "x");
    LogCapture log;
    files->setWritablePath(dir.path() + "plain-file/sub");
    EXPECT_EQ(log.count("plain-file/sub"), 1);
    EXPECT_FALSE(files->createDirectory(dir.path() + "plain-file/sub"));
    EXPECT_EQ(log.count("plain-file/sub"), 2);

    EXPECT_TRUE(files->createDirectory(dir.path() + "x/y/z"));
    EXPECT_TRUE(files->createDirectory(dir.path() + "x/y/z")); // already there
    std::string file = dir.write("x/y/z/f.txt", "f");
    EXPECT_TRUE(files->removeFile(file));
    EXPECT_FALSE(files->isFileExist(file));
    log.clear();
    EXPECT_FALSE(files->removeFile(file));
    EXPECT_TRUE(log.lines().empty()); // already gone is not worth a line
}

} // namespace
