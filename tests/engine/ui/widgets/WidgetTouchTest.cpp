// The widget base: press and release, hit tests, visibility, swallowing and passing touches to ancestors.
#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Widget.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace {
using namespace engine;
using engine::ui::Widget;
using widget_test::TouchEventType;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

// A touch-enabled 100 x 100 widget centred at `centre`.
Widget* makeWidget(Node* parent, const Vec2& centre, int z = 0)
{
    Widget* widget = Widget::create();
    widget->setContentSize(Size(100, 100));
    widget->setPosition(centre);
    widget->setTouchEnabled(true);
    parent->addChild(widget, z);
    return widget;
}

// A widget that clips its children and records what its descendants pass on; it takes the touch over once
// the finger has gone more than `takeOver` points from where it began.
class Container : public Widget {
public:
    static Container* create() { return createWithInit<Container>(); }
    // Read through isClippingEnabled() on each query, so a test can switch clipping on and off
    // while the container is already in the scene.
    bool clipping = false;
    // The default of 1e9 points is longer than any drag in these tests, so the container takes
    // nothing over until a test lowers it.
    float takeOver = 1e9f;
    // Not owned. It is pointed at the scene's own event list, so that the container's entries and
    // the child's fall into one sequence whose order can be checked; null records nothing.
    std::vector<std::string>* log = nullptr;

    bool isClippingEnabled() const override { return clipping; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override
    {
        if (log) log->push_back(std::string("container:") + widget_test::phaseName(type));
        // The distance is taken from where the touch began, not from the last move, and must
        // exceed the limit: with takeOver at 20, a move from x 200 to 230 gives 30 and cancels the
        // press, while one to 205 does not.
        if (type == TouchEventType::MOVED && touch->getLocation().distance(touch->getStartLocation()) > takeOver) {
            sender->cancelPress();
        }
        // The base class still gets the phase, after a possible cancel, so recording here does not
        // cut its own handling short.
        Widget::interceptTouchEvent(type, sender, touch);
    }
};

// Each case plays its path on a fresh scene, so no press or event carries over to the next. The
// widget covers 150 to 250 on both axes: (300, 200) and (260, 200) lie outside, (240, 240) inside.
// Only the place of the release decides between ended and canceled; leaving the widget on the way
// reports nothing but a move.
TEST(WidgetTouchTest, ReleaseInsideEndsAndClicksAnythingElseCancels)
{
    struct Case {
        const char* name;
        std::vector<Vec2> path; // down at the first point, up at the last
        bool systemCancel;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"tap", {{200, 200}}, false, {"w:began", "w:ended", "w:click"}},
        {"released outside", {{200, 200}, {300, 200}}, false, {"w:began", "w:moved", "w:canceled"}},
        {"out and back in", {{200, 200}, {300, 200}, {240, 240}}, false,
         {"w:began", "w:moved", "w:moved", "w:ended", "w:click"}},
        {"cancelled by the system", {{200, 200}}, true, {"w:began", "w:canceled"}},
        {"begins outside", {{260, 200}, {200, 200}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetScene s;
        Widget* w = makeWidget(s.scene, Vec2(200, 200));
        s.record(w, "w");
        s.harness.touchDown(0, c.path.front());
        s.harness.step();
        // The hit test supplies the expected value, so one line serves both kinds of case:
        // highlighted when the path starts inside, not highlighted for "begins outside".
        EXPECT_EQ(w->isHighlighted(), w->hitTest(c.path.front()));
        // Starts at 1 because point 0 was the touch down; a path of one point makes no move at
        // all.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            s.harness.touchMove(0, c.path[i]);
            s.harness.step();
        }
        if (c.systemCancel) {
            s.harness.touchCancel(0, c.path.back());
        } else {
            s.harness.touchUp(0, c.path.back());
        }
        s.harness.step();
        EXPECT_EQ(s.take(), c.expected);
        EXPECT_FALSE(w->isHighlighted());
    }
}

// The widget's lower-left corner is at (150, 150), so a position kept in the widget's own space
// would read (40, 40) for the start instead of (190, 190).
TEST(WidgetTouchTest, TouchPositionsAreWorldLocations)
{
    WidgetScene s;
    Widget* w = makeWidget(s.scene, Vec2(200, 200));
    s.harness.drag(Vec2(190, 190), Vec2(210, 230), 0.1f, 2);
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(190, 190));
    EXPECT_EQ(w->getTouchMovePosition(), Vec2(210, 230));
    EXPECT_EQ(w->getTouchEndPosition(), Vec2(210, 230));
}

