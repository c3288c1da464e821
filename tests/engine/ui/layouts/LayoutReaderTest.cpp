// Layout files: the node tree of each kind with its properties, found through the search paths; bad files.
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/layouts/LayoutTestSupport.h"

namespace {
using namespace engine;
using engine::ui::LayoutReader;
using layout_test::LayoutScene;

// A sign with one node of every kind. Pictures: red.png 40 x 20, blue.png 10 x 10 (files), logo.png 30 x 15
// (a sprite frame).
std::string signFile()
{
    // The text is built from three raw literals so that kFont can be spliced into "titleFont" and
    // "font". The first literal is wrapped in std::string because two plain literals or char
    // pointers cannot be joined with +.
    return std::string(R"({
  "root": {
    "name": "LogoNode", "tag": 1, "size": [400, 200], "anchor": [0.5, 0.5],
    "children": [
      {"kind": "sprite", "name": "car", "tag": 3, "picture": "red.png", "position": [10, 20], "anchor": [0, 1],
       "scale": [2, 0.5], "rotation": 30, "skew": [5, -5], "opacity": 128, "color": [255, 0, 0], "z": 2},
      {"kind": "sprite", "name": "logo", "picture": {"spriteFrame": "logo.png"}, "position": [200, 150],
       "children": [{"kind": "sprite", "name": "logo_pizza1", "visible": false}]},
      {"kind": "image", "name": "frame", "picture": "blue.png", "scale9": true, "capInsets": [2, 2, 6, 6],
       "size": [50, 30]},
      {"kind": "image", "name": "natural", "picture": "blue.png", "size": [50, 30], "scale9": false},
      {"kind": "button", "name": "go", "normal": "red.png", "pressed": "blue.png",
       "disabled": {"spriteFrame": "logo.png"}, "title": "Go", "titleFont": ")") + layout_test::kFont + R"(",
       "titleSize": 12, "titleColor": [0, 255, 0]},
      {"kind": "text", "name": "label", "text": "Hi", "font": ")" + layout_test::kFont + R"(", "fontSize": 20,
       "color": [0, 0, 255], "z": -1},
      {"kind": "panel", "name": "board", "size": [120, 60], "backgroundColor": [10, 20, 30],
       "backgroundOpacity": 100, "clipping": true, "cascadeColor": false, "cascadeOpacity": false,
       "children": [{"name": "selfdesign", "position": [5, 6]}]},
      {"kind": "scrollView", "name": "strip", "size": [100, 50], "direction": "horizontal", "innerSize": [300, 50],
       "bounce": true, "children": [{"name": "item", "position": [250, 10]}]},
      {"kind": "scrollView", "name": "plainStrip", "clipping": false},
      {"name": "plain"}
    ]
  }
})";
}

// gtest builds a new fixture object for each test, so no test sees the files, frames or log lines
// that another one left in its scene.
class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three pictures differ in both size and colour, so a content size or a single screen
        // pixel is enough to tell which one a node took.
        s.writePicture("red.png", 40, 20, Color4B(255, 0, 0, 255));
        s.writePicture("blue.png", 10, 10, Color4B(0, 0, 255, 255));
        // addFrame looks the written picture up by its bare name, which works because the
        // LayoutScene constructor has already put "res/" on the search paths. Its ASSERT_NE leaves
        // addFrame alone, not the running test.
        s.addFrame("logo.png", 30, 15, Color4B(0, 255, 0, 255));
        // Tests below compare the whole log with an empty list or count exactly one line, so
        // anything logged while the pictures were prepared has to go first.
        s.harness.clearLog();
    }

    // Built before SetUp runs and destroyed after the test. Its destructor drops the sprite frame
    // cache first and the running scene of the base class after that, so "logo.png" does not stay
    // behind as a frame for the next test.
    LayoutScene s;
};

