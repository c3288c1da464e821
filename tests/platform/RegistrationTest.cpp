/*
 * Checks how the native bridge singletons behave while their Java classes are registered in part,
 * not at all, or over and over. JavaSide plays the Java half: a test gives it answers, registers a
 * service through it, calls the matching singleton and then reads back what JavaSide recorded.
 * jniLines() supplies the log lines that are compared as a whole, so an extra line fails as surely
 * as a lost one. The singletons and JavaSide are shared between tests, which is why the tests here
 * set the registration and answers they depend on.
 */
#include "platform/BridgeFixture.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "framework/Analytics.h"
#include "framework/JNIHelper.h"
#include "framework/KOBFileUtility.h"
#include "framework/KOBInternalLibManager.h"
#include "framework/KOBMoreGameManager.h"
#include "framework/MoreGamesJNI.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SystemFunctionJNI.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;

namespace {
// Describes one service registered with a single method left out, with a probe on either side of
// the gap. The probes set up their own JavaSide data and return whether Java was really reached.
struct PartialCase {
    const char* name;
    JavaSide::Service service;
    const char* missingLine;                  // the one registration error
    std::function<bool()> earlierMethodWorks; // a method looked up before the missing one
    std::function<bool()> laterCallReachesJava; // a method looked up after it
    std::vector<std::string> laterLines;        // what that call writes while the method is unknown
};

// The probes capture nothing and run only when the test calls them, so building this table touches
// no bridge. The order of lookups matters here: moving a method to the other side of the missing
// one in a registration makes its probe wrong.
std::vector<PartialCase> partialCases()
{
    return {
        {"system", JavaSide::Service::SystemFunction, "get Method checkNetworkAvailable ()Z id Failed!",
         [] {
             JavaSide::setStorageDirectory("/dir");
             return KOBInternalLibManager::getInstance()->getSDCardPath() == "/dir";
         },
         [] {
             KOBInternalLibManager::getInstance()->sendEmailAndFilePic("s", "b", "f");
             return !JavaSide::emails().empty();
         },
         {"SystemFunctionManager::sendEmailAndFilePic() failed!"}},
        {"analytics", JavaSide::Service::Analytics, "get Method setDebugMode (Z)V id Failed!",
         [] {
             Analytics::getInstance()->setUserProperty("level", "x");
             return JavaSide::userProperties().size() == 1;
         },
         [] {
             JavaSide::setDebugMode(true);
             // Both halves must hold, so one unknown method is enough to make the probe false. The
             // analytics calls write no line when they fail, hence the empty list that follows.
             Analytics::getInstance()->endSession();
             return JavaSide::endedSessions() == 1 && Analytics::getInstance()->getDebugMode();
         },
         {}},
        {"moregames", JavaSide::Service::MoreGames, "get Method getIconsPath ()Ljava/util/ArrayList; id Failed!",
         [] {
             KOBMoreGameManager::getInstance()->show(2);
             return JavaSide::moreGamesShows().size() == 1;
         },
         [] {
             JavaSide::setMoreGamesPaths({"small.png", "button.png", "icon.png", "default.png"});
             return MoreGamesJNI::getInstance()->getSmallButtonImagePath() == "small.png";
         },
         {"MoreGamesJNI::getSmallButtonImagePath() failed!"}},
        {"permission", JavaSide::Service::Permission, "get Method requestRuntimePermissions (IJ)V id Failed!",
         [] { return true; },
         [] {
             // The call writes its trace line before it finds the method unknown, so the failing
             // call is expected to leave two lines, in that order.
             RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000);
             return !JavaSide::permissionRequests().empty();
         },
         {"RuntimePermissionJNI.cpp requestRuntimePermissions",
          "RuntimePermissionJNI::requestRuntimePermissions() failed!"}},
    };
}
} // namespace