// The parent's offset and scale both count: the centre is 100 + 2 x 50 = 200 across and 50 + 2 x
// 50 = 150 up, and the half size is 40 by 20. The hit area is therefore 160 to 240 by 130 to 170,
// with points exactly on the edge counted in.
TEST(WidgetTouchTest, HitTestIncludesEdgesThroughTheWholeTransform)
{
    WidgetScene s;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    s.scene->addChild(parent);
    Widget* w = Widget::create();
    w->setContentSize(Size(40, 20));
    w->setPosition(50, 50); // world centre (200, 150), world size 80 x 40
    parent->addChild(w);
    EXPECT_TRUE(w->hitTest(Vec2(160, 130)));  // lower-left corner
    EXPECT_TRUE(w->hitTest(Vec2(240, 170)));  // upper-right corner
    // Half a point past the right edge at 240, and on the next line half a point below the bottom
    // edge at 130.
    EXPECT_FALSE(w->hitTest(Vec2(240.5f, 150)));
    EXPECT_FALSE(w->hitTest(Vec2(200, 129.5f)));

    // The area becomes 180 to 220 by 110 to 190, so (180, 190) is now a corner, while (230, 150),
    // inside before the turn, falls outside.
    w->setRotation(90); // clockwise: now 40 wide and 80 high
    EXPECT_TRUE(w->hitTest(Vec2(180, 190)));
    EXPECT_FALSE(w->hitTest(Vec2(230, 150)));

    // A zero scale cannot be inverted to bring a point back into the widget's space, so even the
    // centre has to miss.
    w->setScale(0.0f); // nothing left to touch
    EXPECT_FALSE(w->hitTest(Vec2(200, 150)));
}

// Two widgets cover the same square, the upper one under a holder with the higher z. Each round
// blocks the upper one in a different way; whichever widget takes the tap must get the whole of
// it, and the other none. The number in the trace is the position in Block, for example 3 for
// HIDDEN_ANCESTOR.
TEST(WidgetTouchTest, DisabledOrHiddenWidgetsLetTheTouchThroughToWhatLiesBehind)
{
    enum class Block { NONE, DISABLED, HIDDEN, HIDDEN_ANCESTOR, TOUCH_OFF };
    for (Block block : {Block::NONE, Block::DISABLED, Block::HIDDEN, Block::HIDDEN_ANCESTOR, Block::TOUCH_OFF}) {
        SCOPED_TRACE(static_cast<int>(block));
        WidgetScene s;
        Widget* lower = makeWidget(s.scene, Vec2(200, 200), 0);
        // A plain node between scene and widget lets the ancestor be hidden while the widget's own
        // visible flag stays set, so the check has to climb the tree.
        Node* holder = Node::create();
        s.scene->addChild(holder, 1);
        Widget* upper = makeWidget(holder, Vec2(200, 200));
        s.record(lower, "lower");
        s.record(upper, "upper");
        switch (block) {
        case Block::DISABLED: upper->setEnabled(false); break;
        case Block::HIDDEN: upper->setVisible(false); break;
        case Block::HIDDEN_ANCESTOR: holder->setVisible(false); break;
        case Block::TOUCH_OFF: upper->setTouchEnabled(false); break;
        default: break;
        }
        s.harness.tap(Vec2(220, 220));
        Events expected = block == Block::NONE ? Events{"upper:began", "upper:ended", "upper:click"}
                                               : Events{"lower:began", "lower:ended", "lower:click"};
        EXPECT_EQ(s.take(), expected);
    }
}

