#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

class DragNode;
class FreezerNode;
class OvenNode;

// Where the gummy candy pizza is made, its three layers one after the other; its pictures are under
// "content/make/gummy/". Every layer goes through the same cycle: ingredients into the bowl, stirring, the
// microwave oven, oil and batter into the pan, the refrigerator. The red slab is cut with a ring mould and
// green and yellow gummies with a knife; the white layer is topped with candies and the pieces, saved as
// "candypiece.png" and laid on the yellow layer, which is saved as "gummypiece.png" for the box scene.
// m_nStage tells which step the make is in (0 red, 3 white, 4 red candies, 5 pieces, 6 yellow, 7 combining);
// play advances through drops and taps on drag nodes and through action sequences.
class MakeGummyPizzaScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_gummypizza";
    static constexpr const char* kCandyPieceFile = "candypiece.png";
    static constexpr const char* kGummyPieceFile = "gummypiece.png";
    static constexpr int kGuideZOrder = 10;
    static constexpr int kPieceSaveRequestCode = 1;
    static constexpr int kCandySaveRequestCode = 2;
    static constexpr long kStoragePermissionMask = 8388608;

    static engine::Scene* scene();
    static MakeGummyPizzaScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonCallback(engine::Node* button) override;
    void dragNodeTouchBegin(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, engine::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, engine::Vec2 point) override;
    void dragNodeClicked(DragNode* node, engine::Vec2 point) override;
    virtual void _initData();

    void onOvenDoorCallback(OvenNode* oven);
    void onOvenBakeCallback(OvenNode* oven, int event);
    void onFreezerDoorCallback(FreezerNode* freezer);
    void onPermissionGrantedResult(int requestCode, bool granted);
    void saveImage1();
    void saveImage2();

    int getStage() const { return m_nStage; }
    // The storage directory's path of a hand-over picture.
    static std::string storageFile(const char* name);

