#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A TrueType label as a widget. While the size is ignored (the default) the content size is the label's
// (the text area when one is set, else the laid-out text); otherwise the text is laid out in the size asked
// for. The text colour is the label's own (white by default), tinted by the widget's colour and opacity.
// Not touch-enabled by default.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    // Lines wrap to the area's width; zero lays out unbounded.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _textAreaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override;

protected:
    Text() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onSizeChanged() override;

private:
    // The content size follows the label again (after the text or font changed).
    void labelChanged();

    Label* _renderer = nullptr; // drawing node
    std::string _fontName;
    float _fontSize = 10.0f;
    Size _textAreaSize;
};

} // namespace engine::ui
