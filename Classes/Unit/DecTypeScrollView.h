#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/ui/Widget.h"
#include "managers/DecorateTypeConfigData.h"

class ExpandScrollView;

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The category buttons of a decorating step, in a row or a column on an ExpandScrollView: one button per
// record, tagged with its index. Tapping a button selects its category, tapping the selected one again
// deselects it; each change is reported. Button pictures (icon = the record's decIconName):
//   single asset: m_sPath + icon + ".png", selected m_sPath + icon + "_h.png";
//   shared frames: m_sPath + "box_1_2.png" (selected "box_1_1.png") under a child "content" showing
//   m_sPath + icon + ".png".
// The owner sets the public members and the switches, then calls loadType.
class DecTypeScrollView : public engine::Layer {
public:
    // 1 lays the buttons out in a row; any other value in a column.
    enum Direction { VERTICAL = 0, HORIZONTAL = 1 };
    using TypeSelectedCallback = std::function<void(int index, DecorateTypeConfigData type, bool selected)>;

    // The pulse of the selected button (with selected animate on): down to kPulseScale and back, each way
    // kPulseTime.
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseTime = 1.0f;

    static DecTypeScrollView* createWithSize(const engine::Size& size);
    virtual bool init(const engine::Size& size);

    // These take effect at the next loadType (the animate switch also at the next tap).
    void setDirection(Direction direction) { m_direction = direction; }
    void setSingleAsset(bool single) { m_bSingleAsset = single; }
    void setMargin(float margin) { m_fMargin = margin; }
    void setSelectedAnimate(bool animate) { m_bSelectedAnimate = animate; }

    // Builds one button per record (none selected) and shows once how far the strip scrolls.
    void loadType(const std::vector<DecorateTypeConfigData>& records);
    // Selects a category from code, when its button lies in the visible strip; reported as selected.
    void selectBtn(int index);
    // Move every button out of sight above the strip, and drop them back in (3 s, disabled meanwhile).
    void hideAll();
    void showAll();

    // Paging (see StripScroll).
    int getPercent();
    void scrollToNext();
    void scrollToPre();

    // Bound to every button.
    void _itemSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // For the owner's arrow buttons named "up" and "down".
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    TypeSelectedCallback m_typeSelectedCallback;
    std::string m_sPath;   // folder of the button pictures
    std::string m_sBgPath; // behind the strip; empty for none

    ExpandScrollView* getScrollView() const { return m_pScrollView; }

protected:
    DecTypeScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool _isRow() const { return m_direction == HORIZONTAL; }
    std::string _normalPicture(int index) const;
    std::string _selectedPicture(int index) const;
    engine::ui::Button* _createButton(int index) const;
    engine::ui::Button* _button(int index) const;
    // Gives the selected button back its normal look (and scale, when it pulses).
    void _restoreSelected();

    engine::Sprite* m_pBg = nullptr; // a child, made by the first loadType
    int m_nLastPercent = 0;
    engine::ui::Button* m_pSelectedButton = nullptr; // in the scroll view
    std::vector<DecorateTypeConfigData> m_types;
    ExpandScrollView* m_pScrollView = nullptr; // a child
    Direction m_direction = HORIZONTAL;
    bool m_bSingleAsset = true;
    float m_fMargin = 0.0f;
    bool m_bSelectedAnimate = false;
};
