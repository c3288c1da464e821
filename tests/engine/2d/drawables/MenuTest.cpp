/*
 * Sends touches through the harness to a menu with one image item and watches what the item, its
 * callback and a listener behind the menu receive. Touches are queued and take effect when the
 * harness steps, so the checks follow a step or a tap. The activation counter and the counter
 * behind the menu together show who got a touch: one the menu takes must not reach the other
 * listener. The last test checks layout arithmetic without any touches.
 */
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/render/Image.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryDirectory.h"

using namespace engine;

namespace {
// A scene with a menu of one 40 x 20 item at the centre of the 960 x 640 screen (menus sit there), and a
// listener behind everything that counts the touches that reach it.
class MenuTouches : public ::testing::Test {
protected:
    // The pictures are written to disk first because the item loads them from their paths. The
    // final step lets the scene enter, so the menu is ready before a test sends its first touch.
    void SetUp() override
    {
        normal = picture("normal.png", Color4B(255, 0, 0, 255));
        pressed = picture("pressed.png", Color4B(0, 255, 0, 255));
        scene = Scene::create();
        item = MenuItemImage::create(normal, pressed, [this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        ASSERT_NE(item, nullptr);
        menu = Menu::create(item, nullptr);
        scene->addChild(menu);

        auto* behind = EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBehind;
            return true;
        };
        // This listener is asked after the menu, so its counter rises only for touches the menu
        // did not swallow.
        harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
        harness.director()->runWithScene(scene);
        harness.step();
    }
    std::string picture(const std::string& name, Color4B colour)
    {
        // Forty by twenty pixels give the item its content size, on which the touch positions
        // below depend.
        std::vector<Color4B> pixels(40 * 20, colour);
        Image* image = Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4, 40, 20, false);
        const std::string path = folder.path() + name;
        EXPECT_TRUE(image->saveToFile(path));
        return path;
    }

    engine::testing::Harness harness;
    engine::testing::TemporaryDirectory folder{"menu"};
    std::string normal, pressed;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int activations = 0;
    int reachedBehind = 0;
    Ref* lastSender = nullptr;
    // The item is centred here and covers x = 460..500 and y = 310..330. The outside point is one
    // unit past the right edge.
    const Vec2 centre{480, 320};
    const Vec2 edge{500, 330};     // the item's top-right corner: inside
    const Vec2 outside{501, 320};
};
} // namespace

TEST_F(MenuTouches, SelectsOnPressActivatesOnReleaseInsideAndSwallows)
{
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    harness.touchDown(0, centre);
    harness.step();
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(activations, 0);
    harness.touchMove(0, edge);
    harness.touchUp(0, edge);
    // The move and the release are delivered in this one step. The release inside the item is what
    // activates it.
    harness.step();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // The menu swallowed the whole touch, from press to release.
    EXPECT_EQ(reachedBehind, 0);

    // A touch beside the item goes on.
    harness.tap(outside);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(reachedBehind, 1);
}

TEST_F(MenuTouches, ReleasedOutsideDoesNotActivate)
{
    harness.touchDown(0, centre);
    harness.step();
    harness.touchMove(0, outside);
    harness.step();
    // Sliding off the item deselects it at once, before the finger is lifted.
    EXPECT_FALSE(item->isSelected());
    harness.touchUp(0, outside);
    harness.step();
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(reachedBehind, 0);  // the touch was still the menu's

    // Cancelled: nothing either.
    harness.touchDown(0, centre);
    harness.step();
    // The cancel comes while the touch is still over the item, so it is the cancel, not the
    // position, that prevents the activation.
    harness.touchCancel(0, centre);
    harness.step();
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTouches, HiddenOrDisabledMenusAndItemsTakeNoTouch)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    // Removing the menu drops the reference its parent held. This one keeps it alive until the
    // holder takes it over.
    RefPtr<Menu> keep(menu);
    menu->removeFromParentAndCleanup(false);
    // The extra level gives the menu an ancestor that can be hidden without hiding the scene.
    holder->addChild(menu);
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true: make it untouchable
    };
    const std::vector<Case> cases = {
        {"menu hidden", [this](bool off) { menu->setVisible(!off); }},
        {"ancestor hidden", [holder](bool off) { holder->setVisible(!off); }},
        {"menu disabled", [this](bool off) { menu->setEnabled(!off); }},
        {"item hidden", [this](bool off) { item->setVisible(!off); }},
        {"item disabled", [this](bool off) { item->setEnabled(!off); }},
    };
    int expectedBehind = 0;
    for (const Case& c : cases) {
        c.set(true);
        harness.tap(centre);
        EXPECT_EQ(activations, 0) << c.what;
        // A menu that takes no touch must not swallow it either, so each blocked tap raises the
        // count behind by one.
        EXPECT_EQ(reachedBehind, ++expectedBehind) << c.what;
        // Undone before the next case, so that each case has a single cause for the touch being
        // refused.
        c.set(false);
    }
    // With everything restored the same tap activates the item, and the count behind stays at
    // five.
    harness.tap(centre);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(reachedBehind, expectedBehind);
}

TEST_F(MenuTouches, ACallbackMayRemoveTheMenu)
{
    // Without this reference the removal could destroy the menu, and its parent could not be
    // checked afterwards.
    RefPtr<Menu> watched(menu);
    item->setCallback([this](Ref*) {
        ++activations;
        // This runs while the menu is still handling the release, so the menu has to survive
        // losing its place in the scene in the middle of its own work.
        menu->removeFromParentAndCleanup(true);
    });
    harness.tap(centre);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST(MenuLayout, AlignsItemsInARowOrAColumnAroundItsOrigin)
{
    engine::testing::Harness harness;
    MenuItem* a = MenuItem::create();
    a->setContentSize(Size(10, 4));
    MenuItem* b = MenuItem::create();
    b->setContentSize(Size(20, 6));
    // Layout uses the scaled size, so this item counts as 10 x 3.
    b->setScale(0.5f);
    Menu* menu = Menu::create(a, b, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getPosition(), Vec2(480, 320));

    // Widths 10 and 10 (scaled), 5 apart: 25 wide from -12.5.
    menu->alignItemsHorizontally();
    // Positions are centres: -12.5 + 5 = -7.5 for the first item, and -12.5 + 10 + 5 + 5 = 7.5 for
    // the second.
    EXPECT_EQ(a->getPosition(), Vec2(-7.5f, 0));
    EXPECT_EQ(b->getPosition(), Vec2(7.5f, 0));
    // Heights 4 and 3, 30 apart: 37 high from 18.5 down.
    menu->alignItemsVerticallyWithPadding(30);
    // From the top at 18.5, half of the height 4 gives 16.5. The second centre is 18.5 - 4 - 30 -
    // 1.5 = -17.
    EXPECT_EQ(a->getPosition(), Vec2(0, 16.5f));
    EXPECT_EQ(b->getPosition(), Vec2(0, -17.0f));

    EXPECT_EQ(MenuItemImage::create("absent.png", ""), nullptr);
}
