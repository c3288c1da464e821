/*
 * Plays the gummy kitchen scene by touch, from its start up to a wanted stage, so that tests can
 * begin in the middle of it. The constructor writes the assets, starts the scene and wraps it in a
 * probe through which the scene's state is read. The playing methods share one pattern: wait until
 * the scene is ready, drag a piece to a target in world coordinates, then wait for the effect.
 * playTo chains them and remembers how far the play has come. The same input can also be written
 * out as a timed script.
 */
#include "GummyKitchenFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Manifest.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/gummy/FreezerNode.h"
#include "scenes/gummy/OvenNode.h"

// The order is the pouring order, and pourIngredients expects the index of an ingredient to equal
// its tag. Stages 3 and 6 have lists of their own, and any other stage gets the first layer's. The
// list is built from the scene's current pointers at each call, and an entry can be null while its
// ingredient is not there yet.
std::vector<DragNode*> GummyKitchenProbe::layerIngredients() const
{
    switch (s->m_nStage) {
    case 3:
        return {s->m_pMilk, s->m_pGelatin, s->m_pSugar, s->m_pVanilla, s->m_pCornSyrup};
    case 6:
        return {s->m_pMilk, s->m_pGelatin, s->m_pYellowJellyPowder, s->m_pCornSyrup};
    default:
        return {s->m_pWater, s->m_pGelatin, s->m_pJellyPowder, s->m_pCornSyrup};
    }
}

namespace scenes_test {

namespace {
// Reads in binary mode so that the bytes of a .csb file arrive unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(PIZZA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// Takes the three lowest bytes of the hash as red, green and blue, fully opaque. A hash ending in
// 0x123456 gives red 0x56, green 0x34 and blue 0x12. One path keeps its colour throughout a run,
// but std::hash promises no equal values between runs, so do not test for fixed colours.
engine::Color4B GummyKitchen::colourOf(const std::string& path)
{
    const std::size_t hash = std::hash<std::string>{}(path);
    return engine::Color4B(static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
                           static_cast<std::uint8_t>(hash >> 16), 255);
}

// The files must be on disk before start creates the scene that loads them. The start frame is
// taken right after that, because script times count from it.
GummyKitchen::GummyKitchen()
{
    writePackOfArea();
    writePicture("content/make/gummy/bg.png", 1840, 1100);
    writePicture("content/common/button/btn_next.png", 100, 100);
    writePicture("content/common/button/btn_home.png", 100, 100);
    writeText("res/OvenNode.csb", readSource("assets-src/files/res/OvenNode.csb"));
    writeText("res/FreezerNode.csb", readSource("assets-src/files/res/FreezerNode.csb"));
    // Opened for appending, so what earlier fixtures wrote to the same file is kept.
    if (const char* script = std::getenv("GUMMY_SCRIPT_OUT")) _script.open(script, std::ios::app);
    kitchen = start<MakeGummyPizzaScene>();
    _startFrame = harness->framesStepped();
    _probe = std::make_unique<GummyKitchenProbe>(kitchen);
    probe = _probe.get();
}

void GummyKitchen::writePackOfArea()
{
    std::string error;
    const std::vector<assetgen::Entry> entries =
        assetgen::parseManifest(readSource("assets-src/manifest/gummy-kitchen.txt"), &error);
    ASSERT_TRUE(error.empty()) << error;
    for (const assetgen::Entry& entry : entries) {
        // A sound gets placeholder text instead of audio, enough for the file to exist. Entries
        // that are neither sound nor picture are skipped.
        if (entry.kind == assetgen::Entry::Kind::Sound) writeText(entry.path, "sound");
        if (entry.kind != assetgen::Entry::Kind::Picture) continue;
        const int w = entry.width, h = entry.height;
        std::vector<engine::Color4B> pixels(static_cast<std::size_t>(w * h), colourOf(entry.path));
        if (entry.round)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Measures from the pixel's centre as a fraction of the picture, so a picture
                    // that is not square gets an ellipse. The radius is 0.5, squared 0.25. In a
                    // 100 x 100 picture the corner pixel has dx = dy = -0.495, a sum of 0.49, and
                    // becomes transparent.
                    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                    if (dx * dx + dy * dy > 0.25f) pixels[static_cast<std::size_t>(y * w + x)] = engine::Color4B(0, 0, 0, 0);
                }
        const std::filesystem::path path = assetRoot() + entry.path;
        std::filesystem::create_directories(path.parent_path());
        engine::Image* image = engine::Image::createWithRawData(
            reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4, w, h, false);
        ASSERT_TRUE(image && image->saveToFile(path.string())) << entry.path;
    }
}

// ---- input, written as runner script lines when GUMMY_SCRIPT_OUT names a file ----

void GummyKitchen::record(const std::string& line)
{
    if (!_script.is_open()) return;
    // The input reaches the scene at the next frame; the runner delivers an event at t before frame ceil(60 t).
    const double frame = static_cast<double>(harness->framesStepped() - _startFrame + 1) - 0.5;
    char time[32];
    // Ten frames after the start, frame is 10.5 and the time is kScriptStart + 0.175, which rounds
    // up to frame 11. Aiming at the middle between two frames keeps the rounding to four decimals
    // from moving the event to a neighbouring frame.
    std::snprintf(time, sizeof time, "%.4f", kScriptStart + frame / 60.0);
    _script << time << " " << line << "\n";
}

std::string GummyKitchen::point(const engine::Vec2& p)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x, p.y);
    return text;
}

