/*
 * Starts the JVM host once for the whole test process and gives each bridge test a clean state.
 * The environment object brings the host up before the first test and passes it the game's natives
 * and a load hook that counts its calls. BridgeTest then resets the Java side, the main-thread
 * queue and the permission callback around each test, since these outlive a single test.
 */
#include "platform/BridgeFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "framework/AnalyticsJNI.h"
#include "framework/JavaEntries.h"
#include "framework/MoreGamesJNI.h"
#include "framework/RuntimePermissionJNI.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SystemFunctionJNI.h"
#include "platform/JavaSide.h"
#include "platform/JvmHost.h"

namespace testing_support {

namespace {
int g_appInitCalls = 0;
bool g_appInitHadEnv = false;

void recordAppInit(JNIEnv* env)
{
    ++g_appInitCalls;
    g_appInitHadEnv = env != nullptr;
}

class HostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::HostSetup setup;
        setup.natives = gameNativeMethods();
        setup.appInit = recordAppInit;
        ASSERT_TRUE(platform::startHost(setup));
    }
};

// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest owns the object and deletes it.
const auto* const g_hostEnvironment = ::testing::AddGlobalTestEnvironment(new HostEnvironment);

const std::string kJniPrefix = "E/from jni: ";
} // namespace

int appInitCalls() { return g_appInitCalls; }
bool appInitHadEnv() { return g_appInitHadEnv; }

std::vector<std::string> jniLines(const LogCapture& log)
{
    std::vector<std::string> out;
    // A line "E/from jni: get JavaVM Failed!" becomes "get JavaVM Failed!"; lines with another
    // start, or shorter than the prefix, are skipped.
    for (const std::string& line : log.lines())
        if (line.compare(0, kJniPrefix.size(), kJniPrefix) == 0) out.push_back(line.substr(kJniPrefix.size()));
    return out;
}

void runFrame()
{
    // The tick comes first so that whatever the Java side posts during it is run by the queue in
    // the same frame.
    platform::JavaSide::tick();
    engine::MainThreadQueue::getInstance()->runPending();
}

void unregisterAllBridges()
{
    SystemFunctionJNI::getInstance()->unregisterObject();
    AnalyticsJNI::getInstance()->unregisterObject();
    MoreGamesJNI::getInstance()->unregisterObject();
    RuntimePermissionJNI::getInstance()->unregisterObject();
}

void BridgeTest::SetUp()
{
    platform::JavaSide::reset();
    engine::MainThreadQueue::getInstance()->clear();
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(nullptr, nullptr);
    ASSERT_TRUE(platform::JavaSide::startAll());
    // Binding the services can write lines of its own, so the log is emptied last and a test sees
    // only what it caused.
    log.clear();
}

void BridgeTest::TearDown()
{
    platform::JavaSide::reset();
    // Queued work and the permission callback may refer to members of the fixture, so both go
    // before the fixture is destroyed.
    engine::MainThreadQueue::getInstance()->clear();
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(nullptr, nullptr);
}

} // namespace testing_support
