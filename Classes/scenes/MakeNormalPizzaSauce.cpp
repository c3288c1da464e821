// Oil and sauce: a brush and a spoon dipped into their liquids paint two canvases laid over the dough; each
// liquid is done when its canvas covers 96 % of what its full picture covers.
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Unit/DragNode.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Waves.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "managers/AudioHelp.h"
#include "scenes/KitchenPlacement.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "v2.0/ScribbleNode.h"

namespace {
constexpr const char* kBrushPicture = "content/make/brush.png";
constexpr const char* kFullOil = "make/oil2.png";
constexpr const char* kFullSauce = "make/sauce2.png";
const engine::Vec2 kOilHome(720.0f, 500.0f);
const engine::Vec2 kSauceHome(720.0f, 255.0f);

// The full picture centred on the canvas, as the canvas shows its target.
engine::Sprite* centredOn(const engine::Size& canvas, const std::string& picture)
{
    engine::Sprite* sprite = AssetCheck::loadSprite(picture);
    if (sprite) sprite->setPosition(canvas.width / 2.0f, canvas.height / 2.0f);
    return sprite;
}

// The share of a canvas-size picture that the full picture covers, placed as the canvas shows it: 100 minus its
// transparent percentage, truncated.
int coveredBaseline(const engine::Size& canvas, const std::string& picture)
{
    // Draws the picture once into an off-screen texture and measures that. A texture or picture
    // that fails gives 0, which _brushLiquid takes as nothing to cover. The canvas is measured
    // with the same truncation later, so the two numbers compare: 37.4 % transparent gives 62.6,
    // returned as 62.
    MyRenderTexture* texture =
        MyRenderTexture::create(static_cast<int>(canvas.width), static_cast<int>(canvas.height));
    engine::Sprite* sprite = centredOn(canvas, picture);
    if (!texture || !sprite) return 0;
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    sprite->visit();
    texture->end();
    // Carries out the drawing before the measurement, which would otherwise read a texture whose
    // picture still waits in the renderer's queue.
    engine::Director::getInstance()->getRenderer()->render();
    return static_cast<int>(100.0f - texture->getPercentageTransparent());
}

// One liquid's fixed pieces.
struct Liquid {
    const char* fullPicture;
    const char* toolChild;
    const char* toolChildName;
    engine::Size dipGrid;
    // Degrees the tool turns when it is dipped; the opposite angle turns it back once the liquid
    // is done.
    float dipTurn;
};
const Liquid kOil{kFullOil, "make/oil_brush1.png", "brush_oil", engine::Size(10.0f, 10.0f), -100.0f};
const Liquid kSauce{kFullSauce, "make/sauce_spoon1.png", "spoon_sauce", engine::Size(5.0f, 7.0f), -90.0f};

} // namespace

void MakeNormalPizzaScene::_createSauceUI()
{
    AudioHelp::getInstance()->playEffect("vo_brush_oil.mp3");
    _showSauceIngredient();
    const engine::Size canvasSize = m_pDough->getContentSize();
    // Looping over the members' addresses lets one body fill both and still tell the liquids
    // apart. The oil canvas is added first, so the sauce lies above it. A canvas that could not be
    // created stays null, which the painting code checks.
    for (ScribbleNode** canvas : {&m_pOilScribble, &m_pSauceScribble}) {
        *canvas = ScribbleNode::create(canvasSize);
        if (!*canvas) continue;
        m_pContentLayer->addChild(*canvas);
        (*canvas)->setPosition(m_pDoughGrid->getPosition());
        (*canvas)->useBrush(kBrushPicture, 0, 1.0f);
        (*canvas)->useTarget(localPath(canvas == &m_pOilScribble ? kFullOil : kFullSauce));
    }
    // Each liquid is later judged against its own picture, so one with empty corners can still
    // reach the goal.
    m_nOilBaseline = coveredBaseline(canvasSize, localPath(kFullOil));
    m_nSauceBaseline = coveredBaseline(canvasSize, localPath(kFullSauce));

    m_pOilBrush = _createToolOffRight("make/oil_brush.png", kOilHome);
    m_pSauceSpoon = _createToolOffRight("make/sauce_spoon.png", kSauceHome);
    if (m_pOilBrush) m_pOilBrush->setActionPoint(engine::Vec2(34.0f, 148.0f));
    if (m_pSauceSpoon) {
        m_pSauceSpoon->setActionPoint(engine::Vec2(29.0f, 174.0f));
        // Touchable, but it follows no finger until the oil is done.
        m_pSauceSpoon->setMovable(false);
    }
    _slideInDragNode(m_pOilBrush, 0.5f);
    _slideInDragNode(m_pSauceSpoon, 0.5f);
}

