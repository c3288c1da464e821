/*
 * Plays the eating scene as a user reaches it: share() starts the box scene, optionally decorates
 * the box, presses Next and Share and waits for the transition. The tests then press the scene's
 * bar, bite or use the back key, and judge the outcome by the node tree, the log, the recorded
 * effects and what the Java side received. Waits add up from the push of the scene, so a changed
 * advance() shifts every later check in the same test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "Unit/Dialog.h"
#include "engine/2d/Label.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/event/EventKeyboard.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/SceneManager.h"
#include "platform/JavaSide.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/EatLayer.h"
#include "scenes/HomeScene.h"
#include "scenes/ShareScene.h"

namespace scenes_test {
namespace {

using engine::Vec2;
using platform::JavaSide;
namespace fs = std::filesystem;

// The eating scene pushed over a box scene whose pizza (120 x 120 at world (618, 240) once risen) was boxed and
// coloured, so its box picture is in the storage directory. The scene's time runs from the push: settling the
// 1 s transition leaves it about 1 s in.
class Eating : public BoxTest {
protected:
    // Must run before the helpers below, which dereference `eat`. Returns null when the running
    // scene turns out not to be a ShareScene, which is why some tests assert on the result.
    ShareScene* share(bool boxed = true)
    {
        writeStored("normal_decripe.png", 100, 100, {255, 0, 0, 255});
        startBox();
        advance(1.6f);
        // Without this step the eating scene has no box to show, and only the food layer rises.
        if (boxed) decorate("color", 1);
        press(GameUILayoutLayer::kTagNext);
        advance(1.6f);
        press(GameUILayoutLayer::kTagShare);
        settle();
        eat = shown<ShareScene>();
        return eat;
    }
    // Null when the bar has no button of that tag.
    engine::ui::Button* bar(int tag) const
    {
        return dynamic_cast<engine::ui::Button*>(eat->m_pGameUILayer->getButton(tag));
    }
    // Calls the scene's callback directly instead of touching the screen, so neither the button's
    // position nor its enabled state plays a part.
    void pressBar(int tag) { eat->onButtonCallback(eat->m_pGameUILayer->getButton(tag)); }
    // Looks for the tag 9999 on the running scene itself, so it gives null while no dialog is
    // open.
    Dialog* dialog() const
    {
        return dynamic_cast<Dialog*>(harness->director()->getRunningScene()->getChildByTag(9999));
    }
    // The dialog shows this message.
    bool says(const std::string& message) const
    {
        // nodesUnder() returns an empty list for null, so without a dialog the answer is simply
        // false.
        for (engine::Label* label : nodesUnder<engine::Label>(dialog()))
            if (label->getString() == message) return true;
        return false;
    }
    void bite(const Vec2& at = kPizza) { tap(at); }
    bool played(const std::string& sound) const
    {
        // Covers everything since the fixture last cleared the calls, the box scene's sounds
        // included, so it suits only sounds that scene does not play.
        const std::vector<std::string> all = effectsPlayed();
        return std::count(all.begin(), all.end(), "sound/" + sound) > 0;
    }
    void backKey() { harness->key(engine::EventKeyboard::KeyCode::KEY_BACK); }

    // Not owned. Once the scene has been left, the pointer must be fetched again with shown().
    ShareScene* eat = nullptr;
    static constexpr Vec2 kPizza{618.0f, 240.0f};
};

TEST_F(Eating, TheBoxedPizzaRisesTheBoxShakesOpensAndLosesItsLid)
{
    ASSERT_NE(share(), nullptr);
    EXPECT_EQ(platform::JavaSide::userProperties().back().value, ShareScene::kLevel);
    ASSERT_FALSE(JavaSide::permissionRequests().empty());
    EXPECT_EQ(JavaSide::permissionRequests().back().requestCode, 1);
    EXPECT_EQ(JavaSide::permissionRequests().back().mask, 0x800000);
    // Under the default policy the request has already been answered, with a grant, by the time
    // the scene has settled.
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was granted,requestcode = 1"));

    std::vector<engine::Sprite*> pictures = nodesUnder<engine::Sprite>(eat->m_pContentLayer);
    engine::Sprite* box = nullptr;
    // Nothing names the box picture, so it is recognised by its z order of 10 and by lying
    // directly on the content layer.
    for (engine::Sprite* sprite : pictures)
        if (sprite->getLocalZOrder() == 10 && sprite->getParent() == eat->m_pContentLayer) box = sprite;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(642, 426));
    advance(0.6f); // risen, shaking by 5 at most
    // The margin is twice the shake of 5, leaving room for the frame at which the check falls.
    EXPECT_NEAR(box->getPositionX(), 618.0f, 10.0f);
    EXPECT_NEAR(box->getPositionY(), 240.0f, 10.0f);
    EXPECT_EQ(eat->m_pFoodLayer->getPosition(), Vec2::ZERO);
    advance(0.75f); // 2.3 s: open
    EXPECT_FALSE(box->isVisible());
    std::size_t lidsShown = 0;
    // The opened box is drawn by sprites at z order -2, and two of them must be visible by now.
    for (engine::Sprite* sprite : nodesUnder<engine::Sprite>(eat->m_pContentLayer))
        if (sprite->getLocalZOrder() == -2 && sprite->isVisible()) ++lidsShown;
    EXPECT_EQ(lidsShown, 2u);
    // Together with the check after the next wait, this pins the voice to the span between about
    // 2.3 s and 3.6 s.
    EXPECT_FALSE(played("vo_tap_enjoy.mp3"));
    advance(1.3f); // 3.5 s
    EXPECT_TRUE(played("vo_tap_enjoy.mp3"));
    ASSERT_NE(eat->m_pHint, nullptr);
    EXPECT_LT(eat->m_pHint->getPositionX(), 1136.0f);
}

TEST_F(Eating, WithoutAShownBoxOnlyThePizzaRises)
{
    ASSERT_NE(share(false), nullptr);
    // Neither a box nor a lid may have been added beside the food layer.
    for (engine::Node* child : eat->m_pContentLayer->getChildren()) EXPECT_EQ(child, eat->m_pFoodLayer);
}

TEST_F(Eating, BitesEatThePizzaUpAndEatAgainServesItAnew)
{
    share();
    advance(1.6f);
    EXPECT_FALSE(played("basic/eat.mp3"));
    bite();
    EXPECT_EQ(eat->m_pHint, nullptr); // sent away at the first bite
    EXPECT_TRUE(played("basic/eat.mp3"));
    EXPECT_EQ(nodesUnder<engine::ParticleSystemQuad>(eat->m_pContentLayer).size(), 1u);
    // Makes four bites in all, one short of the bite that measures what is left.
    for (int i = 0; i < 3; ++i) bite();
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    bite(); // the fifth measures: the small pizza is eaten enough
    EXPECT_TRUE(DecorateManager::getInstance()->finishedEat());
    ASSERT_NE(bar(GameUILayoutLayer::kTagEatAgain), nullptr);
    EXPECT_TRUE(eat->m_pGameUILayer->eatAgainIsShow());
    EXPECT_TRUE(played("cheer_star.mp3"));
    // The cheers are counted before and after five more bites, enough for another measurement, to
    // show that a finished pizza is not cheered twice.
    const std::vector<std::string> before = effectsPlayed();
    const std::size_t cheers = std::count(before.begin(), before.end(), "sound/cheer_star.mp3");
    for (int i = 0; i < 5; ++i) bite();
    const std::vector<std::string> after = effectsPlayed();
    EXPECT_EQ(std::size_t(std::count(after.begin(), after.end(), "sound/cheer_star.mp3")), cheers);

    // Kept only to compare addresses after the pizza is served anew; it is not to be dereferenced
    // then.
    MakeEatLayer* eaten = DecorateManager::getInstance()->getEatFrontLayer();
    advance(2.1f);
    pressBar(GameUILayoutLayer::kTagEatAgain);
    // The button stays in the bar and is merely hidden, so bar() still finds it.
    EXPECT_FALSE(bar(GameUILayoutLayer::kTagEatAgain)->isVisible());
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    EXPECT_NE(DecorateManager::getInstance()->getEatFrontLayer(), eaten);
    EXPECT_EQ(DecorateManager::getInstance()->getEatFrontLayer()->getParent(), eat->m_pFoodLayer);
}

TEST_F(Eating, PhotoGoesToTheAlbumAndTellsHowItWent)
{
    share();
    pressBar(GameUILayoutLayer::kTagPhoto);
    ASSERT_EQ(JavaSide::refreshedPaths().size(), 1u);
    EXPECT_TRUE(fs::exists(JavaSide::refreshedPaths()[0]));
    EXPECT_NE(JavaSide::refreshedPaths()[0].find("/Crustoria/"), std::string::npos);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(says(ShareScene::kSavedMessage));
    EXPECT_TRUE(played("basic/camera.mp3"));
    // Taken away so that the lookup by tag further down can find only the new dialog.
    dialog()->removeFromParent();

    // Unwritable storage: the access dialog; the scene goes on.
    std::ofstream(storagePath() + "/file") << "not a folder";
    // The path runs through a regular file, so no folder can be made there and the write fails on
    // any account. Only the Java side is redirected; storagePath() still names the harness's
    // directory.
    JavaSide::setStorageDirectory(storagePath() + "/file/storage");
    advance(1.1f);
    pressBar(GameUILayoutLayer::kTagPhoto);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(says(ShareScene::kNoAccessMessage));
}

TEST_F(Eating, EmailSendsTheWrittenPictureAndNothingWhenItCannotBeWritten)
{
    share();
    advance(2.0f);
    pressBar(GameUILayoutLayer::kTagEmail);
    ASSERT_EQ(JavaSide::emails().size(), 1u);
    const JavaSide::Email mail = JavaSide::emails()[0];
    EXPECT_EQ(mail.subject, ShareScene::kEmailSubject);
    EXPECT_EQ(mail.body, ShareScene::kEmailBody);
    EXPECT_EQ(mail.file, storagePath() + "/shotscreen.png");
    // Reading the file back shows that a complete picture of the whole 1136 x 640 screen had been
    // written when the mail was sent.
    engine::Image* shot = engine::Image::createWithImageFile(mail.file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 1136);
    EXPECT_EQ(shot->getHeight(), 640);
    // A press blocks the button for about a second: still disabled right after it, enabled again
    // 1.1 s later.
    EXPECT_FALSE(bar(GameUILayoutLayer::kTagEmail)->isEnabled());
    advance(1.1f);
    EXPECT_TRUE(bar(GameUILayoutLayer::kTagEmail)->isEnabled());

    std::ofstream(storagePath() + "/file") << "not a folder";
    JavaSide::setStorageDirectory(storagePath() + "/file/storage");
    pressBar(GameUILayoutLayer::kTagEmail);
    // Still the one mail from before: a failed write opens the dialog instead of sending.
    EXPECT_EQ(JavaSide::emails().size(), 1u);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(says(ShareScene::kNoAccessMessage));
}

TEST_F(Eating, APermissionAnswerIsOnlyLoggedAndNeverReachesTheSceneOnceItHasGone)
{
    // Set before share(), because the scene asks for the permission as it comes up. The answer is
    // a refusal given from another thread.
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::FromThread, false, 0});
    share();
    // Waits until the thread has handed over its answer; otherwise the step below could run too
    // early and find nothing queued.
    JavaSide::joinAnswerThreads();
    step(); // posted to the main thread
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was not  granted,requestcode = 1"));
    EXPECT_TRUE(bar(GameUILayoutLayer::kTagPhoto)->isEnabled()); // the buttons work whatever it was

    harness->clearLog();
    pressBar(GameUILayoutLayer::kTagBack);
    step(2);
    ASSERT_NE(shown<DecorateScene>(), nullptr);
    // Delivers a grant by hand for the same request code. The log was cleared above, so the line
    // could only come from the departed scene's callback.
    RuntimePermissionManager::getInstance()->deliverPermissionResult(1, true);
    EXPECT_FALSE(harness->hasLogLine("-------->anroid runtime permisson was granted,requestcode = 1"));
}

TEST_F(Eating, BackKeepsTheDecorationsNextAndHomeStartOver)
{
    share();
    pressBar(GameUILayoutLayer::kTagBack);
    step(2);
    // The same object as before, not a rebuilt scene: the box scene waited beneath the pushed one.
    ASSERT_EQ(shown<DecorateScene>(), box);
    // The decorations live in a single manager node that moves between scenes, so going back has
    // to hang it on the box scene's layer again.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer);

    box->onButtonCallback(box->m_pGameUILayer->getButton(GameUILayoutLayer::kTagShare));
    settle();
    eat = shown<ShareScene>();
    ASSERT_NE(eat, nullptr);
    pressBar(GameUILayoutLayer::kTagNext);
    // Already detached when the press returns, before the transition has run a frame.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), nullptr);
    settle();
    EXPECT_NE(shown<ChoosePackageScene>(), nullptr);
}

TEST_F(Eating, HomeAndTheBackKeyAskFirst)
{
    share();
    pressBar(GameUILayoutLayer::kTagHome);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(says(ShareScene::kStartOverMessage));
    EXPECT_TRUE(bar(GameUILayoutLayer::kTagHome)->isEnabled());
    backKey(); // closes the dialog without choosing
    EXPECT_EQ(dialog(), nullptr);
    backKey(); // asks again
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(harness->hasLogLine("========ShareScene::onKeyBackClicked"));
    dialog()->onBack(); // yes
    EXPECT_TRUE(eat->m_bBackConfirmed);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), nullptr);
    // The line was logged by the earlier presses, so it has to be cleared for its absence to mean
    // anything.
    harness->clearLog();
    backKey(); // ignored from now on
    EXPECT_FALSE(harness->hasLogLine("========ShareScene::onKeyBackClicked"));
    settle();
    EXPECT_NE(shown<HomeScene>(), nullptr);
}

// Takes the same yes as the test above, but from the question opened by the Home button instead of
// the back key.
TEST_F(Eating, HomeConfirmedGoesHome)
{
    share();
    pressBar(GameUILayoutLayer::kTagHome);
    ASSERT_NE(dialog(), nullptr);
    dialog()->onBack();
    settle();
    EXPECT_NE(shown<HomeScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
