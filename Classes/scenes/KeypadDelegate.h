#pragma once

// What receives the back key from KeypadDispatchCenter. Objects are never deleted through this interface.
class KeypadDelegate {
public:
    virtual void onKeyBackClicked() {}

protected:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) = default;
    KeypadDelegate& operator=(const KeypadDelegate&) = default;
    ~KeypadDelegate() = default;
};
