// The normal kitchen's toppings, the hand-over pictures and the shovel.
#include <filesystem>

#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateConfigData.h"
#include "platform/JavaSide.h"
#include "scenes/BakeNormalPizzaScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {
namespace {

// The pan at design (300, 320): taps count around the point 10 above it.
const engine::Vec2 kPizzaCentre(388.0f, 330.0f);
// Where the tests tap the Next button. They call showNextLayout(false) first to bring it up.
const engine::Vec2 kNext(1076.0f, 580.0f);

// Starts with the dough in the pan and goes straight to the decorating stage by calling the
// kitchen's own steps, so no oil, sauce or cheese has to be worked through. Tests then either tap
// the strips or use choose() to skip them.
class NormalToppings : public NormalKitchenTest {
protected:
    NormalToppings()
    {
        // Raw fruit is red and baked fruit blue, so a pixel of a saved picture tells which of the
        // two layers it came from.
        writePicture("content/category/beforbake/fruit/1.png", 100, 60, engine::Color4B(255, 0, 0, 255));
        writePicture("content/category/afterbake/fruit/1.png", 100, 60, engine::Color4B(0, 0, 255, 255));
        writePicture("content/category/beforbake/meat/3.png", 500, 500);
        writePicture("content/category/afterbake/meat/3.png", 500, 500);
        writePicture("content/category/beforbake/vegetable/2.png", 40, 40); // its baked twin is missing
        writePicture("content/category/beforbake/meat/1.png", 70, 70);
        writePicture("content/category/afterbake/meat/1.png", 70, 70);
        // The stand-in configuration's categories: meat, vegetable, fruit, six items each.
        ConfigManager::getInstance()->loadFile(std::string(PIZZA_SOURCE_DIR) + "/assets-src/files/config/config.plist");
        // The icons are written before the kitchen is made, since the category and item strips are
        // built from them.
        for (const char* kind : {"meat", "vegetable", "fruit"}) {
            writePicture(std::string("content/make/normal/icon_") + kind + ".png", 130, 110);
            writePicture(std::string("content/make/normal/icon_") + kind + "_h.png", 130, 110);
            for (int i = 1; i <= 6; ++i)
                writePicture(std::string("content/category/") + kind + "_icon/" + std::to_string(i) + ".png", 100, 100);
        }
        kitchenWithDoughInPan();
        kitchen->_createCheeseUI();
        kitchen->_showDecorations();
    }
    // Selects an item as a tap in the item strip would, without needing the strip on screen. The
    // category name is set on the kitchen as well as in the data, and a name without a strip, such
    // as "sprinkle", can be passed too.
    void choose(const std::string& typeName, int item)
    {
        DecorateConfigData data;
        data.name = data.typeName = typeName;
        kitchen->m_sTypeName = typeName;
        kitchen->_onDecorationCallback(item, 0, data);
    }
    // Counts the raw toppings only. It must not be called once the shovel has taken the pizza,
    // because the decoration layer is null from then on.
    std::size_t placed() const { return kitchen->m_pDecorationLayer->getChildrenCount(); }
    bool hintShown() const { return !kitchen->m_pGuideLayer->getChildren().empty(); }
    // The pixel (RGBA) of a saved picture at x from the left and y from the top.
    static const std::uint8_t* pixel(const engine::Image& image, int x, int y)
    {
        // Four bytes a pixel, rows from the top. The pointer reaches into the image's own data and
        // is valid only as long as the image is.
        return image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    }
    void grantNext()
    {
        // The frames after the tap give the answer to the permission request time to arrive. Tests
        // that set another answer policy tap and step for themselves.
        tap(kNext);
        step(3);
    }
};

TEST_F(NormalToppings, TheStripsChooseTheCategoryAndTheItemThatTapsPlace)
{
    // The waits in this test let a strip finish sliding, since the taps go to fixed screen points.
    advance(1.6f); // the category strip slides in
    tap(engine::Vec2(110.0f, 305.0f)); // meat
    EXPECT_EQ(kitchen->m_sTypeName, "meat");
    ASSERT_NE(kitchen->m_pItemScrollView, nullptr);
    advance(0.6f);
    tap(engine::Vec2(260.0f, 413.0f)); // its first item, at the top
    EXPECT_EQ(kitchen->m_nItemIndex, 1);
    EXPECT_TRUE(kitchen->m_bTapMode);
    tap(kPizzaCentre);
    EXPECT_EQ(placed(), 1u);
    // The category name is cleared at once, while the strip itself is gone only after its slide.
    // With no category chosen, the tap on the pizza adds nothing.
    tap(engine::Vec2(110.0f, 305.0f)); // meat again: the item strip leaves
    EXPECT_EQ(kitchen->m_sTypeName, "");
    advance(0.6f);
    EXPECT_EQ(kitchen->m_pItemScrollView, nullptr);
    tap(kPizzaCentre);
    EXPECT_EQ(placed(), 1u);
}

TEST_F(NormalToppings, ATapPlacesWithinTheRadiusAroundThePointAboveThePanEdgeIncluded)
{
    struct Case {
        const char* typeName;
        int item;
        engine::Vec2 offset;
        bool places;
    };
    // 100 x 60 gives r = 230 - 30 = 200; 500 x 500 gives r = -20, whose square still admits 20.
    const Case cases[] = {{"fruit", 1, {200.0f, 0.0f}, true},   {"fruit", 1, {200.6f, 0.0f}, false},
                          {"fruit", 1, {0.0f, -200.0f}, true},  {"fruit", 1, {120.0f, 160.0f}, true},
                          {"fruit", 1, {121.0f, 161.0f}, false}, {"meat", 3, {20.0f, 0.0f}, true},
                          {"meat", 3, {0.0f, 20.5f}, false}};
    for (const Case& c : cases) {
        choose(c.typeName, c.item);
        // Toppings from earlier cases stay on the pizza, so each case is judged by the increase
        // and not by the total.
        const std::size_t before = placed();
        tap(kPizzaCentre + c.offset);
        EXPECT_EQ(placed(), before + (c.places ? 1 : 0)) << c.typeName << " " << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(NormalToppings, EveryToppingTurnsBySteps0To180AndHasItsBakedTwinAtTheSamePlace)
{
    choose("fruit", 1);
    // The taps run from (-60, 0) to (50, 55) around the centre, well within the radius of 200, so
    // all twelve must place.
    for (int i = 0; i < 12; ++i) tap(kPizzaCentre + engine::Vec2(10.0f * i - 60.0f, 5.0f * i));
    ASSERT_EQ(placed(), 12u);
    ASSERT_EQ(kitchen->m_pRipeDecorationLayer->getChildrenCount(), 12u);
    EXPECT_EQ(kitchen->m_pRipeDecorationLayer->getParent(), nullptr) << "in no scene graph";
    // The two layers are filled in step, so the same index names a raw topping and its baked twin.
    for (std::size_t i = 0; i < placed(); ++i) {
        engine::Node* raw = kitchen->m_pDecorationLayer->getChildren().at(i);
        engine::Node* baked = kitchen->m_pRipeDecorationLayer->getChildren().at(i);
        const float angle = raw->getRotation();
        // Multiples of 20 in this range are exact in float, so comparing the remainder with 0
        // needs no tolerance.
        EXPECT_EQ(std::fmod(angle, 20.0f), 0.0f);
        EXPECT_GE(angle, 0.0f);
        EXPECT_LE(angle, 180.0f);
        EXPECT_EQ(baked->getRotation(), angle);
        EXPECT_EQ(baked->getPosition(), raw->getPosition());
        EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(baked), "afterbake/fruit/1.png"));
    }
    EXPECT_EQ(onScreen(kitchen->m_pDecorationLayer->getChildren().at(0)), kPizzaCentre + engine::Vec2(-60.0f, 0.0f));
}

TEST_F(NormalToppings, TheTapHintShowsForTheFirstItemOfACategoryOnly)
{
    choose("fruit", 1);
    EXPECT_TRUE(hintShown());
    tap(kPizzaCentre);
    EXPECT_FALSE(hintShown()) << "a placement removes the hint";
    // Choosing from the same category again must not bring the hint back, while a category not
    // used before, as below, still gets its own.
    choose("fruit", 1);
    EXPECT_FALSE(hintShown());
    choose("meat", 3);
    EXPECT_TRUE(hintShown());
    // Two categories have been chosen, so two flags are set and the third stays clear.
    EXPECT_TRUE(kitchen->m_bTapGuideShown[0]);
    EXPECT_TRUE(kitchen->m_bTapGuideShown[1]);
    EXPECT_FALSE(kitchen->m_bTapGuideShown[2]);
}

TEST_F(NormalToppings, OtherCategoriesPlaceNothingAndPraiseComesOnlyAtTheSixthCall)
{
    // The count belongs to the class, so it is set to a known value. From 3 the sixth call is
    // three calls away, and the total of 7 at the end shows that exactly four calls were counted.
    MakeNormalPizzaScene::praiseCount() = 3;
    choose("sprinkle", 1); // 4
    tap(kPizzaCentre);
    EXPECT_EQ(placed(), 0u);
    choose("fruit", 1);
    tap(kPizzaCentre); // 5
    // Either sound may serve as the praise, so both are ruled out here and either is accepted at
    // the sixth call.
    EXPECT_FALSE(played("nice.mp3") || played("fantastic.mp3"));
    tap(kPizzaCentre); // 6
    EXPECT_TRUE(played("nice.mp3") || played("fantastic.mp3"));
    // Remembers how many effects have played, so that a praise on the seventh call would show as a
    // second new one.
    const std::size_t effects = effectsPlayed().size();
    tap(kPizzaCentre); // 7
    EXPECT_EQ(effectsPlayed().size(), effects + 1) << "only the selection sound";
    EXPECT_EQ(MakeNormalPizzaScene::praiseCount(), 7);
}

TEST_F(NormalToppings, AnItemWithoutItsBakedPictureIsNotPlacedAtAll)
{
    choose("vegetable", 2);
    // Drops what the setup logged, so the count below concerns these two taps. Although both look
    // for the baked picture, it is reported as missing once.
    harness->clearLog();
    tap(kPizzaCentre);
    tap(kPizzaCentre);
    EXPECT_EQ(placed(), 0u);
    EXPECT_EQ(kitchen->m_pRipeDecorationLayer->getChildrenCount(), 0u);
    EXPECT_EQ(missingAssets(), 1u);
}

TEST_F(NormalToppings, NextSavesThePicturesPanSizedUprightWithAlpha)
{
    // A crumb and a topping right of and above the centre.
    engine::Sprite* crumb = engine::Sprite::create("content/category/beforbake/fruit/1.png");
    crumb->setPosition(100.0f, 80.0f);
    kitchen->m_pCheeseSlice->addChild(crumb);
    // Saved while only the crumb lies on the cheese, before any topping exists.
    ASSERT_TRUE(kitchen->_savePizza());
    choose("fruit", 1);
    // The tap centre is already 10 above the pan's, so an offset of 70 puts the topping 80 above
    // the pan's centre, the same place as the crumb. One pair of sample points therefore serves
    // the three pictures.
    tap(kPizzaCentre + engine::Vec2(100.0f, 70.0f));
    ASSERT_EQ(placed(), 1u);
    // A placed topping has one of several angles. Setting both twins to 0 makes the saved pixels
    // the same on every run.
    kitchen->m_pDecorationLayer->getChildren().at(0)->setRotation(0.0f);
    kitchen->m_pRipeDecorationLayer->getChildren().at(0)->setRotation(0.0f);
    kitchen->m_pGameUILayer->showNextLayout(false);
    grantNext();
    ASSERT_TRUE(kitchen->m_bDecorateFinished);

    struct Case {
        const char* file;
        std::uint8_t red, blue;
    };
    for (const Case& c : {Case{"normal_cheese.png", 255, 0}, Case{"normal_dec.png", 255, 0},
                          Case{"normal_decripe.png", 0, 255}}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(storagePath() + "/" + c.file)) << c.file;
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_EQ(image.getWidth(), 460);
        EXPECT_EQ(image.getHeight(), 460);
        EXPECT_EQ(pixel(image, 0, 0)[3], 0) << c.file << ": transparent where the layer has nothing";
        // Image rows count downwards, so 80 above the centre is row 230 - 80 = 150, in column 330.
        // A picture saved upside down would have its colour in row 310 instead, which the last
        // check expects to be transparent.
        const std::uint8_t* right_above = pixel(image, 230 + 100, 230 - 80);
        EXPECT_EQ(right_above[3], 255) << c.file;
        EXPECT_EQ(right_above[0], c.red) << c.file;
        EXPECT_EQ(right_above[2], c.blue) << c.file;
        EXPECT_EQ(pixel(image, 230 + 100, 230 + 80)[3], 0) << c.file << ": not mirrored";
    }
}

