#pragma once

#include <functional>
#include <string>

#include "Unit/NodeTouchListener.h"
#include "engine/2d/Node.h"

namespace engine {
class Armature;
class Event;
class Sprite;
class Touch;
} // namespace engine

// An ice-cream barrel freezer built from "tavel/BarrelFreezerNode.csb": inner barrel with the batter, a lid
// with a crank ("NewAnimation"), two rings and a barrel front that frosts over. The owner walks it through
// setState 0 (ready), 1 (batter poured), 2 (lid closed: the crank is enabled when the lid has landed) and 3
// (frozen, opened); holding the crank advances the frost one step every 2 s, and the third step opens it and
// calls m_finishFreezeCallback. Layout parts that are missing are logged and left out.
class BarrelFreezerNode : public engine::Node {
public:
    static constexpr const char* kLayout = "tavel/BarrelFreezerNode.csb";
    static constexpr const char* kFreezeFolder = "content/make/icecream/freeze/";
    static constexpr const char* kCrankBone = "Layer18";
    static constexpr float kFreezeInterval = 2.0f;
    static constexpr int kFrozenStep = 3;
    static constexpr int kLastStep = 4;

    BarrelFreezerNode() = default;
    bool init() override;

    virtual bool getTouchEnable() const { return m_bTouchEnable; }
    virtual void setTouchEnable(bool enable) { m_bTouchEnable = enable; }

    void setState(int state);
    void _freeze(float dt);

    int getFrostStep() const { return m_nFrostStep; }
    engine::Armature* getHandle() const { return m_pHandle; }
    engine::Node* getPart(const std::string& name) const;
    bool isCranking() const;

    std::function<void()> m_startFreezeCallback;
    std::function<void()> m_finishFreezeCallback;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void _stopCranking();
    void _squeezeFront();
    void _showPicture(engine::Sprite* sprite, const std::string& file) const;

    bool m_bTouchEnable = false;
    int m_nFrostStep = 0;
    engine::Node* m_pLayout = nullptr;
    engine::Node* m_pInnerBarrel = nullptr;
    engine::Node* m_pLid = nullptr;
    engine::Node* m_pIceBack = nullptr;
    engine::Node* m_pIceFront = nullptr;
    engine::Sprite* m_pBarrelOn = nullptr;
    engine::Sprite* m_pLidDown = nullptr;
    engine::Sprite* m_pLidOn = nullptr;
    engine::Sprite* m_pRing1 = nullptr;
    engine::Sprite* m_pRing2 = nullptr;
    engine::Sprite* m_pBatterDown = nullptr;
    engine::Sprite* m_pBatterOn = nullptr;
    engine::Armature* m_pHandle = nullptr;
    NodeTouchListener m_touchListener;
};
