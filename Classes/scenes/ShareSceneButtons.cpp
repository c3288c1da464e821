/*
 * Handles the buttons and the back key of ShareScene and takes its picture. onButtonCallback sends
 * a tap by its tag to _photo, _email or _eatAgain and then on to the base class, while Next and
 * Home leave the scene without calling the base. _photo and _email both get their image from
 * getResultRender, which draws the background and content layers into a texture. The ways out pop
 * the scene stack to its root and then replace that root, so anything that needs this scene or its
 * button has to be done before the pop.
 */
#include "Depends/Extension/OffscreenDraw.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "framework/KOBFileUtility.h"
#include "framework/KOBInternalLibManager.h"
#include "managers/AudioHelp.h"
#include "managers/DecorateManager.h"
#include "managers/SceneManager.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/ConfirmDialog.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/HomeScene.h"
#include "scenes/KeypadDispatchCenter.h"
#include "scenes/ShareScene.h"

namespace {
const engine::Size kMessageSize(504.0f, 360.0f);
const engine::Size kNoAccessSize(604.8f, 432.0f);

// Gives null for a null node or one that is not a button, which makes setEnabled do nothing for
// it.
engine::ui::Button* asButton(engine::Node* node) { return dynamic_cast<engine::ui::Button*>(node); }

void setEnabled(engine::Node* node, bool enabled)
{
    if (engine::ui::Button* button = asButton(node)) button->setEnabled(enabled);
}
} // namespace

void ShareScene::onButtonCallback(engine::Node* button)
{
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagPhoto:
        _photo(button);
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagEmail:
        _email(button);
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagEatAgain:
        _eatAgain(button);
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagNext:
        // Switched off first, so a second tap cannot start another change of scene. Next asks no
        // question, unlike Home.
        setEnabled(button, false);
        _startOver();
        SceneManager::replaceTheScene<ChoosePackageScene>(true, 0);
        break;
    case GameUILayoutLayer::kTagHome:
        setEnabled(button, false);
        ConfirmDialog::open(kStartOverMessage, [this, button] {
            // The delegate and the button are dealt with before _startOver, because that pops this
            // scene; the lines after it use no member.
            KeypadDispatchCenter::getInstance()->removeDelegate(this);
            setEnabled(button, true);
            _startOver();
            SceneManager::replaceTheScene<HomeScene>(true, 0);
        });
        setEnabled(button, true);
        break;
    default: ExtensionScene::onButtonCallback(button); break;
    }
}

// The manager and the effect list start afresh; the scenes above the root go.
void ShareScene::_startOver()
{
    DecorateManager::getInstance()->reset();
    AudioHelp::getInstance()->resetEffect();
    SceneManager::popToRootScene();
}

void ShareScene::_photo(engine::Node* button)
{
    // Taken before the button is switched off; the button is not in the picture in any case, as
    // the UI layer is not drawn into it.
    engine::RenderTexture* photo = getResultRender();
    engine::Image* image = photo ? photo->newImage(true) : nullptr;
    setEnabled(button, false);
    AudioHelp::getInstance()->playCameraEffect();
    // The button comes back after one second or with the album's answer, whichever is first; the
    // later one sets the same state again.
    runAction(engine::Sequence::create(engine::DelayTime::create(kButtonPause),
                                       engine::CallFunc::create([button] { setEnabled(button, true); })));
    KOBInternalLibManager::getInstance()->saveToAlbum(
        image,
        [button](bool saved) {
            setEnabled(button, true);
            if (saved)
                ConfirmDialog::inform(kMessageSize, kSavedMessage);
            else
                ConfirmDialog::inform(kNoAccessSize, kNoAccessMessage);
        },
        kAlbum);
}

void ShareScene::_email(engine::Node* button)
{
    setEnabled(button, false);
    // Started before the picture is made, so the button also comes back when the method returns
    // early. Sending reports nothing back here, so this timer is what switches it on again.
    runAction(engine::Sequence::create(engine::DelayTime::create(kButtonPause),
                                       engine::CallFunc::create([button] { setEnabled(button, true); })));
    const std::string file = KOBFileUtility::getStoragePath() + "/" + kShotFile;
    engine::RenderTexture* photo = getResultRender();
    engine::Image* image = photo ? photo->newImage(true) : nullptr;
    // A picture that could not be written is not sent: the file may be an older one.
    if (!image || !image->saveToFile(file)) {
        engine::log("ShareScene: %s could not be written; no e-mail", file.c_str());
        ConfirmDialog::inform(kNoAccessSize, kNoAccessMessage);
        return;
    }
    KOBInternalLibManager::getInstance()->sendEmailAndFilePic(kEmailSubject, kEmailBody, file);
}

// Serves the finished food afresh in the same layer. That layer has already risen, so the new food
// appears in place without another entry.
void ShareScene::_eatAgain(engine::Node* button)
{
    button->setVisible(false);
    // The hidden button is left enabled, so it takes taps when it is next shown.
    setEnabled(button, true);
    // The remains go first; otherwise the new food would be added on top of them.
    m_pFoodLayer->removeAllChildren();
    m_pDecorateManager->showFinishedFood(m_pFoodLayer);
}

// Returns null when the texture cannot be made, which both callers check before they ask for an
// image. The size is cut to whole pixels, so a width of 1136.5 gives 1136.
engine::RenderTexture* ShareScene::getResultRender()
{
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                                      engine::PixelFormat::RGBA8888, OffscreenDraw::kDepth24Stencil8);
    if (!texture) return nullptr;
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    // The background is drawn before the content, so that the content lies over it; the UI layer
    // with the hint is left out.
    m_pBGLayer->visit();
    m_pContentLayer->visit();
    texture->end();
    // Has to happen before the return, since the callers read the pixels straight away with
    // newImage.
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);
    return texture;
}

void ShareScene::onKeyBackClicked()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // An open dialog takes the back key first: the press only closes it, and the next one asks the
    // question again. With no running scene there is no dialog to close.
    if (engine::Node* dialog = running ? running->getChildByTag(ConfirmDialog::kTag) : nullptr) {
        dialog->removeFromParent();
        return;
    }
    if (m_bBackConfirmed) return;
    engine::log("========ShareScene::onKeyBackClicked");
    ConfirmDialog::open(kStartOverMessage, [this] {
        DecorateManager::getInstance()->reset();
        // Set before the scenes change, so a further back press while this scene is leaving does
        // not ask again.
        m_bBackConfirmed = true;
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, 0);
    });
}

// An answer to another request code goes to the last branch, which prints granted as 0 or 1.
void ShareScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    if (requestCode == kStoragePermissionRequest && granted)
        engine::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
    else if (requestCode == kStoragePermissionRequest)
        engine::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
    else
        engine::log("-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted, requestCode);
}
