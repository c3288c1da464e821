#pragma once

#include <vector>

#include "engine/2d/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// Shows one content node and lets two fingers zoom it between 1x and 4x around the point between them, and one
// finger move it while zoomed in, the layer always covered by the content. The content's user data tells
// whether the current touch has moved: 1 from touch down, none once it moves. The listener takes every touch
// on the screen (fixed priority 1) for the layer's whole life.
class ZoomLayer : public engine::LayerColor {
public:
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 4.0f;

    static ZoomLayer* create(engine::Node* content);
    virtual bool initWithNode(engine::Node* content);
    ~ZoomLayer() override;

    engine::Node* getContent() const { return m_pContent; }
    const engine::Vec2& getContentCorner() const { return m_contentCorner; }

protected:
    ZoomLayer() = default;

private:
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void _pan(engine::Touch* touch);
    void _pinch(engine::Touch* first, engine::Touch* second);

    engine::Node* m_pContent = nullptr;
    engine::Vec2 m_contentCorner;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_pTouchListener;
};
