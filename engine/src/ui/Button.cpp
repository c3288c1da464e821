/*
 * Shows one of three stacked pictures (normal, pressed, disabled) with an optional title over
 * them. Loading a picture puts its frame in the matching renderer and records its size; press
 * state, size and setting changes then meet in updateRenderers(), which works out visibility, fit
 * and zoom afresh from the current fields. The title label is made on first need, so the font and
 * colour setters keep their values in fields for it.
 */
#include "engine/ui/Button.h"

#include "engine/2d/Scale9Sprite.h"
#include "ui/Picture.h"

namespace engine::ui {

namespace {
constexpr int kPictureZ = -2;
constexpr int kTitleZ = -1;
} // namespace

Button* Button::create() { return createWithInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type)
{
    return createWithInit<Button>(normal, selected, disabled, type);
}

bool Button::init()
{
    if (!Widget::init()) return false;
    // The three renderers are assigned before the calls that can lead to updateRenderers(), whose
    // guard tests only the normal one.
    _normalRenderer = Scale9Sprite::create();
    _pressedRenderer = Scale9Sprite::create();
    _disabledRenderer = Scale9Sprite::create();
    addProtectedChild(_normalRenderer, kPictureZ);
    addProtectedChild(_pressedRenderer, kPictureZ);
    addProtectedChild(_disabledRenderer, kPictureZ);
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    refreshLook();
    return true;
}

bool Button::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                  TextureResType type)
{
    if (!init()) return false;
    loadTextures(normal, selected, disabled, type);
    return true;
}

std::string Button::getDescription() const { return "Button tag = " + std::to_string(_tag); }

// ---- pictures ----

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type)
{
    RefPtr<SpriteFrame> normalFrame = picture::load(normal, type);
    // A name used twice is loaded once and its frame shared: with "a", "a" and "b" the pressed
    // picture takes the normal frame, and just "a" and "b" are loaded.
    RefPtr<SpriteFrame> pressedFrame = selected == normal ? normalFrame : RefPtr<SpriteFrame>(picture::load(selected, type));
    RefPtr<SpriteFrame> disabledFrame = disabled == normal     ? normalFrame
                                        : disabled == selected ? pressedFrame
                                                               : RefPtr<SpriteFrame>(picture::load(disabled, type));
    setNormalFrame(normalFrame);
    setPressedFrame(pressedFrame);
    setDisabledFrame(disabledFrame);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { setNormalFrame(picture::load(name, type)); }

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    setPressedFrame(picture::load(name, type));
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    setDisabledFrame(picture::load(name, type));
}

void Button::setNormalFrame(SpriteFrame* frame)
{
    _normalSize = picture::show(_normalRenderer, frame, _capInsets);
    // Only the normal picture's size feeds the content size; the pressed and disabled ones leave
    // it alone.
    updateContentSizeWithTextureSize(_normalSize);
    refreshLook();
}

void Button::setPressedFrame(SpriteFrame* frame)
{
    _pressedSize = picture::show(_pressedRenderer, frame, _capInsets);
    refreshLook();
}

void Button::setDisabledFrame(SpriteFrame* frame)
{
    _disabledSize = picture::show(_disabledRenderer, frame, _capInsets);
    refreshLook();
}

void Button::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    // Turning it on gives up sizing by picture; turning it off does not bring that back.
    if (enabled) ignoreContentAdaptWithSize(false);
    updateRenderers();
}

void Button::setCapInsets(const Rect& capInsets)
{
    // Kept for pictures loaded later, which receive it through picture::show(); renderers that
    // already hold a picture get it now.
    _capInsets = capInsets;
    if (isNormalTextureLoaded()) _normalRenderer->setCapInsets(capInsets);
    if (isPressedTextureLoaded()) _pressedRenderer->setCapInsets(capInsets);
    if (isDisabledTextureLoaded()) _disabledRenderer->setCapInsets(capInsets);
    updateRenderers();
}

// ---- looks ----

void Button::onPressStateChangedToNormal() { updateRenderers(); }

void Button::onPressStateChangedToPressed() { updateRenderers(); }

void Button::onPressStateChangedToDisabled() { updateRenderers(); }

void Button::onSizeChanged() { updateRenderers(); }

void Button::updateRenderers()
{
    if (!_normalRenderer) return; // before init
    const bool disabled = !_enabled;
    const bool pressed = _enabled && _highlighted;
    // The normal picture stands in for a pressed or disabled one that was not loaded.
    Scale9Sprite* shown = _normalRenderer;
    if (disabled && isDisabledTextureLoaded()) shown = _disabledRenderer;
    if (pressed && isPressedTextureLoaded()) shown = _pressedRenderer;
    // The zoom is a surplus over full size: a _zoomScale of 0.1 gives 1.1. It applies whichever
    // picture is shown while pressed.
    const float zoom = pressed && _pressedActionEnabled ? 1.0f + _zoomScale : 1.0f;

    // Both arrays keep the same order, since one index reads both.
    const Size sizes[] = {_normalSize, _pressedSize, _disabledSize};
    Scale9Sprite* renderers[] = {_normalRenderer, _pressedRenderer, _disabledRenderer};
    for (int i = 0; i < 3; ++i) {
        Scale9Sprite* r = renderers[i];
        // Even the chosen renderer stays hidden while its recorded size is zero. Hidden renderers
        // are fitted as well, at zoom 1.
        r->setVisible(r == shown && !sizes[i].equals(Size::ZERO));
        picture::fit(r, _contentSize, _scale9Enabled, _ignoreSize, r == shown ? zoom : 1.0f);
    }
    if (_titleRenderer) {
        _titleRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
        _titleRenderer->setScale(zoom);
    }
}

Node* Button::getVirtualRenderer()
{
    // Makes the same choice as updateRenderers(); the two have to change together.
    if (!_enabled && isDisabledTextureLoaded()) return _disabledRenderer;
    if (_enabled && _highlighted && isPressedTextureLoaded()) return _pressedRenderer;
    return _normalRenderer;
}

void Button::setPressedActionEnabled(bool enabled)
{
    _pressedActionEnabled = enabled;
    updateRenderers();
}

void Button::setZoomScale(float scale)
{
    _zoomScale = scale;
    updateRenderers();
}

// ---- title ----

Label* Button::titleRenderer()
{
    if (!_titleRenderer) {
        _titleRenderer = Label::createWithTTF("", _titleFontName, _titleFontSize, Size::ZERO, TextHAlignment::CENTER,
                                              TextVAlignment::CENTER);
        _titleRenderer->setTextColor(Color4B(_titleColor, 255));
        addProtectedChild(_titleRenderer, kTitleZ);
        // The label is new, so it needs its centre and the current zoom; _titleRenderer is already
        // set, and updateRenderers() picks it up.
        updateRenderers();
    }
    return _titleRenderer;
}

void Button::setTitleText(const std::string& text)
{
    // Clearing the text of a button without a title does not create a label.
    if (text.empty() && !_titleRenderer) return;
    titleRenderer()->setString(text);
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile)
{
    _titleFontName = fontFile;
    if (_titleRenderer) _titleRenderer->setTTFConfig(TTFConfig{_titleFontName, _titleFontSize});
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    if (_titleRenderer) _titleRenderer->setTTFConfig(TTFConfig{_titleFontName, _titleFontSize});
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    if (_titleRenderer) _titleRenderer->setTextColor(Color4B(color, 255));
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // Creates the label if needed, because the alignment is not kept in a field for later.
    titleRenderer()->setAlignment(hAlignment, vAlignment);
}

} // namespace engine::ui
