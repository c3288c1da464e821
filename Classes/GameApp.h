#pragma once

#include "engine/platform/Application.h"

// The application object the engine drives. Launch: a GL view named "DOVRA2417_Pizza" when the director has
// none, statistics off, 1/60 s frames, the 960 x 640 design fitted to the screen (PKVisibleRect), visibleSize
// recorded, "config/config.plist" read, then the loading scene runs without a transition. Background stops the
// frame loop; foreground starts it again and resumes the background music.
class GameApp : public engine::Application {
public:
    static constexpr const char* kViewName = "DOVRA2417_Pizza";
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;

    // RGBA 8888, depth 24, stencil 8.
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
