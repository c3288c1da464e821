// The stand-in pack holds what the game reads from it: the configuration's categories with their pictures, the
// skeletal animations with the movements the scenes play, the particle lists and the fixed sounds.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PackFixture.h"
#include "Unit/RoleModel.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"

namespace {

// Path inside the pack. Both configuration tests load it into a ConfigManager of their own, so
// neither depends on what the shared instance holds.
const char* const kConfig = "config/config.plist";

// Where a decorating step's scene looks for the pictures of a category (`icon`: its button; T: its type name).
struct StepPictures {
    // The key getDecorateType looks the step's categories up by, and the trace label that names
    // the step in a failure.
    const char* step;
    // Takes a category's decIconName and returns every picture its button needs. Steps with their
    // own button art return two paths, the plain one and an _h one; the box steps return one.
    std::function<std::vector<std::string>(const std::string& icon)> buttons;
    // Takes the typeName from the category's item data, not the category's own name, and an item
    // number, and returns every picture that item needs.
    std::function<std::vector<std::string>(const std::string& typeName, int item)> item;
};

// A pen item has an icon but no picture of its own, so the pack and logo steps leave out their
// second path when this is true.
bool isPen(const std::string& typeName) { return typeName == "pen"; } // pen items are palette colours

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A step added here is checked by the test below without further changes.
const std::vector<StepPictures>& stepPictures()
{
    static const std::vector<StepPictures> steps = {
        // the normal pizza's toppings: own button pictures; icon, raw and baked topping
        {"normalIngrident",
         [](const std::string& icon) {
             // For an icon named x this asks for content/make/normal/x.png and
             // content/make/normal/x_h.png.
             return std::vector<std::string>{"content/make/normal/" + icon + ".png",
                                             "content/make/normal/" + icon + "_h.png"};
         },
         [](const std::string& t, int n) {
             // The item number is the file name without leading zeros. Item 3 of type t needs
             // content/category/t_icon/3.png, content/category/beforbake/t/3.png and
             // content/category/afterbake/t/3.png; the folder is spelled beforbake, and the pack
             // has to use the same spelling.
             const std::string file = std::to_string(n) + ".png";
             return std::vector<std::string>{"content/category/" + t + "_icon/" + file,
                                             "content/category/beforbake/" + t + "/" + file,
                                             "content/category/afterbake/" + t + "/" + file};
         }},
        // the box: icons on shared frames; icon and item picture
        {"pack", [](const std::string& icon) { return std::vector<std::string>{"content/category/icon/" + icon + ".png"}; },
         [](const std::string& t, int n) {
             const std::string file = std::to_string(n) + ".png";
             std::vector<std::string> pictures{"content/category/" + t + "_icon/" + file};
             // A pen stops at its icon; asking for content/category/pen/N.png would demand a
             // picture for what is only a colour number.
             if (!isPen(t)) pictures.push_back("content/category/" + t + "/" + file);
             return pictures;
         }},
        {"inner", [](const std::string& icon) { return std::vector<std::string>{"content/category/icon/" + icon + ".png"}; },
         [](const std::string& t, int n) {
             // There is no pen exception here, unlike in the pack step: whatever type an inner
             // category resolves to must have both an icon and a picture for each item.
             const std::string file = std::to_string(n) + ".png";
             return std::vector<std::string>{"content/category/" + t + "_icon/" + file,
                                             "content/category/" + t + "/" + file};
         }},
        // the logo designer: own button pictures; icon and fill or sticker
        {"logo",
         [](const std::string& icon) {
             return std::vector<std::string>{"content/logo_dec/" + icon + ".png", "content/logo_dec/" + icon + "_h.png"};
         },
         [](const std::string& t, int n) {
             const std::string file = std::to_string(n) + ".png";
             // The logo designer keeps its icons in icon/<type>/, while the other steps use a
             // <type>_icon folder beside the pictures.
             std::vector<std::string> pictures{"content/logo_dec/icon/" + t + "/" + file};
             if (!isPen(t)) pictures.push_back("content/logo_dec/" + t + "/" + file);
             return pictures;
         }},
    };
    return steps;
}

using StandInPack = PackFixture;

// Walks the configuration from step to categories to items and asks the pack for each path the
// table builds. The traces name the step and the category, so a failing path shows where it came
// from.
TEST_F(StandInPack, EveryDecoratingStepOffersCategoriesWhosePicturesExist)
{
    ConfigManager config;
    config.loadFile(kConfig);
    for (const StepPictures& step : stepPictures()) {
        SCOPED_TRACE(step.step);
        const std::vector<DecorateTypeConfigData> categories = config.getDecorateType(step.step);
        // With no categories the loop below would not run and the step would pass without one
        // picture being checked.
        EXPECT_FALSE(categories.empty());
        for (const DecorateTypeConfigData& category : categories) {
            SCOPED_TRACE(category.decTypeName);
            // The button is found by decIconName, the items by decTypeName. The two are separate
            // settings and need not be equal.
            for (const std::string& picture : step.buttons(category.decIconName)) EXPECT_TRUE(inPack(picture)) << picture;
            // The category name is only a key here. The data it yields has its own typeName, which
            // is what the folders are named after: pen_logo, for one, yields the type pen.
            const DecorateConfigData items = config.getDecorateFile(category.decTypeName);
            // As with the categories, a count of zero would turn the item loop into a check of
            // nothing.
            EXPECT_GT(items.totalCount, 0);
            // Items are numbered from beginIndex, and the end is exclusive: beginIndex 1 with
            // totalCount 3 checks items 1, 2 and 3.
            for (int n = items.beginIndex; n < items.beginIndex + items.totalCount; ++n)
                for (const std::string& picture : step.item(items.typeName, n)) EXPECT_TRUE(inPack(picture)) << picture;
        }
    }
}

// Pen items carry no picture that could be missing, so the previous test cannot tell whether their
// numbers are usable. This one compares the item ranges with the size of the configured palette.
TEST_F(StandInPack, PenItemsStayWithinThePalette)
{
    ConfigManager config;
    config.loadFile(kConfig);
    // Cast to int because the item ranges are signed; this keeps the comparisons below signed as
    // well.
    const int colours = static_cast<int>(config.getColor().size());
    ASSERT_GT(colours, 0);
    // The logo's pen item n is colour n; the box's pen item n >= 1 is colour n - 1 (item 0 erases).
    const DecorateConfigData logoPen = config.getDecorateFile("pen_logo");
    EXPECT_EQ(logoPen.typeName, "pen");
    // The last item is beginIndex + totalCount - 1 and must be at most colours - 1, which gives
    // this sum. With 10 colours, items 0 to 9 pass (0 + 10 <= 10), and an eleventh item fails.
    EXPECT_LE(logoPen.beginIndex + logoPen.totalCount, colours);
    for (const char* category : {"pen", "eraser"}) {
        SCOPED_TRACE(category);
        const DecorateConfigData boxPen = config.getDecorateFile(category);
        EXPECT_EQ(boxPen.typeName, "pen");
        // Zero is allowed because item 0 erases; a negative start would reach item numbers that
        // stand for neither the eraser nor a colour.
        EXPECT_GE(boxPen.beginIndex, 0);
        // The box's numbers are shifted up by one, so its last item may equal the colour count.
        // With 10 colours, items 0 to 10 pass (0 + 11 - 1 <= 10), item 10 being colour 9.
        EXPECT_LE(boxPen.beginIndex + boxPen.totalCount - 1, colours);
    }
}

// A character as the scenes load it, with the movements they play by index.
struct Character {
    const char* dir;
    const char* name;
    // Handed to setRole together with the folder and the name.
    int sheets;
    // The position in this list is the index a scene plays, so the order is part of the check: the
    // same movements in another order fail.
    std::vector<std::pair<std::string, bool>> movements; // name and loop, by index
    // Empty for characters whose bones are not looked up by name.
    std::vector<const char*> bones;                      // looked up by name
};

// Loads each character through RoleModel, then checks three things: the movements in index order,
// the bones looked up by name, and a sprite frame for each picture that a bone can display.
TEST_F(StandInPack, SkeletalAnimationsHoldTheMovementsTheScenesPlayAndEveryPictureTheyShow)
{
    const std::vector<Character> characters = {
        {"loading/", "loading", 2, {{"loading", false}}, {}}, // played once, then home
        {"res/cooker0/", "cooker0", 3, {{"Animation1", false}, {"Animation2", true}}, {}}, // pizza-kind scene
        {"res/cooker1/", "cooker1", 4, {{"Animation1", false}, {"Animation2", true}, {"Animation3", true}}, {}}, // home, selling
        // the selling scene's customers
        {"res/guest0/", "guest0", 5, {{"walk", true}, {"go", true}, {"buy", false}, {"sad", false}}, {"pizza", "coin"}},
        {"res/guest1/", "guest1", 4, {{"walk", true}, {"go", true}, {"buy", false}, {"sad", false}}, {"pizza", "coin"}},
    };
    for (const Character& character : characters) {
        SCOPED_TRACE(character.name);
        RoleModel* role = RoleModel::create();
        role->setRole(character.dir, character.name, character.sheets);
        ASSERT_NE(role->getArmature(), nullptr);
        const auto& animation = *role->getArmature()->getAnimation()->getAnimationData();
        // Movements beyond the listed ones are accepted as long as they come after them. A shorter
        // list has to stop the test here, because the loop below indexes movements without a check
        // of its own.
        ASSERT_GE(animation.getMovementCount(), character.movements.size());
        for (std::size_t i = 0; i < character.movements.size(); ++i) {
            EXPECT_EQ(animation.movements[i].name, character.movements[i].first);
            // The loop flag matters as much as the name: a one-shot movement such as buy must come
            // to an end, while walk has to go on repeating.
            EXPECT_EQ(animation.movements[i].loop, character.movements[i].second);
        }
        // The manager is asked by the character's name only after setRole has loaded it.
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(character.name);
        ASSERT_NE(data, nullptr);
        for (const char* bone : character.bones) EXPECT_NE(data->getBoneData(bone), nullptr) << bone;
        // Covers all bones and all their displays, not just the named bones, so a picture that
        // appears only in the middle of a movement is checked too.
        for (const engine::BoneData& bone : data->bones)
            for (const engine::DisplayData& display : bone.displays)
                EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(display.displayName), nullptr)
                    << bone.name << " shows " << display.displayName;
    }
}

