// The hand-over pictures of the finished pizza and the shovel that carries it to the oven.
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DragNode.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "managers/AudioHelp.h"
#include "managers/SceneManager.h"
#include "scenes/BakeNormalPizzaScene.h"
#include "scenes/HandOverPicture.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "v2.0/ScribbleNode.h"

namespace {
constexpr int kMoveInFromRight = 6;
const engine::Vec2 kShovelBlade(265.0f, 636.0f);
} // namespace

// The picture takes its size from the pan's content size, cut to whole numbers, whichever layer is
// drawn, so the pictures saved through here share one size and fit over each other. With no pan
// the size handed on is 0 by 0.
bool MakeNormalPizzaScene::_saveLayer(engine::Node* node, const char* name)
{
    const engine::Size size = m_pPan ? m_pPan->getContentSize() : engine::Size::ZERO;
    return HandOverPicture::save(node, static_cast<int>(size.width), static_cast<int>(size.height),
                                 handOverPath(name));
}

bool MakeNormalPizzaScene::_savePizza() { return _saveLayer(m_pCheeseSlice, kCheesePicture); }

bool MakeNormalPizzaScene::_savePizzaDecoration() { return _saveLayer(m_pDecorationLayer, kDecorationPicture); }

bool MakeNormalPizzaScene::_savePizzaDecorationRipe()
{
    return _saveLayer(m_pRipeDecorationLayer, kRipeDecorationPicture);
}

// The toppings are written to their pictures within this call, two seconds before the shovel is
// made, because _getSholvePizza reads the decoration picture back to build the pizza on the
// shovel.
void MakeNormalPizzaScene::_finishDecorate()
{
    m_bDecorateFinished = true;
    m_bTapMode = false;
    AudioHelp::getInstance()->playEffect("vo_great_combination.mp3");
    _removeDecorations();
    _movePizza(1.0f, engine::Vec2(-380.0f, 0.0f), true);
    _savePizzaDecoration();
    _savePizzaDecorationRipe();
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([this] { _showSholve(); })));
}

void MakeNormalPizzaScene::_showSholve()
{
    m_pSholve = _createDrageNode(localPath("make/pizza_shovel0.png"), true);
    if (!m_pSholve) return;
    m_pContentLayer->addChild(m_pSholve);
    // The shovel starts one screen width to the right of its resting place, and the MoveBy below
    // takes exactly that width off again.
    PKVisibleRect::setPositionAdapted(m_pSholve, visibleSize.width + 950.0f, 50.0f, kBorderDesign, kBorderDesign);
    m_pSholve->setTouchEnabled(false);
    m_pSholve->setActionPoint(kShovelBlade);
    m_pSholve->setLimitRect(engine::Rect(0.0f, 0.0f, visibleSize.width + 100.0f, visibleSize.height + 100.0f));
    m_pSholve->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(-visibleSize.width, 0.0f)), engine::CallFunc::create([this] {
            // The resting place is recorded and touch switched on only once the slide has ended;
            // done earlier, the recorded place would be somewhere off to the right.
            m_pSholve->setOrgPositionDefault();
            m_pSholve->setTouchEnabled(true);
            if (m_pGuideLayer && m_pPan)
                m_pGuideLayer->showGuideMove(m_pSholve->getPosition(), m_pPan->getPosition(), 0.0f);
        })));
}

void MakeNormalPizzaScene::_getSholvePizza()
{
    m_pSholve->setTouchEnabled(false);
    // The action point is taken back from world space into the shovel's own space, because the
    // pizza node becomes a child of the shovel and has to sit on the blade however the shovel is
    // placed.
    const engine::Vec2 q = m_pSholve->convertToNodeSpace(m_pSholve->getWorldSpaceActionPoint());
    for (engine::Node* part : {static_cast<engine::Node*>(m_pPan), static_cast<engine::Node*>(m_pDoughGrid),
                               static_cast<engine::Node*>(m_pOilScribble), static_cast<engine::Node*>(m_pSauceScribble)})
        if (part) part->setVisible(false);

    // The pizza is rebuilt as children of one node, so it moves and turns with the shovel. The
    // layers are added from the bottom up: pan, dough, oil, sauce, cheese, toppings.
    m_pSholvePizza = engine::Node::create();
    m_pSholve->addChild(m_pSholvePizza);
    m_pSholvePizza->setPosition(q);
    if (m_pPan && m_pPan->getTexture()) m_pSholvePizza->addChild(engine::Sprite::createWithTexture(m_pPan->getTexture()));
    if (m_pDough && m_pDough->getTexture())
        m_pSholvePizza->addChild(engine::Sprite::createWithTexture(m_pDough->getTexture()));
    for (const char* liquid : {"make/oil2.png", "make/sauce2.png"})
        if (engine::Sprite* sprite = AssetCheck::loadSprite(localPath(liquid))) m_pSholvePizza->addChild(sprite);
    if (m_pCheeseSlice) {
        // The cheese is moved over rather than copied. The extra reference keeps it alive between
        // leaving its old parent and joining the new one, where removal could otherwise free it.
        m_pCheeseSlice->retain();
        m_pCheeseSlice->removeFromParent();
        m_pSholvePizza->addChild(m_pCheeseSlice);
        m_pCheeseSlice->release();
        m_pCheeseSlice->setPosition(engine::Vec2::ZERO);
    }
    if (m_pDecorationLayer) {
        // The live decoration layer gives way to its saved picture, and the pointer is cleared
        // because removal may free the layer. If the picture can't be loaded, the hand-over still
        // goes on.
        m_pDecorationLayer->removeFromParent();
        m_pDecorationLayer = nullptr;
        // The toppings as just saved, not a picture of an earlier pizza kept by the texture cache.
        if (engine::Sprite* toppings = HandOverPicture::load(handOverPath(kDecorationPicture)))
            m_pSholvePizza->addChild(toppings);
        else
            engine::log("MakeNormalPizzaScene: the shovel's pizza goes without its toppings");
    }
    _finishAll();
}

// The shovel turns by 45 degrees while sinking 200 points, both within half a second. The change
// of scene is requested at once and does not wait for that movement to end.
void MakeNormalPizzaScene::_finishAll()
{
    m_pSholve->runAction(engine::Spawn::create(engine::RotateBy::create(0.5f, 45.0f),
                                               engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -200.0f))));
    SceneManager::replaceTheScene<BakeNormalPizzaScene>(true, kMoveInFromRight);
}
