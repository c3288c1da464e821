#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The selling scene's modal price popup. The screen dims (nothing beneath takes a touch while it lives), the
// price tag flies from its place on the shelf to the middle of the screen, spinning and growing, and shows a
// "$" sign, a field for a decimal number of at most five characters (digits with at most one point; a change
// that breaks that is undone), confirm and delete. Either flies the tag back, reports the price (delete and
// an empty field 0; never below 0) through m_priceCallback once, and the popup removes itself.
class SetPriceLayer : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kTagDelete = 0;
    static constexpr int kTagConfirm = 1;
    static constexpr int kMaxLength = 5;
    static constexpr const char* kPattern = "\\d*\\.?\\d*";
    static constexpr const char* kTagPicture = "content/showcase/price1.png";
    static constexpr const char* kConfirmPicture = "content/showcase/btn_confirm.png";
    static constexpr const char* kDeletePicture = "content/showcase/btn_delete.png";
    static constexpr float kFlightIn = 1.0f;
    static constexpr float kFlightBack = 1.0f;
    static constexpr float kSpinBack = 0.5f;

    static SetPriceLayer* create();
    bool init() override;

    // Where the tag flies from and back to, in world space; set before showPriceTag.
    void setTagWorldPosition(const engine::Vec2& worldPos) { m_tagWorldPos = worldPos; }
    // Makes the tag and starts its flight in; the controls appear when it ends.
    void showPriceTag();

    void onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // Whether the text is a price the field may hold: it matches the pattern whole, is not a lone point and
    // is not negative.
    bool isValidPrice(const std::string& text) const;

    engine::Sprite* getPriceTag() const { return m_pPriceTag; }
    engine::ui::EditBox* getEditBox() const { return m_pEditBox; }
    engine::ui::Button* getConfirmButton() const { return m_pConfirmBtn; }
    engine::ui::Button* getDeleteButton() const { return m_pDeleteBtn; }
    const std::string& getValidText() const { return m_sValidText; }

    // Receives the price when the flight back ends.
    std::function<void(float)> m_priceCallback;

protected:
    SetPriceLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _showControls();
    // The price of the field at confirm: its text when that is still a valid price (text set without a
    // change report is checked here), else the last accepted text; never below 0.
    float _confirmedPrice() const;

    engine::Vec2 m_tagWorldPos;
    std::string m_sPattern = kPattern;
    engine::Sprite* m_pPriceTag = nullptr;
    engine::Label* m_pDollarLabel = nullptr;
    engine::ui::EditBox* m_pEditBox = nullptr;
    engine::ui::Button* m_pConfirmBtn = nullptr;
    engine::ui::Button* m_pDeleteBtn = nullptr;
    std::string m_sValidText;
};
