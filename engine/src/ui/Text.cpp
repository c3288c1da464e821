/*
 * Shows a string through a Label held as a protected child, which the widget draws and lays out.
 * Changes to the string, the font or the area used while _ignoreSize is set end in labelChanged,
 * which either sizes the widget to the label or fits the label to the widget. Colour and alignment
 * go straight to the label. The accessors use _renderer untested, so init must have succeeded
 * first.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() { return createWithInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    return createWithInit<Text>(text, fontFile, fontSize);
}

bool Text::init() { return init("", "", _fontSize); }

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize)
{
    if (!Widget::init()) return false;
    _fontName = fontFile;
    _fontSize = fontSize;
    _renderer = Label::createWithTTF(text, fontFile, fontSize);
    if (!_renderer) return false;
    addProtectedChild(_renderer, -1);
    // Needs the label in place, because it measures the label to size the widget.
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string Text::getDescription() const { return "Text tag = " + std::to_string(_tag); }

void Text::setString(const std::string& text)
{
    if (text == _renderer->getString()) return;
    _renderer->setString(text);
    labelChanged();
}

const std::string& Text::getString() const { return _renderer->getString(); }

void Text::setFontName(const std::string& fontFile)
{
    _fontName = fontFile;
    _renderer->setTTFConfig(TTFConfig{_fontName, _fontSize});
    labelChanged();
}

void Text::setFontSize(float size)
{
    _fontSize = size;
    _renderer->setTTFConfig(TTFConfig{_fontName, _fontSize});
    labelChanged();
}

void Text::setTextColor(const Color4B& color) { _renderer->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _renderer->getTextColor(); }

void Text::setTextAreaSize(const Size& size)
{
    _textAreaSize = size;
    // At a fixed size the area becomes the content size, and onSizeChanged passes it to the label;
    // _textAreaSize keeps it for a later switch.
    if (!_ignoreSize) {
        setContentSize(size);
        return;
    }
    _renderer->setDimensions(size.width, size.height);
    labelChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _renderer->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return _renderer->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { _renderer->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return _renderer->getVerticalAlignment(); }

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    // The dimensions go in before the base call, which measures the label.
    if (_renderer && ignore) _renderer->setDimensions(_textAreaSize.width, _textAreaSize.height);
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size Text::getVirtualRendererSize() const { return _renderer ? _renderer->getContentSize() : Size::ZERO; }

Node* Text::getVirtualRenderer() { return _renderer; }

void Text::labelChanged()
{
    if (_ignoreSize) {
        updateContentSizeWithTextureSize(_renderer->getContentSize());
    } else {
        onSizeChanged();
    }
}

void Text::onSizeChanged()
{
    // A size change can arrive before init has made the label.
    if (!_renderer) return;
    if (!_ignoreSize) _renderer->setDimensions(_contentSize.width, _contentSize.height);
    _renderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

} // namespace engine::ui