// Each layout is built as a scene would build it and its root is asked for the names below. The
// sign's layout must also carry a timeline with an animation called "all".
TEST_F(StandInPack, LayoutsHoldTheNodesTheScenesLookUpAndTheSignItsTimeline)
{
    const std::vector<std::pair<const char*, std::vector<const char*>>> layouts = {
        {"res/LogoNode.csb", {"logo", "car", "logo_pizza1", "selfdesign"}},
        {"res/ChooseNode.csb",
         {"gummy", "gummy_door", "normal", "normal_door", "box", "table", "arrow_gummy", "arrow_nomal"}},
        {"res/OvenNode.csb", {"oven_1", "oven_2", "oven_4", "oven_button1"}},
        {"res/FreezerNode.csb", {"refrigerator_closed", "refrigerator_open"}},
    };
    for (const auto& [file, children] : layouts) {
        SCOPED_TRACE(file);
        engine::Node* root = engine::ui::LayoutReader::createNode(file);
        ASSERT_NE(root, nullptr);
        // getChildByName searches direct children only, so a node with the right name deeper in
        // the layout still fails. EXPECT rather than ASSERT lets one run report all the names that
        // are absent.
        for (const char* child : children) EXPECT_NE(root->getChildByName(child), nullptr) << child;
    }
    const engine::ui::ActionTimeline* sign = engine::ui::LayoutReader::createTimeline("res/LogoNode.csb");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->hasAnimationInfo("all"));
    // The whole log must be empty, so a layout that loads but reports a problem on the way fails
    // as well.
    EXPECT_EQ(harness->logLines(), std::vector<std::string>{});
}

