#pragma once

#include <string>

namespace engine {
class Node;
} // namespace engine

namespace runner {

// Types `text` into an edit box under `root` as a keyboard would: the box being edited, else the first one (depth
// first) that is shown and enabled, whose editing is opened first. Its whole text becomes `text` (cut to its
// maximum length), reported to its delegate as one change. False when there is no such box.
bool typeIntoEditBox(engine::Node* root, const std::string& text);

} // namespace runner
