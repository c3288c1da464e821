/*
 * Builds the item from up to three child sprites stacked by z-order (background -1, picture 0,
 * lock 10) and turns touches into callbacks. init registers the listener, whose handlers go
 * through the virtual ccTouch methods, and initWithName supplies the picture that both hit tests
 * depend on. Until a picture has loaded, no touch is claimed.
 */
#include "Unit/LockItem.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/HitBox.h"
#include "engine/2d/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

namespace {
constexpr int kLockZOrder = 10;
} // namespace

LockItem* LockItem::create() { return engine::createWithInit<LockItem>(); }

bool LockItem::init()
{
    if (!Node::init()) return false;
    m_bItemTouchEnabled = true;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { ccTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { ccTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { ccTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LockItem::initWithName(const std::string& itemImage, const std::string& lockImage, bool locked)
{
    if (m_pLock) m_pLock->removeFromParent();
    m_pLock = nullptr;
    // The old lock is already gone here, so a call with locked false is enough to unlock the item.
    if (locked && !lockImage.empty()) {
        m_pLock = AssetCheck::loadSprite(lockImage);
        if (m_pLock) addChild(m_pLock, kLockZOrder);
    }

    // From here an empty or unloadable picture only ends the call: the lock change above stands,
    // and an earlier picture and content size are kept.
    if (itemImage.empty()) return;
    engine::Sprite* item = AssetCheck::loadSprite(itemImage);
    if (!item) return;
    if (m_pItem) m_pItem->removeFromParent();
    m_pItem = item;
    addChild(m_pItem, 0);
    setContentSize(m_pItem->getContentSize());
}

void LockItem::setBg(const std::string& bgImage)
{
    if (m_pBg) {
        if (AssetCheck::exists(bgImage)) m_pBg->setTexture(bgImage);
        return;
    }
    m_pBg = AssetCheck::loadSprite(bgImage);
    if (m_pBg) addChild(m_pBg, -1);
}

bool LockItem::_hits(const engine::Vec2& worldPoint) const
{
    const engine::Size& size = getContentSize();
    const engine::Vec2& anchor = m_pItem->getAnchorPoint();
    // The rectangle is in the node's own coordinates, shifted by the picture's anchor because the
    // picture sits at the node's origin. With a 100 x 60 picture anchored at (0.5, 0.5) it runs
    // from (-50, -30) to (50, 30). Needs m_pItem, so callers test it first.
    return HitBox::inWorld(this, engine::Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height))
        .containsPoint(worldPoint);
}

bool LockItem::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bItemTouchEnabled || !m_pItem || !_hits(touch->getLocation())) return false;
    if (m_itemTouchBeganCallback) m_itemTouchBeganCallback(this);
    return true;
}

void LockItem::ccTouchMoved(engine::Touch*, engine::Event*) {}

void LockItem::ccTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (m_pItem && _hits(touch->getLocation()) && m_itemTouchEndedCallback) m_itemTouchEndedCallback(this);
}

void LockItem::ccTouchCancelled(engine::Touch*, engine::Event*) {}
