#pragma once

#include <string>

namespace engine::ui {
class Button;
}

// Engine buttons showing the game's pictures, each looked up through AssetCheck first so that a missing one
// is reported ("missing asset: <path>") and simply left out.
class PictureButton {
public:
    // Empty names mean no picture for that state; a button without its normal picture has size 0.
    static engine::ui::Button* create(const std::string& normal, const std::string& pressed,
                                      const std::string& disabled);
    // Shows another normal picture; a missing one is reported and the present picture kept.
    static void setNormal(engine::ui::Button* button, const std::string& picture);
};
