/*
 * Checks the host that the other bridge tests stand on: the load hook, the binding of native
 * methods and the state after a reset. The host was already started by the test environment, so
 * these tests look at its traces or ask it to start again.
 */
#include "platform/BridgeFixture.h"

#include "platform/JavaSide.h"
#include "platform/JvmHost.h"

using testing_support::BridgeTest;

namespace {
// Only the address is needed, to fill the binding table; both bindings fail, so it is not called
// through them.
void unusedNative(JNIEnv*, jclass) {}
} // namespace

TEST_F(BridgeTest, LoadHookRanTheAppInitEntryOnceAndTheHostStartsOnlyOnce)
{
    EXPECT_EQ(testing_support::appInitCalls(), 1);
    EXPECT_TRUE(testing_support::appInitHadEnv());
    ASSERT_NE(platform::javaVM(), nullptr);

    platform::HostSetup again;
    // A second start must report success without running its hook. The jar path below does not
    // matter either, because a running JVM is kept and the new arguments are ignored.
    again.appInit = [](JNIEnv*) { FAIL() << "the load hook ran twice"; };
    EXPECT_TRUE(platform::startHost(again));
    EXPECT_TRUE(platform::startJvm("/nowhere.jar", again.appInit));
    EXPECT_EQ(testing_support::appInitCalls(), 1);
}

TEST_F(BridgeTest, BindingNativesStopsWithALineAtAClassOrMethodThatDoesNotExist)
{
    void* fn = reinterpret_cast<void*>(unusedNative);
    // The two tables fail at different steps: here the class cannot be found, while below the
    // class exists but has no such native method. Each step writes its own line.
    EXPECT_FALSE(platform::registerNatives({{"com/common/android/NoSuchClass", "nativeInit", "()V", fn}}));
    EXPECT_EQ(log.count("class com/common/android/NoSuchClass not found"), 1);

    EXPECT_FALSE(platform::registerNatives({{"com/common/android/system/SystemFunction", "nativeMissing", "()V", fn}}));
    EXPECT_EQ(log.count("native methods of com/common/android/system/SystemFunction not bound"), 1);
    // No Java exception is left pending: the Java side still answers.
    platform::JavaSide::setStorageDirectory("/still/answering");
    EXPECT_TRUE(platform::JavaSide::startAll());
}

TEST_F(BridgeTest, ControlRecordsAndDefaults)
{
    // The records belong to the Java side and would carry over between tests without the reset in
    // SetUp(), so empty lists and zero counts show that the reset reaches each of them.
    EXPECT_TRUE(platform::JavaSide::refreshedPaths().empty());
    EXPECT_TRUE(platform::JavaSide::emails().empty());
    EXPECT_TRUE(platform::JavaSide::userProperties().empty());
    EXPECT_TRUE(platform::JavaSide::moreGamesShows().empty());
    EXPECT_TRUE(platform::JavaSide::permissionRequests().empty());
    EXPECT_TRUE(platform::JavaSide::otherCalls().empty());
    EXPECT_EQ(platform::JavaSide::endedSessions(), 0);
    EXPECT_EQ(platform::JavaSide::iconRefreshes(), 0);
    EXPECT_EQ(platform::JavaSide::startWithout(platform::JavaSide::Service::Permission), "requestRuntimePermissions");
}
