/*
 * Builds one selectable item from up to four pictures and reports touches on its icon. The
 * background, selected background and frame are optional, so their pointers are tested before each
 * use. The cell listens for touches itself and leaves it to the owner's callback to decide whether
 * a finished touch counts as a selection.
 */
#include "Unit/ItemCell.h"

#include "Depends/Extension/AssetCheck.h"
#include "Unit/PictureButton.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/ui/Button.h"

namespace {
engine::Sprite* optionalSprite(const std::string& path) { return path.empty() ? nullptr : AssetCheck::loadSprite(path); }
} // namespace

ItemCell* ItemCell::create(const std::string& bgPath, const std::string& selectedPath, const std::string& framePath,
                           const std::string& iconPath)
{
    return engine::createWithInit<ItemCell>(bgPath, selectedPath, framePath, iconPath);
}

bool ItemCell::init(const std::string& bgPath, const std::string& selectedPath, const std::string& framePath,
                    const std::string& iconPath)
{
    if (!Node::init()) return false;

    if ((m_pBg = optionalSprite(bgPath))) addChild(m_pBg);
    if ((m_pSelected = optionalSprite(selectedPath))) {
        m_pSelected->setVisible(false);
        addChild(m_pSelected);
    }
    if ((m_pFrame = optionalSprite(framePath))) {
        m_pFrame->setVisible(false);
        addChild(m_pFrame, kFrameZOrder);
    }
    m_pIcon = PictureButton::create(iconPath, iconPath, iconPath);
    m_pIcon->setPressedActionEnabled(false);
    // The button just displays the icon; its own touch handling is off so that the listener below
    // deals with the touch.
    m_pIcon->setTouchEnabled(false);
    addChild(m_pIcon);

    const engine::Size& iconSize = m_pIcon->getContentSize();
    // The wider picture supplies both dimensions: a 120x80 background over a 100x100 icon gives a
    // 120x80 cell. At equal widths the icon's size is used.
    const bool bgWider = m_pBg && m_pBg->getContentSize().width > iconSize.width;
    setContentSize(bgWider ? m_pBg->getContentSize() : iconSize);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The icon's bounding box is in the cell's coordinates, so the touch has to be converted
        // to them first.
        if (!m_pIcon->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
        engine::log("contain");
        return true;
    };
    // The position is not tested again, so a drag that began on the icon is reported too; the
    // receiver has to filter it.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (m_itemCallback) m_itemCallback(this);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ItemCell::setSelected(bool selected)
{
    if (m_pBg) m_pBg->setVisible(!selected);
    if (m_pSelected) m_pSelected->setVisible(selected);
    if (m_pFrame) m_pFrame->setVisible(selected);
}
