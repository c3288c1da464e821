#pragma once

#include "engine/2d/Node.h"

namespace engine {

// A full-screen container: content size = the visible size, anchor (0.5, 0.5), anchor ignored for position.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override;

protected:
    Layer() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);
};

} // namespace engine
