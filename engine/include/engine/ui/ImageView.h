#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
} // namespace engine

namespace engine::ui {

// A picture as a widget. The size is the picture's unless ignoreContentAdaptWithSize(false) or nine-slice is
// on; then the picture is scaled (or stretched by its nine parts) to the size asked for. A missing picture logs
// one line and shows nothing (size zero while the size follows the picture). Not touch-enabled by default.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& name, TextureResType type);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    // The picture's size (zero without one).
    Size getVirtualRendererSize() const override { return _textureSize; }
    Node* getVirtualRenderer() override;
    std::string getDescription() const override;

protected:
    ImageView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onSizeChanged() override;

private:
    Scale9Sprite* _renderer = nullptr; // drawing node
    Size _textureSize;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

} // namespace engine::ui
