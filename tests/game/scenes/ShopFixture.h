#pragma once

#include <string>

#include "SceneFixture.h"

namespace scenes_test {

// The selling scene's characters and pictures on top of the scene fixture: the two customers (res/guest0,
// five sheets, and res/guest1, four) with the movements "walk" and "go" (40 frames, looping), "buy" (60) and
// "sad" (210) and the bones "body", "pizza" and "coin" (the last two show nothing of their own), the cook
// res/cooker1 and the shop's pictures under content/showcase/ with the sizes of the stand-in pack.
class ShopTest : public SceneTest {
protected:
    ShopTest();

    void writeGuest(int kind);
    // A box picture in the storage directory, as the box scene leaves it.
    void writeBoxPicture(const std::string& name, int width = 300, int height = 300);
};

} // namespace scenes_test
