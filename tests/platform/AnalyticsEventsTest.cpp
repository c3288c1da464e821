/*
 * Sends analytics events through AnalyticsEventManager and compares what the Java side recorded:
 * the operation, event name, parameters and timed flag. The manager passes events on to
 * AnalyticsKit, which must be bound to its Java class first. It also keeps a list of entered
 * modules, from which a module entry takes its "PreviousModule" parameter. Both objects are
 * singletons, so the fixture clears the list before and after each test and unbinds the kit at the
 * end.
 */
#include "platform/BridgeFixture.h"

#include "framework/AnalyticsEventManager.h"
#include "framework/AnalyticsKit.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;
using Event = JavaSide::AnalyticsKitEvent;
using Pairs = std::map<std::string, std::string>;

namespace {
class AnalyticsEventsTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(JavaSide::start(JavaSide::Service::AnalyticsKit));
        // Resetting the Java side does not reach this native list; a module left by an earlier
        // test would show up as the "PreviousModule" of the first entry.
        events().clearModules();
    }
    void TearDown() override
    {
        AnalyticsKit::getInstance()->unregisterObject();
        events().clearModules();
        BridgeTest::TearDown();
    }
    static AnalyticsEventManager& events() { return *AnalyticsEventManager::getInstance(); }
};

void expectEvents(const std::vector<Event>& expected)
{
    const std::vector<Event> sent = JavaSide::analyticsKitEvents();
    // The sizes must match before the loop indexes both lists. A failed assertion leaves only this
    // helper, so the calling test carries on with its next line.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].operation, expected[i].operation) << i;
        EXPECT_EQ(sent[i].name, expected[i].name) << i;
        EXPECT_EQ(sent[i].parameters, expected[i].parameters) << i;
        EXPECT_EQ(sent[i].timed, expected[i].timed) << i;
    }
}

const std::string kPlain = "logEventWithParameters";
const std::string kTimed = "logEventWithParametersTimed";
const std::string kEnd = "endTimedEventWithParameters";
} // namespace

TEST_F(AnalyticsEventsTest, ModuleEntriesNameTheModuleEnteredBefore)
{
    // The first entry has no predecessor and carries one pair with an empty key and value. Leaving
    // B does not take it off the list, so C still names B, and the list ends as A, B, C.
    events().logCurrentModuleEnterEvent("A");
    events().logCurrentModuleEnterEvent("B");
    events().logCurrentModuleExitEvent("B");
    events().logCurrentModuleEnterEvent("C");
    expectEvents({
        {kTimed, "A", Pairs{{"", ""}}, true},
        {kTimed, "B", Pairs{{"PreviousModule", "A"}}, true},
        {kEnd, "B", Pairs{}, false},
        {kTimed, "C", Pairs{{"PreviousModule", "B"}}, true},
    });
    EXPECT_EQ(events().modules(), (std::vector<std::string>{"A", "B", "C"}));
    events().clearModules();
    // pushModule() records a module without sending an event, yet the next entry names it as its
    // predecessor.
    events().pushModule("D");
    events().logCurrentModuleEnterEvent("E");
    EXPECT_EQ(JavaSide::analyticsKitEvents().back().parameters, (Pairs{{"PreviousModule", "D"}}));
}

TEST_F(AnalyticsEventsTest, ModuleEntriesWithATableKeepItsOwnPreviousModule)
{
    events().logCurrentModuleEnterEvent("A", {{"level", "1"}});
    // The table form above left the list empty, so A is pushed by hand to give B a predecessor. C
    // brings its own "PreviousModule", which wins over the A still on the list.
    events().pushModule("A");
    events().logCurrentModuleEnterEvent("B", {{"level", "2"}});
    events().logCurrentModuleEnterEvent("C", {{"PreviousModule", "own"}});
    events().logCurrentModuleExitEvent("C", {{"score", "9"}});
    expectEvents({
        {kTimed, "A", Pairs{{"level", "1"}}, true},
        {kTimed, "B", Pairs{{"level", "2"}, {"PreviousModule", "A"}}, true},
        {kTimed, "C", Pairs{{"PreviousModule", "own"}}, true},
        {kEnd, "C", Pairs{{"score", "9"}}, false},
    });
    EXPECT_EQ(events().modules(), std::vector<std::string>{"A"}) << "the table forms push nothing";
}

TEST_F(AnalyticsEventsTest, PairsAreSentAsEachOperationDecides)
{
    events().logEvent("plain");
    // An empty half is treated differently by each operation. The plain event drops the pair when
    // the value is empty, the timed one sends the key with an empty value, and the timed end drops
    // the pair when the key is empty.
    events().logEventWithParam("half", "key", "");
    events().logEventWithParam("pair", "key", "value");
    events().logEventWithParam("table", Pairs{{"a", "1"}, {"b", "2"}});
    events().logEventTimedWithParam("timedHalf", "key", "");
    events().logEventTimedEnd("end");
    events().logEventTimedEndWithParam("endHalf", "", "value");
    events().logEventTimedEndWithParam("endPair", "key", "value");
    expectEvents({
        {kPlain, "plain", Pairs{}, false},
        {kPlain, "half", Pairs{}, false},
        {kPlain, "pair", Pairs{{"key", "value"}}, false},
        {kPlain, "table", Pairs{{"a", "1"}, {"b", "2"}}, false},
        {kTimed, "timedHalf", Pairs{{"key", ""}}, true},
        {kEnd, "end", Pairs{}, false},
        {kEnd, "endHalf", Pairs{}, false},
        {kEnd, "endPair", Pairs{{"key", "value"}}, false},
    });
}

TEST_F(AnalyticsEventsTest, DebugModeLogsModuleEntriesAndExits)
{
    // Debug mode is still off here, so the entry is sent without a "sendEvent(" line; the same
    // call writes one once the mode is on.
    events().logCurrentModuleEnterEvent("quiet");
    EXPECT_EQ(log.count("sendEvent("), 0);
    JavaSide::setDebugMode(true);
    events().logCurrentModuleEnterEvent("home");
    events().logCurrentModuleExitEvent("home");
    EXPECT_EQ(log.count("sendEvent(enter event:home)"), 1);
    EXPECT_EQ(log.count("sendEvent(exit event:home)"), 1);
}

TEST_F(AnalyticsEventsTest, AnUnboundKitOrAFailingJavaSideLosesOnlyThatEvent)
{
    JavaSide::setFailingCalls(true);
    events().logEvent("fails");
    JavaSide::setFailingCalls(false);
    events().logEvent("works");
    // The Java side records a call before it throws, so the failed event counts too: one that
    // failed plus one that worked makes 2.
    EXPECT_EQ(JavaSide::analyticsKitEvents().size(), 2u);
    EXPECT_EQ(log.count("AnalyticsKit::logEventWithParameters(): java.lang.IllegalStateException"), 1);

    AnalyticsKit::getInstance()->unregisterObject();
    // With the kit unbound nothing new reaches Java and the count stays at 2, but the module is
    // still pushed, so later entries keep the right predecessor.
    events().logCurrentModuleEnterEvent("A");
    EXPECT_EQ(JavaSide::analyticsKitEvents().size(), 2u);
    EXPECT_EQ(events().modules(), std::vector<std::string>{"A"});
}
