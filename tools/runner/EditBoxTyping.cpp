/*
 * Picks an edit box by up to two depth-first searches of the node tree, then opens its editing and
 * replaces its text.
 */
#include "EditBoxTyping.h"

#include "engine/2d/Node.h"
#include "engine/ui/EditBox.h"

namespace runner {

namespace {

using engine::ui::EditBox;

// The first edit box under `node`, depth first, that `wanted` accepts.
template <typename Wanted>
EditBox* findEditBox(engine::Node* node, const Wanted& wanted)
{
    if (auto* box = dynamic_cast<EditBox*>(node); box && wanted(box)) return box;
    for (engine::Node* child : node->getChildren())
        if (EditBox* found = findEditBox(child, wanted)) return found;
    return nullptr;
}

} // namespace

bool typeIntoEditBox(engine::Node* root, const std::string& text)
{
    if (!root) return false;
    EditBox* box = findEditBox(root, [](EditBox* b) { return b->isEditing(); });
    // Searched only when no box is being edited, so an open box wins even over an enabled one
    // earlier in the tree.
    if (!box) box = findEditBox(root, [](EditBox* b) { return b->isEnabled() && b->isVisibleInTree(); });
    if (!box) return false;
    box->beginEditing();
    box->setInputText(text);
    return true;
}

} // namespace runner
