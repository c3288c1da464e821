/*
 * Covers the "more games" bridge in both directions. Calls from the game go through
 * KOBMoreGameManager or MoreGamesJNI to Java, which records them or answers with paths. The notice
 * that icons were downloaded comes the other way: it waits in the main-thread queue and reaches
 * the manager's delegate when a frame runs.
 */
#include "platform/BridgeFixture.h"

#include "framework/KOBMoreGameManager.h"
#include "framework/MoreGamesJNI.h"
#include "platform/JavaSide.h"

using platform::JavaSide;
using testing_support::BridgeTest;
using testing_support::runFrame;

namespace {
struct Receiver : KOBMoreGameDelegate {
    void downloadImagesFinished() override { ++calls; }
    int calls = 0;
};

class MoreGamesTest : public BridgeTest {
protected:
    void TearDown() override
    {
        // The manager keeps a plain pointer, and the receivers are locals of the tests, so it must
        // not hold on to one after its test has ended.
        KOBMoreGameManager::getInstance()->setDownloadedDelegate(nullptr);
        BridgeTest::TearDown();
    }
};
} // namespace

TEST_F(MoreGamesTest, ShowSendsTheTypeAndTheParametersAsAHashMap)
{
    // The form without a table reaches Java with an empty map, not with a missing one.
    KOBMoreGameManager::getInstance()->show(2);
    KOBMoreGameManager::getInstance()->show(5, {{"from", "home"}, {"size", "large"}});
    auto shows = JavaSide::moreGamesShows();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].type, 2);
    EXPECT_TRUE(shows[0].parameters.empty());
    EXPECT_EQ(shows[1].type, 5);
    EXPECT_EQ(shows[1].parameters, (std::map<std::string, std::string>{{"from", "home"}, {"size", "large"}}));
    EXPECT_TRUE(jniLines().empty());
}

TEST_F(MoreGamesTest, PicturesAndIconsComeFromTheJavaSide)
{
    auto* more = MoreGamesJNI::getInstance();
    // Until paths are set the answers are an empty string and an empty list, and asking writes no
    // failure line.
    EXPECT_EQ(more->getButtonImagePath(), "");
    EXPECT_TRUE(more->getIconsPath().empty());
    // The four paths differ so that a getter calling the wrong Java method would be noticed. Their
    // order is small button, button, first app icon, default app icon.
    JavaSide::setMoreGamesPaths({"small.png", "button.png", "icon.png", "default.png"});
    JavaSide::setIconsPaths({"/icons/1.png", "/icons/2.png"});
    EXPECT_EQ(more->getSmallButtonImagePath(), "small.png");
    EXPECT_EQ(more->getButtonImagePath(), "button.png");
    EXPECT_EQ(more->getFirstAppIconPath(), "icon.png");
    EXPECT_EQ(more->getDefaultAppIconPath(), "default.png");
    EXPECT_EQ(more->getIconsPath(), (std::vector<std::string>{"/icons/1.png", "/icons/2.png"}));
    more->refreshIcons();
    EXPECT_EQ(JavaSide::iconRefreshes(), 1);
    EXPECT_TRUE(jniLines().empty());
}

TEST_F(MoreGamesTest, TheDownloadedNoticeReachesTheRegisteredReceiverAtTheNextFrame)
{
    Receiver first, second;
    auto* manager = KOBMoreGameManager::getInstance();
    manager->setDownloadedDelegate(&first);
    manager->setDownloadedDelegate(&second); // a later receiver replaces an earlier one
    manager->removeDownloadedDelegate(&first); // not the receiver: changes nothing
    JavaSide::notifyIconsDownloaded();
    // The notice is only queued at this point; the delegate is called from the queue in
    // runFrame(), on the thread that runs the frame.
    EXPECT_EQ(second.calls, 0);
    runFrame();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(MoreGamesTest, AnUnregisteredReceiverIsNotToldEvenWhenTheNoticeCameBefore)
{
    auto* manager = KOBMoreGameManager::getInstance();
    {
        // The inner block destroys the receiver while its notice is still queued, so removal alone
        // has to keep the pending notice from using the dead pointer.
        Receiver gone;
        manager->setDownloadedDelegate(&gone);
        JavaSide::notifyIconsDownloaded();
        manager->removeDownloadedDelegate(&gone);
    }
    EXPECT_EQ(manager->getDownloadedDelegate(), nullptr);
    runFrame(); // would reach the destroyed receiver without the unregistration
}