protected:
    MakeGummyPizzaScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
    friend class GummyKitchenProbe; // the scene's tests

    // ---- layout helpers ----
    // Into the centred design area, both axes.
    static void _place(engine::Node* node, float x, float y);
    static engine::Vec2 _designPoint(float x, float y);
    // The drag sprite's box in the node's space, its origin carried to world space through the node.
    static engine::Rect _dropBox(const DragNode* node);
    static engine::Vec2 _worldPosition(const engine::Node* node);
    // A sprite of the scene's picture, or null (reported) when it is missing.
    engine::Sprite* _sprite(const std::string& name) const;
    // Slides in by -W/2 over 0.5 s; drag nodes then take their place as home and touches on.
    static void _slideIn(engine::Node* node);
    void _guideMove(const engine::Vec2& from, const engine::Vec2& to);
    void _removeGuide();
    void _playEffect(const char* name);
    void _after(float delay, std::function<void()> step);
    // The background, the oven and the refrigerator move together.
    void _panView(const engine::Vec2& by);

    // ---- bowl, stirring and microwave ----
    void _showTableMat();
    void _showTray();
    void _hideTray();
    void _showSpoon();
    void _showBowl();
    void _showBowlFrontView();
    void _showShadow(DragNode* node);
    void _hideShadow(DragNode* node);
    // The resting or lifted picture of a tray ingredient; "" for nodes that keep their picture.
    std::string _lookOf(const DragNode* node, bool lifted) const;
    // The bowl's contents turn for ever, one turn per second; a running turn is replaced.
    void _spinBowlContent();
    void _stopStirring();
    void _mix(int stage);
    void _finishMix(int stage);
    void _moveBowlLeft();
    void _putinOven();
    void _finishBake();
    void _putoutOven();
    void _moveBowlMiddle();
    std::string _bowlFrontPicture() const;

    // ---- layer ingredients ----
    void _createMakeCandyUI();
    void _createMakeVanillaUI();
    void _createMakeJellewPieceUI();
    void _showCandyIngredient(int k);
    void _showVanillaIngredient(int k);
    void _showJellewPieceIngredient(int k);
    void _addCandyIngredient(DragNode* node);
    void _addVanlliaIngredient(DragNode* node);
    void _addJewllewPieceIngredient(DragNode* node);
    void _finishMakeCandyAdd(int k);
    void _finishMakeVanillaAdd(int k);
    void _finishMakeJellewPieceAdd(int k);
    // The layer of the stage: 0 red, 1 white, 2 yellow.
    void _showIngredients(int layer, int k);
    void _pourIngredient(int layer, DragNode* node);
    void _finishIngredientStep(int layer, int k);
    void _pourFromChild(DragNode* node, int kind);

    // ---- ring mould and knife ----
    void _showRing();
    void _dropRing(const engine::Vec2& point);
    void _finishCutCandy();
    void _showBoard();
    void _removeBoard();
    void _showJellewIngredient(int kind);
    bool _dropSmallGummy(DragNode* node);
    void _showJellewBoard(int kind);
    void _showKnife();
    void _strokeKnife(const engine::Vec2& point);
    void _cutJellew(int kind);
    void _finishCutJellew(int kind);
    void _putJellew(int kind);
    void _finishPutJellew(int kind);

    // ---- candy topping, combining and hand-over pictures ----
    void _showAddCandyIngredient(int k);
    void _dropTopping(DragNode* candy, const engine::Vec2& point);
    void _finishAddCandy(int k);
    // Renders the pan's content and writes the stage's hand-over picture; false (logged) when nothing was
    // written.
    bool _saveMixture();
    void _askStoragePermission(int requestCode);
    void _finishFreezeGummyPiece(int k);
    void _showPeiceWithCandy();
    void _addGummyPiece();
    void _finishAddGummyPiece();

    // ---- pan, oil, pouring and refrigerator ----
    void _showPan();
    void _showPanFrontView();
    void _showOilBottle();
    void _addOil();
    void _finishAddOil();
    void _addBatterPan();
    void _finishAddBatter();
    void _movePanRight();
    void _putinFreezer();
    void _freeze();
    void _finishFreeze();
    void _putoutFreezer();
    void _movePanMiddle();
    float _matScale() const;
    // A plate picture holding the storage picture at the scale and the rim, both at its centre; null without
    // the plate.
    engine::Sprite* _plateWithPicture(const std::string& plate, const std::string& file, const engine::Vec2& scale,
                                      const std::string& rim) const;

    int m_nStage = 0;
    engine::Sprite* m_pBackground = nullptr;
    OvenNode* m_pOven = nullptr;
    FreezerNode* m_pFreezer = nullptr;

    DragNode* m_pSpoon = nullptr;
    engine::Sprite* m_pTray = nullptr;
    engine::Sprite* m_pTableMat = nullptr;
    DragNode* m_pBowl = nullptr;
    engine::Node* m_pBowlContent = nullptr;
    DragNode* m_pBowlFront = nullptr;
    DragNode* m_pPan = nullptr;
    engine::Node* m_pPanContent = nullptr;
    DragNode* m_pPanFront = nullptr;
    engine::Sprite* m_pPanFrontRim = nullptr;
    DragNode* m_pOilBottle = nullptr;
    bool m_bStirStarted = false;
    int m_nStirCount = 0;

    DragNode* m_pWater = nullptr;
    DragNode* m_pGelatin = nullptr;
    DragNode* m_pJellyPowder = nullptr;
    DragNode* m_pCornSyrup = nullptr;
    DragNode* m_pMilk = nullptr;
    DragNode* m_pSugar = nullptr;
    DragNode* m_pVanilla = nullptr;
    DragNode* m_pYellowJellyPowder = nullptr;
    int m_nAddedCount = 0;

    DragNode* m_pRingMould = nullptr;
    std::vector<engine::Sprite*> m_vMouldPrints;
    std::vector<DragNode*> m_vGreenGummies;
    std::vector<DragNode*> m_vYellowGummies;
    engine::Sprite* m_pBoard = nullptr;
    DragNode* m_pKnife = nullptr;
    DragNode* m_pBoardGummy = nullptr;
    int m_nCutCount = 0;
    int m_nBoardGummyKind = 0;
    bool m_bBoardBusy = false;
    engine::Sprite* m_pGummyPlate = nullptr;
    engine::Sprite* m_pPiecePlate = nullptr;
    engine::Node* m_pGreenPieces = nullptr;
    engine::Node* m_pYellowPieces = nullptr;

    engine::Sprite* m_pRedCandyPlate = nullptr;
    DragNode* m_pRedCandy = nullptr;
    DragNode* m_pGreenCandy = nullptr;
    DragNode* m_pYellowCandy = nullptr;
    std::vector<engine::Sprite*> m_vPlacedCandies;
    DragNode* m_pCandyPiece = nullptr;
    engine::Sprite* m_pCandyPiecePlate = nullptr;

    // A storage-permission request waits for its answer (one at a time).
    bool m_bPermissionPending = false;
    // The stage-7 request was refused: a tap on the pan asks again.
    bool m_bPieceSaveRefused = false;
};
