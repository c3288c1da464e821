/*
 * Filters picture names through AssetCheck before the engine button sees them, turning unusable
 * names into empty strings.
 */
#include "Unit/PictureButton.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/ui/Button.h"

namespace {
std::string checked(const std::string& picture)
{
    // The empty test comes first, so a state deliberately left without a picture is never looked
    // up.
    return !picture.empty() && AssetCheck::exists(picture) ? picture : std::string();
}
} // namespace

engine::ui::Button* PictureButton::create(const std::string& normal, const std::string& pressed,
                                          const std::string& disabled)
{
    return engine::ui::Button::create(checked(normal), checked(pressed), checked(disabled));
}

void PictureButton::setNormal(engine::ui::Button* button, const std::string& picture)
{
    if (AssetCheck::exists(picture)) button->loadTextureNormal(picture);
}