// One file covers all kinds. Pointers are checked with ASSERT_NE before use, so a missing node
// ends the test with a message instead of a crash.
TEST_F(LayoutReaderTest, BuildsTheTreeWithEveryKindAndItsProperties)
{
    s.write("LogoNode.csb", signFile());
    Node* root = LayoutReader::createNode("LogoNode.csb");
    ASSERT_NE(root, nullptr);
    // The root is not added to the scene in this test, so no drawn frame lays out its widgets. The
    // layout is asked for by hand before sizes are read.
    LayoutReader::doLayout(root);
    // An empty log does not prove that the keys were understood: unknown keys are passed over
    // silently, as the "odd.csb" test shows. That is why the properties are checked one by one
    // below.
    EXPECT_EQ(s.harness.logLines(), std::vector<std::string>{});

    EXPECT_EQ(root->getName(), "LogoNode");
    EXPECT_EQ(root->getTag(), 1);
    EXPECT_EQ(root->getContentSize(), Size(400, 200));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The file says nothing about cascading for the root, so these two lines check the default of
    // layout nodes. "board" switches both off to show that the file can override it.
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_TRUE(root->isCascadeColorEnabled());
    // Ten direct children. "logo_pizza1", "selfdesign" and "item" sit deeper, under their own
    // parents, and do not count here.
    ASSERT_EQ(root->getChildrenCount(), 10u);
    // Children in file order, drawn by z.
    std::vector<std::string> order;
    // Sorted by z, "label" (-1) would come first and "car" (2) last; the expected list has them in
    // sixth and first place, where the file puts them.
    for (Node* child : root->getChildren()) order.push_back(child->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"car", "logo", "frame", "natural", "go", "label", "board", "strip",
                                                "plainStrip", "plain"}));

    auto* car = root->getChildByName<Sprite*>("car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(root->getChildByTag(3), car);
    // The file gives the car no size, so the picture's 40 x 20 stands. The scale of 2 x 0.5 does
    // not enter the content size.
    EXPECT_EQ(car->getContentSize(), Size(40, 20));
    EXPECT_EQ(car->getPosition(), Vec2(10, 20));
    EXPECT_EQ(car->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(car->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(car->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(car->getRotation(), 30.0f);
    EXPECT_FLOAT_EQ(car->getSkewX(), 5.0f);
    EXPECT_FLOAT_EQ(car->getSkewY(), -5.0f);
    // Opacity 128 and the red colour are the car's own values, read back as set; what its parent
    // cascades down shows in the displayed values instead.
    EXPECT_EQ(car->getOpacity(), 128);
    EXPECT_EQ(car->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(car->getLocalZOrder(), 2);

    auto* logo = root->getChildByName<Sprite*>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getContentSize(), Size(30, 15)); // the frame's
    EXPECT_EQ(logo->getAnchorPoint(), Vec2(0.5f, 0.5f)); // the kind's default stays
    // getChildByName looked at the root's direct children so far; this node is one level further
    // down. It also shows that a sprite without a "picture" is still built.
    Node* pizza = root->findDescendantByName("logo_pizza1");
    ASSERT_NE(pizza, nullptr);
    EXPECT_EQ(pizza->getParent(), logo);
    EXPECT_FALSE(pizza->isVisible());

    auto* frame = root->getChildByName<ui::ImageView*>("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isScale9Enabled());
    // The insets are x, y, width and height inside the 10 x 10 picture: the stretched middle runs
    // from 2 to 8 both ways, which leaves an unstretched border of 2 on all four sides.
    EXPECT_EQ(frame->getCapInsets(), Rect(2, 2, 6, 6));
    EXPECT_EQ(frame->getContentSize(), Size(50, 30));
    auto* natural = root->getChildByName<ui::ImageView*>("natural");
    ASSERT_NE(natural, nullptr);
    EXPECT_FALSE(natural->isIgnoreContentAdaptWithSize()); // a size given is kept: the picture is fitted to it
    EXPECT_EQ(natural->getContentSize(), Size(50, 30));
    // The picture's own size is still 10 x 10 while the node measures 50 x 30. Both numbers are
    // needed to show that the picture is fitted to the node and the node is not shrunk to the
    // picture.
    EXPECT_EQ(natural->getVirtualRendererSize(), Size(10, 10));

    auto* go = root->getChildByName<ui::Button*>("go");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isNormalTextureLoaded());
    EXPECT_TRUE(go->isPressedTextureLoaded());
    EXPECT_TRUE(go->isDisabledTextureLoaded());
    // No size in the file: the button takes that of its normal picture, 40 x 20, and not that of
    // the pressed one (10 x 10) or the disabled one (30 x 15).
    EXPECT_EQ(go->getContentSize(), Size(40, 20));
    EXPECT_EQ(go->getTitleText(), "Go");
    EXPECT_EQ(go->getTitleFontName(), layout_test::kFont);
    EXPECT_FLOAT_EQ(go->getTitleFontSize(), 12.0f);
    EXPECT_EQ(go->getTitleColor(), Color3B(0, 255, 0));
    // The file does not mention touches; a button accepts them by default.
    EXPECT_TRUE(go->isTouchEnabled());

    auto* label = root->getChildByName<ui::Text*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_EQ(label->getFontName(), layout_test::kFont);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.0f);
    EXPECT_EQ(label->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(label->getLocalZOrder(), -1);
    // The exact width depends on the font's glyphs, so the test asks just for a label that has
    // been measured at all.
    EXPECT_GT(label->getContentSize().width, 0.0f);

    auto* board = root->getChildByName<ui::Layout*>("board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getContentSize(), Size(120, 60));
    // The file names a colour but no colour type. Giving "backgroundColor" is what makes the fill
    // SOLID.
    EXPECT_EQ(board->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(board->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(board->getBackGroundColorOpacity(), 100);
    EXPECT_TRUE(board->isClippingEnabled());
    EXPECT_FALSE(board->isCascadeColorEnabled());
    EXPECT_FALSE(board->isCascadeOpacityEnabled());
    Node* selfdesign = root->findDescendantByName("selfdesign");
    ASSERT_NE(selfdesign, nullptr);
    EXPECT_EQ(selfdesign->getParent(), board);
    EXPECT_EQ(selfdesign->getPosition(), Vec2(5, 6));
    // A plain node without an "anchor" keeps (0, 0), unlike the sprite "logo" above, which keeps
    // its middle. The reader must leave the anchor alone when the key is absent.
    EXPECT_EQ(selfdesign->getAnchorPoint(), Vec2(0, 0));

    auto* strip = root->getChildByName<ui::ScrollView*>("strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getContentSize(), Size(100, 50));
    EXPECT_EQ(strip->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    // The inner size is wider than the view, 300 against 100, so the item at x = 250 lies outside
    // the visible part until the strip is scrolled.
    EXPECT_EQ(strip->getInnerContainerSize(), Size(300, 50));
    EXPECT_TRUE(strip->isBounceEnabled());
    EXPECT_TRUE(strip->isClippingEnabled()); // the scroll view's own default
    Node* item = root->findDescendantByName("item");
    ASSERT_NE(item, nullptr);
    // Children listed under a scroll view in the file end up in its inner container, otherwise
    // they would not move when it scrolls. Asking the scroll view itself by name still finds them,
    // as the next line checks.
    EXPECT_EQ(item->getParent(), strip->getInnerContainer());
    EXPECT_EQ(strip->getChildByName("item"), item);
    auto* plainStrip = root->getChildByName<ui::ScrollView*>("plainStrip");
    ASSERT_NE(plainStrip, nullptr);
    // "strip" left the clipping out and got the default of true; here an explicit false has to win
    // over that default.
    EXPECT_FALSE(plainStrip->isClippingEnabled());
    // Without a "direction" the scroll view is vertical.
    EXPECT_EQ(plainStrip->getDirection(), ui::ScrollView::Direction::VERTICAL);

    Node* plain = root->getChildByName("plain");
    ASSERT_NE(plain, nullptr);
    // typeid compares the exact class. A dynamic_cast to Node would also succeed for a sprite or a
    // widget and prove nothing.
    EXPECT_EQ(typeid(*plain), typeid(Node));
}

TEST_F(LayoutReaderTest, LayoutNodesCascadeOpacityAndColourAndDrawWhenAdded)
{
    s.write("LogoNode.csb", signFile());
    Node* root = LayoutReader::createNode("LogoNode.csb");
    ASSERT_NE(root, nullptr);
    // The root is anchored at its middle and is 400 x 200, so its lower left corner lands on (100,
    // 200). The logo's position (200, 150) then gives the screen point (300, 350) that is read
    // below.
    root->setPosition(300, 300);
    s.scene->addChild(root);
    // The car (40 x 20 scaled 2 x 0.5, anchor top-left) hangs from (300 - 200 + 10, 300 - 100 + 20), turned.
    // The logo: its own frame's green, centred at (300, 350).
    EXPECT_EQ(s.screenPixel(300, 350), "0,255,0,255");
    // The opacity is set on the root alone. The logo goes dark because the displayed opacity takes
    // in the parent's, so 0 at the top gives 0 below, and the pixel falls back to the black
    // background.
    root->setOpacity(0);
    EXPECT_EQ(root->findDescendantByName("logo")->getDisplayedOpacity(), 0);
    EXPECT_EQ(s.screenPixel(300, 350), "0,0,0,255");
    // The panel keeps its own opacity: it does not cascade.
    EXPECT_EQ(root->findDescendantByName("selfdesign")->getDisplayedOpacity(), 255);
}

TEST_F(LayoutReaderTest, FindsFilesThroughTheSearchPathsAndByPath)
{
    s.write("ChooseNode.csb", R"({"root": {"children": [{"name": "gummy", "position": [-100, 40]}]}})");
    // Three ways to name the same file: the bare name, which is found through the search path
    // "res/"; the path relative to the asset root, which is the writable directory; and the
    // absolute path.
    for (const std::string& name : std::vector<std::string>{"ChooseNode.csb", "res/ChooseNode.csb",
                                                             s.harness.writableDirectory() + "res/ChooseNode.csb"}) {
        SCOPED_TRACE(name);
        Node* root = LayoutReader::createNode(name);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getChildByName("gummy"), nullptr);
        EXPECT_EQ(root->getChildByName("gummy")->getPosition(), Vec2(-100, 40));
    }
}

// Missing or malformed files: null and one log line naming the file (and the place when there is one).
TEST_F(LayoutReaderTest, BadFilesGiveNullAndOneLogLine)
{
    // One bad file and what must be said about it. The same text is given to createNode and
    // createTimeline, and both have to refuse it.
    struct Case {
        const char* text; // null: no file
        // A part of the log line, not the whole of it: the path of the faulty value, with list
        // indices counted from 0, followed by the rule it breaks.
        const char* says;
    };
    // The case without a file must stay first: it writes nothing and relies on "bad.csb" not
    // existing yet, which holds only until the next case writes it. The cases with a faulty
    // "timeline" have a valid root, and createNode must still return null for them, so a file is
    // checked as a whole whichever part is asked for.
    const Case cases[] = {
        {nullptr, "not found"},
        {"", "not valid JSON"},
        {"{\"root\": {\"name\": \"a\"", "not valid JSON"},
        {"[1, 2]", "the file: must be an object"},
        {"{}", "the file.root: is required"},
        {R"({"root": []})", "root: must be an object"},
        {R"({"root": {"name": 5}})", "root.name: must be a text"},
        {R"({"root": {"position": [1]}})", "root.position: must be a list of two numbers"},
        {R"({"root": {"opacity": 300}})", "root.opacity: must lie in 0..255"},
        {R"({"root": {"color": [0, 0, 256]}})", "root.color: must be a list of three whole numbers 0..255"},
        {R"({"root": {"tag": 1.5}})", "root.tag: must be a whole number"},
        {R"({"root": {"size": [-1, 5]}})", "root.size: must not be negative"},
        {R"({"root": {"children": {}}})", "root.children: must be a list"},
        {R"({"root": {"children": [{"kind": "sprite", "picture": 3}]}})",
         "root.children[0].picture: must be a file name or {\"spriteFrame\": name}"},
        {R"({"root": {"children": [{"kind": "button", "capInsets": [1, 2]}]}})",
         "root.children[0].capInsets: must be a list of four numbers"},
        {R"({"root": {"kind": "scrollView", "direction": "sideways"}})",
         "root.direction: must be \"none\", \"vertical\", \"horizontal\" or \"both\""},
        {R"({"root": {"kind": "scrollView", "innerSize": [1, -1]}})", "root.innerSize: must not be negative"},
        {R"({"root": {}, "timeline": {"frameRate": 0}})", "timeline.frameRate: must be positive"},
        {R"({"root": {}, "timeline": {"nodes": [{"position": []}]}})", "timeline.nodes[0]: needs either a 'name' or a 'tag'"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "tag": 1}]}})",
         "timeline.nodes[0]: needs either a 'name' or a 'tag'"},
        {R"({"root": {}, "timeline": {"nodes": [{"tag": -1}]}})", "timeline.nodes[0].tag: -1 is no node's tag"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "position": [{"frame": 0}]}]}})",
         "timeline.nodes[0].position[0].value: is required"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "position": [{"value": [0, 0]}]}]}})",
         "timeline.nodes[0].position[0].frame: is required"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "scale": [{"frame": -1, "value": [1, 1]}]}]}})",
         "timeline.nodes[0].scale[0].frame: must lie in 0..1000000"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "opacity": [{"frame": 0, "value": 256}]}]}})",
         "timeline.nodes[0].opacity[0].value: must lie in 0..255"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "visible": [{"frame": 0, "value": 1}]}]}})",
         "timeline.nodes[0].visible[0].value: must be true or false"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "picture": [{"frame": 0, "value": ""}]}]}})",
         "timeline.nodes[0].picture[0].value: must name a picture"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "rotation": [{"frame": 2, "value": 1}, {"frame": 2, "value": 3}]}]}})",
         "timeline.nodes[0].rotation: two key frames on frame 2"},
        {R"({"root": {}, "timeline": {"nodes": [{"name": "a", "rotation": [{"frame": 0, "value": 1, "easing": "wobbly"}]}]}})",
         "timeline.nodes[0].rotation[0].easing: unknown easing 'wobbly'"},
        {R"({"root": {}, "timeline": {"animations": [{"name": "all", "start": 5, "end": 2}]}})",
         "timeline.animations[0].end: lies before the start"},
        {R"({"root": {}, "timeline": {"animations": [{"name": "all", "start": 0, "end": 2}, {"name": "all", "start": 0, "end": 1}]}})",
         "timeline.animations[1].name: two animations are named 'all'"},
        {R"({"root": {}, "timeline": {"animations": [{"start": 0, "end": 2}]}})", "timeline.animations[0].name: is required"},
        {R"({"root": {}, "timeline": {"duration": 10, "animations": [{"name": "all", "start": 0, "end": 20}]}})",
         "timeline.duration: frame 20 lies past the duration"},
    };
    for (const Case& c : cases) {
        // A null text cannot be put into the trace message, so the case without a file gets a
        // label of its own.
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Opening the stream for writing empties the old file, so nothing of a longer earlier case
        // is left behind a shorter one.
        if (c.text) s.write("bad.csb", c.text);
        s.harness.clearLog();
        EXPECT_EQ(LayoutReader::createNode("bad.csb"), nullptr);
        // ASSERT, because the next lines read element 0 of the list. A failure here ends the whole
        // test, so the cases after it are not tried.
        ASSERT_EQ(s.harness.logLines().size(), 1u);
        EXPECT_NE(s.harness.logLines()[0].find("Layout file 'bad.csb': "), std::string::npos) << s.harness.logLines()[0];
        EXPECT_NE(s.harness.logLines()[0].find(c.says), std::string::npos) << s.harness.logLines()[0];
        // Cleared again so that the line from createTimeline is counted apart from the one
        // createNode has just logged.
        s.harness.clearLog();
        EXPECT_EQ(LayoutReader::createTimeline("bad.csb"), nullptr);
        // The wording was checked for createNode above; here the count is enough to show that the
        // fault is reported once and not once per part of the file.
        EXPECT_EQ(s.harness.logLines().size(), 1u);
    }
}

