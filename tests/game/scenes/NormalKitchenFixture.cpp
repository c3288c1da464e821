/*
 * Writes the pictures, sounds and particle files that the normal kitchen's tests use, then drives
 * the scene with simulated touches and reads back where nodes stand, what they show and which
 * sounds played. The constructor only writes files; startKitchen() has to run before anything that
 * uses `kitchen`, because it sets that pointer and lets the opening pass. The staging of the dough
 * builds on it and carries the sheet with the same drag helper the tests use. Both drag helpers
 * run one frame after each touch event, so a drag itself uses up scene time.
 */
#include "NormalKitchenFixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "Unit/DragNode.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {

namespace {
// `disc` picks the writer: true goes to writeDisc() and leaves the corners clear, false goes to
// writePicture(). Names are relative to content/make/normal/.
struct Picture {
    const char* name;
    int width;
    int height;
    bool disc;
};

// As the stand-in pack has them where the steps' geometry depends on the size.
const Picture kPictures[] = {
    {"make/make_bg.jpg", 1136, 640, false},   {"make/bowl.png", 560, 480, true},
    {"make/flour.png", 130, 300, false},      {"make/flour_h.png", 130, 300, false},
    {"make/flour1.png", 300, 200, true},      {"make/yeast.png", 100, 190, false},
    {"make/yeast_h.png", 100, 190, false},    {"make/yeast1.png", 200, 140, true},
    {"make/salt.png", 120, 190, false},       {"make/salt1.png", 160, 110, true},
    {"make/sugar.png", 130, 190, false},      {"make/sugar1.png", 180, 120, true},
    {"make/water0.png", 60, 260, false},      {"make/water1.png", 320, 220, true},
    {"make/agitato.png", 90, 200, false},     {"make/agitato1.png", 90, 200, false},
    {"make/agitato2.png", 40, 200, false},    {"make/agitato3.png", 40, 200, false},
    {"make/agitato4.png", 40, 200, false},    {"make/batter1.png", 360, 260, true},
    {"make/batter2.png", 360, 260, true},     {"make/batter3.png", 360, 260, true},
    {"make/batter4.png", 360, 260, true},     {"make/powder.png", 500, 300, true},
    {"make/powder0.png", 40, 40, true},       {"make/dough0.png", 160, 120, true},
    {"make/dough2.png", 400, 400, true},      {"make/rolling.png", 360, 60, false},
    {"make/pan.png", 460, 460, true},         {"make/oil_bowl.png", 200, 140, true},
    {"make/oil0.png", 160, 90, true},         {"make/oil2.png", 400, 400, true},
    {"make/oil_brush.png", 60, 200, false},   {"make/oil_brush1.png", 60, 200, false},
    {"make/sauce_plate.png", 220, 120, true}, {"make/sauce0.png", 180, 80, true},
    {"make/sauce2.png", 400, 400, true},      {"make/sauce_spoon.png", 60, 300, false},
    {"make/sauce_spoon1.png", 60, 300, false}, {"make/grater.png", 140, 180, false},
    {"make/cheese0.png", 340, 340, false},    {"make/cheese1.png", 340, 340, false},
    {"make/cheese2.png", 340, 340, false},    {"make/cheese_crush.png", 24, 24, true},
    {"box.png", 240, 480, false},             {"frame.png", 260, 425, false},
    {"make/pizza_shovel0.png", 530, 800, false}, {"oven_bg.jpg", 1136, 720, false},
    {"oven.png", 700, 560, false},            {"oven2.png", 700, 560, false},
    {"oven_mask.png", 420, 260, true},        {"make/finish_pie.png", 460, 460, true},
    {"pizza.png", 460, 460, true},            {"bottom.png", 520, 520, true},
};

// Plain names without the "sound/" prefix, the form that played() takes.
const char* const kSounds[] = {
    "make_bg.mp3", "vo_add_ingredients.mp3", "vo_mix.mp3", "machine_stir.mp3", "vo_roll_dough.mp3",
    "vo_brush_oil.mp3", "vo_add_sauce.mp3", "vo_slice_cheese.mp3", "done.mp3", "vo_dec_choose.mp3",
    "vo_add_food_pizza.mp3", "nice.mp3", "fantastic.mp3", "vo_great_combination.mp3", "vo_drag2oven.mp3",
    "vo_wait_seconds.mp3", "vo_bake_finish.mp3", "add_powder.mp3", "add_water.mp3", "basic/select.mp3"};
} // namespace

