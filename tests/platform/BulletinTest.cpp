/*
 * Checks the bulletin bridge through its life: unbound, bound, bound again, badly bound and
 * destroyed. JavaSide::start() binds BulletinJNI to a Java object and the native destroy entry
 * releases it, as the Java class would. doBulletin() then either reaches Java, seen in
 * otherCalls(), or writes a failure line to the log.
 */
#include "platform/BridgeFixture.h"

#include "framework/BulletinJNI.h"
#include "framework/JavaEntries.h"
#include "platform/JavaSide.h"
#include "platform/JvmHost.h"

using platform::JavaSide;
using testing_support::BridgeTest;
using Calls = std::vector<std::string>;

namespace {
class BulletinTest : public BridgeTest {
protected:
    void TearDown() override
    {
        // BulletinJNI is a singleton, so a binding left here would still be in place for the next
        // test.
        destroyEntry();
        BridgeTest::TearDown();
    }
    static void destroyEntry() { Java_com_common_android_bulletin_Bulletin_nativeDestroy(platform::hostEnv(), nullptr); }
};
} // namespace

TEST_F(BulletinTest, UnboundOrDestroyedItOnlyLogs)
{
    destroyEntry();
    // Destroying with nothing bound must be harmless and silent: the only line expected below
    // comes from doBulletin().
    destroyEntry();
    BulletinJNI::getInstance()->doBulletin();
    EXPECT_TRUE(JavaSide::otherCalls().empty());
    EXPECT_EQ(jniLines(), Calls{"BulletinJNI::doBulletin() failed!"});
}

TEST_F(BulletinTest, BoundItShowsThePopupAgainAfterARepeatedInit)
{
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::Bulletin));
    BulletinJNI::getInstance()->doBulletin();
    // Binding again without a destroy in between replaces the old binding, so each doBulletin()
    // still gives exactly one Java call.
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::Bulletin));
    BulletinJNI::getInstance()->doBulletin();
    EXPECT_EQ(JavaSide::otherCalls(), (Calls{"Bulletin.doBulletin_always()", "Bulletin.doBulletin_always()"}));
    EXPECT_TRUE(jniLines().empty());
    destroyEntry();
    BulletinJNI::getInstance()->doBulletin();
    EXPECT_EQ(JavaSide::otherCalls().size(), 2u);
}

TEST_F(BulletinTest, AClassLackingThePopupIsNotBound)
{
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::Bulletin));
    // startWithout() offers a class that lacks one required method and returns that method's name.
    // The good binding made just before shows that a failed attempt leaves the bridge unbound
    // instead of falling back.
    EXPECT_EQ(JavaSide::startWithout(JavaSide::Service::Bulletin), "doBulletin_always");
    EXPECT_FALSE(BulletinJNI::getInstance()->isRegistered()) << "the failed binding replaced the earlier one";
    BulletinJNI::getInstance()->doBulletin();
    EXPECT_TRUE(JavaSide::otherCalls().empty());
    EXPECT_EQ(jniLines(), (Calls{"get Method doBulletin_always ()V id Failed!", "BulletinJNI::doBulletin() failed!"}));
}

TEST_F(BulletinTest, AJavaExceptionIsCleared)
{
    ASSERT_TRUE(JavaSide::start(JavaSide::Service::Bulletin));
    JavaSide::setFailingCalls(true);
    BulletinJNI::getInstance()->doBulletin();
    JavaSide::setFailingCalls(false);
    BulletinJNI::getInstance()->doBulletin();
    // The throwing call is recorded as well, so 2 means that the bridge stayed bound and could
    // call Java again after the exception.
    EXPECT_EQ(JavaSide::otherCalls().size(), 2u);
    EXPECT_EQ(log.count("BulletinJNI::doBulletin(): java.lang.IllegalStateException"), 1);
}
