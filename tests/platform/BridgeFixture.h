#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace testing_support {

// The lines the Java bridges wrote ("from jni", error priority), without their prefix.
std::vector<std::string> jniLines(const LogCapture& log);

// One host frame: the Java side ticks, then the main-thread queue runs, as the director does.
void runFrame();

// Every bridge forgets its Java object, as before the Java classes start.
void unregisterAllBridges();

// The process's host (JVM, the game's natives, the Java classes) is up; each test starts from a reset Java side
// with every service class registered, an empty main-thread queue and no permission callback, and captures the log.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> jniLines() const { return testing_support::jniLines(log); }

    LogCapture log;
};

// How many times the host's load hook called the app-init entry, and whether it had an environment.
int appInitCalls();
bool appInitHadEnv();

} // namespace testing_support