void MakeNormalPizzaScene::_showSauceIngredient()
{
    struct Container {
        const char* picture;
        engine::Vec2 at;
        const char* liquid;
        engine::Sprite** container;
        engine::NodeGrid** grid;
        engine::Sprite** content;
    };
    // Each row holds the addresses of the members to fill. The nesting is container, grid, liquid:
    // waves run on the grid distort the liquid and leave the bowl or plate still.
    for (const Container& c :
         {Container{"make/oil_bowl.png", kOilHome, "make/oil0.png", &m_pOilBowl, &m_pOilGrid, &m_pOil},
          Container{"make/sauce_plate.png", kSauceHome, "make/sauce0.png", &m_pSaucePlate, &m_pSauceGrid, &m_pSauce}}) {
        *c.container = AssetCheck::loadSpriteOrEmpty(localPath(c.picture));
        m_pContentLayer->addChild(*c.container);
        kitchen::placeAt(*c.container, c.at.x, c.at.y);
        *c.grid = engine::NodeGrid::create();
        const engine::Size size = (*c.container)->getContentSize();
        (*c.grid)->setPosition(size.width / 2.0f, size.height / 2.0f + 10.0f);
        (*c.container)->addChild(*c.grid);
        *c.content = AssetCheck::loadSpriteOrEmpty(localPath(c.liquid));
        (*c.grid)->addChild(*c.content);
    }
}

void MakeNormalPizzaScene::_brushOil() { _brushLiquid(true); }

void MakeNormalPizzaScene::_brushSauce() { _brushLiquid(false); }

