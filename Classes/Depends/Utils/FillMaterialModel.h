#pragma once

#include <functional>
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/math/Rect.h"
#include "engine/ui/Control.h"

namespace engine {
namespace ui {
class ControlButton;
}
} // namespace engine

// A placed sticker: a square frame around an item picture with a close button (top left) and a zoom handle
// (bottom right). Dragged it moves (within m_moveLimitRect when set); dragged by the handle it scales
// (0.55 .. 1.45) and turns. The frame hides 1.5 s after a touch ends, and at every drawing pass while the
// last "ShotScreenEvent" carried "No", so screenshots show the item alone.
class FillMaterialModel : public engine::Sprite {
public:
    static constexpr const char* kShotScreenEvent = "ShotScreenEvent";
    static constexpr const char* kCloseButton = "content/common/decorate/public_btn_close.png";
    static constexpr const char* kZoomHandle = "content/common/decorate/public_zoom.png";
    static constexpr float kHideDelay = 1.5f;
    static constexpr float kTouchMargin = 27.0f;
    static constexpr int kRaise = 50;

    static FillMaterialModel* create(const std::string& resourceName, bool small);
    FillMaterialModel();
    ~FillMaterialModel() override;
    virtual bool init(const std::string& resourceName, bool small);

    virtual std::string getResourceName() const { return m_sResourceName; }
    virtual bool getEnable() const { return m_bEnable; }
    virtual void setEnable(bool enable) { m_bEnable = enable; }
    virtual bool getShotScreen() const { return m_bShotScreen; }
    virtual void setShotScreen(bool shot) { m_bShotScreen = shot; }
    virtual bool getIsHidden() const { return m_bIsHidden; }
    virtual void setIsHidden(bool hidden) { m_bIsHidden = hidden; }
    virtual void updateTipsFrameStatus(float dt);
    virtual void updateTipsFrameStatusToVisibal();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

    void removeTouch();
    void enableTouch();
    void removeCloseBtn();
    void changeItemTexture(const std::string& path);
    void deleteSelf(engine::Ref* sender, engine::ui::Control::EventType event);
    void onReciveNotify(engine::Ref* object);

    bool isTipsFrameVisible() const { return m_bTipsFrameVisible; }
    engine::ui::ControlButton* getCloseButton() const { return m_pCloseBtn; }
    engine::Sprite* getZoomHandle() const { return m_pZoomBtn; }
    engine::Sprite* getItem() const { return m_pItem; }

    engine::Rect m_moveLimitRect;
    std::function<void()> m_deleteCallback;

private:
    void _hideLater();
    void _showFrame();

    std::string m_sResourceName;
    bool m_bEnable = true;
    bool m_bShotScreen = true;
    bool m_bIsHidden = false;
    engine::ui::ControlButton* m_pCloseBtn = nullptr;
    engine::Sprite* m_pZoomBtn = nullptr;
    engine::Sprite* m_pItem = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_pTouchListener;
    int m_nTouchMode = 0;
    float m_fStartRotation = 0.0f;
    bool m_bTipsFrameVisible = true;
    int m_nFrameSize = 254;
    std::string m_sFramePath;
    std::string m_sTransparentPath;
};