// The squares overlap: 150 to 250 for the lower widget and 170 to 270 for the upper one, so the
// tap at (240, 240) is inside both.
TEST(WidgetTouchTest, SwallowingDecidesWhetherTheWidgetBelowHearsTheTouchToo)
{
    WidgetScene s;
    Widget* lower = makeWidget(s.scene, Vec2(200, 200), 0);
    Widget* upper = makeWidget(s.scene, Vec2(220, 220), 1);
    s.record(lower, "lower");
    s.record(upper, "upper");
    EXPECT_TRUE(upper->isSwallowTouches());
    s.harness.tap(Vec2(240, 240));
    EXPECT_EQ(s.take(), (Events{"upper:began", "upper:ended", "upper:click"}));

    // Without swallowing, both widgets hear each phase, the upper one first. Its ended and click
    // come together before the lower one's ended, so the order runs by phase and then by widget.
    upper->setSwallowTouches(false);
    s.harness.tap(Vec2(240, 240));
    EXPECT_EQ(s.take(), (Events{"upper:began", "lower:began", "upper:ended", "upper:click", "lower:ended",
                                "lower:click"}));
}

// Disabling drops the highlight at once, but the cancel is reported only at the release. Enabling
// the widget again in between does not revive the press: the move goes unreported, and a release
// well inside the widget still gives no click.
TEST(WidgetTouchTest, DisablingDuringThePressCancelsItAtRelease)
{
    WidgetScene s;
    Widget* w = makeWidget(s.scene, Vec2(200, 200));
    s.record(w, "w");
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    w->setEnabled(false);
    EXPECT_FALSE(w->isHighlighted());
    w->setEnabled(true);
    s.harness.touchMove(0, Vec2(205, 200));
    s.harness.touchUp(0, Vec2(205, 200));
    s.harness.step();
    EXPECT_EQ(s.take(), (Events{"w:began", "w:canceled"}));
}

