#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The yes / no question the shell asks over the running scene (leaving a page, starting over): a 504 x 360
// popup dialog with two buttons and a message, added to the running scene at z-order 9999 with tag 9999 and
// placed at the director's visible origin. The back key closes such a child first (ExtensionScene).
class ConfirmDialog {
public:
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;

    // Makes the dialog node (504 x 360, two buttons, the message, `onConfirm` called when the player says yes),
    // not added anywhere; null when it cannot be made.
    using Factory = engine::Node* (*)(const std::string& message, std::function<void()> onConfirm);

    // The game has no popup dialog yet, so by default there is no factory and nothing opens (logged).
    static Factory getFactory();
    // Returns the factory it replaces.
    static Factory setFactory(Factory factory);

    // Opens the dialog over the running scene; null when no scene runs or no dialog could be made.
    static engine::Node* open(const std::string& message, std::function<void()> onConfirm);
};
