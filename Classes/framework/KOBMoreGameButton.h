#pragma once

#include <functional>

#include "engine/2d/Sprite.h"
#include "framework/KOBMoreGameManager.h"

namespace engine {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

// The animated button that opens the studio's other-games page. Its pictures come from the Java side: the small
// form (the button bar's) shows the small button picture at 90 x 96; the large form (the home scene's) shows
// the button picture at 103 x 142 with the first app icon (160 x 160 in the button picture's space) inside the
// mask "moregames/moregame_mask.png". It stays invisible, and takes no touch, until its pictures are there; the
// first time they are, it shows itself (the small form turns upright from -180 degrees while growing from 0
// in 0.3 s, the large form's icon grows in from 0 in 0.3 s). While it is the receiver of the pictures-downloaded
// notice (the newest button is; a destroyed one unregisters) the notice sets it up again at the next frame.
// A touch that begins and ends on it, while it and every ancestor are visible, calls the click callback.
class KOBMoreGameButton : public engine::Sprite, public KOBMoreGameDelegate {
public:
    using ClickCallback = std::function<void(KOBMoreGameButton*)>;

    static constexpr const char* kMaskPicture = "moregames/moregame_mask.png";
    static constexpr float kShowDuration = 0.3f;

    static KOBMoreGameButton* create(bool small);
    bool init(bool small);

    // The large form's size, the small form's size, the app icon's size and the margin to the parent's corner.
    static engine::Size getButtonSize() { return {103.0f, 142.0f}; }
    static engine::Size getSmallButtonSize() { return {90.0f, 96.0f}; }
    static engine::Size getIconSize() { return {160.0f, 160.0f}; }
    static engine::Size getMarginSize() { return {18.0f, 18.0f}; }

    void setClickCall(ClickCallback callback) { m_clickCallback = std::move(callback); }
    // Places the button near the parent's lower right corner (the margin from its right and bottom edges) and
    // adds it to the parent at z-order 9999 when it has no parent yet. The flag changes nothing.
    void showButton(engine::Node* parent, bool animate);

    bool isSmall() const { return m_bSmall; }
    // Whether the Java side's pictures are shown (so the button can be seen and tapped).
    bool hasImages() const { return m_bImagesReady; }
    // The app icon's clipping node of the large form; null before its pictures came.
    engine::ClippingNode* getIconClipper() const { return m_pIconClipper; }

    void downloadImagesFinished() override;

protected:
    KOBMoreGameButton() = default;
    ~KOBMoreGameButton() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // Takes the Java side's pictures when they are there; shows the button the first time.
    void _setUp();
    bool _setUpSmall();
    bool _setUpLarge();
    void _showFirstTime();
    bool _isVisibleInTree() const;
    bool _hits(const engine::Touch* touch) const;

    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchEnded(engine::Touch* touch, engine::Event* event);

    ClickCallback m_clickCallback;
    engine::ClippingNode* m_pIconClipper = nullptr; // a child
    engine::Sprite* m_pIcon = nullptr;              // child of the clipper
    bool m_bSmall = true;
    bool m_bImagesReady = false;
    bool m_bShown = false;
};
