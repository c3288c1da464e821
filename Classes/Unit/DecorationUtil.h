#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/math/Rect.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace engine

// One placed decoration (a sticker): the owner adds the decoration's picture as a child centred on the
// node's origin; the player moves it with one finger, scales and turns it by dragging the zoom handle and
// deletes it with the close button. While it is handled it shows a frame with the zoom handle at the frame's
// bottom-right corner and the close button at its top-left; the frame hides 1.5 s after the finger lifts, and
// it is never drawn while the sticker is off stage or its scene is leaving.
class DecorationUtil : public engine::Node {
public:
    using CloseCallback = std::function<void()>;

    // Scale limits of the zoom handle: below kMinScale the sticker takes kMinClampedScale, from kMaxScale on
    // kMaxClampedScale, and neither clamped scale turns it.
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMinClampedScale = 0.55f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kMaxClampedScale = 1.45f;
    static constexpr float kMinFrameSide = 130.0f;
    static constexpr float kFrameHideDelay = 1.5f;

    // The shared frame, zoom handle and close button under "content/common/decorate/".
    static DecorationUtil* createDefault(const engine::Size& size);
    static DecorationUtil* create(const engine::Size& size, const std::string& framePath, const std::string& zoomPath,
                                  const std::string& closePath);
    // The frame is the size with each side at least kMinFrameSide. Missing pictures leave an empty frame, a
    // handle or a button of size 0 (reported); the sticker still works.
    virtual bool init(const engine::Size& size, const std::string& framePath, const std::string& zoomPath,
                      const std::string& closePath);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Hides frame, zoom handle and close button.
    virtual void updateFrameStatus(float dt);
    // Shows them.
    virtual void updateFrameStatusToVisible();
    // Whether its touch listener swallows; read when it enters the stage.
    virtual bool getSwallow() const { return m_bSwallow; }
    virtual void setSwallow(bool swallow) { m_bSwallow = swallow; }
    // Off: touches are not looked at and pass to what lies below.
    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool enable) { m_bTouchEnable = enable; }

    // Positions the sticker may take, in its parent's space; Rect::ZERO for none. A move that would leave the
    // rectangle is not made.
    void setMoveLimitRect(const engine::Rect& rect) { m_moveLimit = rect; }
    // On: the frame never shows; the sticker can only be moved.
    void setIgnoreTip(bool ignore);

    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    using Node::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

    // Called when the close button is released, before the sticker removes itself.
    CloseCallback m_closeCallback;
    // Hide the frame whenever the sticker is drawn: set before it enters the stage and once it starts leaving;
    // owners set it to keep the handles out of a picture; entering the stage clears it.
    bool m_bHideOnDraw = true;

protected:
    DecorationUtil() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    enum Mode { kModeNone = 0, kModeMove = 1, kModeZoom = 2 };

    engine::Rect _hitBox() const;
    void _scheduleFrameHide();
    void _move(const engine::Vec2& delta);
    void _zoom(const engine::Touch* touch);
    void _setFrameVisible(bool visible);

    bool m_bSwallow = true;
    bool m_bTouchEnable = true;
    engine::Scale9Sprite* m_pFrame = nullptr;     // a child
    engine::ui::Button* m_pCloseButton = nullptr; // a child
    engine::Sprite* m_pZoomHandle = nullptr;      // a child
    int m_nMode = kModeNone;
    std::string m_sFramePath;
    std::string m_sZoomPath;
    engine::Rect m_moveLimit;
    bool m_bFrameShown = true;
    bool m_bIgnoreTip = false;
    float m_fStartRotation = 0.0f;
    engine::EventListenerTouchOneByOne* m_pListener = nullptr; // registered while on stage
};
