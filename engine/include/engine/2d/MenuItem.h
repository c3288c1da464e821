#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Called with the item that was activated.
using ccMenuCallback = std::function<void(Ref*)>;

// A touchable entry of a Menu. Anchor (0.5, 0.5); it is hit inside its content rectangle (edges included).
// activate() calls the callback when the item is enabled.
class MenuItem : public Node {
public:
    static MenuItem* create(const ccMenuCallback& callback = nullptr);
    bool init() override;
    virtual bool initWithCallback(const ccMenuCallback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }
    std::string getDescription() const override;

protected:
    MenuItem() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    bool _enabled = true;
    bool _selected = false;
    ccMenuCallback _callback;
};

// An item that shows one of three nodes (children at its origin, anchor (0, 0)): the normal one, the
// selected one while pressed, the disabled one while disabled; a missing selected or disabled node shows
// the normal one. The content size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal node.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    Node* getNormalImage() const { return _normalImage.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabledImage.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> _normalImage;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabledImage;
};

// A MenuItemSprite of sprites made from picture files. Null (the texture cache logs one line) when the
// normal picture cannot be loaded; a selected or disabled picture that cannot be loaded (logged) is left out.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const ccMenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const ccMenuCallback& callback = nullptr);
    virtual bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback);

protected:
    MenuItemImage() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);
};

} // namespace engine