void GummyKitchen::tap(const engine::Vec2& at)
{
    // Recorded before the input is sent: the tap steps frames, and the time written afterwards
    // would be too late. The drag and finger methods keep the same order.
    record("tap " + point(at));
    SceneTest::tap(at);
}

void GummyKitchen::drag(const engine::Vec2& from, const engine::Vec2& to)
{
    // The duration must match the one given to the harness, or a replay drifts from this play. At
    // 60 frames a second, 0.2 s are 12 frames.
    record("drag " + point(from) + " " + point(to) + " 0.2");
    harness->drag(from, to, 0.2f, 12);
}

// Takes 'd' for down and 'm' for move; any other letter lifts the finger. The step at the end
// gives each event a frame of its own.
void GummyKitchen::finger(char phase, const engine::Vec2& at)
{
    if (phase == 'd') {
        record("down 0 " + point(at));
        harness->touchDown(0, at);
    } else if (phase == 'm') {
        record("move 0 " + point(at));
        harness->touchMove(0, at);
    } else {
        record("up 0 " + point(at));
        harness->touchUp(0, at);
    }
    step();
}

void GummyKitchen::shot(const std::string& name)
{
    if (!_script.is_open()) return;
    // Cuts the 9 characters in front, such as "gummy-02-", and the 4 of ".png", so
    // "gummy-02-microwave.png" leaves "microwave". A name shorter than 9 characters makes substr
    // throw.
    _script << "# " << name.substr(9, name.size() - 13) << "\n";
    record("shot " + name);
}

// Checks before it steps, so a condition that already holds costs no frame. With 6 seconds it
// steps at most 360 times and checks once more after the last step. With 0 it checks once without
// stepping.
bool GummyKitchen::waitFor(const std::function<bool()>& condition, float seconds)
{
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
        if (condition()) return true;
        step();
    }
    return condition();
}

// A position is relative to the parent, so it goes through the parent; a node without one is taken
// as already in world space.
engine::Vec2 GummyKitchen::world(const engine::Node* node) const
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Waits until the node is at rest, since a moving one would have left the spot where the finger
// goes down. A failed assertion returns from this method alone and the caller carries on; playTo
// looks for such failures after each step.
void GummyKitchen::dropAt(DragNode* node, const engine::Vec2& target, bool byActionPoint)
{
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(waitFor([node] { return node->getTouchEnabled() && node->getNumberOfRunningActions() == 0; }));
    const engine::Vec2 from = world(node);
    // The finger takes the node at its position, so the drag ends short by the offset. With the
    // action point 40 above the position and a target of (500, 300), the finger stops at (500,
    // 260) and the action point meets the target.
    const engine::Vec2 offset = byActionPoint ? node->getWorldSpaceActionPoint() - from : engine::Vec2();
    drag(from, target - offset);
    step();
}