// Base constructors run first, so these files are written by the time a derived fixture's
// constructor calls startKitchen().
NormalKitchenTest::NormalKitchenTest()
{
    for (const Picture& picture : kPictures) {
        const std::string name = std::string("content/make/normal/") + picture.name;
        if (picture.disc) writeDisc(name, picture.width, picture.height);
        else writePicture(name, picture.width, picture.height);
    }
    writeDisc("content/make/brush.png", 60, 60);
    writePicture("content/common/tip/finger.png", 80, 100);
    writePicture("content/common/button/btn_home.png", 100, 100);
    writePicture("content/common/button/btn_next.png", 100, 100);
    for (const char* particle : {"finish", "fire", "flour", "flour2", "yeast", "sugar", "water", "water2"})
        writeText(std::string("particle/") + particle + ".plist", "");
    for (const char* sound : kSounds) writeSound(sound);
}

void NormalKitchenTest::writeDisc(const std::string& name, int width, int height)
{
    const std::filesystem::path path = assetRoot() + name;
    std::filesystem::create_directories(path.parent_path());
    // Four bytes per pixel, zero at first, so the pixels the loop skips stay transparent.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    const float cx = width / 2.0f, cy = height / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Measured from the pixel's centre and divided by the half sizes, which turns the
            // ellipse into a unit circle. In a 40 x 40 picture, pixel (0, 0) gives (-0.975,
            // -0.975), a squared length of 1.9, and is skipped; pixel (0, 19) gives (-0.975,
            // -0.025), about 0.95, and is filled.
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            if (dx * dx + dy * dy > 1.0f) continue;
            std::fill_n(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], 4, std::uint8_t{255});
        }
    engine::Image* image = engine::Image::createWithRawData(pixels.data(), pixels.size(), width, height, false);
    // A failure is reported with the picture's name but does not stop the test; the && keeps
    // saveToFile() from being called on a null image.
    EXPECT_TRUE(image && image->saveToFile(path.string())) << name;
}

MakeNormalPizzaScene* NormalKitchenTest::startKitchen()
{
    kitchen = start<MakeNormalPizzaScene>();
    advance(2.0f);
    return kitchen;
}

// Calls the rolling step's layout and its end directly, with no mixing or rolling. The waits
// belong to the staging: 0.9 s brings in the pan and the sheet, and 1.1 s after the drop the
// landing is over.
MakeNormalPizzaScene* NormalKitchenTest::kitchenWithDoughInPan()
{
    startKitchen();
    kitchen->_createRollUI();
    kitchen->_finishRoll();
    advance(0.9f);
    dragTo(kitchen->m_pRolledDough, onScreen(kitchen->m_pPan));
    advance(1.1f);
    return kitchen;
}

// A position is given in the parent's space, so the parent converts it; a node without a parent
// returns its position as it stands.
engine::Vec2 NormalKitchenTest::onScreen(const engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The start is read once, since the node may move while it is dragged. Four steps from x 0 to x
// 400 move the finger to 100, 200, 300 and 400. The whole drag takes `steps` + 2 frames, 6 by
// default.
void NormalKitchenTest::dragTo(const engine::Node* node, const engine::Vec2& to, int steps)
{
    const engine::Vec2 from = onScreen(node);
    harness->touchDown(0, from);
    step();
    for (int i = 1; i <= steps; ++i) {
        harness->touchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
        step();
    }
    harness->touchUp(0, to);
    step();
}

// Offsets add up: from x 10, the moves +2 and -2 visit 12 and then 10. An empty list is a tap held
// for one frame.
void NormalKitchenTest::dragPath(const engine::Vec2& from, const std::vector<engine::Vec2>& moves)
{
    engine::Vec2 at = from;
    harness->touchDown(0, at);
    step();
    for (const engine::Vec2& move : moves) {
        at += move;
        harness->touchMove(0, at);
        step();
    }
    harness->touchUp(0, at);
    step();
}

bool NormalKitchenTest::played(const std::string& sound) const
{
    const std::vector<std::string> effects = effectsPlayed();
    return std::find(effects.begin(), effects.end(), "sound/" + sound) != effects.end();
}

std::string NormalKitchenTest::pictureOf(const engine::Sprite* sprite)
{
    return sprite ? engine::Director::getInstance()->getTextureCache()->getKeyForTexture(sprite->getTexture()) : "";
}

bool NormalKitchenTest::shows(const engine::Sprite* sprite, const std::string& name)
{
    const std::string key = pictureOf(sprite);
    // The length test has to come first: the sizes are unsigned, so a name longer than the key
    // would wrap the subtraction and make compare() throw. A null sprite has the key "" and so
    // matches no non-empty name.
    return key.size() >= name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0;
}

} // namespace scenes_test
