#pragma once

namespace engine {

// The property a relative action drives. The action asks for the value that carries its own total change
// so far (`offset`); whatever others changed since the action's last update is kept, so relative actions
// compose with drags and with each other.
template <typename T>
class RelativeValue {
public:
    void start(const T& current)
    {
        _base = current;
        _previous = current;
    }

    T next(const T& current, const T& offset)
    {
        _base = _base + (current - _previous);
        _previous = _base + offset;
        return _previous;
    }

private:
    T _base{};
    T _previous{};
};

} // namespace engine