void GummyKitchen::pourIngredients()
{
    const int stage = probe->m_nStage();
    const std::size_t count = probe->layerIngredients().size();
    for (std::size_t tag = 0; tag < count; ++tag) {
        // The list is fetched anew in each check because the scene may create the ingredient while
        // this waits.
        ASSERT_TRUE(waitFor([&] {
            DragNode* next = probe->layerIngredients()[tag];
            return next && next->getTag() == static_cast<int>(tag) && next->getTouchEnabled();
        })) << "ingredient " << tag << " of stage " << stage;
        dropAt(probe->layerIngredients()[tag], world(probe->m_pBowl()));
        // The next ingredient waits until this one has been counted: after tag 0 the count must be
        // 1.
        ASSERT_TRUE(waitFor([&] { return probe->m_nAddedCount() == static_cast<int>(tag) + 1; }));
    }
}

void GummyKitchen::stir(int moves)
{
    ASSERT_TRUE(waitFor([this] {
        DragNode* spoon = probe->m_pSpoon();
        return spoon && spoon->getTouchEnabled() && spoon->getNumberOfRunningActions() == 0;
    }));
    DragNode* spoon = probe->m_pSpoon();
    const engine::Vec2 bowl = world(probe->m_pBowl());
    engine::Vec2 fingerAt = world(spoon);
    finger('d', fingerAt);
    for (int i = 1; i <= 20 && !probe->m_bStirStarted(); ++i) {
        // Goes 30 % of the way that is left, measured from where the spoon is now: of 100 units
        // first 30, then 21 if the spoon keeps up. The loop ends once the stirring starts, or
        // after 20 moves.
        fingerAt = world(spoon) + (bowl - world(spoon)) * 0.3f;
        finger('m', fingerAt);
    }
    ASSERT_TRUE(probe->m_bStirStarted());
    advance(0.6f); // the spoon turns into the bowl
    // A negative number means stirring until the scene ends it. The target of 1048576 is then out
    // of reach, because the loop below allows only 2000 moves.
    const int target = moves < 0 ? 1 << 20 : probe->m_nStirCount() + moves;
    for (int i = 0; probe->m_nStirCount() < target && probe->m_bStirStarted() && probe->m_pSpoon()->getTouchEnabled();
         ++i) {
        // Sways 6 to the left and 6 back, so from x 500 the finger goes to 494, 500, 494 and stays
        // near the bowl. The limit on i turns a count that stands still into a failure instead of
        // an endless loop.
        fingerAt += engine::Vec2(i % 2 ? 6.0f : -6.0f, 0.0f);
        finger('m', fingerAt);
        ASSERT_LT(i, 2000) << "the stirring does not count";
    }
    finger('u', fingerAt);
}

// The order follows the oven: the door must be open before the bowl goes in, the switch has to
// accept touches before the tap, and the bowl can be dragged back only after baking, when it is
// touchable again.
void GummyKitchen::bakeInOven()
{
    OvenNode* oven = probe->m_pOven();
    ASSERT_TRUE(waitFor([&] { return oven->getIsOpen() && probe->m_pBowlFront()->getTouchEnabled(); }));
    dropAt(probe->m_pBowlFront(), centreOf(oven->getDoorWorldRect()), true);
    ASSERT_TRUE(waitFor([oven] { return oven->getSwitch()->isTouchEnabled(); }));
    tap(oven->getSwitchWorldPos());
    // Several layers are baked during a play, but the picture is taken for the first one alone.
    if (probe->m_nStage() == 0) shot("gummy-02-microwave.png");
    ASSERT_TRUE(waitFor([oven] { return oven->getBaked(); }, 6.0f));
    ASSERT_TRUE(waitFor([&] { return probe->m_pBowlFront()->getTouchEnabled(); }));
    dropAt(probe->m_pBowlFront(), centreOf(probe->dropBox(probe->m_pBowl())), true);
}

// The oil goes into the pan first; the bowl is dragged once it accepts touches.
void GummyKitchen::oilAndPour()
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pOilBottle() && probe->m_pOilBottle()->getTouchEnabled(); }));
    dropAt(probe->m_pOilBottle(), centreOf(probe->dropBox(probe->m_pPan())), true);
    ASSERT_TRUE(waitFor([&] { return probe->m_pBowl()->getTouchEnabled(); }));
    dropAt(probe->m_pBowl(), centreOf(probe->dropBox(probe->m_pPan())), true);
}

