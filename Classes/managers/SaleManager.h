#pragma once

#include "Depends/Extension/SingleTon.h"

class RoleModel;

namespace engine {
class Bone;
class Node;
class Sprite;
} // namespace engine

// Makes and moves the selling scene's customers: the two characters guest1 and guest0 in turn (guest1 first
// in the process), their movements "walk", "go", "buy" and "sad", the pizza and the coins on their bones
// "pizza" and "coin", and the wish bubble. It works on the customer made last and owns nothing: the scene's
// node tree holds the characters and the bubble, so after the scene has gone only produceGuest may be called.
class SaleManager : public SingleTon<SaleManager> {
public:
    static constexpr const char* kDialogPicture = "content/showcase/dialog.png";

    // The next customer, not added anywhere: guest1, guest0, guest1, ... over the whole process.
    RoleModel* produceGuest();
    // Walking, looping.
    void guestCome();
    // Held on frame 40 of the current movement.
    void guestStandby();
    // Held on frame 200 of the current movement (the waiting pose at the end of "sad").
    void guestStandby2();
    // Walking away, looping; guest1's pizza comes in front of its arm.
    void guestBack();
    // "buy" once, with the pizza shown on the "pizza" bone at the scale.
    void guestGetPizza(engine::Node* pizza, float scale);
    // The coins shown in the hand (the "coin" bone).
    void guestGetCoint(engine::Node* coins);
    // The hand empties and the coin is put where the hand was, in world space.
    void guestPay(engine::Node* coin);
    // The wish bubble over the customer, holding the content.
    void showDialog(engine::Node* content);
    // Removes the bubble when one is shown.
    void removeDialog();
    // "sad" once.
    void guestSad();
    RoleModel* getRole() const { return m_pRole; }
    int getGuestKind() const { return m_nGuestKind; }
    engine::Sprite* getDialog() const { return m_pDialog; }

    // Back to the state at process start (the customer order included). For tests only.
    static void resetInstance();

private:
    // The current customer's bone of that name; null (logged) without a customer or such a bone.
    engine::Bone* _bone(const char* name) const;
    void _play(const char* movement, bool loop);

    int m_nGuestKind = 0;
    RoleModel* m_pRole = nullptr;
    engine::Sprite* m_pDialog = nullptr;
};
