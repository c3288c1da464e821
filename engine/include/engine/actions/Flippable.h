#pragma once

namespace engine {

// A node whose picture can be mirrored (sprites). FlipX and FlipY act on targets that implement it.
class Flippable {
public:
    virtual ~Flippable() = default;
    virtual void setFlippedX(bool flipped) = 0;
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

} // namespace engine
