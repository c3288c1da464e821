#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class Event;
class FiniteTimeAction;
class NodeGrid;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class DecTypeScrollView;
class DragNode;
class ItemScrollView;
class ScribbleNode;
class TouchLayer;

// Where the normal pizza is made, from the bowl to the shovel; its pictures are under "content/make/normal/"
// (names starting with "make/"). No step number: each step is started by the end of the one before (an action
// sequence ending in a call, or a count reaching its limit), and the player's drags reach the steps through
// the four drag hooks, routed by comparing the dragged node with the members. The steps, in order: mixing
// (bowl, five ingredients, whisk), rolling (flour, dough lump, rolling pin, pan), oil and sauce (two canvases
// over the dough), cheese (grater circling over the pizza), toppings (category and item strips, taps on the
// pizza), then Next saves the hand-over pictures and the shovel carries the pizza to the baking scene.
// Grating and Next wait for the storage permission (request codes 2 and 1).
//
// The members are the step state; they are public so that the steps' tests can see and stage it.
class MakeNormalPizzaScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_normalpizza";
    static constexpr int kGuideZOrder = 10;
    static constexpr int kNextRequestCode = 1;
    static constexpr int kGrateRequestCode = 2;
    static constexpr long kStoragePermissionMask = 0x800000;

    // Counts that end the steps.
    static constexpr int kIngredientCount = 5;
    static constexpr int kBatterStep = 80;  // whisk moves per batter picture
    static constexpr int kBatterPictures = 4;
    static constexpr int kRollsToSheet = 150;
    static constexpr int kStrokesPerMeasure = 20;
    static constexpr double kCoverageGoal = 96.0;
    static constexpr int kRubsPerCheese = 60; // rubs per cheese picture
    static constexpr int kCheesePictures = 2;
    static constexpr int kCrumbsPerRub = 3;

    // The hand-over pictures, in the storage directory.
    static constexpr const char* kCheesePicture = "normal_cheese.png";
    static constexpr const char* kDecorationPicture = "normal_dec.png";
    static constexpr const char* kRipeDecorationPicture = "normal_decripe.png";
    static std::string handOverPath(const std::string& name);

    static engine::Scene* scene();
    static MakeNormalPizzaScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonCallback(engine::Node* button) override;
    void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) override;
    void dragNodeClicked(DragNode* node, engine::Vec2 point) override;
    virtual void _initData();

    void onPermissionGrantedResult(int requestCode, bool granted);
    void saveImage1();
    void saveImage2();

    // ---- mixing ----
    void _createMixUI();
    void _showMixIngredient(int which);
    void _addIngredient(DragNode* node);
    void _finishAdd();
    void _showWhisk();
    void _removeWhisk();
    void _mixBatter();
    void _finishMix();
    // ---- rolling ----
    void _createRollUI();
    void _showSpreadFlour();
    void _pourDough();
    void _showRollTool();
    void _rollDough();
    void _finishRoll();
    void _addDoughPan();
    // ---- oil and sauce ----
    void _createSauceUI();
    void _showSauceIngredient();
    void _brushOil();
    void _brushSauce();
    void _finishBrushOil();
    void _finishBrushSauce();
    // ---- cheese ----
    void _createCheeseUI();
    void _showCheeseIngredient();
    void _sliceCheese();
    void _finishCheeseSlice();
    // ---- toppings ----
    void _showDecorations();
    void _onTypeCallback(int index, DecorateTypeConfigData type, bool selected);
    void _onDecorationCallback(int number, int kind, DecorateConfigData data);
    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void _playEffectNice(float);
    void _removeDecorations();
    // ---- hand-over pictures and the shovel ----
    bool _savePizza();
    bool _savePizzaDecoration();
    bool _savePizzaDecorationRipe();
    void _finishDecorate();
    void _showSholve();
    void _getSholvePizza();
    void _finishAll();

    // The process-wide counters: they live for the whole run, not for one scene.
    static int& oilStrokeCount();
    static int& sauceStrokeCount();
    static int& crumbCount();
    static int& praiseCount();

    // Whether grating runs: the grater is there and the cheese is not used up.
    bool isGrating() const;

    engine::Sprite* m_pBowl = nullptr;
    engine::Node* m_pBowlContent = nullptr;
    DragNode* m_pYeast = nullptr;
    DragNode* m_pFlour = nullptr;
    DragNode* m_pSugar = nullptr;
    DragNode* m_pSalt = nullptr;
    DragNode* m_pWater = nullptr;
    DragNode* m_pWhisk = nullptr;
    int m_nAddCount = 0;
    int m_nMixCount = 0;
    bool m_bMixStarted = false;
    bool m_bAddReady = true;
    engine::NodeGrid* m_pDoughGrid = nullptr;
    engine::Sprite* m_pDoughBall = nullptr;
    engine::Sprite* m_pDough = nullptr;
    engine::Sprite* m_pFlourDust = nullptr;
    DragNode* m_pRollingPin = nullptr;
    int m_nRollCount = 0;
    bool m_bRollStarted = false;
    engine::Sprite* m_pPan = nullptr;
    DragNode* m_pRolledDough = nullptr;
    engine::Sprite* m_pOilBowl = nullptr;
    engine::Sprite* m_pSaucePlate = nullptr;
    engine::NodeGrid* m_pOilGrid = nullptr;
    engine::NodeGrid* m_pSauceGrid = nullptr;
    engine::Sprite* m_pOil = nullptr;
    engine::Sprite* m_pSauce = nullptr;
    DragNode* m_pOilBrush = nullptr;
    DragNode* m_pSauceSpoon = nullptr;
    ScribbleNode* m_pOilScribble = nullptr;
    ScribbleNode* m_pSauceScribble = nullptr;
    bool m_bOilDipped = false;
    bool m_bSauceDipped = false;
    int m_nOilBaseline = 100;
    int m_nSauceBaseline = 100;
    DragNode* m_pGrater = nullptr;
    DragNode* m_pCheese = nullptr;
    engine::Node* m_pCheeseSlice = nullptr;
    bool m_bGrateStarted = false;
    int m_nSliceCount = 0;
    DecTypeScrollView* m_pTypeScrollView = nullptr;
    ItemScrollView* m_pItemScrollView = nullptr;
    TouchLayer* m_pTouchLayer = nullptr;
    std::string m_sDecTypeName;
    std::string m_sTypeName;
    engine::Node* m_pDecorationLayer = nullptr;
    engine::Node* m_pRipeDecorationLayer = nullptr; // held by the scene, in no scene graph
    int m_nItemIndex = -1;
    bool m_bTapMode = false;
    bool m_bTapGuideShown[3] = {false, false, false};
    DragNode* m_pSholve = nullptr;
    engine::Node* m_pSholvePizza = nullptr;
    bool m_bStorageGranted = false;
    engine::Node* m_pNextButton = nullptr;

    // A storage request of Next (code 1) or of grating (code 2) waits for its answer.
    bool m_bNextRequestPending = false;
    bool m_bGrateRequestPending = false;
    // _finishDecorate has run: later Next grants are ignored.
    bool m_bDecorateFinished = false;

