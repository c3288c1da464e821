#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class KOBMoreGameButton;

// The common button bar of every scene (ExtensionScene puts it in the UI layer). Each button is made on its
// first show, stays a child of the bar, and is placed against the visible screen's edges; a released button
// (touch ended on it) is reported through m_buttonCallback, and its tag says which it was. Shows also make the
// coin display and the small other-games button. Every button uses one picture for all its looks.
class GameUILayoutLayer : public engine::Node {
public:
    using ButtonCallback = std::function<void(engine::ui::Button*)>;

    enum Tag {
        kTagStart = 0,
        kTagBack = 6,
        kTagNext = 7,
        kTagReset = 8,
        kTagPhoto = 10,
        kTagEmail = 11,
        kTagHome = 14,
        kTagEatAgain = 15,
        kTagShare = 16,
        kTagSell = 17,
        kTagPrivacy = 19,
        kTagCoinLabel = 21,
        kTagCoinFrame = 22,
    };

    static GameUILayoutLayer* create();

    // Start (disabled until it has spun in) and privacy (fading in, enabled throughout).
    void showHomeUILayout(bool animate);
    // Visible, enabled, tagged, actions stopped, rotation 0 and placed; animated Next and Back pulse and Reset hops.
    void showNextLayout(bool animate);
    void showBackLayout(bool animate);
    void showResetLayout(bool animate);
    void showMakeUILayout(bool animate);
    // Share and Sell stand at y 120; animated they start at y 170 and jump in to 150, then pulse.
    void showEatLayout(bool animate);
    void showSaleLayout(bool animate);
    // Animated: disabled while it slides down from one screen above (2 s), then enabled and pulsing slowly.
    void showEatAgainLayout(bool, bool animate);
    // Photo, e-mail and Home in a column on the left edge.
    void showShareUILayout(bool);
    // Home and the other-games button.
    void showNormalLayout(bool);
    // The small other-games button, made once; it opens the other-games page.
    void showKOBMore();
    void showDecorateUILayout(bool) {}
    // The coin frame with the coin total in its label.
    void showCointLayout(bool);
    // Reads the coin total again into the label (when shown) and pops the frame.
    void updateCoint();

    // Hidden and disabled, when made.
    void hideNext();
    void hideBack();
    void hideReset();

    // The bar's direct child of that tag (the coin label is the frame's child), or null.
    engine::Node* getButton(int tag) const { return getChildByTag(tag); }
    bool eatAgainIsShow() const;
    KOBMoreGameButton* getMoreGameButton() const { return m_pMoreGameButton; }
    float getCoint() const { return m_fCoint; }

    ButtonCallback m_buttonCallback;

    static constexpr const char* kStartPicture = "content/start/btn_start.png";
    static constexpr const char* kPrivacyPicture = "content/start/btn_pp.png";
    static constexpr const char* kNextPicture = "content/common/button/btn_next.png";
    static constexpr const char* kBackPicture = "content/common/button/btn_back.png";
    static constexpr const char* kResetPicture = "content/common/button/btn_reset.png";
    static constexpr const char* kSharePicture = "content/common/button/btn_share.png";
    static constexpr const char* kSellPicture = "content/common/button/btn_sell.png";
    static constexpr const char* kEatAgainPicture = "content/common/button/btn_eat.png";
    static constexpr const char* kPhotoPicture = "content/common/button/btn_photo.png";
    static constexpr const char* kEmailPicture = "content/common/button/btn_email.png";
    static constexpr const char* kHomePicture = "content/common/button/btn_home.png";
    static constexpr const char* kCoinFramePicture = "content/common/coin_frame.png";

protected:
    GameUILayoutLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // The button in `slot`, made (and added to the bar) on first use.
    engine::ui::Button* _button(engine::ui::Button*& slot, const char* picture);
    // Visible, enabled, tagged, no actions, rotation 0.
    static void _reshow(engine::ui::Button* button, int tag);
    // Invisible and disabled; nothing for a button never made.
    static void _hide(engine::ui::Button* button);
    // Share and Sell: placed at (x, 120), or jumping in from (x, 170) when animated.
    void _showJumpIn(engine::ui::Button*& slot, const char* picture, int tag, float x, bool animate);
    void _showHomeButtonAnimation(engine::ui::Button* button, float fadeTime, float delay);
    engine::ui::Button* _createButton(const std::string& image);
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* m_pStartButton = nullptr;
    engine::ui::Button* m_pPrivacyButton = nullptr;
    engine::ui::Button* m_pNextButton = nullptr;
    engine::ui::Button* m_pBackButton = nullptr;
    engine::ui::Button* m_pResetButton = nullptr;
    engine::ui::Button* m_pShareButton = nullptr;
    engine::ui::Button* m_pSellButton = nullptr;
    KOBMoreGameButton* m_pMoreGameButton = nullptr;
    engine::ui::Button* m_pEmailButton = nullptr;
    engine::ui::Button* m_pPhotoButton = nullptr;
    engine::ui::Button* m_pHomeButton = nullptr;
    engine::ui::Button* m_pEatAgainButton = nullptr;
    engine::Label* m_pCointLabel = nullptr;
    engine::Sprite* m_pCointFrame = nullptr;
    float m_fCoint = 0.0f;
};
