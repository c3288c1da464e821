#pragma once

#include <string>

namespace engine {
class Node;
} // namespace engine

namespace engine::ui {

class ActionTimeline;

// Reads layout files (docs/formats.md, "Layout files"), found through FileUtils' search paths. A file is read
// whole: a missing or malformed file gives null and one log line naming it.
class LayoutReader {
public:
    // The file's node tree (autoreleased, not added anywhere). Every node cascades colour and opacity unless
    // the file says otherwise; a node of an unknown kind becomes a plain node (one log line).
    static Node* createNode(const std::string& filename);
    // The file's timeline (autoreleased, not playing); a file without one gives an empty timeline.
    static ActionTimeline* createTimeline(const std::string& filename);
    // The layout pass. Layout files hold absolute positions and sizes only, so there is nothing to compute:
    // callers call it where the layout is meant to be final, and it leaves the tree as it is.
    static void doLayout(Node* root);
};

} // namespace engine::ui
