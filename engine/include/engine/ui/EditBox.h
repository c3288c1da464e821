#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
} // namespace engine

namespace engine::ui {

class EditBox;

// Told about an edit box's editing; every operation may be left as it is.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // The text changed through input (never through setText); `text` is the new text.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // Return was pressed; reported after editBoxEditingDidEnd.
    virtual void editBoxReturn(EditBox*) {}
};

// A one-field text input on a nine-slice background (normal, pressed and disabled backgrounds stretched to the
// box). A tap (release inside) opens editing. There is no keyboard: hosts and tests type through the input
// operations, which work only while editing, honour the maximum length in characters (UTF-8) and report each
// change. The label shows the text (its font and colour; masked under PASSWORD) or, while the text is empty,
// the placeholder (its own font size, name and colour; the text's font name unless one is set). The input
// mode, flag and return type are kept for the host's keyboard; they do not filter what is typed.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // The backgrounds are taken as they are (null: none) and stretched to `size`.
    static EditBox* create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite = nullptr,
                           Scale9Sprite* disabledSprite = nullptr);
    virtual bool init(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite,
                      Scale9Sprite* disabledSprite);

    // ---- text ----
    // Replaces the text without reporting it (cut to the maximum length).
    void setText(const std::string& text);
    // Valid until the text changes.
    const char* getText() const { return _text.c_str(); }
    void setPlaceHolder(const std::string& text);
    const char* getPlaceHolder() const { return _placeholder.c_str(); }
    // In characters; 0 or less: no limit. Does not cut the present text.
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }

    // ---- looks ----
    void setFont(const std::string& fontFile, float size);
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const std::string& fontFile, float size);
    void setPlaceholderFontName(const std::string& fontFile);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color);
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    const Color4B& getFontColor() const { return _fontColor; }
    float getPlaceholderFontSize() const { return _placeholderFontSize; }
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }
    // The label on show (text or placeholder); null while it shows nothing.
    Label* getShownLabel() const;

    // ---- keyboard settings ----
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // ---- editing (the host's keyboard) ----
    // Opens editing (editBoxEditingDidBegin); ignored while editing or disabled.
    void beginEditing();
    bool isEditing() const { return _editing; }
    // Appends as much of `text` as the maximum length leaves room for.
    void insertText(const std::string& text);
    // Removes the last character.
    void deleteBackward();
    // Replaces the whole text (cut to the maximum length).
    void setInputText(const std::string& text);
    // Closes editing: editBoxEditingDidEnd, then editBoxReturn when return was pressed.
    void endEditing(bool returnPressed);

    void onExit() override;
    std::string getDescription() const override;

protected:
    EditBox() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    // Keeps the text cut to the maximum length and reports a change to the delegate.
    void changeText(const std::string& text);
    std::string limited(const std::string& text) const;
    void updateBackground();
    void updateLabels();
    Label* makeLabel(const std::string& fontFile, float size, const Color4B& color);
    const std::string& placeholderFontName() const { return _placeholderFontName.empty() ? _fontName : _placeholderFontName; }

    Scale9Sprite* _normalSprite = nullptr;     // drawing nodes
    Scale9Sprite* _pressedSprite = nullptr;
    Scale9Sprite* _disabledSprite = nullptr;
    Label* _textLabel = nullptr;               // drawing nodes, made when first shown
    Label* _placeholderLabel = nullptr;
    std::string _text;
    std::string _placeholder;
    int _maxLength = 0;
    std::string _fontName;
    float _fontSize = 20.0f;
    Color4B _fontColor = Color4B::WHITE;
    std::string _placeholderFontName;
    float _placeholderFontSize = 20.0f;
    Color4B _placeholderColor = Color4B::GRAY;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

} // namespace engine::ui
