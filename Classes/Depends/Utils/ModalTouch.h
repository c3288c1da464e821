#pragma once

namespace engine {
class Node;
}

// The popups' touch guard: a one-by-one listener at the node's scene-graph priority that claims and swallows
// every touch at its beginning, so nothing below the node receives touches while it is on stage.
class ModalTouch {
public:
    static void swallowAll(engine::Node* node);
};