TEST_F(NormalToppings, APizzaWithoutToppingsStillWritesBothToppingPicturesEmpty)
{
    kitchen->m_pGameUILayer->showNextLayout(false);
    // Calls the button's handler directly, so this test does not depend on where the button lies.
    kitchen->onButtonCallback(kitchen->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
    step(3);
    for (const char* file : {"normal_dec.png", "normal_decripe.png"}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(storagePath() + "/" + file)) << file;
        bool empty = true;
        // Starts at the fourth byte and goes on by four, so only alpha values are looked at.
        for (std::size_t i = 3; i < image.getDataLen(); i += 4) empty = empty && image.getData()[i] == 0;
        EXPECT_TRUE(empty) << file;
    }
}

TEST_F(NormalToppings, NextTakesNoTapWhileItsRequestIsOutAndALateGrantIsIgnored)
{
    // The answer is held back for 10 frames. Both taps fall into that time, and the second must
    // not send another request.
    platform::JavaSide::PermissionPolicy later;
    later.mode = platform::JavaSide::AnswerMode::AfterFrames;
    later.frames = 10;
    platform::JavaSide::setPermissionPolicy(later);
    kitchen->m_pGameUILayer->showNextLayout(false);
    tap(kNext);
    tap(kNext);
    EXPECT_EQ(platform::JavaSide::permissionRequests().size(), 1u);
    // Two frames more than the policy's delay, so the grant has certainly arrived.
    step(12);
    ASSERT_TRUE(kitchen->m_bDecorateFinished);
    // A second grant, given by hand after the first has been handled. If it were acted on, there
    // would be two shovels, or the pan would slide twice and end at 388 - 760 = -372 and not at 8.
    kitchen->onPermissionGrantedResult(1, true);
    step(2);
    advance(2.1f);
    ASSERT_NE(kitchen->m_pSholve, nullptr);
    std::size_t shovels = 0;
    // Counts shovels by their picture, since the kitchen's member could point to only one of them.
    for (DragNode* node : nodesUnder<DragNode>(kitchen->m_pContentLayer))
        shovels += shows(node->getDragSprite(), "make/pizza_shovel0.png");
    EXPECT_EQ(shovels, 1u);
    advance(1.0f);
    EXPECT_EQ(onScreen(kitchen->m_pPan), engine::Vec2(8.0f, 320.0f)) << "slid 380 left, once";
}

