/*
 * Checks which directory the game stores its files in: the one Java names, or the engine's
 * writable path when Java gives none. The fixture points the writable path at a temporary
 * directory, and the cases then take Java's answer away in different ways. SDCardPath stays empty
 * in those cases, while getStoragePath falls back and logs a notice once.
 */
#include "platform/BridgeFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"
#include "framework/KOBFileUtility.h"
#include "framework/KOBInternalLibManager.h"
#include "framework/SystemFunctionJNI.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;

namespace {
class StorageTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        // Cuts the last character, so "/tmp/x/" becomes "/tmp/x". This relies on the temporary
        // path ending in a slash.
        writablePath = writable.path().substr(0, writable.path().size() - 1);
    }
    void TearDown() override
    {
        // FileUtils is a singleton that outlives the test, so it must not keep a path into the
        // temporary directory.
        engine::FileUtils::getInstance()->setWritablePath("");
        BridgeTest::TearDown();
    }

    testing_support::TempDir writable;
    std::string writablePath; // without the trailing '/'
};
} // namespace

TEST_F(StorageTest, TheJavaSidesDirectoryIsUsedAsGiven)
{
    JavaSide::setStorageDirectory("/tmp/pizza-storage");
    EXPECT_EQ(KOBFileUtility::getStoragePath(), "/tmp/pizza-storage");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StorageTest, WithoutADirectoryTheWritablePathStandsInAndIsLoggedOnce)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> jniLines; // of one getSDCardPath call
    };
    const std::vector<Case> cases = {
        {"Java answers null", [] { JavaSide::setStorageDirectory(std::nullopt); }, {}},
        {"Java answers \"\"", [] { JavaSide::setStorageDirectory(""); }, {}},
        {"class not registered", [] { SystemFunctionJNI::getInstance()->unregisterObject(); },
         {"SystemFunctionJNI::getSdCardPath() failed!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a registered class, whatever the row before did to it.
        JavaSide::start(JavaSide::Service::SystemFunction);
        JavaSide::setStorageDirectory("/real"); // the fallback notice is given afresh after a real path
        EXPECT_EQ(KOBFileUtility::getStoragePath(), "/real");
        c.arrange();
        log.clear();
        EXPECT_EQ(KOBInternalLibManager::getInstance()->getSDCardPath(), "");
        EXPECT_EQ(jniLines(), c.jniLines);

        log.clear();
        EXPECT_EQ(KOBFileUtility::getStoragePath(), writablePath);
        EXPECT_EQ(log.count("no storage directory from the Java side, using " + writablePath), 1);
        EXPECT_EQ(KOBFileUtility::getStoragePath(), writablePath);
        // The log was not cleared between the two calls, so a count of one shows that the second
        // call used the fallback silently.
        EXPECT_EQ(log.count("no storage directory from the Java side"), 1);
    }
}
