/*
 * Takes the sale manager's customers through arriving, waiting, buying, paying and leaving without
 * a shop around them. next() has the manager produce a customer and puts it on the scene; the
 * tests then call the manager's moves and read the result from the armature's animation and bones.
 * The manager is a single shared instance that knows one current customer, so the helpers look at
 * whoever was produced last.
 */
#include "ShopFixture.h"
#include "Unit/RoleModel.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "managers/SaleManager.h"

namespace scenes_test {
namespace {

class Customers : public ShopTest {
protected:
    Customers()
    {
        scene = engine::Scene::create();
        harness->director()->runWithScene(scene);
        step();
    }
    // The next customer, on the scene at (500, 300).
    RoleModel* next()
    {
        // The result may be null, so it is checked before use; the manager already counts the
        // customer as current before it joins the scene.
        RoleModel* role = sales()->produceGuest();
        if (role) {
            role->setPosition(500, 300);
            scene->addChild(role);
        }
        return role;
    }
    static SaleManager* sales() { return SaleManager::getInstance(); }
    // This and bone() go through the current customer without a check, so next() must have
    // succeeded first.
    static engine::ArmatureAnimation* animation() { return sales()->getRole()->getArmature()->getAnimation(); }
    static engine::Bone* bone(const char* name) { return sales()->getRole()->getArmature()->getBone(name); }

    engine::Scene* scene = nullptr;
};

TEST_F(Customers, Guest1ComesFirstInTheProcessAndTheTwoTakeTurns)
{
    EXPECT_EQ(sales()->getRole(), nullptr);
    EXPECT_EQ(sales()->getDialog(), nullptr);
    for (const char* expected : {"guest1", "guest0", "guest1"}) {
        RoleModel* role = next();
        ASSERT_NE(role, nullptr);
        ASSERT_NE(role->getArmature(), nullptr) << expected;
        EXPECT_EQ(role->getArmature()->getName(), expected);
        EXPECT_EQ(sales()->getRole(), role);
        // The sixth character is the digit of the name: '1' - '0' gives kind 1 for "guest1".
        EXPECT_EQ(sales()->getGuestKind(), expected[5] - '0');
    }
    EXPECT_EQ(missingAssets(), 0u) << "five sheets for guest0, four for guest1";
}

TEST_F(Customers, TheWaitingPoseIsFrame200OfSad)
{
    next();
    sales()->guestCome();
    EXPECT_EQ(animation()->getCurrentMovementID(), "walk");
    EXPECT_TRUE(animation()->isPlaying());
    sales()->guestSad();
    // No frame passes after guestSad(), so index 200 shows that the pose jumps there rather than
    // stopping where the movement happened to be.
    sales()->guestStandby2();
    EXPECT_EQ(animation()->getCurrentMovementID(), "sad");
    EXPECT_TRUE(animation()->isPause());
    EXPECT_EQ(animation()->getCurrentFrameIndex(), 200);
}

TEST_F(Customers, ThePizzaGoesOnThePizzaBoneAndOnlyGuest1BringsItInFront)
{
    // The order follows the turns: the first customer produced is guest1, the second guest0.
    for (int kind : {1, 0}) {
        SCOPED_TRACE(kind);
        next();
        // Read before the purchase, because guest0 must still have this order when it leaves,
        // while guest1 ends at 11.
        const int before = bone("pizza")->getLocalZOrder();
        engine::Sprite* pizza = engine::Sprite::create();
        sales()->guestGetPizza(pizza, 2.2f);
        EXPECT_EQ(animation()->getCurrentMovementID(), "buy");
        EXPECT_EQ(bone("pizza")->getDisplayRenderNode(), pizza);
        EXPECT_EQ(pizza->getParent(), bone("pizza"));
        EXPECT_TRUE(bone("pizza")->getIgnoreMovementBoneData());
        // The scale is applied to the bone that carries the pizza.
        EXPECT_FLOAT_EQ(bone("pizza")->getScale(), 2.2f);
        sales()->guestBack();
        EXPECT_EQ(animation()->getCurrentMovementID(), "go");
        EXPECT_EQ(bone("pizza")->getLocalZOrder(), kind == 1 ? 11 : before);
    }
}

TEST_F(Customers, PayingEmptiesTheHandAndPutsTheCoinWhereItWas)
{
    next();
    engine::Node* coins = engine::Node::create();
    sales()->guestGetCoint(coins);
    EXPECT_EQ(bone("coin")->getLocalZOrder(), 15);
    EXPECT_EQ(bone("coin")->getDisplayRenderNode(), coins);

    // Taken before paying, which hides the bone and replaces its display. The bone's place is
    // relative to the armature, so it is converted to the world point the coin must get.
    const engine::Vec2 hand = sales()->getRole()->getArmature()->convertToWorldSpace(
        engine::Vec2(bone("coin")->getWorldInfo().x, bone("coin")->getWorldInfo().y));
    engine::Sprite* coin = engine::Sprite::create();
    sales()->guestPay(coin);
    EXPECT_FALSE(bone("coin")->isVisible());
    EXPECT_NE(bone("coin")->getDisplayRenderNode(), coins);
    EXPECT_EQ(coin->getPosition(), hand);
}

TEST_F(Customers, TheWishBubbleIsRemovedOnce)
{
    // Must do nothing even with neither a bubble nor a customer.
    sales()->removeDialog(); // none yet
    RoleModel* role = next();
    engine::Sprite* wish = engine::Sprite::create();
    sales()->showDialog(wish);
    engine::Sprite* bubble = sales()->getDialog();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), role);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(300, 500));
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.2f);
    EXPECT_EQ(wish->getParent(), bubble);
    EXPECT_EQ(wish->getPosition(), engine::Vec2(120, 100));
    // Keeps the bubble alive after its parent lets go of it, so that it can be examined and added
    // again; the release at the end balances this.
    bubble->retain();
    sales()->removeDialog();
    EXPECT_EQ(bubble->getParent(), nullptr);
    role->addChild(bubble); // were it removed again, it would go
    sales()->removeDialog();
    EXPECT_EQ(bubble->getParent(), role);
    bubble->release();
}

} // namespace
} // namespace scenes_test