TEST_F(NormalToppings, ARefusalMakesNextTappableAgain)
{
    platform::JavaSide::PermissionPolicy refuse;
    refuse.grant = false;
    platform::JavaSide::setPermissionPolicy(refuse);
    kitchen->m_pGameUILayer->showNextLayout(false);
    tap(kNext);
    // The refusal has to arrive before the second tap, because Next ignores taps while a request
    // is out.
    step(2);
    tap(kNext);
    step(2);
    EXPECT_EQ(platform::JavaSide::permissionRequests().size(), 2u);
    EXPECT_FALSE(kitchen->m_bDecorateFinished);
}

TEST_F(NormalToppings, TheShovelComesUntouchableTakesThePizzaOnAnyDragAndLeavesForTheOven)
{
    choose("fruit", 1);
    tap(kPizzaCentre);
    kitchen->m_pGameUILayer->showNextLayout(false);
    grantNext();
    // The shovel is there by now but still on its way in. Half a second later it has reached its
    // place and can be touched.
    advance(2.1f);
    DragNode* shovel = kitchen->m_pSholve;
    ASSERT_NE(shovel, nullptr);
    EXPECT_FALSE(shovel->getTouchEnabled()) << "sliding in";
    advance(0.5f);
    EXPECT_TRUE(shovel->getTouchEnabled());
    EXPECT_EQ(onScreen(shovel), engine::Vec2(1038.0f, 50.0f));

    tap(onScreen(shovel));
    EXPECT_EQ(kitchen->m_pSholvePizza, nullptr) << "a tap does nothing";
    // The target is neither the pan nor the oven, since the drag itself is enough to load the
    // pizza.
    dragTo(shovel, engine::Vec2(900.0f, 200.0f));
    ASSERT_NE(kitchen->m_pSholvePizza, nullptr);
    EXPECT_FALSE(shovel->getTouchEnabled());
    EXPECT_FALSE(kitchen->m_pPan->isVisible());
    // The cheese node itself moves over to the shovel, whereas the layer of loose toppings is
    // given up.
    EXPECT_EQ(kitchen->m_pCheeseSlice->getParent(), kitchen->m_pSholvePizza);
    EXPECT_EQ(kitchen->m_pDecorationLayer, nullptr);
    // Pan, dough, oil, sauce, cheese and the toppings read back from their picture.
    EXPECT_EQ(kitchen->m_pSholvePizza->getChildrenCount(), 6u);
    EXPECT_EQ(kitchen->m_pSholvePizza->getPosition(), engine::Vec2(0.0f, 236.0f)) << "on the blade";
    // Waits until the shovel has left and the change of scene is through.
    settle();
    EXPECT_NE(shown<BakeNormalPizzaScene>(), nullptr);
}

TEST_F(NormalToppings, AnAnswerAfterTheSceneHasLeftReachesNobody)
{
    platform::JavaSide::PermissionPolicy later;
    later.mode = platform::JavaSide::AnswerMode::AfterFrames;
    later.frames = 5;
    platform::JavaSide::setPermissionPolicy(later);
    kitchen->m_pGameUILayer->showNextLayout(false);
    tap(kNext);
    // The scene is replaced while the answer is still 5 frames away. The kitchen must not be
    // touched below this line, since it may be gone.
    harness->director()->replaceScene(BakeNormalPizzaScene::scene());
    // Runs past the moment of the answer. The scene that left must have withdrawn its callback, or
    // the answer would go to a kitchen that no longer exists.
    step(10);
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
}

} // namespace
} // namespace scenes_test