protected:
    MakeNormalPizzaScene() = default;
    ~MakeNormalPizzaScene() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // Asks for the storage permission with this scene as the one that hears the answer.
    void _requestStorage(int requestCode);
    // A drag node of the scene's picture, on the content layer off to the right of its design home, touch off.
    DragNode* _createToolOffRight(const std::string& picture, const engine::Vec2& home, int zOrder = 0);
    // Moves the node left by the visible width over `duration`, then stores its home, switches touch on and
    // runs `after` (when given).
    void _slideInDragNode(DragNode* node, float duration, engine::FiniteTimeAction* after = nullptr);
    // The whisk: its stick's frames, stirring again on a later touch, stirring stopped.
    void _startStirFrames();
    void _resumeStirring();
    void _stopStirring();
    // The rolling pin held again: the dough ripples.
    void _rippleDough();
    // The rolled dough picked up.
    void _liftRolledDough();
    // A move of the cheese over the grater.
    void _rubCheese();
    // Saves the cheese picture once no crumb moves any more.
    void _saveCheeseWhenSettled();
    // The end of the oil or the sauce: shared by both liquids.
    void _brushLiquid(bool oil);
    // Renders the node centred into a pan-size picture and saves it under the name in the storage directory.
    bool _saveLayer(engine::Node* node, const char* name);
    // The pizza's parts that move together: pan, dough, canvases, cheese (and the toppings when given).
    void _movePizza(float delay, const engine::Vec2& delta, bool withToppings);
};
