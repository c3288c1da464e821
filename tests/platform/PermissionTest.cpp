/*
 * Follows a permission request from RuntimePermissionManager to Java and its answer back to the
 * registered callback. Java may answer at once, after some frames or from another thread, but the
 * answer goes through the main-thread queue, so the callback runs during a frame. The manager
 * holds one callback together with the address of its requester, and clearing works only with that
 * address. The tests change the callback between request and answer to show that the one set when
 * the queue runs is what counts.
 */
#include "platform/BridgeFixture.h"

#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "framework/RuntimePermissionDelegate.h"
#include "framework/RuntimePermissionManager.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;
using testing_support::runFrame;

namespace {
constexpr long kStorageMask = 0x800000;
const std::string kTrace = "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted";

struct Answer {
    int requestCode;
    bool granted;
    // Keeps the thread that ran the callback, so a test can tell delivery through the queue from a
    // direct call on the answering thread.
    std::thread::id thread;
};

class PermissionTest : public BridgeTest {
protected:
    // The test's callback, set with &answers as its requester.
    void listen()
    {
        // The address of the list serves only as an identity, which a test passes to
        // clearPermissionResultCallback(). The lambda captures the fixture, so it must be dropped
        // before the fixture goes; BridgeTest::TearDown() does that.
        RuntimePermissionManager::getInstance()->setPermissionResultCallback(
            &answers, [this](int requestCode, bool granted) {
                answers.push_back({requestCode, granted, std::this_thread::get_id()});
            });
    }
    static void request(int requestCode)
    {
        RuntimePermissionManager::getInstance()->requestRuntimePermissions(requestCode, kStorageMask);
    }
    // Gives the two lines written for each answer, with or without a callback; for code 2 refused,
    // the second ends in " requestCode:2, granted:0".
    std::vector<std::string> answerLines(int requestCode, bool granted) const
    {
        return {kTrace, kTrace + " requestCode:" + std::to_string(requestCode) + ", granted:" + (granted ? "1" : "0")};
    }

    std::vector<Answer> answers;
};

struct Receiver : RuntimePermissionDelegate {
    // The counter lives outside the receiver so that the test can still read it after the receiver
    // is destroyed.
    explicit Receiver(int* calls) : calls(calls) {}
    void onPermissionGrantedResult(int, bool) override { ++*calls; }
    int* calls;
};
} // namespace

TEST_F(PermissionTest, RequestReachesJavaAsCodeAndSignExtendedLong)
{
    // A delay of 100 frames keeps answers out of this test, which looks only at what was sent.
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, true, 100});
    RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000);
    // As a 32-bit int this mask is negative. Widening it to a Java long keeps the sign, so Java
    // sees -2147483648 and not 2147483648.
    RuntimePermissionManager::getInstance()->requestRuntimePermissions(2, static_cast<int>(0x80000000u));
    auto requests = JavaSide::permissionRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestCode, 1);
    EXPECT_EQ(requests[0].mask, 8388608);
    EXPECT_EQ(requests[1].requestCode, 2);
    EXPECT_EQ(requests[1].mask, -2147483648LL);
    EXPECT_EQ(jniLines(), (std::vector<std::string>{"RuntimePermissionJNI.cpp requestRuntimePermissions",
                                                     "RuntimePermissionJNI.cpp requestRuntimePermissions"}));
}

