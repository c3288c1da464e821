#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "engine/math/Rect.h"

namespace engine {
class Sprite;
}

// The gummy kitchen's refrigerator: the body at the node's origin and a door that folds about its y axis. The
// owner opens and closes the door (m_doorCallback comes at the moment the door pictures swap, 0.5 s after the
// start, with the state already the new one) and starts and stops freezing (the node shakes and the closed door
// frosts over in two frames of 2 s). Taps on the door move it while the node's touch is on (on after creation).
// The doors' places come from the layout "res/FreezerNode.csb".
class FreezerNode : public engine::Node {
public:
    static constexpr const char* kLayout = "res/FreezerNode.csb";
    static constexpr const char* kBodyPicture = "content/make/gummy/freezer/refrigerator.png";
    static constexpr const char* kDoorClosedPicture = "content/make/gummy/freezer/refrigerator_closed_0.png";
    static constexpr const char* kDoorOpenPicture = "content/make/gummy/freezer/refrigerator_open.png";
    static constexpr const char* kFrostPrefix = "content/make/gummy/freezer/closed_";
    static constexpr float kFrostFrameDuration = 2.0f;
    static constexpr float kTapCallbackDelay = 0.5f;
    // In the body's own coordinates.
    static constexpr engine::Rect kDoorRect{265, 88, 450, 330};
    static constexpr engine::Rect kOpenTapRect{0, 0, 250, 400};

    static FreezerNode* create();
    bool init() override;

    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool enable) { m_bTouchEnable = enable; }
    virtual bool getFreezed() const { return m_bFreezed; }
    virtual void setFreezed(bool freezed) { m_bFreezed = freezed; }

    engine::Rect getDoorWorldRect() const;
    engine::Rect getDoorTouchWorldRect() const;

    // No state test: each replays the movement from the pictures' current turns.
    void openDoor();
    void closeDoor();
    void doFreeze();
    void stopFreeze();
    // Closed, idle, not frozen, touch off; the closed door keeps its last frost frame.
    void reset();

    engine::Sprite* getBody() const { return m_pFreezerBody; }
    engine::Sprite* getDoorClosed() const { return m_pDoorClosed; }
    engine::Sprite* getDoorOpen() const { return m_pDoorOpen; }

    std::function<void(FreezerNode*)> m_doorCallback;

protected:
    FreezerNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _fireDoorCallback();

    bool m_bIsOpen = false;
    bool m_bTouchEnable = true;
    bool m_bFreezed = false;
    engine::Sprite* m_pFreezerBody = nullptr;
    engine::Sprite* m_pDoorClosed = nullptr;
    engine::Sprite* m_pDoorOpen = nullptr;
};
