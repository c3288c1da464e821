#pragma once

// Base of the game's managers: one lazily built instance per type, destroyed at process exit.
template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    static T* getInstance()
    {
        static T instance;
        return &instance;
    }
};
