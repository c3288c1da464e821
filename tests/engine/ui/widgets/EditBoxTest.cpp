// Edit boxes: scripted input, maximum length in characters, what the delegate hears and in which order.
#include <gtest/gtest.h>

#include <regex>

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace {
using namespace engine;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

using widget_test::kFont;

struct RecordingDelegate : EditBoxDelegate {
    Events heard;
    void editBoxEditingDidBegin(EditBox*) override { heard.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox*) override { heard.push_back("end"); }
    void editBoxReturn(EditBox*) override { heard.push_back("return"); }
    Events take()
    {
        Events out;
        out.swap(heard);
        return out;
    }
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = EditBox::create(Size(200, 60), Scale9Sprite::create());
        box->setPosition(300, 300); // covers 200..400 x 270..330
        box->setFont(kFont, 30);
        box->setDelegate(&delegate);
        s.scene->addChild(box);
    }

    RecordingDelegate delegate; // outlives the scene, which ends the editing as it goes
    WidgetScene s;
    EditBox* box = nullptr;
};

TEST_F(EditBoxTest, ATapOpensEditingAndClosingReportsEndThenReturn)
{
    EXPECT_TRUE(box->isTouchEnabled());
    s.harness.tap(Vec2(390, 320));
    EXPECT_TRUE(box->isEditing());
    s.harness.tap(Vec2(300, 300)); // already editing
    box->insertText("ab");
    box->endEditing(true);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.take(), (Events{"begin", "changed ab", "end", "return"}));

    box->beginEditing();
    box->endEditing(false);
    box->endEditing(true); // not editing any more
    EXPECT_EQ(delegate.take(), (Events{"begin", "end"}));

    // A disabled box does not open; a release outside does not either.
    box->setEnabled(false);
    s.harness.tap(Vec2(300, 300));
    box->beginEditing();
    box->setEnabled(true);
    s.harness.drag(Vec2(300, 300), Vec2(450, 300), 0.05f, 1);
    EXPECT_EQ(delegate.take(), Events{});
    EXPECT_FALSE(box->isEditing());

    // Typing without editing is refused with a log line.
    s.harness.clearLog();
    box->insertText("x");
    EXPECT_STREQ(box->getText(), "ab");
    EXPECT_EQ(s.harness.countLogLines("EditBox: input while not editing is ignored"), 1u);

    // Leaving the stage closes editing.
    box->beginEditing();
    box->removeFromParent();
    EXPECT_EQ(delegate.take(), (Events{"begin", "end"}));
}

TEST_F(EditBoxTest, InputHonoursTheMaximumLengthInCharacters)
{
    box->setMaxLength(5);
    box->beginEditing();
    delegate.take();
    box->insertText("12");
    box->insertText("3456");
    box->insertText("7"); // full: nothing changes, nothing is reported
    EXPECT_STREQ(box->getText(), "12345");
    box->deleteBackward();
    EXPECT_EQ(delegate.take(), (Events{"changed 12", "changed 12345", "changed 1234"}));

    box->setMaxLength(3);
    box->setInputText("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"); // four two-byte letters
    EXPECT_STREQ(box->getText(), "\xC3\xA4\xC3\xB6\xC3\xBC");
    box->deleteBackward(); // a whole letter
    EXPECT_STREQ(box->getText(), "\xC3\xA4\xC3\xB6");
    box->insertText("\xE6\x97\xA5\xE6\x9C\xAC"); // two three-byte characters, room for one
    EXPECT_STREQ(box->getText(), "\xC3\xA4\xC3\xB6\xE6\x97\xA5");
    box->setInputText("");
    box->deleteBackward(); // nothing left to remove
    EXPECT_EQ(delegate.take().size(), 4u);

    box->setMaxLength(2);
    box->setText("long text"); // set from code: cut, not reported
    EXPECT_STREQ(box->getText(), "lo");
    EXPECT_EQ(delegate.take(), Events{});
}

// A delegate that keeps only decimal numbers and writes the last accepted text back.
struct PriceDelegate : RecordingDelegate {
    std::string valid;
    void editBoxTextChanged(EditBox* box, const std::string& text) override
    {
        RecordingDelegate::editBoxTextChanged(box, text);
        if (std::regex_match(text, std::regex(R"(\d*\.?\d*)")) && text != ".") valid = text;
        box->setText(valid);
    }
};

TEST_F(EditBoxTest, WritingTheTextBackFromTheChangeReportIsNotAChange)
{
    static PriceDelegate price; // the box may still end its editing when the scene goes
    price.take();
    box->setDelegate(&price);
    box->setMaxLength(5);
    box->beginEditing();
    for (const char* key : {".", "1", "2", ".", ".", "a", "-", "5"}) box->insertText(key);
    EXPECT_STREQ(box->getText(), "12.5");
    // Refused keys come back as one report each and nothing more.
    EXPECT_EQ(price.take(), (Events{"begin", "changed .", "changed 1", "changed 12", "changed 12.", "changed 12..",
                                    "changed 12.a", "changed 12.-", "changed 12.5"}));
}

TEST_F(EditBoxTest, TheLabelShowsTheTextOrThePlaceholder)
{
    EXPECT_EQ(box->getShownLabel(), nullptr);
    box->setPlaceHolder("price");
    box->setPlaceholderFontSize(24);
    box->setPlaceholderFontColor(Color3B(0, 0, 0));
    Label* shown = box->getShownLabel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "price");
    EXPECT_EQ(shown->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(shown->getTTFConfig().fontFilePath, kFont); // the text's font name
    EXPECT_EQ(shown->getTTFConfig().fontSize, 24.0f);

    box->setFontColor(Color3B(255, 0, 0));
    box->setText("9.99");
    shown = box->getShownLabel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "9.99");
    EXPECT_EQ(shown->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shown->getTTFConfig().fontSize, 30.0f);

    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getShownLabel()->getString(), "****");
    EXPECT_STREQ(box->getText(), "9.99");

    box->setInputMode(EditBox::InputMode::DECIMAL);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(static_cast<int>(box->getInputMode()), 5);
    EXPECT_EQ(static_cast<int>(box->getReturnType()), 1);
}

} // namespace