TEST_F(LayoutReaderTest, NodesNestedDeeperThan128LevelsAreRefusedWithOneLogLine)
{
    // Writes levels - 1 nodes that each hold one child, then the node "deepest", then closes them
    // all again. The root counts as level 1: nested(1) is a root named "deepest", and nested(3)
    // puts "deepest" two steps below the root.
    auto nested = [](int levels) {
        std::string text = R"({"root": )";
        for (int i = 1; i < levels; ++i) text += R"({"children": [)";
        text += R"({"name": "deepest"})";
        for (int i = 1; i < levels; ++i) text += "]}";
        return text + "}";
    };
    // 128 levels are the most that is accepted, so this file must load completely.
    s.write("deep.csb", nested(128));
    Node* node = LayoutReader::createNode("deep.csb");
    // Takes 127 steps down from the root, always to the first child. A tree cut short, or a null
    // from createNode, leaves node null and is caught by the ASSERT below.
    for (int level = 1; node && level < 128; ++level)
        node = node->getChildren().empty() ? nullptr : node->getChildren().at(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "deepest");
    // 129 is the first depth refused. The two large depths check that the answer stays the same
    // where a reader recursing once per level without a bound could run out of stack.
    for (int levels : {129, 10000, 200000}) {
        SCOPED_TRACE(levels);
        s.write("deep.csb", nested(levels));
        s.harness.clearLog();
        EXPECT_EQ(LayoutReader::createNode("deep.csb"), nullptr);
        ASSERT_EQ(s.harness.logLines().size(), 1u);
        // The whole line is compared: it names the file and the limit but gives no path to the
        // node, which would be very long at these depths.
        EXPECT_EQ(s.harness.logLines()[0], "Layout file 'deep.csb': nodes nested deeper than 128 levels");
    }
}

