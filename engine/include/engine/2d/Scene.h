#pragma once

#include "engine/2d/Node.h"

namespace engine {

// The root of what the director shows: content size = the visible size, anchor (0.5, 0.5), anchor ignored
// for position (the position is the lower-left corner; scale and rotation pivot on the centre).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override;

protected:
    Scene() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);
};

} // namespace engine
