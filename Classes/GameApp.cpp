/*
 * Sets up the director at launch and starts the first scene, then stops and restarts the frame
 * loop as the application leaves and returns. The launch steps depend on their order: the view has
 * to exist before the design size is fitted to it, and the configuration is read before the first
 * scene is made.
 */
#include "GameApp.h"

#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/GLView.h"
#include "managers/ConfigManager.h"
#include "managers/SceneManager.h"
#include "scenes/GameScenes.h"

engine::Size visibleSize;

void GameApp::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(kViewName));
    director->setDisplayStats(false);
    // ProgressBar counts 60 updates to a second whatever is set here, so another interval would
    // change how long its bars take.
    director->setAnimationInterval(1.0f / 60.0f);

    PKVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
    // Read after the fitting, so that it holds the fitted size; it is a copy and does not follow
    // later changes.
    visibleSize = director->getVisibleSize();

    ConfigManager::getInstance()->loadFile("config/config.plist");

    SceneManager::replaceTheScene(GameScenes::get(GameScene::Loading), false, 0);
    return true;
}

void GameApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApp::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
