// Temporary files that killed writes left behind: removed when the settings store or the writer starts in their
// directory, and only where no live write can own them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended.
std::string deadPid()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

struct Planted {
    std::string name;
    bool old;     // untouched for an hour
    bool removed; // by a sweep
};

class StaleTemporaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override
    {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    // Plants the files, starts `start`, and checks which are left.
    void expectSweptBy(const std::function<void()>& start)
    {
        const std::string dead = deadPid(), self = std::to_string(::getpid());
        const Planted planted[] = {
            {"settings.plist.tmp-" + dead + "-a1B2c3", false, true},  // its writer is gone
            {"logo.png.tmp-" + dead + "-Zz9yX8", false, true},        // any file's, in this directory
            {"settings.plist.tmp-" + self + "-q1w2e3", false, false}, // a write of this live process
            {"settings.plist.tmp-1-q1w2e3", false, false},            // of another live process
            {"settings.plist.tmp-1-r1t2y3", true, true},              // abandoned whoever wrote it
            {"settings.plist.tmp-a1b2c3", false, false},              // the older form names no writer
            {"settings.plist.tmp-d4e5f6", true, true},
            {"notes.tmp-12", true, false}, // not a temporary of the writer
            {"settings.plist.tmp-" + dead + "-a1b2c", false, false},
            {".tmp-" + dead + "-a1b2c3", false, false},
            {"sub/settings.plist.tmp-" + dead + "-a1b2c3", true, false}, // another directory
        };
        const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const Planted& p : planted) {
            dir.write(p.name, "<?xml version=\"1.0\"?><plist><dict><key>Coi");
            if (p.old) fs::last_write_time(dir.path() + p.name, hourAgo);
        }
        fs::create_directory(dir.path() + "folder.tmp-" + dead + "-abcdef");

        LogCapture log;
        start();
        for (const Planted& p : planted) EXPECT_EQ(fs::exists(dir.path() + p.name), !p.removed) << p.name;
        EXPECT_TRUE(fs::is_directory(dir.path() + "folder.tmp-" + dead + "-abcdef"));
        EXPECT_EQ(log.count("removed 4 stale temporary files in '" + dir.path() + "'"), 1);
    }

    TempDir dir;
};

TEST_F(StaleTemporaries, AreRemovedWhenTheSettingsStoreStarts)
{
    expectSweptBy([] { UserDefault::getInstance()->getIntegerForKey("Coint"); });
}

TEST_F(StaleTemporaries, AreRemovedByTheFirstWriteIntoTheirDirectory)
{
    expectSweptBy([this] { EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile("x", dir.path() + "other.txt")); });
}

TEST_F(StaleTemporaries, AWriteLeavesNoTemporaryOfItsOwn)
{
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("a", dir.path() + "one.txt"));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("b", dir.path() + "one.txt"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"one.txt"});
}

} // namespace
