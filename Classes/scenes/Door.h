#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// One door of the room chooser: a button showing the closed door "content/make/dec/choosebg/room<i>_0.png"
// standing on the door's origin, and a light below it. Tapped, it opens (light, open picture, sparkle) and
// tells its index.
class Door : public engine::Node {
public:
    static constexpr const char* kLightPicture = "content/make/dec/choosebg/light.png";
    static constexpr const char* kSparkle = "particle/dooropen.plist";
    static constexpr const char* kSparkleName = "paritcle";
    static constexpr float kLightFade = 0.5f;

    static Door* create(int index);
    virtual bool initWithIndex(int index);

    void openDoor();
    void closeDoor();
    void setDoorTouchEnable(bool enable);

    engine::ui::Button* getButton() const { return m_pButton; }
    engine::Sprite* getLight() const { return m_pLight; }
    int getIndex() const { return m_nIndex; }

    std::function<void(int)> m_doorOpenCallback;

protected:
    Door() = default;

private:
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _showPicture(const std::string& picture);
    std::string _picture(int state) const;

    engine::ui::Button* m_pButton = nullptr;
    engine::Sprite* m_pLight = nullptr;
    int m_nIndex = 0;
};