void GummyKitchen::freeze()
{
    FreezerNode* freezer = probe->m_pFreezer();
    // The pan's front may not exist yet, so the null check has to come before asking whether it
    // takes touches.
    ASSERT_TRUE(waitFor([&] { return freezer->getIsOpen() && probe->m_pPanFront() && probe->m_pPanFront()->getTouchEnabled(); }));
    dropAt(probe->m_pPanFront(), centreOf(freezer->getDoorWorldRect()), true);
    if (probe->m_nStage() == 0) {
        advance(1.5f); // the door has closed on the pan
        shot("gummy-03-refrigerator.png");
    }
    ASSERT_TRUE(waitFor([freezer] { return freezer->getFreezed(); }, 8.0f));
    ASSERT_TRUE(waitFor([&] { return probe->m_pPanFront()->getTouchEnabled(); }));
    dropAt(probe->m_pPanFront(), centreOf(probe->dropBox(probe->m_pPan())), true);
}

void GummyKitchen::cutWithRing()
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pRingMould() && probe->m_pRingMould()->getTouchEnabled(); }));
    // The slab's centre lies 15 below the pan's position. Prints at 55 to each side are 110 apart,
    // more than the print width of 100, and about 78 from the centre, within the reach of 110, so
    // all four count.
    const engine::Vec2 slab = world(probe->m_pPan()) - engine::Vec2(0, 15);
    for (const engine::Vec2& offset : {engine::Vec2(-55, -55), engine::Vec2(55, -55), engine::Vec2(-55, 55),
                                       engine::Vec2(55, 55)}) {
        dropAt(probe->m_pRingMould(), slab + offset, true);
        if (probe->m_vMouldPrints().size() == 2) shot("gummy-04-ring-mould.png");
    }
}

void GummyKitchen::cutWithKnife()
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pBoard() && probe->m_pBoard()->getNumberOfRunningActions() == 0; }));
    for (int kind : {0, 1}) {
        for (int gummy = 0; gummy < 3; ++gummy) {
            std::vector<DragNode*>& waiting = kind == 0 ? probe->m_vGreenGummies() : probe->m_vYellowGummies();
            // Gummies are taken from the back, so the list must have 3, then 2, then 1 left.
            // Waiting for that size makes sure the previous one is gone before back() is used.
            ASSERT_TRUE(waitFor([&] { return waiting.size() == std::size_t(3 - gummy) && waiting.back()->getTouchEnabled(); }));
            dropAt(waiting.back(), world(probe->m_pBoard()));
            ASSERT_TRUE(waitFor([&] { return probe->m_pKnife() && probe->m_pKnife()->getTouchEnabled(); }));
            if (kind == 0 && gummy == 0) {
                ASSERT_TRUE(waitFor([&] { return probe->m_pKnife()->getNumberOfRunningActions() == 0; }));
                shot("gummy-05-knife.png");
            }
            // The number of strokes is left to the scene: cutting goes on until the board is free.
            // The gummy's box is read again before each stroke.
            while (probe->m_bBoardBusy()) {
                DragNode* knife = probe->m_pKnife();
                ASSERT_TRUE(waitFor([knife] { return knife->getNumberOfRunningActions() == 0; }));
                const engine::Rect gummyBox = probe->dropBox(probe->m_pBoardGummy());
                // A knife whose action point is already over the gummy needs no drag; pressing and
                // lifting it there is a stroke.
                if (gummyBox.containsPoint(knife->getWorldSpaceActionPoint()))
                    tap(world(knife)); // a stroke where the knife stands
                else
                    dropAt(knife, centreOf(gummyBox), true);
            }
            ASSERT_TRUE(waitFor([&] { return probe->m_pBoardGummy()->getTouchEnabled(); }));
            dropAt(probe->m_pBoardGummy(), world(probe->m_pPiecePlate()));
        }
    }
}

