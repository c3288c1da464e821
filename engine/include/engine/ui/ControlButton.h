#pragma once

#include "engine/ui/Control.h"

namespace engine {
class Label;
class Scale9Sprite;
} // namespace engine

namespace engine::ui {

// A control of a nine-slice background with a title label centred on it. Its size is the preferred size when
// one is set, otherwise the label's size plus margins (24 across, 12 up and down). While pressed it zooms its
// background and title by 1.1 (the button node keeps its own scale), unless zoom on touch down is off.
class ControlButton : public Control {
public:
    // The label and the background are taken as they are (null: none); neither may have a parent.
    static ControlButton* create(Label* label, Scale9Sprite* background);
    static ControlButton* create(Scale9Sprite* background);
    virtual bool init(Label* label, Scale9Sprite* background);

    // Zero goes back to the label's size plus margins.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    void setZoomOnTouchDown(bool zoom);
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }

    Label* getTitleLabel() const { return _titleLabel; }
    Scale9Sprite* getBackgroundSprite() const { return _background; }
    // Lays the button out again (after the label's text changed).
    void needsLayout();
    std::string getDescription() const override;

protected:
    ControlButton() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onPressStateChangedToNormal() override { needsLayout(); }
    void onPressStateChangedToPressed() override { needsLayout(); }
    void onPressStateChangedToDisabled() override { needsLayout(); }

private:
    Label* _titleLabel = nullptr;     // drawing nodes
    Scale9Sprite* _background = nullptr;
    Size _preferredSize;
    bool _zoomOnTouchDown = true;
};

} // namespace engine::ui