// The lists are found by reading the folder rather than from a fixed table, so a newly added
// particle list is covered without touching the test.
TEST_F(StandInPack, EveryParticleListMakesASystemWithItsTexture)
{
    // The folder is read through its path on disk, while the systems below are created from names
    // relative to the pack, as a scene would name them.
    const std::filesystem::path folder = std::filesystem::path(PIZZA_ASSET_PACK) / "particle";
    int lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files in the folder, such as textures, are not particle lists.
        if (entry.path().extension() != ".plist") continue;
        ++lists;
        const std::string name = "particle/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(name);
        ASSERT_NE(particles, nullptr);
        EXPECT_NE(particles->getTexture(), nullptr);
        EXPECT_GT(particles->getTotalParticles(), 0);
    }
    // A folder without any list would otherwise pass, since the loop would have nothing to check.
    EXPECT_GT(lists, 0);
    EXPECT_EQ(harness->countLogLines("ParticleSystem"), 0u);
}

// Calls each listed method once and judges the result from the recorded calls, so nothing has to
// be heard. A new fixed sound needs an entry in the table to be covered.
TEST_F(StandInPack, EveryFixedSoundIsThere)
{
    AudioHelp audio;
    const std::vector<void (AudioHelp::*)()> fixed = {
        &AudioHelp::playNextEffect,      &AudioHelp::playPreviousEffect,   &AudioHelp::playStartEffect,
        &AudioHelp::playSelectedEffect,  &AudioHelp::playHomeEffect,       &AudioHelp::playResetEffect,
        &AudioHelp::playDeleteEffect,    &AudioHelp::playAddEffect,        &AudioHelp::playCameraEffect,
        &AudioHelp::playDrinkEffect,     &AudioHelp::playPourMilkEffect,   &AudioHelp::playPourPowderEffect,
        &AudioHelp::playPourWaterEffect, &AudioHelp::playFryEffect,        &AudioHelp::playSodaMachineEffect,
        &AudioHelp::playMapButtonEffect, &AudioHelp::playWrongEffect,      &AudioHelp::playRightEffect,
        &AudioHelp::playBabyEatEffect,   &AudioHelp::playAddEggEffect,     &AudioHelp::playOKEffect,
        &AudioHelp::playCutEffect,
    };
    // Each entry is a pointer to a member function, which needs an object to be called on; the
    // extra parentheses are required because a call binds tighter than .* does.
    for (auto play : fixed) (audio.*play)();
    const auto calls = engine::AudioEngine::getInstance()->getRecorder()->getCalls(engine::AudioOp::PlayEffect);
    // Equal counts show that the methods together made one request per entry; a method that plays
    // nothing would leave the total short.
    EXPECT_EQ(calls.size(), fixed.size());
    for (const engine::AudioCall& call : calls) EXPECT_TRUE(call.found) << call.path;
}

} // namespace

