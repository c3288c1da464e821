#pragma once

#include "engine/event/Event.h"

namespace engine {

// A key going down or up.
class EventKeyboard : public Event {
public:
    // The Android back key is 6; the desktop host maps Escape and Backspace to it, hence the alias.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_MENU = 1,
        KEY_HOME = 2,
        KEY_SEARCH = 3,
        KEY_TAB = 4,
        KEY_DELETE = 5,
        KEY_BACK = 6,
        KEY_ESCAPE = KEY_BACK,
        KEY_BACKSPACE = 7,
        KEY_ENTER = 8,
        KEY_SPACE = 9,
        KEY_LEFT_ARROW = 10,
        KEY_RIGHT_ARROW = 11,
        KEY_UP_ARROW = 12,
        KEY_DOWN_ARROW = 13,
        KEY_SHIFT = 14,
        KEY_CTRL = 15,
        KEY_ALT = 16,
        KEY_0 = 20, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A = 40, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    };

    EventKeyboard(KeyCode keyCode, bool pressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

} // namespace engine
