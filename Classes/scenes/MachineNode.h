#pragma once

#include <functional>
#include <string>

#include "Unit/NodeTouchListener.h"
#include "engine/2d/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class ClippingNode;
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace engine

// A snow-cone ice crusher: machine body, a lid the player taps open and closed, an on/off button (armed one
// press at a time by the owner) and a box under the machine that fills with ice while the machine works,
// shaking and sounding. Events through m_eventCallback: 0 lid opened, 1 lid closed, 2 switched on, 3 switched
// off, 4 work stopped (once per run: after 3, or when the box is full, which also switches the machine off);
// m_iceFullCallback once in the node's life. Positions come from "tavel/MachineNode.csb".
class MachineNode : public engine::Node {
public:
    static constexpr const char* kLayout = "tavel/MachineNode.csb";
    static constexpr const char* kFolder = "content/make/snowcone/crush/";
    static constexpr const char* kIceParticle = "particle/ice.plist";
    static constexpr const char* kIceParticleName = "ice";
    static constexpr const char* kWorkSound = "grind_ice.mp3";
    static constexpr float kLidClosedRotation = 156.0f;
    static constexpr float kIceStep = 2.0f;
    static constexpr float kIceInterval = 0.1f;
    // The box ice's y when the box is full; it starts at 50 - its height.
    static constexpr float kIceFullY = 0.0f;

    enum Event { kLidOpened = 0, kLidClosed = 1, kSwitchedOn = 2, kSwitchedOff = 3, kWorkStopped = 4 };

    MachineNode() = default;
    bool init() override;

    virtual bool getIsOn() const { return m_bOn; }
    virtual bool getIsOpen() const { return m_bOpen; }
    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool enable) { m_bTouchEnable = enable; }
    virtual bool getButtonEnable() const { return m_bButtonEnable; }
    virtual void setButtonEnable(bool enable) { m_bButtonEnable = enable; }

    void addIce(engine::Sprite* ice, const engine::Vec2& worldPoint);
    // 0 puts the ice at its start, 100 at full; values outside are clamped.
    void setIcePercent(int percent);
    void addUnit(int unit);
    void updateIce(float dt);
    void getIce(engine::Sprite* cup, const std::function<void()>& done);
    void separateBox();

    engine::Sprite* getLid() const { return m_pLid; }
    engine::ui::Button* getButton() const { return m_pButton; }
    engine::Node* getBoxNode() const { return m_pBoxNode; }
    engine::Sprite* getBoxIce() const { return m_pBoxIce; }
    engine::ClippingNode* getIceClip() const { return m_pIceClip; }
    bool isWorking() const { return m_bWorking; }

    std::function<void()> m_iceFullCallback;
    std::function<void(int)> m_eventCallback;

protected:
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void _doWork();
    void _stopWork();

private:
    engine::Sprite* _picture(const std::string& name) const;
    void _send(int event);
    void _showButton(const std::string& picture);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool m_bOn = false;
    bool m_bOpen = false;
    bool m_bTouchEnable = false;
    bool m_bButtonEnable = false;
    bool m_bIceFullReported = false;
    bool m_bWorking = false;
    engine::Vec2 m_restPosition; // where the shake started from
    engine::Sprite* m_pMachineBack = nullptr;
    engine::Sprite* m_pMachineFront = nullptr;
    engine::Node* m_pBoxNode = nullptr;
    engine::Sprite* m_pBoxBack = nullptr;
    engine::ClippingNode* m_pIceClip = nullptr;
    engine::Sprite* m_pBoxIce = nullptr;
    engine::Sprite* m_pLid = nullptr;
    engine::ui::Button* m_pButton = nullptr;
    NodeTouchListener m_touchListener;
};