// Goes through the services one at a time: a registration with a gap, a probe before the gap, a
// probe after it, then a full registration.
TEST_F(BridgeTest, RegistrationStopsAtTheFirstMissingMethod)
{
    for (const PartialCase& c : partialCases()) {
        SCOPED_TRACE(c.name);
        // Drops what the previous row left behind. Some probes count exactly one record, and
        // others only ask whether a list is non-empty, so old records would falsify them.
        JavaSide::reset();
        log.clear();
        JavaSide::startWithout(c.service);
        // One error line fits both stopping and carrying on after the missing method. The failing
        // later call below tells the two apart, since its own method does exist.
        EXPECT_EQ(jniLines(), std::vector<std::string>{c.missingLine});
        EXPECT_TRUE(c.earlierMethodWorks());

        // Leaves only the lines of the later call for the comparison with laterLines.
        log.clear();
        EXPECT_FALSE(c.laterCallReachesJava());
        EXPECT_EQ(jniLines(), c.laterLines);

        // Registering the complete class again replaces the partial registration.
        JavaSide::reset();
        JavaSide::start(c.service);
        // The same probe that returned false above must now return true, so a method id still
        // unknown from the partial registration would show here.
        EXPECT_TRUE(c.laterCallReachesJava());
    }
}

// Calls the bridges with no class registered and expects an empty, zero or false result plus the
// exact failure lines, with nothing reaching Java.
TEST_F(BridgeTest, NeutralResultsWhileNothingIsRegistered)
{
    // One bridge call with its result turned into text, so that a single comparison serves
    // strings, counts and flags alike.
    struct Row {
        const char* name;
        std::function<std::string()> call;
        std::vector<std::string> lines;
        std::string result;
    };
    // The rows capture these pointers by reference, and the calls themselves run only in the loop
    // below, after the bridges have been unregistered.
    auto* lib = KOBInternalLibManager::getInstance();
    auto* more = MoreGamesJNI::getInstance();
    const std::vector<Row> rows = {
        {"getSDCardPath", [&] { return lib->getSDCardPath(); }, {"SystemFunctionJNI::getSdCardPath() failed!"}, ""},
        {"refreshDCIM",
         [] {
             // Calls without a result return an empty string. For them the proof lies in the log
             // lines and in the JavaSide records checked after the loop.
             SystemFunctionJNI::getInstance()->refreshDCIM("/a.jpg");
             return std::string();
         },
         {"SystemFunctionJNI.cpp refreshDCIM", "SystemFunctionJNI::refreshDCIM() failed!"}, ""},
        {"sendEmailAndFilePic",
         [&] {
             lib->sendEmailAndFilePic("s", "b", "f");
             return std::string();
         },
         {"SystemFunctionManager::sendEmailAndFilePic() failed!"}, ""},
        {"setUserProperty",
         [] {
             // Analytics calls stay silent when their class is unknown, so these rows expect no
             // line at all.
             Analytics::getInstance()->setUserProperty("level", "food0.0_pizza_home");
             return std::string();
         },
         {}, ""},
        {"endSession",
         [] {
             Analytics::getInstance()->endSession();
             return std::string();
         },
         {}, ""},
        {"getDebugMode", [] { return std::string(Analytics::getInstance()->getDebugMode() ? "true" : "false"); }, {},
         "false"},
        {"show",
         [] {
             KOBMoreGameManager::getInstance()->show(2);
             return std::string();
         },
         {"MoreGamesJNI::show() failed!"}, ""},
        {"refreshIcons",
         [&] {
             more->refreshIcons();
             return std::string();
         },
         {"MoreGamesJNI::refreshIcons() failed!"}, ""},
        {"getIconsPath", [&] { return std::to_string(more->getIconsPath().size()); },
         {"MoreGamesJNI::getIconsPath() failed!"}, "0"},
        {"getSmallButtonImagePath", [&] { return more->getSmallButtonImagePath(); },
         {"MoreGamesJNI::getSmallButtonImagePath() failed!"}, ""},
        {"getButtonImagePath", [&] { return more->getButtonImagePath(); },
         {"MoreGamesJNI::getButtonImagePath() failed!"}, ""},
        {"getFirstAppIconPath", [&] { return more->getFirstAppIconPath(); },
         {"MoreGamesJNI::getFirstAppIconPath() failed!"}, ""},
        {"getDefaultAppIconPath", [&] { return more->getDefaultAppIconPath(); },
         {"MoreGamesJNI::getDefaultAppIconPath() failed!"}, ""},
        {"requestRuntimePermissions",
         [] {
             RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000);
             return std::string();
         },
         {"RuntimePermissionJNI.cpp requestRuntimePermissions",
          "RuntimePermissionJNI::requestRuntimePermissions() failed!"},
         ""},
    };

    // Java gets answers that differ from the neutral ones before the classes go away. If a call
    // still got through, it would return "/dir", "true", "small.png" or a count of 1 instead of
    // "", "false", "" or "0".
    JavaSide::setStorageDirectory("/dir");
    JavaSide::setDebugMode(true);
    JavaSide::setMoreGamesPaths({"small.png", "button.png", "icon.png", "default.png"});
    JavaSide::setIconsPaths({"a.png"});
    testing_support::unregisterAllBridges();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, as the lines are compared with those of this one call.
        log.clear();
        EXPECT_EQ(row.call(), row.result);
        EXPECT_EQ(jniLines(), row.lines);
    }
    // The calls without a result could fail to log and still reach Java, so every kind of record
    // they could leave is checked to be absent.
    EXPECT_TRUE(JavaSide::refreshedPaths().empty());
    EXPECT_TRUE(JavaSide::emails().empty());
    EXPECT_TRUE(JavaSide::userProperties().empty());
    EXPECT_EQ(JavaSide::endedSessions(), 0);
    EXPECT_TRUE(JavaSide::moreGamesShows().empty());
    EXPECT_EQ(JavaSide::iconRefreshes(), 0);
    EXPECT_TRUE(JavaSide::permissionRequests().empty());
}