// Called for moves of a tool over its liquid and, once it is dipped, for its moves anywhere. The
// first call only dips the tool. Later calls paint a stroke, and at every twentieth the canvas is
// measured, the liquid on the tool fades and the step may end.
void MakeNormalPizzaScene::_brushLiquid(bool oil)
{
    const Liquid& liquid = oil ? kOil : kSauce;
    DragNode* tool = oil ? m_pOilBrush : m_pSauceSpoon;
    bool& dipped = oil ? m_bOilDipped : m_bSauceDipped;
    ScribbleNode* canvas = oil ? m_pOilScribble : m_pSauceScribble;
    if (!tool) return;
    if (!dipped) {
        dipped = true;
        engine::NodeGrid* grid = oil ? m_pOilGrid : m_pSauceGrid;
        if (grid) grid->runAction(engine::Repeat::create(
            engine::Waves::create(0.5f, liquid.dipGrid, 1, 5.0f, true, true), 2));
        if (engine::Sprite* content = oil ? m_pOil : m_pSauce) content->runAction(engine::ScaleTo::create(0.5f, 0.5f));
        tool->runAction(engine::RotateBy::create(0.5f, liquid.dipTurn));
        if (engine::Sprite* onTool = AssetCheck::loadSprite(localPath(liquid.toolChild)))
            tool->addChild(onTool, 0, liquid.toolChildName);
        return;
    }
    if (!canvas) return;
    // The stroke runs from the action point less the tool's offset to the action point. The
    // touch-begin hook paints a single point instead and leaves the count alone.
    const engine::Vec2 p = tool->getWorldSpaceActionPoint();
    canvas->paint(p - tool->getOffset(), p);
    engine::Node* onTool = tool->getChildByName(liquid.toolChildName);
    int& strokes = oil ? oilStrokeCount() : sauceStrokeCount();
    // The count outlives the scene and returns to 0 below, when the liquid is done. After a scene
    // left halfway, the next one can therefore measure before its own twentieth stroke.
    if (++strokes % kStrokesPerMeasure != 0) return;

    const int covered = static_cast<int>(100.0f - canvas->getCanvas()->getPercentageTransparent());
    const int baseline = oil ? m_nOilBaseline : m_nSauceBaseline;
    // With no baseline to divide by, both calculations below are skipped and the liquid ends at
    // this measurement.
    if (baseline <= 0) engine::log("MakeNormalPizzaScene: %s covers nothing; the liquid is done", liquid.fullPicture);
    if (onTool && baseline > 0) {
        // With a baseline of 62, covering 0 gives 225, 31 gives 125 and 62 gives 25. Coverage
        // beyond 112.5 % of the baseline would turn the value negative, hence the clamp to 0
        // before the unsigned cast.
        const double opacity = 225.0 - covered * 200.0 / baseline;
        onTool->setOpacity(static_cast<std::uint8_t>((opacity > 0.0 ? static_cast<unsigned>(opacity) : 0u) & 0xFFu));
    }
    // With a baseline of 62, a coverage of 59 is 95.2 % and brushing goes on; 60 is 96.8 % and
    // ends it.
    if (baseline > 0 && covered * 100.0 / baseline < kCoverageGoal) return;
    strokes = 0;
    // Fills the gaps the strokes left, centred just as the baseline picture was.
    if (engine::Sprite* full = centredOn(canvas->getCanvasSize(), localPath(liquid.fullPicture))) canvas->paint(full);
    tool->runAction(engine::RotateBy::create(0.5f, -liquid.dipTurn));
    if (oil) _finishBrushOil();
    else _finishBrushSauce();
}

namespace {
// Waits, then slides the node out to the right and removes it.
engine::ActionInterval* leaveRight()
{
    // Builds a new sequence on each call, because a running action belongs to one node. Wait and
    // slide take 1.3 s together.
    return engine::Sequence::create(
        engine::DelayTime::create(0.8f),
        engine::EaseBackIn::create(engine::MoveBy::create(0.5f, engine::Vec2(visibleSize.width, 0.0f))),
        engine::RemoveSelf::create());
}
} // namespace

void MakeNormalPizzaScene::_finishBrushOil()
{
    m_pOilBrush->setTouchEnabled(false);
    m_pOilBrush->setMovable(false);
    if (m_pSauceSpoon) {
        m_pSauceSpoon->setTouchEnabled(true);
        m_pSauceSpoon->setMovable(true);
    }
    m_pOilBrush->back(0);
    if (m_pOilBowl) m_pOilBowl->runAction(leaveRight());
    m_pOilBrush->runAction(leaveRight());
    AudioHelp::getInstance()->playEffect("vo_add_sauce.mp3");
}

void MakeNormalPizzaScene::_finishBrushSauce()
{
    m_pSauceSpoon->setTouchEnabled(false);
    m_pSauceSpoon->back(0);
    if (m_pSaucePlate) m_pSaucePlate->runAction(leaveRight());
    m_pSauceSpoon->runAction(leaveRight());
    // The 2 s outlast the 1.3 s of leaveRight, so the tools and containers have been removed by
    // then. The canvases are not forgotten here, since _movePizza still moves them with the pizza.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
                                           // The tools are gone: forget them before new nodes come.
                                           m_pOilBrush = nullptr;
                                           m_pSauceSpoon = nullptr;
                                           m_pOilBowl = nullptr;
                                           m_pSaucePlate = nullptr;
                                           m_pOil = m_pSauce = nullptr;
                                           m_pOilGrid = m_pSauceGrid = nullptr;
                                           _createCheeseUI();
                                       })));
}