void GummyKitchen::placeCandies(int count)
{
    for (int i = 0; i < count; ++i) {
        DragNode* candy = probe->m_pRedCandy();
        ASSERT_TRUE(waitFor([candy] { return candy->getTouchEnabled() && candy->getNumberOfRunningActions() == 0; }));
        // Puts the candies in a row 40 apart and 10 above the pan's position: three of them land
        // at x -60, -20 and 20.
        dropAt(candy, world(probe->m_pPan()) + engine::Vec2(-60 + 40 * i, 10));
    }
}

void GummyKitchen::tapNext()
{
    engine::Node* next = kitchen->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext);
    ASSERT_NE(next, nullptr);
    auto* button = dynamic_cast<engine::ui::Button*>(next);
    // The button can be in the layer while hidden, so finding it is not enough; it must also be
    // visible and accept touches before the tap.
    ASSERT_TRUE(waitFor([button] { return button->isVisible() && button->isTouchEnabled(); }));
    tap(world(next));
}

void GummyKitchen::placePieces()
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pGreenCandy() && probe->m_pGreenCandy()->getTouchEnabled(); }));
    // Green goes 80 to the right and yellow 80 to the left, both 60 below the pan's position. The
    // wait above is for green; dropAt does the waiting for yellow.
    for (DragNode* piece : {probe->m_pGreenCandy(), probe->m_pYellowCandy()})
        dropAt(piece, world(probe->m_pPan()) + engine::Vec2(piece == probe->m_pGreenCandy() ? 80 : -80, -60));
}

void GummyKitchen::layCandyPiece()
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pCandyPiece() && probe->m_pCandyPiece()->getTouchEnabled(); }));
    dropAt(probe->m_pCandyPiece(), centreOf(probe->dropBox(probe->m_pPan())), true);
}

void GummyKitchen::playTo(int stage)
{
    // Each step stops the play at its first fatal failure.
    auto reach = [this](int value) { ASSERT_TRUE(waitFor([&] { return probe->m_nStage() == value; })); };
    // The number in front is the stage whose playTo call includes the step. Groups must stay in
    // rising order, because the loop returns at the first one above the wanted stage.
    const std::vector<std::pair<int, std::function<void()>>> steps = {
        {0, [this] { shot("gummy-01-red-layer.png"); }}, {0, [this] { pourIngredients(); }},
        {0, [this] { stir(); }}, {0, [this] { bakeInOven(); }},
        {0, [this] { oilAndPour(); }}, {0, [this] { freeze(); }}, {3, [this] { cutWithRing(); }},
        {3, [this] { cutWithKnife(); }}, {3, [reach] { reach(3); }}, {4, [this] { shot("gummy-06-white-layer.png"); }},
        {4, [this] { pourIngredients(); }}, {4, [this] { stir(); }}, {4, [this] { bakeInOven(); }},
        {4, [this] { oilAndPour(); }}, {4, [this] { freeze(); }}, {4, [reach] { reach(4); }},
        {5, [this] { placeCandies(3); }}, {5, [this] { shot("gummy-07-red-candies.png"); }},
        {5, [this] { tapNext(); }}, {5, [reach] { reach(5); }}, {6, [this] { placePieces(); }},
        {6, [this] { shot("gummy-08-pieces.png"); }}, {6, [this] { tapNext(); }}, {6, [this] { freeze(); }},
        {6, [reach] { reach(6); }}, {7, [this] { shot("gummy-09-yellow-layer.png"); }},
        {7, [this] { pourIngredients(); }}, {7, [this] { stir(); }}, {7, [this] { bakeInOven(); }},
        {7, [this] { oilAndPour(); }}, {7, [this] { freeze(); }}, {7, [reach] { reach(7); }},
    };
    ASSERT_TRUE(waitFor([&] { return probe->m_pWater() != nullptr; }));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int group = steps[i].first;
        // After playTo(0), a call of playTo(3) skips group 0 and plays the ring, the knife and the
        // wait for stage 3. A call of playTo(1) or playTo(2) adds nothing to group 0.
        if (group > stage) return;
        if (group <= _played) continue;
        steps[i].second();
        if (HasFatalFailure()) return;
        // A group counts as played only after its last step. If a step fails, the mark stays at
        // the group before.
        if (i + 1 == steps.size() || steps[i + 1].first != group) _played = group;
    }
}

} // namespace scenes_test
