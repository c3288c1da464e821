#include "scenes/ConfirmDialog.h"

#include <utility>

#include "Unit/Dialog.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"

Dialog* ConfirmDialog::open(const std::string& message, std::function<void()> onConfirm)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!running) {
        engine::logLevel(engine::LogLevel::Warning, "ConfirmDialog: no running scene for \"%s\"", message.c_str());
        return nullptr;
    }
    Dialog* dialog = Dialog::create(engine::Size(504, 360), nullptr, 2);
    if (!dialog) return nullptr;
    dialog->setContentText(message.c_str());
    running->addChild(dialog, kZOrder, kTag);
    dialog->setPosition(director->getVisibleOrigin());
    dialog->m_confirmCallback = [confirm = std::move(onConfirm)](void*) {
        if (confirm) confirm();
    };
    return dialog;
}
