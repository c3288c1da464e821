#pragma once

#include "engine/2d/Layer.h"
#include "scenes/KeypadDelegate.h"

// A layer that receives the back key (onKeyBackClicked, for a derived layer) exactly while it is on stage.
class KeypadBaseLayer : public engine::Layer, public KeypadDelegate {
public:
    static KeypadBaseLayer* create();
    void onEnter() override;
    void onExit() override;

protected:
    KeypadBaseLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
