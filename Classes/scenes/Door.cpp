/*
 * Builds a door from a light and a button and switches both between shut and open. A finished tap
 * opens the door first and then calls m_doorOpenCallback, if set; closing is left to whoever calls
 * closeDoor.
 */
#include "scenes/Door.h"

#include <new>

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Fade.h"
#include "engine/ui/Button.h"
#include "scenes/SceneFiles.h"

Door* Door::create(int index)
{
    auto* door = new (std::nothrow) Door();
    if (door && door->initWithIndex(index)) {
        door->autorelease();
        return door;
    }
    // A door whose init failed is not yet autoreleased, so it is deleted here; after a failed
    // allocation this deletes null, which does nothing.
    delete door;
    return nullptr;
}

// Index 2 and state 1 (open) give "room2_1.png".
std::string Door::_picture(int state) const
{
    return "content/make/dec/choosebg/room" + std::to_string(m_nIndex) + "_" + std::to_string(state) + ".png";
}

bool Door::initWithIndex(int index)
{
    if (!Node::init()) return false;
    m_nIndex = index;
    m_pLight = AssetCheck::loadSpriteOrEmpty(kLightPicture);
    // The light hangs down from the origin by its top edge, while the button below stands on it by
    // its bottom edge.
    m_pLight->setAnchorPoint({0.5f, 1.0f});
    // Starts unseen, so that the fade in openDoor has something to raise.
    m_pLight->setOpacity(0);
    addChild(m_pLight);
    AssetCheck::exists(_picture(0));
    m_pButton = engine::ui::Button::create(_picture(0), _picture(0), _picture(0));
    m_pButton->setAnchorPoint({0.5f, 0.0f});
    m_pButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    addChild(m_pButton);
    return true;
}

void Door::_onButtonCallback(engine::Ref*, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    openDoor();
    if (m_doorOpenCallback) m_doorOpenCallback(m_nIndex);
}

void Door::_showPicture(const std::string& picture)
{
    // If the picture is missing, the button keeps the one it shows.
    if (AssetCheck::exists(picture)) m_pButton->loadTextures(picture, picture, picture);
}

void Door::openDoor()
{
    m_pLight->runAction(engine::FadeIn::create(kLightFade));
    _showPicture(_picture(1));
    // Read after the picture change, so the sparkle is centred on the open door.
    const engine::Size size = m_pButton->getContentSize();
    if (auto* sparkle = SceneFiles::addParticle(m_pButton, kSparkle, {size.width / 2, size.height / 2}))
        sparkle->setName(kSparkleName);
}

void Door::closeDoor()
{
    m_pLight->runAction(engine::FadeOut::create(kLightFade));
    _showPicture(_picture(0));
    // Looked up by the name openDoor gave it; a door without a sparkle is left as it is.
    if (engine::Node* sparkle = m_pButton->getChildByName(kSparkleName)) sparkle->removeFromParent();
}

void Door::setDoorTouchEnable(bool enable) { m_pButton->setEnabled(enable); }