// The lower widget is there as a witness: had the upper one refused the second finger instead of
// taking it, the touch would have fallen through and left "lower" entries. Lifting that finger
// must not end the press the first one holds.
TEST(WidgetTouchTest, ASecondFingerOnAPressedWidgetIsTakenAndIgnored)
{
    WidgetScene s;
    Widget* lower = makeWidget(s.scene, Vec2(200, 200), 0);
    Widget* upper = makeWidget(s.scene, Vec2(200, 200), 1);
    s.record(lower, "lower");
    s.record(upper, "upper");
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    s.harness.touchDown(1, Vec2(210, 210));
    s.harness.step();
    s.harness.touchUp(1, Vec2(210, 210));
    s.harness.step();
    s.harness.touchUp(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_EQ(s.take(), (Events{"upper:began", "upper:ended", "upper:click"}));
}

// The first "w:began" has no matching end, because the release fell in the time the dispatcher was
// off. The following tap must replace that stale press and run its full course, rather than be
// ignored as a second finger.
TEST(WidgetTouchTest, ATouchWhoseEndWasNeverDeliveredDoesNotBlockTheNextOne)
{
    WidgetScene s;
    Widget* w = makeWidget(s.scene, Vec2(200, 200));
    s.record(w, "w");
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    EventDispatcher* dispatcher = s.harness.director()->getEventDispatcher();
    dispatcher->setEnabled(false); // as during a transition: the release is dropped
    s.harness.touchUp(0, Vec2(200, 200));
    s.harness.step();
    dispatcher->setEnabled(true);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(s.take(), (Events{"w:began", "w:began", "w:ended", "w:click"}));
}

TEST(WidgetTouchTest, ClippingAncestorsLimitTheHitArea)
{
    WidgetScene s;
    Container* clip = Container::create();
    clip->setContentSize(Size(100, 100));
    clip->setPosition(200, 200); // covers 150..250
    clip->clipping = true;
    s.scene->addChild(clip);
    Node* plain = Node::create(); // a non-widget node between them changes nothing
    clip->addChild(plain);
    // The container's lower-left corner is at (150, 150) and the plain node adds no offset, so the
    // centre lands at (250, 200).
    Widget* inner = makeWidget(plain, Vec2(100, 50)); // world 200..300 x 150..250: half clipped away
    s.record(inner, "inner");

    // The clipping edge at 250 counts as inside, one point further does not.
    EXPECT_TRUE(inner->isClippingParentContainsPoint(Vec2(250, 200)));
    EXPECT_FALSE(inner->isClippingParentContainsPoint(Vec2(251, 200)));
    // Inside the widget's own rectangle but right of the container's edge, so clipping alone is
    // what refuses it.
    s.harness.tap(Vec2(270, 200));
    EXPECT_EQ(s.take(), Events{});
    s.harness.tap(Vec2(240, 200));
    EXPECT_EQ(s.take(), (Events{"inner:began", "inner:ended", "inner:click"}));

    // Dragged from the visible half into the clipped one: released outside.
    s.harness.drag(Vec2(240, 200), Vec2(270, 200), 0.05f, 1);
    // The release at 270 is still within the widget's own 200 to 300, yet it counts as outside, so
    // the release test respects clipping just as the press does.
    EXPECT_EQ(s.take(), (Events{"inner:began", "inner:moved", "inner:canceled"}));

    // The same point that was refused above now gives a click.
    clip->clipping = false;
    s.harness.tap(Vec2(270, 200));
    EXPECT_EQ(s.take(), (Events{"inner:began", "inner:ended", "inner:click"}));
}

TEST(WidgetTouchTest, PhasesArePassedToTheNearestAncestorWidgetWhichMayTakeTheTouchOver)
{
    WidgetScene s;
    Container* outer = Container::create();
    outer->log = &s.events;
    s.scene->addChild(outer);
    Node* plain = Node::create();
    outer->addChild(plain);
    Widget* child = makeWidget(plain, Vec2(200, 200));
    s.record(child, "child");
    // The plain node is skipped: the widget parent is the nearest ancestor that is itself a
    // widget.
    EXPECT_EQ(child->getWidgetParent(), outer);

    // The ancestor hears began and moved before the child reports them, ended after.
    s.harness.drag(Vec2(200, 200), Vec2(205, 200), 0.05f, 1);
    EXPECT_EQ(s.take(), (Events{"container:began", "child:began", "container:moved", "child:moved", "child:ended",
                                "child:click", "container:ended"}));

    // Past the take-over distance the child loses the press for good and ends cancelled.
    outer->takeOver = 20;
    // The first move is 30 points from the start, so the container cancels the press before the
    // child reports it, and no "child:moved" appears. The second move is back at distance 0 and
    // does not restore the press, though the container goes on hearing the touch to its end.
    s.harness.dragPath({Vec2(200, 200), Vec2(230, 200), Vec2(200, 200)}, 0.1f);
    EXPECT_EQ(s.take(), (Events{"container:began", "child:began", "container:moved", "container:moved",
                                "child:canceled", "container:ended"}));
    EXPECT_FALSE(child->isHighlighted());

    // With passing on switched off, the container hears nothing and so can no longer take a touch
    // over.
    child->setPropagateTouchEvents(false);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(s.take(), (Events{"child:began", "child:ended", "child:click"}));
}

TEST(WidgetTouchTest, AWidgetAddedAgainAfterCleanupStillTakesTouches)
{
    WidgetScene s;
    Widget* w = makeWidget(s.scene, Vec2(200, 200));
    s.record(w, "w");
    // Removal gives up the parent's reference; this one keeps the widget alive until it is added
    // again.
    RefPtr<Widget> keep(w);
    w->removeFromParentAndCleanup(true);
    s.scene->addChild(w);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(s.take(), (Events{"w:began", "w:ended", "w:click"}));
}

// Removing the widget gives up the scene's reference while the widget is still busy with the
// release, so its own touch code has to survive that. Reaching the last check with an empty scene
// is the proof.
TEST(WidgetTouchTest, AHandlerMayRemoveItsWidget)
{
    WidgetScene s;
    Widget* w = makeWidget(s.scene, Vec2(200, 200));
    w->addTouchEventListener([](Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) static_cast<Widget*>(sender)->removeFromParent();
    });
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
}

} // namespace