TEST_F(LayoutReaderTest, UnknownKindsBecomePlainNodesWithOneLogLine)
{
    // The unknown kind has a position and a child, to show that falling back to a plain node loses
    // neither.
    s.write("odd.csb", R"({"root": {"children": [
        {"kind": "particle", "name": "sparks", "position": [3, 4], "children": [{"kind": "sprite", "name": "inner"}]},
        {"name": "fine", "unknownKey": true}]}})");
    Node* root = LayoutReader::createNode("odd.csb");
    ASSERT_NE(root, nullptr);
    Node* sparks = root->getChildByName("sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(typeid(*sparks), typeid(Node));
    EXPECT_EQ(sparks->getPosition(), Vec2(3, 4));
    // The cast gives null both for a missing child and for one of another class, so this single
    // check covers both. The kind "sprite" is still honoured below a node of unknown kind.
    EXPECT_NE(dynamic_cast<Sprite*>(sparks->getChildByName("inner")), nullptr);
    // Exactly one line, although "fine" carries an unknown key: an unknown kind is reported, an
    // unknown key is not.
    ASSERT_EQ(s.harness.logLines().size(), 1u);
    EXPECT_EQ(s.harness.logLines()[0],
              "Layout file 'odd.csb': root.children[0] has the unknown kind 'particle'; it is read as a plain node");
}

