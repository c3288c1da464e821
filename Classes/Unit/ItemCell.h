#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// One item of an item strip: its icon over an optional background, with an optional selected background and
// a frame on top while selected. The pictures are centred on the cell's origin. A touch that begins on the
// icon is claimed (never swallowed) and its end reported through m_itemCallback; the cell's tag is the item
// number.
class ItemCell : public engine::Node {
public:
    using Callback = std::function<void(ItemCell*)>;
    static constexpr int kFrameZOrder = 2;

    // Empty picture names mean none; missing pictures are reported and left out.
    static ItemCell* create(const std::string& bgPath, const std::string& selectedPath, const std::string& framePath,
                            const std::string& iconPath);
    bool init(const std::string& bgPath, const std::string& selectedPath, const std::string& framePath,
              const std::string& iconPath);

    // Selected: the selected background and the frame shown, the background hidden; unselected the reverse.
    void setSelected(bool selected);

    // Index of the cell's category in its strip's categories.
    int m_nCategoryIndex = 0;
    Callback m_itemCallback;

protected:
    ItemCell() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    engine::Sprite* m_pBg = nullptr;       // a child, or null
    engine::Sprite* m_pSelected = nullptr; // a child, or null
    engine::Sprite* m_pFrame = nullptr;    // a child, or null
    engine::ui::Button* m_pIcon = nullptr; // a child
};
