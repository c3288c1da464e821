/*
 * Handles the common bar's buttons, with onButtonCallback as the single entry point that picks one
 * of three paths. Back acts at once, Next goes through _next and reads m_nNextStep at the moment
 * of the press, and Home only opens a dialog whose callback does the switching. A next-step value
 * must therefore be set before Next is handled.
 */
#include "managers/GameUIEvent.h"

#include "engine/2d/Director.h"
#include "engine/render/TextureCache.h"
#include "managers/AudioHelp.h"
#include "managers/SceneManager.h"
#include "scenes/ConfirmDialog.h"
#include "scenes/GameScenes.h"

void GameUIEvent::onButtonCallback(int tag)
{
    switch (tag) {
    case kTagBack:
        AudioHelp::getInstance()->playPreviousEffect();
        SceneManager::popScene();
        break;
    case kTagNext: _next(); break;
    case kTagHome: _askStartOver(); break;
    default: break;
    }
}

void GameUIEvent::_next()
{
    AudioHelp* audio = AudioHelp::getInstance();
    audio->stopLoopEffect();
    audio->stopFryEffect();
    audio->playNextEffect();
    // Runs while the current scene still exists, so textures that scene uses stay cached.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    switch (m_nNextStep) {
    case 0: SceneManager::replaceTheScene(GameScenes::get(GameScene::ChoosePackage), true, 0); break;
    case 1: SceneManager::replaceTheScene(GameScenes::get(GameScene::Decorate), true, 0); break;
    case 2: SceneManager::pushTheScene(GameScenes::get(GameScene::Share), 0); break;
    default: break;
    }
}

void GameUIEvent::_askStartOver()
{
    ConfirmDialog::open("Do you want to start over with a new food?", [] {
        AudioHelp* audio = AudioHelp::getInstance();
        audio->resetEffect();
        // A looping effect would otherwise play on over the home scene.
        audio->stopLoopEffect();
        // Popping first leaves one scene on the stack; replacing alone would put the home scene
        // over the older ones.
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene(GameScenes::get(GameScene::Home), true, 0);
    });
}