namespace {
// The alpha of the picture's pixel at x from the left and y from the top.
std::uint8_t alphaAt(const engine::Image& picture, int x, int y)
{
    // Pixels are four bytes each, in rows from the top, with alpha as the fourth byte. In a
    // picture 10 wide, x = 2 and y = 1 give (1 * 10 + 2) * 4 + 3 = 51. The cast comes before the
    // multiplication so that the offset is computed in std::size_t. The picture must have four
    // channels and the point must lie inside it.
    return picture.getData()[(static_cast<std::size_t>(y) * picture.getWidth() + x) * 4 + 3];
}
} // namespace

// Shapes the scenes depend on: the door frames open onto their doors, the designer's frame onto its drawing area,
// the oven's mask clips the fire to a round opening, and the full oil and sauce are the dough's size and round
// like it, so their coverage stays below 100.
TEST_F(StandInPack, FramesMasksAndLiquidsHaveTheirShapes)
{
    struct Case {
        const char* picture;
        // Opaque means an alpha of exactly 255; false accepts anything lower, not only full
        // transparency.
        bool centreOpaque, cornerOpaque;
    };
    // The frames are open in the middle and solid at the corner; the mask and the two liquids are
    // the reverse, as a round shape leaves the corner of its picture empty.
    for (const Case& c : {Case{"content/choose/normal_doorframe.png", false, true},
                          Case{"content/choose/gummy_doorframe.png", false, true},
                          Case{"content/logo_dec/bg-draw.png", false, true},
                          Case{"content/make/normal/oven_mask.png", true, false},
                          Case{"content/make/normal/make/oil2.png", true, false},
                          Case{"content/make/normal/make/sauce2.png", true, false}}) {
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/" + c.picture)) << c.picture;
        // Integer division picks the middle pixel: a picture 101 wide is sampled at x = 50.
        EXPECT_EQ(alphaAt(picture, picture.getWidth() / 2, picture.getHeight() / 2) == 255, c.centreOpaque)
            << c.picture;
        EXPECT_EQ(alphaAt(picture, 0, 0) == 255, c.cornerOpaque) << c.picture;
    }
    // Only oil2 is measured against the dough here; sauce2 is covered by the shape check above.
    engine::Image dough, oil;
    ASSERT_TRUE(dough.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/make/normal/make/dough2.png"));
    ASSERT_TRUE(oil.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/make/normal/make/oil2.png"));
    EXPECT_EQ(oil.getWidth(), dough.getWidth());
    EXPECT_EQ(oil.getHeight(), dough.getHeight());
}