// A single service is enough to restore the virtual machine pointer that the other JNI helpers
// rely on.
TEST_F(BridgeTest, AnyRegistrationMakesTheVirtualMachineKnown)
{
    testing_support::unregisterAllBridges();
    // Set to null so that the value found after start() can only come from that registration.
    JNIHelper::stJavaVM = nullptr;
    JavaSide::setStorageDirectory("/storage");
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::SystemFunction));
    EXPECT_NE(JNIHelper::stJavaVM.load(), nullptr);
    EXPECT_EQ(KOBFileUtility::getStoragePath(), "/storage");
}

TEST_F(BridgeTest, TheDestroyEntryUnregistersTheSystemFunctionClass)
{
    JavaSide::setStorageDirectory("/storage");
    JavaSide::destroySystemFunction();
    // Java would still answer "/storage", so the empty path shows that the call no longer gets
    // there.
    EXPECT_EQ(KOBInternalLibManager::getInstance()->getSDCardPath(), "");
    EXPECT_EQ(jniLines(), std::vector<std::string>{"SystemFunctionJNI::getSdCardPath() failed!"});
}

TEST_F(BridgeTest, ReRegistrationOnAnotherThreadLeavesCallsInFlightSafe)
{
    // The Java side's thread destroys and registers its classes again, as an activity re-created during a frame,
    // while the main thread calls through the same bridges.
    JavaSide::setStorageDirectory("/storage");
    JavaSide::setMoreGamesPaths({"small.png", "button.png", "icon.png", "default.png"});
    // Owns the thread together with the flags it uses, so that leaving the test by any route also
    // ends the thread.
    struct JavaThread {
        std::atomic<bool> stop{false};
        std::atomic<int> rounds{0};
        // Declared last because members are initialised in order of declaration: the thread starts
        // at once and reads stop and rounds, which must exist by then.
        std::thread thread{[this] {
            // The flag is tested only between rounds, so a round that has begun always ends with
            // both classes registered again.
            while (!stop) {
                JavaSide::destroySystemFunction();
                JavaSide::start(JavaSide::Service::SystemFunction);
                JavaSide::start(JavaSide::Service::MoreGames);
                ++rounds;
            }
        }};
        // A failed ASSERT returns from the test early. Without the join here, destroying a thread
        // that is still joinable would terminate the whole program.
        ~JavaThread()
        {
            stop = true;
            thread.join();
        }
    };
    // Built in place because the thread holds this object's address and the atomics cannot be
    // moved. The optional allows it to be ended before the last check.
    std::optional<JavaThread> javaThread(std::in_place);
    auto* lib = KOBInternalLibManager::getInstance();
    // Runs until both limits are met: after 3000 calls with only 20 rounds done it goes on, so a
    // slow Java thread still gets its overlap.
    for (int i = 0; i < 3000 || javaThread->rounds < 50; ++i) {
        const std::string path = lib->getSDCardPath();
        // An empty path is a valid answer between destroy and start. Anything else would be a
        // mixed or damaged result.
        ASSERT_TRUE(path == "/storage" || path.empty()) << path;
        // This class is registered anew without being destroyed first, so no gap is allowed here.
        ASSERT_EQ(MoreGamesJNI::getInstance()->getSmallButtonImagePath(), "small.png");
    }
    // Joins the thread after a complete round, which makes the exact path below certain.
    javaThread.reset();
    EXPECT_EQ(lib->getSDCardPath(), "/storage");
}
