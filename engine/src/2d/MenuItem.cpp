/*
 * Provides a touchable item that runs a callback, plus variants that show a different picture for
 * the normal, selected and disabled states. A menu calls selected(), unselected() and activate()
 * as a touch moves; the sprite variant passes the state changes to its base and then refreshes
 * which image is visible. The images are children of the item, and the file-name variant only
 * builds sprites and hands them to that same path.
 */
#include "engine/2d/MenuItem.h"

#include "2d/Creation.h"
#include "engine/2d/Sprite.h"

namespace engine {

// ---- MenuItem ----

MenuItem* MenuItem::create(const ccMenuCallback& callback)
{
    return initialised(new (std::nothrow) MenuItem(), [&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(const ccMenuCallback& callback)
{
    if (!Node::init()) return false;
    // Menu's alignment methods position items by their middle, which needs this anchor.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate()
{
    if (!_enabled || !_callback) return;
    // The callback may remove the item (or replace itself).
    RefPtr<MenuItem> self(this);
    // Runs a copy, so that replacing _callback during the call cannot destroy the function being
    // executed.
    ccMenuCallback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

std::string MenuItem::getDescription() const { return "<MenuItem | Tag = " + std::to_string(_tag) + ">"; }

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled)
{
    return create(normal, selected, disabled, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback)
{
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback)
{
    return initialised(new (std::nothrow) MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback)
{
    // The normal image is required; the other two may be null. initWithCallback() comes first
    // because it resets the enabled and selected flags that choose the visible image.
    if (!normal || !initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the child held in a slot: the old image is removed with cleanup, the new one added with
// its lower-left corner at the item's origin. A null image just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (image == slot.get()) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        addChild(image);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(_normalImage, image);
    // The item takes the size of its normal image, and with it the area that Menu tests for
    // touches; the other images do not change it.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image); }

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // The normal image is the fallback: a disabled item with no disabled image shows it, even
    // while selected.
    Node* shown = _normalImage.get();
    if (!_enabled && _disabledImage) shown = _disabledImage.get();
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage.get();
    for (Node* image : {_normalImage.get(), _selectedImage.get(), _disabledImage.get()})
        if (image) image->setVisible(image == shown);
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const ccMenuCallback& callback)
{
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const ccMenuCallback& callback)
{
    return initialised(new (std::nothrow) MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const ccMenuCallback& callback)
{
    // An empty file name gives a null image, which is accepted for selected and disabled but makes
    // the init fail for normal.
    auto sprite = [](const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); };
    return initWithNormalSprite(sprite(normalImage), sprite(selectedImage), sprite(disabledImage), callback);
}

} // namespace engine
