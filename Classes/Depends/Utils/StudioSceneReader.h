#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// Loads an editor layout and reads the positions of its root's named children. The layout loaded last is
// kept (retained) until the next load.
class StudioSceneReader {
public:
    // The layout's tree (not added anywhere), or null when it cannot be read (reported).
    engine::Node* loadScene(const std::string& file);
    // The root's direct child's position; (0, 0) without such a child or before any layout.
    engine::Vec2 getPosition(const std::string& name) const;
    engine::Node* getRoot() const { return m_pRoot.get(); }

private:
    engine::RefPtr<engine::Node> m_pRoot;
};
