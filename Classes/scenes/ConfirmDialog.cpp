/*
 * Puts a Dialog on the running scene through the shared helper _show; inform uses it as it is, and
 * open adds the confirm callback. Nothing is stored here, since the dialog lives as a child of
 * that scene.
 */
#include "scenes/ConfirmDialog.h"

#include <utility>

#include "Unit/Dialog.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"

Dialog* ConfirmDialog::_show(const engine::Size& size, int buttons, const std::string& message)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Checked first, so no dialog is created without a scene to hold it.
    if (!running) {
        engine::logLevel(engine::LogLevel::Warning, "ConfirmDialog: no running scene for \"%s\"", message.c_str());
        return nullptr;
    }
    Dialog* dialog = Dialog::create(size, nullptr, buttons);
    if (!dialog) return nullptr;
    dialog->setContentText(message.c_str());
    running->addChild(dialog, kZOrder, kTag);
    dialog->setPosition(director->getVisibleOrigin());
    return dialog;
}

Dialog* ConfirmDialog::inform(const engine::Size& size, const std::string& message) { return _show(size, 1, message); }

Dialog* ConfirmDialog::open(const std::string& message, std::function<void()> onConfirm)
{
    Dialog* dialog = _show(engine::Size(504, 360), 2, message);
    if (!dialog) return nullptr;
    // Adapts the callback by dropping its pointer argument, and lets an empty onConfirm pass.
    dialog->m_confirmCallback = [confirm = std::move(onConfirm)](void*) {
        if (confirm) confirm();
    };
    return dialog;
}
