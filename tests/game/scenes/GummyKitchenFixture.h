#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "scenes/MakeGummyPizzaScene.h"

class DragNode;

// Reaches into the gummy making scene for its suites.
class GummyKitchenProbe {
public:
    explicit GummyKitchenProbe(MakeGummyPizzaScene* scene) : s(scene) {}
#define GUMMY_PROBE(member) \
    auto& member() { return s->member; }
    GUMMY_PROBE(m_nStage)
    GUMMY_PROBE(m_pOven)
    GUMMY_PROBE(m_pFreezer)
    GUMMY_PROBE(m_pSpoon)
    GUMMY_PROBE(m_pTableMat)
    GUMMY_PROBE(m_pBowl)
    GUMMY_PROBE(m_pBowlContent)
    GUMMY_PROBE(m_pBowlFront)
    GUMMY_PROBE(m_pPan)
    GUMMY_PROBE(m_pPanContent)
    GUMMY_PROBE(m_pPanFront)
    GUMMY_PROBE(m_pOilBottle)
    GUMMY_PROBE(m_bStirStarted)
    GUMMY_PROBE(m_nStirCount)
    GUMMY_PROBE(m_pWater)
    GUMMY_PROBE(m_pGelatin)
    GUMMY_PROBE(m_pJellyPowder)
    GUMMY_PROBE(m_pCornSyrup)
    GUMMY_PROBE(m_pMilk)
    GUMMY_PROBE(m_pSugar)
    GUMMY_PROBE(m_pVanilla)
    GUMMY_PROBE(m_pYellowJellyPowder)
    GUMMY_PROBE(m_nAddedCount)
    GUMMY_PROBE(m_pRingMould)
    GUMMY_PROBE(m_vMouldPrints)
    GUMMY_PROBE(m_vGreenGummies)
    GUMMY_PROBE(m_vYellowGummies)
    GUMMY_PROBE(m_pBoard)
    GUMMY_PROBE(m_pKnife)
    GUMMY_PROBE(m_pBoardGummy)
    GUMMY_PROBE(m_nCutCount)
    GUMMY_PROBE(m_bBoardBusy)
    GUMMY_PROBE(m_pPiecePlate)
    GUMMY_PROBE(m_pGreenPieces)
    GUMMY_PROBE(m_pYellowPieces)
    GUMMY_PROBE(m_pRedCandyPlate)
    GUMMY_PROBE(m_pRedCandy)
    GUMMY_PROBE(m_pGreenCandy)
    GUMMY_PROBE(m_pYellowCandy)
    GUMMY_PROBE(m_vPlacedCandies)
    GUMMY_PROBE(m_pCandyPiece)
    GUMMY_PROBE(m_bPermissionPending)
#undef GUMMY_PROBE
    engine::Rect dropBox(const DragNode* node) const { return MakeGummyPizzaScene::_dropBox(node); }
    engine::Vec2 designPoint(float x, float y) const { return MakeGummyPizzaScene::_designPoint(x, y); }
    // The ingredients of the current layer in their order.
    std::vector<DragNode*> layerIngredients() const;

    MakeGummyPizzaScene* s;
};

namespace scenes_test {

// The gummy making scene on the stand-in pack's pictures of its area (sizes from its manifest, round ones with
// transparent corners) and layouts, with a player that drags and taps the scene's own nodes.
class GummyKitchen : public SceneTest {
protected:
    GummyKitchen();

    // Input through the fixture, recorded as script lines of the runner when GUMMY_SCRIPT_OUT names a file
    // (appended; times from kScriptStart, the scene's start in the demo, and a screenshot line per shot).
    static constexpr double kScriptStart = 20.0;
    void tap(const engine::Vec2& at);
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    // 'd' down, 'm' move, 'u' up with finger 0, then a frame.
    void finger(char phase, const engine::Vec2& at);
    void shot(const std::string& name);

    // Steps until the condition holds (at most `seconds`); false when it never did.
    bool waitFor(const std::function<bool()>& condition, float seconds = 20.0f);
    // Waits until the node takes touches and stands still, then drags it so that its position (or, with
    // `byActionPoint`, its action point) ends on the world point.
    void dropAt(DragNode* node, const engine::Vec2& world, bool byActionPoint = false);
    engine::Vec2 world(const engine::Node* node) const;
    // The centre of the drop box.
    engine::Vec2 centreOf(const engine::Rect& box) const { return {box.getMidX(), box.getMidY()}; }

    // Steps of the play, each from where the previous one leaves the scene.
    void pourIngredients();
    // Picks the spoon up, takes it into the bowl and stirs `moves` counted moves (all, when negative).
    void stir(int moves = -1);
    void bakeInOven();
    void oilAndPour();
    void freeze();
    void cutWithRing();
    void cutWithKnife();
    void placeCandies(int count);
    void tapNext();
    void placePieces();
    void layCandyPiece();
    // Plays on from what playTo played last (or markPlayed names) up to the stage's steps: 0 the red layer,
    // 3 the cuts, 4 the white layer, 5 red candies and Next, 6 pieces, Next and freezing, 7 the yellow layer.
    void playTo(int stage);
    void markPlayed(int group) { _played = group; }

    // The one colour of the pack picture of that path.
    static engine::Color4B colourOf(const std::string& path);

    MakeGummyPizzaScene* kitchen = nullptr;
    GummyKitchenProbe* probe = nullptr;

private:
    void writePackOfArea();
    std::unique_ptr<GummyKitchenProbe> _probe;
    int _played = -1;
    void record(const std::string& line);
    static std::string point(const engine::Vec2& p);
    std::ofstream _script;
    std::uint64_t _startFrame = 0;
};

} // namespace scenes_test