TEST_F(LayoutReaderTest, MissingPicturesKeepTheTreeWhole)
{
    // Three kinds of gap: a picture file missing for a sprite, a sprite frame missing from the
    // cache, and a picture file missing for an image view. A missing picture is no fault of the
    // layout file, so the tree must not be refused for it.
    s.write("holes.csb", R"({"root": {"children": [
        {"kind": "sprite", "name": "gone", "picture": "nowhere.png", "position": [1, 2]},
        {"kind": "sprite", "name": "noframe", "picture": {"spriteFrame": "nothing.png"}},
        {"kind": "image", "name": "img", "picture": "nowhere.png"}]}})");
    Node* root = LayoutReader::createNode("holes.csb");
    ASSERT_NE(root, nullptr);
    auto* gone = root->getChildByName<Sprite*>("gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->getPosition(), Vec2(1, 2));
    // With no picture and no "size" in the file there is nothing to take a size from; the other
    // properties, such as the position above, are still applied.
    EXPECT_EQ(gone->getContentSize(), Size::ZERO);
    EXPECT_NE(root->getChildByName<Sprite*>("noframe"), nullptr);
    EXPECT_NE(root->getChildByName<ui::ImageView*>("img"), nullptr);
    // At least one line, not an exact number: two nodes name "nowhere.png", and the test does not
    // fix how often that is logged. logLinesWith counts lines that contain the name, not how often
    // it occurs in them.
    EXPECT_GE(s.logLinesWith("nowhere.png"), 1u);
    EXPECT_GE(s.logLinesWith("nothing.png"), 1u);
}

// Null is kept for files that cannot be read. A file that merely has no "timeline" gives a
// timeline that can be used at once, with no animations in it.
TEST_F(LayoutReaderTest, FilesWithoutATimelineGiveAnEmptyOne)
{
    s.write("still.csb", R"({"root": {"name": "still"}})");
    ui::ActionTimeline* timeline = LayoutReader::createTimeline("still.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    // The frame rate when the file gives none.
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FALSE(timeline->hasAnimationInfo("all"));
    // Leaving the timeline out is normal for a still layout, so nothing may be logged.
    EXPECT_EQ(s.harness.logLines(), std::vector<std::string>{});
}

} // namespace
