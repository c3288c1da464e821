/*
 * Checks the settings store from the outside: values are set, flushed to a file in a temporary
 * directory, and read back after the store has been dropped and loaded again. The store and
 * FileUtils are process-wide singletons, so the fixture resets both around each test and sets the
 * writable path before the store starts. Captured log lines show that ordinary starts are silent,
 * while a corrupt file or a failed flush is reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// googletest builds a new fixture object for each test, so each one gets its own directory and no
// settings leak into the next.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an empty path the names below would be relative and the tests would write into the
        // current directory. A fatal failure here also keeps the test body from running.
        ASSERT_FALSE(dir.path().empty());
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        // This has to come before the first UserDefault::getInstance(), because the store reads
        // its file as it starts.
        FileUtils::getInstance()->setWritablePath(dir.path());
        settingsPath = dir.path() + UserDefault::kFileName;
    }
    void TearDown() override
    {
        // Both singletons go before the fixture's members are destroyed, so neither outlives the
        // directory it points to.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    // Drops the store and reads it again from disk, as a new process would.
    static UserDefault* restart()
    {
        // No flush happens here, so only flushed values come back. Pointers obtained earlier must
        // not be used afterwards; take the returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    TempDir dir;
    std::string settingsPath;
};

TEST_F(UserDefaultTest, FreshStoreGivesDefaults)
{
    // Capturing begins before the store starts, so a complaint about the absent file would be seen
    // too.
    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), settingsPath);
    EXPECT_TRUE(store->getBoolForKey("FirstTime", true));
    EXPECT_FALSE(store->getBoolForKey("FirstTime"));
    EXPECT_EQ(store->getIntegerForKey("n", -3), -3);
    EXPECT_EQ(store->getFloatForKey("Coint"), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("Price3"), "");
    EXPECT_EQ(store->getStringForKey("Box", "none"), "none");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(settingsPath)); // nothing written until a flush
}

TEST_F(UserDefaultTest, SettingsSurviveARestartExactly)
{
    // Values that expose any loss in the text form: 0.1f and 1/3 have no finite binary expansion,
    // and the rest reach towards the ends of the float range, down to its smallest positive value.
    // They are compared with EXPECT_EQ, so the stored digits must give back the same float.
    const float floats[] = {12.5f, 0.1f, 1.0f / 3.0f, -7.038531e-26f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("isSoundOpen", false);
    store->setIntegerForKey("min", INT_MIN);
    store->setIntegerForKey("max", INT_MAX);
    store->setDoubleForKey("double", 0.1);
    store->setStringForKey("Box", "1718000000000.png");
    store->setStringForKey("text", "line one\nline <two> & \"three\"");
    store->setStringForKey("Price0", "0,1,0,,30,12.5,2");
    for (std::size_t i = 0; i < std::size(floats); ++i) store->setFloatForKey("float" + std::to_string(i), floats[i]);
    store->setStringForKey("unflushed", "x");
    store->deleteValueForKey("unflushed");
    ASSERT_TRUE(store->flush());
    store->setStringForKey("afterFlush", "lost");

    store = restart();
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store->getDoubleForKey("double"), 0.1);
    EXPECT_EQ(store->getStringForKey("Box"), "1718000000000.png");
    EXPECT_EQ(store->getStringForKey("text"), "line one\nline <two> & \"three\"");
    EXPECT_EQ(store->getStringForKey("Price0"), "0,1,0,,30,12.5,2");
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(store->getFloatForKey("float" + std::to_string(i)), floats[i]) << floats[i];
    }
    EXPECT_EQ(store->getStringForKey("unflushed", "gone"), "gone");
    EXPECT_EQ(store->getStringForKey("afterFlush", "gone"), "gone"); // dropping the instance does not flush

    store->deleteValueForKey("Box");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(restart()->getStringForKey("Box", "gone"), "gone");
}

TEST_F(UserDefaultTest, StoredValuesConvertBetweenTypes)
{
    // Written before the first getInstance(), so the store loads this file and not an empty set.
    dir.write(UserDefault::kFileName, R"(<plist version="1.0"><dict>
        <key>count</key><string>12</string>
        <key>flag</key><string>false</string>
        <key>real</key><real>3.75</real>
        <key>int</key><integer>7</integer>
        <key>yes</key><true/>
        <key>list</key><array><integer>1</integer></array>
    </dict></plist>)");
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("count"), 12);
    EXPECT_EQ(store->getFloatForKey("count"), 12.0f);
    EXPECT_TRUE(store->getBoolForKey("count"));
    EXPECT_FALSE(store->getBoolForKey("flag", true));
    // Conversion to an integer truncates: 3.75 gives 3, where rounding would give 4.
    EXPECT_EQ(store->getIntegerForKey("real"), 3);
    EXPECT_EQ(store->getStringForKey("real"), "3.75");
    EXPECT_EQ(store->getStringForKey("int"), "7");
    EXPECT_EQ(store->getDoubleForKey("int"), 7.0);
    EXPECT_EQ(store->getStringForKey("yes"), "true");
    EXPECT_EQ(store->getIntegerForKey("yes"), 1);
    // A container is not a setting: the default.
    EXPECT_EQ(store->getIntegerForKey("list", 5), 5);
    EXPECT_EQ(store->getStringForKey("list", "d"), "d");
}

// A crash after the temporary file was (partly) written but before the rename must not hurt the store.
TEST_F(UserDefaultTest, CrashBeforeRenameLeavesThePreviousStoreReadable)
{
    UserDefault::getInstance()->setIntegerForKey("Coint", 40);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // The half-written file stands next to the good one. It is new and its name holds no pid, so
    // the start must neither read it nor log a sweep.
    dir.write(std::string(UserDefault::kFileName) + ".tmp-a1b2c3", "<?xml version=\"1.0\"?><plist><dict><key>Coi");

    LogCapture log;
    UserDefault* store = restart();
    EXPECT_EQ(store->getIntegerForKey("Coint"), 40);
    EXPECT_TRUE(log.lines().empty());
    store->setIntegerForKey("Coint", 41);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(restart()->getIntegerForKey("Coint"), 41);
}

TEST_F(UserDefaultTest, CorruptFileIsKeptAsideAndReported)
{
    struct Case { const char* name; const char* contents; };
    const Case cases[] = {
        {"torn", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Coint</key><real>4"},
        {"empty", ""},
        {"not a dictionary", "<plist><array><string>x</string></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store has to be gone before the file is replaced, or getInstance() would return the
        // one from the previous case without reading anything.
        UserDefault::destroyInstance();
        // Otherwise the copy set aside by the previous case could pass for this one's.
        std::filesystem::remove(settingsPath + ".corrupt");
        dir.write(UserDefault::kFileName, c.contents);

        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        // Fatal on purpose, since the next line indexes the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(settingsPath), std::string::npos) << log.lines()[0];
        EXPECT_EQ(store->getFloatForKey("Coint", -1.0f), -1.0f);
        // The bad file is moved, not copied: its name is free again and its bytes are found
        // unchanged under the .corrupt name.
        EXPECT_FALSE(std::filesystem::exists(settingsPath));
        EXPECT_EQ(TempDir::read(settingsPath + ".corrupt"), c.contents);

        store->setFloatForKey("Coint", 2.5f);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(restart()->getFloatForKey("Coint"), 2.5f);
        // Still the single line from the first start, so the flushed replacement loaded without a
        // second report.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(UserDefaultTest, UnwritableDirectoryFailsTheFlushAndKeepsTheValues)
{
    dir.write("plain-file", "not a directory");
    // A regular file stands where a parent directory is needed, so the path cannot be created.
    // Unlike removed permission bits, this also stops root.
    FileUtils::getInstance()->setWritablePath(dir.path() + "plain-file/settings");
    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("Box", "b.png");
    store->setFloatForKey("Coint", 12.5f);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(UserDefault::kFileName), std::string::npos) << log.lines()[0];
    EXPECT_EQ(store->getStringForKey("Box"), "b.png");
    EXPECT_EQ(store->getFloatForKey("Coint"), 12.5f);
    // A failed flush must not count as saved. The second call tries again, fails again and adds
    // its own log line.
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
