#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "engine/math/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The gummy kitchen's microwave oven: the body, a door that folds down about its x axis when it opens, and a
// timer switch that bakes for 5 s while it turns back. The owner opens and closes the door, enables the switch
// and hears about the door (m_doorCallback, 1.1 s after the door starts to move, its state already the new
// one) and the bake (m_bakeCallback: 0 when it starts, 1 when it ends). Taps on the door move it only while the
// node's touch is on, which only the owner turns on. Places come from the layout "res/OvenNode.csb".
class OvenNode : public engine::Node {
public:
    static constexpr const char* kLayout = "res/OvenNode.csb";
    static constexpr const char* kBodyPicture = "content/make/gummy/oven/oven_1.png";
    static constexpr const char* kDoorClosedPicture = "content/make/gummy/oven/oven_2.png";
    static constexpr const char* kDoorBakingPicture = "content/make/gummy/oven/oven_3.png";
    static constexpr const char* kDoorOpenPicture = "content/make/gummy/oven/oven_4.png";
    static constexpr const char* kSwitchPicture = "content/make/gummy/oven/oven_button1.png";
    static constexpr float kDoorCallbackDelay = 1.1f;
    static constexpr float kTapCallbackDelay = 1.0f;
    static constexpr float kBakeDuration = 5.0f;
    // In the body's own coordinates.
    static constexpr engine::Rect kDoorRect{16, 91, 440, 310};
    static constexpr engine::Rect kOpenTapRect{0, 0, 480, 140};

    static OvenNode* create();
    bool init() override;

    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool enable) { m_bTouchEnable = enable; }
    virtual bool getBaked() const { return m_bBaked; }
    virtual void setBaked(bool baked) { m_bBaked = baked; }

    // Where drops go: the door opening, in world space (origin converted through the body, size as it is).
    engine::Rect getDoorWorldRect() const;
    // Where taps go: the closed door, or the lowered door's band when open.
    engine::Rect getDoorTouchWorldRect() const;
    engine::Vec2 getSwitchWorldPos() const;
    // Enabling is ignored while baking.
    void setSwitchEnable(bool enable);

    // No state test: each replays the movement from the pictures' current turns.
    void openDoor();
    void closeDoor();
    void doBake();
    void stopBake();
    // Closed, idle, not baked, switch and touch off; the door pictures stay as they are.
    void reset();

    // The switch's touch handler: bakes on touch ended.
    void _onButtonCallbak(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isBaking() const { return m_bBaking; }
    engine::Sprite* getBody() const { return m_pOvenBody; }
    engine::Sprite* getDoorClosed() const { return m_pDoorClosed; }
    engine::Sprite* getDoorOpen() const { return m_pDoorOpen; }
    engine::ui::Button* getSwitch() const { return m_pSwitch; }

    std::function<void(OvenNode*)> m_doorCallback;
    std::function<void(OvenNode*, int)> m_bakeCallback;

protected:
    OvenNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _fireDoorCallback();

    bool m_bIsOpen = false;
    bool m_bTouchEnable = false;
    bool m_bBaked = false;
    engine::Sprite* m_pOvenBody = nullptr;
    engine::Sprite* m_pDoorClosed = nullptr;
    engine::Sprite* m_pDoorOpen = nullptr;
    engine::ui::Button* m_pSwitch = nullptr;
    bool m_bBaking = false;
};
