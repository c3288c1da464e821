#pragma once

#include <functional>

#include "engine/2d/Layer.h"
#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class Door;

// A full-screen popup in which the player picks one of three rooms by its door on a wall: the tapped door
// opens, the others close, and confirm (top right) reports the room through m_chooseCallback and the wall
// flies away before the layer removes itself. Nothing below it receives touches.
class ChooseBackgroudLayer : public engine::Layer {
public:
    static constexpr const char* kWallPicture = "content/make/dec/choosebg/wall.png";
    static constexpr const char* kConfirmPicture = "content/common/button/btn_next.png";
    static constexpr int kDoorCount = 3;

    static ChooseBackgroudLayer* create();
    bool init() override;

    void onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Sprite* getWall() const { return m_pWall; }
    engine::ui::Button* getConfirmButton() const { return m_pConfirm; }
    const engine::Vector<Door*>& getDoors() const { return m_doors; }
    int getSelectedIndex() const { return m_nSelected; }

    std::function<void(int)> m_chooseCallback;

protected:
    ChooseBackgroudLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _onDoorCallback(int index);
    void _dismiss();

    engine::ui::Button* m_pConfirm = nullptr;
    int m_nSelected = 0;
    engine::Sprite* m_pWall = nullptr;
    engine::Vector<Door*> m_doors;
};
