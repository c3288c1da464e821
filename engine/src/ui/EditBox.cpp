/*
 * Holds editable text with a length limit, a placeholder and a background that follows the press
 * state. Input arrives through insertText(), deleteBackward() and setInputText(), which work only
 * between beginEditing() and endEditing(); they meet in changeText(), which applies the limit,
 * updates the labels and tells the delegate. Text is stored as UTF-8 bytes, but the limit,
 * deletion and password stars count characters. The two labels are made on first need and share
 * one area, with at most one visible at a time.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Log.h"

namespace engine::ui {

namespace {
constexpr float kPadding = 5.0f;
constexpr int kBackgroundZ = -2;
constexpr int kLabelZ = -1;

// UTF-8 continuation bytes have the form 10xxxxxx; other bytes start a character. In "é" (C3 A9)
// the first byte counts and the second does not.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t characterCount(const std::string& text)
{
    std::size_t n = 0;
    for (char c : text) n += startsCharacter(c);
    return n;
}

// The first `count` characters of `text` (a character is a lead byte and the continuation bytes after it).
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts just before the character that would be one too many: for "aéb" and a count of 2 it
        // stops at "b", the third lead byte, and returns the three bytes of "aé".
        if (startsCharacter(text[i]) && seen++ == count) return text.substr(0, i);
    }
    return text;
}
} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite,
                         Scale9Sprite* disabledSprite)
{
    return createWithInit<EditBox>(size, normalSprite, pressedSprite, disabledSprite);
}

bool EditBox::init(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite,
                   Scale9Sprite* disabledSprite)
{
    if (!Widget::init()) return false;
    // The check covers the three sprites before the first is added, so a refusal leaves none of
    // them attached here.
    for (Scale9Sprite* sprite : {normalSprite, pressedSprite, disabledSprite}) {
        if (sprite && sprite->getParent()) {
            log("EditBox: a background sprite already has a parent");
            return false;
        }
    }
    // A normal sprite has to exist: updateBackground() falls back to it and takes its absence to
    // mean init has not run.
    _normalSprite = normalSprite ? normalSprite : Scale9Sprite::create();
    _pressedSprite = pressedSprite;
    _disabledSprite = disabledSprite;
    for (Scale9Sprite* sprite : {_normalSprite, _pressedSprite, _disabledSprite}) {
        if (sprite) addProtectedChild(sprite, kBackgroundZ);
    }
    setContentSize(size);
    setTouchEnabled(true);
    refreshLook();
    return true;
}

std::string EditBox::getDescription() const { return "EditBox tag = " + std::to_string(_tag); }

// ---- text ----

std::string EditBox::limited(const std::string& text) const
{
    if (_maxLength <= 0) return text;
    return firstCharacters(text, static_cast<std::size_t>(_maxLength));
}

void EditBox::setText(const std::string& text)
{
    // Unlike changeText(), this does not tell the delegate and works outside editing.
    _text = limited(text);
    updateLabels();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    _placeholder = text;
    updateLabels();
}

void EditBox::changeText(const std::string& text)
{
    std::string next = limited(text);
    // Compares after limiting, so typing into a full box changes nothing and sends no notice.
    if (next == _text) return;
    _text = std::move(next);
    updateLabels();
    RefPtr<EditBox> self(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

// ---- editing ----

void EditBox::beginEditing()
{
    if (_editing || !_enabled) return;
    // Set before the delegate hears of it, so a nested call returns at once.
    _editing = true;
    RefPtr<EditBox> self(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(const std::string& text)
{
    if (!_editing) {
        log("EditBox: input while not editing is ignored");
        return;
    }
    if (_maxLength <= 0) {
        changeText(_text + text);
        return;
    }
    const std::size_t have = characterCount(_text);
    // Only the new text is cut: with a limit of 5, "abc" plus "wxyz" has room for 2 and becomes
    // "abcwx". Text already over the limit gives 0 instead of an unsigned wrap.
    const std::size_t room = have < static_cast<std::size_t>(_maxLength) ? _maxLength - have : 0;
    changeText(_text + firstCharacters(text, room));
}

void EditBox::deleteBackward()
{
    if (!_editing) {
        log("EditBox: input while not editing is ignored");
        return;
    }
    // Skips back over continuation bytes, then over the lead byte, so "aé" (three bytes) becomes
    // "a". On empty text end stays 0 and changeText() finds nothing new.
    std::size_t end = _text.size();
    while (end > 0 && !startsCharacter(_text[end - 1])) --end;
    if (end > 0) --end;
    changeText(_text.substr(0, end));
}

void EditBox::setInputText(const std::string& text)
{
    if (!_editing) {
        log("EditBox: input while not editing is ignored");
        return;
    }
    changeText(text);
}

void EditBox::endEditing(bool returnPressed)
{
    if (!_editing) return;
    _editing = false;
    RefPtr<EditBox> self(this);
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    // The delegate is read again because the first callback may have cleared it.
    if (returnPressed && _delegate) _delegate->editBoxReturn(this);
}

void EditBox::releaseUpEvent()
{
    RefPtr<EditBox> self(this);
    Widget::releaseUpEvent();
    beginEditing();
}

void EditBox::onExit()
{
    // Leaving the stage closes the keyboard.
    endEditing(false);
    Widget::onExit();
}

// ---- looks ----

void EditBox::setFont(const std::string& fontFile, float size)
{
    _fontName = fontFile;
    _fontSize = size;
    if (_textLabel) _textLabel->setTTFConfig(TTFConfig{_fontName, _fontSize});
    // The placeholder keeps its own size, but its font name is asked for again after the text font
    // has changed.
    if (_placeholderLabel) _placeholderLabel->setTTFConfig(TTFConfig{placeholderFontName(), _placeholderFontSize});
}

void EditBox::setFontName(const std::string& fontFile) { setFont(fontFile, _fontSize); }

void EditBox::setFontSize(float size) { setFont(_fontName, size); }

void EditBox::setFontColor(const Color4B& color)
{
    _fontColor = color;
    if (_textLabel) _textLabel->setTextColor(color);
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float size)
{
    _placeholderFontName = fontFile;
    _placeholderFontSize = size;
    if (_placeholderLabel) _placeholderLabel->setTTFConfig(TTFConfig{placeholderFontName(), _placeholderFontSize});
}

void EditBox::setPlaceholderFontName(const std::string& fontFile) { setPlaceholderFont(fontFile, _placeholderFontSize); }

void EditBox::setPlaceholderFontSize(float size) { setPlaceholderFont(_placeholderFontName, size); }

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    _placeholderColor = color;
    if (_placeholderLabel) _placeholderLabel->setTextColor(color);
}

void EditBox::setInputFlag(InputFlag flag)
{
    _inputFlag = flag;
    updateLabels();
}

Label* EditBox::makeLabel(const std::string& fontFile, float size, const Color4B& color)
{
    Label* label = Label::createWithTTF("", fontFile, size, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::CENTER);
    label->setTextColor(color);
    addProtectedChild(label, kLabelZ);
    return label;
}

void EditBox::updateLabels()
{
    const bool showText = !_text.empty();
    // A label is made the first time it has something to show, from the stored font and colour.
    if (showText && !_textLabel) _textLabel = makeLabel(_fontName, _fontSize, _fontColor);
    if (!showText && !_placeholder.empty() && !_placeholderLabel)
        _placeholderLabel = makeLabel(placeholderFontName(), _placeholderFontSize, _placeholderColor);
    if (_textLabel) {
        _textLabel->setVisible(showText);
        // One star per character, not per byte: "né" is three bytes and shows two stars.
        _textLabel->setString(_inputFlag == InputFlag::PASSWORD ? std::string(characterCount(_text), '*') : _text);
    }
    if (_placeholderLabel) {
        _placeholderLabel->setVisible(!showText);
        _placeholderLabel->setString(_placeholder);
    }
    onSizeChanged();
}

Label* EditBox::getShownLabel() const
{
    if (_textLabel && _textLabel->isVisible()) return _textLabel;
    if (_placeholderLabel && _placeholderLabel->isVisible() && !_placeholder.empty()) return _placeholderLabel;
    return nullptr;
}

void EditBox::onSizeChanged()
{
    const Size& size = _contentSize;
    for (Label* label : {_textLabel, _placeholderLabel}) {
        if (!label) continue;
        // Padding comes off both sides, so a width of 200 leaves 190; a box narrower than 10 gets
        // 0 rather than a negative width.
        label->setDimensions(std::max(0.0f, size.width - 2 * kPadding), size.height);
        label->setPosition(size.width / 2, size.height / 2);
    }
    updateBackground();
}

void EditBox::onPressStateChangedToNormal() { updateBackground(); }

void EditBox::onPressStateChangedToPressed() { updateBackground(); }

void EditBox::onPressStateChangedToDisabled() { updateBackground(); }

void EditBox::updateBackground()
{
    if (!_normalSprite) return; // before init
    Scale9Sprite* shown = _normalSprite;
    if (!_enabled && _disabledSprite) shown = _disabledSprite;
    if (_enabled && _highlighted && _pressedSprite) shown = _pressedSprite;
    for (Scale9Sprite* sprite : {_normalSprite, _pressedSprite, _disabledSprite}) {
        if (!sprite) continue;
        // Hidden sprites are resized and centred as well, so they fit when a press state brings
        // them out.
        sprite->setVisible(sprite == shown);
        sprite->setPreferredSize(_contentSize);
        sprite->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    }
}

} // namespace engine::ui
