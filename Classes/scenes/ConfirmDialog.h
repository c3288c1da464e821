#pragma once

#include <functional>
#include <string>

#include "engine/math/Size.h"

class Dialog;

// The yes / no question the shell asks over the running scene (leaving a page, starting over): a 504 x 360
// Dialog with two buttons and the message, added to the running scene at z-order 9999 with tag 9999 and placed
// at the director's visible origin. The back key closes such a child first (ExtensionScene).
class ConfirmDialog {
public:
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;

    // Yes calls `onConfirm`; no only closes the dialog. Null when no scene runs or the dialog cannot be made.
    static Dialog* open(const std::string& message, std::function<void()> onConfirm);
    // A one-button dialog of the size telling the message, placed the same way.
    static Dialog* inform(const engine::Size& size, const std::string& message);

private:
    static Dialog* _show(const engine::Size& size, int buttons, const std::string& message);
};
