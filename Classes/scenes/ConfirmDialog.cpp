#include "scenes/ConfirmDialog.h"

#include <utility>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"

namespace {

ConfirmDialog::Factory s_factory = nullptr;

} // namespace

ConfirmDialog::Factory ConfirmDialog::getFactory() { return s_factory; }

ConfirmDialog::Factory ConfirmDialog::setFactory(Factory factory) { return std::exchange(s_factory, factory); }

engine::Node* ConfirmDialog::open(const std::string& message, std::function<void()> onConfirm)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!running) {
        engine::logLevel(engine::LogLevel::Warning, "ConfirmDialog: no running scene for \"%s\"", message.c_str());
        return nullptr;
    }
    engine::Node* dialog = s_factory ? s_factory(message, std::move(onConfirm)) : nullptr;
    if (!dialog) {
        engine::logLevel(engine::LogLevel::Error, "ConfirmDialog: no dialog to ask \"%s\"", message.c_str());
        return nullptr;
    }
    running->addChild(dialog, kZOrder, kTag);
    dialog->setPosition(director->getVisibleOrigin());
    return dialog;
}
