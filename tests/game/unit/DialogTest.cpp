/*
 * Opens Dialog over a scene, presses its buttons with simulated taps and checks layout, texts,
 * sounds, callbacks and removal. The helpers reach the inner nodes by walking the dialog's
 * children: its first child holds the panel, and the panel holds the labels and the menu. A button
 * press starts a shrink of the panel, and the result is reported after it, so tests advance the
 * clock by 0.3 s between a tap and the checks. Whether a dialog is still open is read from the
 * scene through the tag 9999.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Unit/Dialog.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/render/TextureCache.h"

using engine::Vec2;

namespace {

class DialogTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writePicture("dialog/popup_bg.png", 60, 60);
        for (const char* name : {"btn_ok.png", "btn_yes.png", "btn_no.png", "btn_later.png", "btn_go.png"})
            writePicture(std::string("dialog/") + name, 100, 50);
    }

    // Built and added as every caller does.
    Dialog* open(int buttons, void* context = nullptr)
    {
        // The panel is 504 x 360; the tap points kOk, kYes and kNo are worked out from this size,
        // so a change here moves the buttons away from them.
        Dialog* dialog = Dialog::create(engine::Size(504, 360), context, buttons);
        EXPECT_NE(dialog, nullptr);
        dialog->setContentText("Are you sure?");
        // The first 9999 is the z-order, which puts the dialog above the scene's other children,
        // and the second is the tag the tests look it up by.
        scene->addChild(dialog, 9999, 9999);
        dialog->setPosition(h().director()->getVisibleOrigin());
        return dialog;
    }
    static engine::Scale9Sprite* panel(Dialog* dialog)
    {
        // Relies on the child order inside Dialog: a node added before the panel at either level
        // would make the cast give null.
        return dynamic_cast<engine::Scale9Sprite*>(dialog->getChildren().at(0)->getChildren().at(0));
    }
    // Title, then message.
    static std::vector<engine::Label*> labels(Dialog* dialog)
    {
        std::vector<engine::Label*> found;
        for (engine::Node* child : panel(dialog)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        return found;
    }
    // Gives null when the panel has no menu; the callers here use the result unchecked, so they
    // need a dialog with buttons.
    static engine::Menu* menu(Dialog* dialog)
    {
        for (engine::Node* child : panel(dialog)->getChildren())
            if (auto* m = dynamic_cast<engine::Menu*>(child)) return m;
        return nullptr;
    }
    // Each button as "tag:picture".
    std::vector<std::string> buttons(Dialog* dialog)
    {
        std::vector<std::string> found;
        for (engine::Node* child : menu(dialog)->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(child);
            auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
            const std::string key = h().director()->getTextureCache()->getKeyForTexture(sprite->getTexture());
            // Keeps what follows the last slash of the cache key, so a path ending in
            // dialog/btn_ok.png on the button tagged 99 becomes "99:btn_ok.png". Without a slash,
            // npos + 1 wraps to 0 and the whole key is kept.
            found.push_back(std::to_string(item->getTag()) + ":" + key.substr(key.rfind('/') + 1));
        }
        return found;
    }
    std::size_t effectsPlayed(const std::string& name)
    {
        std::size_t n = 0;
        // The calls accumulate over the whole test, so a second dialog's sounds add to those of
        // the first.
        for (const engine::AudioCall& call : h().audio()->getCalls(engine::AudioOp::PlayEffect))
            n += call.path == "sound/" + name;
        return n;
    }

    // Button centres on a 960 x 640 screen: the panel's lower-left is (228, 140), the menu at (252, 72) in it.
    const Vec2 kOk{480, 212}, kYes{415, 212}, kNo{545, 212};
};

TEST_F(DialogTest, ButtonCountChoosesTheLayout)
{
    struct Case { int buttons; std::vector<std::string> layout; };
    // Just the count 1 gives the single OK button; 0, 2 and 3 all end in the yes/no pair. In both
    // layouts the confirming button has tag 99.
    const Case cases[] = {
        {1, {"99:btn_ok.png"}},
        {0, {"99:btn_yes.png", "1:btn_no.png"}},
        {2, {"99:btn_yes.png", "1:btn_no.png"}},
        {3, {"99:btn_yes.png", "1:btn_no.png"}},
    };
    for (const Case& c : cases) {
        Dialog* dialog = open(c.buttons);
        EXPECT_EQ(buttons(dialog), c.layout) << c.buttons;
        // Taken out before the next case, so that two dialogs never share the tag 9999.
        dialog->removeFromParent();
    }

    Dialog* dialog = open(2);
    EXPECT_EQ(panel(dialog)->getContentSize(), engine::Size(504, 360));
    EXPECT_EQ(panel(dialog)->getPosition(), Vec2(480, 320));
    EXPECT_EQ(dialog->getChildren().at(0)->getOpacity(), 160);
    // Relative to the menu, whose world position is (480, 212); the offsets of 65 to either side
    // give kYes at x 415 and kNo at x 545.
    EXPECT_EQ(menu(dialog)->getChildren().at(0)->getPosition(), Vec2(-65, 0));
    EXPECT_EQ(menu(dialog)->getChildren().at(1)->getPosition(), Vec2(65, 0));
    // Four dialogs from the table and the one opened after it, each playing the sound once.
    EXPECT_EQ(effectsPlayed("popup_show.mp3"), 5u);
}

TEST_F(DialogTest, TitleAndMessageAreSetApart)
{
    Dialog* dialog = open(1);
    dialog->setTitleText("Saved");
    const std::vector<engine::Label*> texts = labels(dialog);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getString(), "Saved");
    EXPECT_EQ(texts[1]->getString(), "Are you sure?");
    // Positions are in panel space: 252 is half the width of 504, and 270 and 216 are 0.75 and 0.6
    // of the height of 360.
    EXPECT_EQ(texts[0]->getPosition(), Vec2(252, 270));
    EXPECT_FLOAT_EQ(texts[1]->getPositionX(), 252.0f);
    EXPECT_FLOAT_EQ(texts[1]->getPositionY(), 216.0f);
    // Setting the message again must change the existing second label and leave the title alone;
    // the pointers in texts were taken before this call.
    dialog->setContentText("Again?");
    EXPECT_EQ(texts[0]->getString(), "Saved");
    EXPECT_EQ(texts[1]->getString(), "Again?");
}

TEST_F(DialogTest, YesConfirmsOnceAfterThePanelShrinks)
{
    int token = 0;
    std::vector<void*> confirmed;
    int cancelled = 0;
    Dialog* dialog = open(2, &token);
    dialog->m_confirmCallback = [&confirmed](void* context) { confirmed.push_back(context); };
    dialog->m_cancelCallback = [&cancelled](void*) { ++cancelled; };
    engine::Scale9Sprite* shrinking = panel(dialog);
    // The dialog leaves the scene when it closes. This extra reference keeps the panel alive so
    // that its final scale can still be read, and the release() at the end balances it.
    shrinking->retain();

    h().tap(kYes);
    h().tap(kYes); // the menu is off after the first tap
    EXPECT_TRUE(confirmed.empty()) << "reported only once the panel has shrunk";
    h().advance(0.3f);
    // The callback gets back the very pointer given to create(), and a single entry shows that the
    // second tap did nothing.
    EXPECT_EQ(confirmed, std::vector<void*>{&token});
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(scene->getChildByTag(9999), nullptr);
    EXPECT_EQ(effectsPlayed("popup_dismiss.mp3"), 0u);
    EXPECT_FLOAT_EQ(shrinking->getScale(), 0.001f);
    shrinking->release();
}

TEST_F(DialogTest, OkConfirmsWithANullContextUnchanged)
{
    std::vector<void*> confirmed;
    Dialog* dialog = open(1);
    dialog->m_confirmCallback = [&confirmed](void* context) { confirmed.push_back(context); };
    h().tap(kOk);
    h().advance(0.3f);
    // One null entry differs from an empty list: the callback did run, and the null context did
    // not suppress it.
    EXPECT_EQ(confirmed, std::vector<void*>{nullptr});
    EXPECT_EQ(effectsPlayed("popup_dismiss.mp3"), 0u);
}

TEST_F(DialogTest, NoPlaysTheDismissSoundAndCancels)
{
    int cancelled = 0, confirmed = 0;
    Dialog* dialog = open(2);
    dialog->m_cancelCallback = [&cancelled](void*) { ++cancelled; };
    dialog->m_confirmCallback = [&confirmed](void*) { ++confirmed; };
    h().tap(kNo);
    h().advance(0.3f);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    // The dismiss sound belongs to the cancelling path; the tests for Yes and OK expect a count of
    // 0.
    EXPECT_EQ(effectsPlayed("popup_dismiss.mp3"), 1u);
    EXPECT_EQ(scene->getChildByTag(9999), nullptr);

    // Nothing assigned: it simply closes.
    open(2);
    h().tap(kNo);
    h().advance(0.3f);
    EXPECT_EQ(scene->getChildByTag(9999), nullptr);
    EXPECT_EQ(effectsPlayed("popup_dismiss.mp3"), 2u);
}

// The callback runs while the dialog is still closing, so Dialog has to cope with being removed
// from the scene by its own callback. Both the confirming and the cancelling path are tried.
TEST_F(DialogTest, ACallbackMayRemoveTheDialogItself)
{
    Dialog* dialog = open(2);
    dialog->m_confirmCallback = [this](void*) { scene->removeChildByTag(9999); };
    h().tap(kYes);
    h().advance(0.3f);
    EXPECT_EQ(scene->getChildByTag(9999), nullptr);

    dialog = open(2);
    dialog->m_cancelCallback = [this](void*) { scene->removeChildByTag(9999); };
    h().tap(kNo);
    h().advance(0.3f);
    EXPECT_EQ(scene->getChildByTag(9999), nullptr);
}

TEST_F(DialogTest, SwallowsEveryTouchWhileOpen)
{
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    h().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    int confirmed = 0;
    Dialog* dialog = open(1);
    dialog->m_confirmCallback = [&confirmed](void*) { ++confirmed; };

    // Two points near opposite screen corners and the panel's middle. The OK picture is 100 x 50
    // around (480, 212), so it ends at y 237 and none of the three presses it.
    for (const Vec2& p : {Vec2(10, 10), Vec2(480, 320), Vec2(950, 630)}) h().tap(p);
    h().advance(1.0f);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(scene->getChildByTag(9999), dialog);

    dialog->removeFromParent();
    // With the dialog gone the same touch reaches the listener, which shows that the zeros above
    // came from swallowing and not from a dead listener.
    h().tap(Vec2(10, 10));
    EXPECT_EQ(below, 1);
}

TEST_F(DialogTest, SelectButtonsReplaceTheButtonsAndCaptionsGoOnThem)
{
    Dialog* dialog = open(1);
    dialog->setNegativeBtnText("No"); // a one-button dialog has no such caption
    // Turns the single OK button into a pair that keeps the tags 99 and 1, so the confirm and
    // cancel callbacks still apply to the new pictures.
    dialog->setSelectBtn("btn_go.png", "btn_later.png");
    EXPECT_EQ(buttons(dialog), (std::vector<std::string>{"99:btn_go.png", "1:btn_later.png"}));
    dialog->setPositiveBtnText("Go");
    dialog->setNegativeBtnText("Later");
    // Finds the first label among a button's children; "?" stands for a button without a caption
    // and fails the comparison.
    auto caption = [&](int index) {
        auto* item = menu(dialog)->getChildren().at(std::size_t(index));
        for (engine::Node* child : item->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        return std::string("?");
    };
    EXPECT_EQ(caption(0), "Go");
    EXPECT_EQ(caption(1), "Later");

    int cancelled = 0;
    dialog->m_cancelCallback = [&cancelled](void*) { ++cancelled; };
    // The replaced second button sits where No normally is, so the same tap point presses it.
    h().tap(kNo);
    h().advance(0.3f);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(DialogTest, MissingPicturesAreReportedAndTheDialogStillWorks)
{
    // SetUp() wrote these files, and they must go before open() asks for them.
    std::filesystem::remove(assets.path() + "dialog/popup_bg.png");
    std::filesystem::remove(assets.path() + "dialog/btn_ok.png");
    int confirmed = 0;
    Dialog* dialog = open(1);
    dialog->m_confirmCallback = [&confirmed](void*) { ++confirmed; };
    EXPECT_EQ(h().countLogLines("missing asset: dialog/popup_bg.png"), 1u);
    EXPECT_EQ(h().countLogLines("missing asset: dialog/btn_ok.png"), 1u);
    // Hands the button straight to the click handler, so the check does not depend on the tap area
    // of a button that has no picture.
    dialog->onClick(menu(dialog)->getChildren().at(0));
    h().advance(0.3f);
    EXPECT_EQ(confirmed, 1);
}

} // namespace