TEST_F(PermissionTest, AnswersArriveOnTheMainThreadThroughTheQueue)
{
    struct Case {
        const char* name;
        JavaSide::PermissionPolicy policy;
        // With a delay of 3 frames the first two runFrame() calls pass without an answer and the
        // third delivers it, so the value is 2.
        int framesBeforeAnswer; // frames that pass without the answer
    };
    const std::vector<Case> cases = {
        {"granted at once", {JavaSide::AnswerMode::AtOnce, true, 0}, 0},
        {"refused at once", {JavaSide::AnswerMode::AtOnce, false, 0}, 0},
        {"granted after 3 frames", {JavaSide::AnswerMode::AfterFrames, true, 3}, 2},
        {"refused from another thread", {JavaSide::AnswerMode::FromThread, false, 0}, 0},
        {"granted from another thread", {JavaSide::AnswerMode::FromThread, true, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        JavaSide::setPermissionPolicy(c.policy);
        listen();
        request(2);
        // An answering thread may still be at work; joining it guarantees that its answer is
        // queued before the frames below are counted.
        JavaSide::joinAnswerThreads();
        EXPECT_TRUE(answers.empty()); // never inside the request
        for (int i = 0; i < c.framesBeforeAnswer; ++i) runFrame();
        EXPECT_TRUE(answers.empty());
        // Drops the trace line of the request, so the comparison below sees only what the delivery
        // wrote.
        log.clear();
        runFrame();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].requestCode, 2);
        EXPECT_EQ(answers[0].granted, c.policy.grant);
        EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
        std::vector<std::string> lines = answerLines(2, c.policy.grant);
        lines.push_back(kTrace + ",notify to callback");
        EXPECT_EQ(jniLines(), lines);
    }
}

TEST_F(PermissionTest, WithoutACallbackOnlyTheTwoTraceLinesAreWritten)
{
    // No policy is set, so the Java side's default after a reset applies: granted, and delivered
    // by the next frame.
    request(1);
    runFrame();
    EXPECT_EQ(jniLines(), (std::vector<std::string>{"RuntimePermissionJNI.cpp requestRuntimePermissions",
                                                     answerLines(1, true)[0], answerLines(1, true)[1]}));
}

TEST_F(PermissionTest, TheCallbackStaysSetAndALaterSetterReplacesIt)
{
    listen();
    request(1);
    runFrame();
    // The callback is not used up by the first answer; no second listen() is needed for this
    // request.
    request(2);
    runFrame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].requestCode, 2);

    int other = 0;
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(&other, [&](int, bool) { ++other; });
    request(1);
    runFrame();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(other, 1);
}

TEST_F(PermissionTest, AClearedCallbackNeverSeesALateAnswer)
{
    // The two-frame delay leaves time to clear the callback while the answer is still on its way.
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, true, 2});
    listen();
    request(1);
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(&answers);
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    log.clear();
    runFrame();
    runFrame();
    EXPECT_TRUE(answers.empty());
    // The late answer still arrives and writes its two trace lines, but the "notify to callback"
    // line is missing.
    EXPECT_EQ(jniLines(), answerLines(1, true));
}

TEST_F(PermissionTest, ClearingByAnEarlierRequesterKeepsTheNewerCallback)
{
    int earlier = 0;
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(&earlier, [&](int, bool) { ++earlier; });
    listen();
    // The callback now belongs to &answers, so clearing with the earlier address does nothing and
    // the answer reaches the newer one.
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(&earlier);
    request(1);
    runFrame();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PermissionTest, ADelegateThatGoesAwayDropsItsCallback)
{
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::FromThread, true, 0});
    int calls = 0;
    auto receiver = std::make_unique<Receiver>(&calls);
    RuntimePermissionManager::getInstance()->setPermissionDelegate(receiver.get());
    request(1);
    runFrame();
    // The answer may be queued before or after the first frame. Joining the thread and running
    // another frame covers both cases, and the count of 1 shows it is delivered once.
    JavaSide::joinAnswerThreads();
    runFrame();
    EXPECT_EQ(calls, 1);

    request(2);
    JavaSide::joinAnswerThreads();
    receiver.reset(); // the scene is destroyed before the answer's frame
    // Destroying the receiver removes its callback but not the queued answer. That answer still
    // runs in the next frame, finds no callback and leaves the count at 1.
    EXPECT_EQ(engine::MainThreadQueue::getInstance()->pendingCount(), 1u);
    runFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
}
