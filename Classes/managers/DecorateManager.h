#pragma once

#include <initializer_list>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Layer;
class RenderTexture;
class Sprite;
} // namespace engine

class MakeEatLayer;

// Holds the finished food while it is dressed and later eaten: a node with eleven decoration layers (0 .. 10)
// that stays a child of the node it was last given until reset() detaches it. One for the process, created on
// first use and never destroyed. Main thread only.
//
// Layers: 0 food back (uneatable), 1 food eatable, 2 food front (a child "package" is served on its own),
// 3 drink back, 4 the drink (seen only through its masked texture), 5 drink eatable, 6 drink front, 7 uneatable
// front, 8 eatable front (the pizza and its toppings), 9 items that may hold a drink cup, 10 items that may
// hold a sauce cup. Positions are in the manager's space; the bakes draw each layer by its own transform, so a
// served group lies where its layers lie in the manager.
class DecorateManager : public engine::Node {
public:
    static constexpr int kLayerCount = 11;
    static constexpr int kFinishedPercent = 97;  // eat layers must be more transparent than this
    static constexpr int kDrinkStep = 10;        // percent a drink step drinks
    static constexpr float kDrinkInterval = 1.0f;
    static constexpr const char* kPackageName = "package";
    static constexpr const char* kDrinkCupName = "drink";
    static constexpr const char* kSauceCupName = "sauce";
    static constexpr const char* kSauceEatLayerName = "eatLayer";

    static DecorateManager* getInstance();

    // Attaches the manager to `parent` (z-order 0; leaving an earlier parent) and prepares the layers: mode 0 the food group (0, 1, 2; kept
    // with their items when they exist), 1 the drink group (3, 5, 4, 6; emptied), any other both; then layers 8,
    // 7, 9 and 10, emptied and moved to the end of the drawing order.
    void initWithParent(engine::Node* parent, int mode);
    // Places the item at the position into the layer; a non-empty name names it and replaces an earlier child of
    // that name there. Layer 4 takes the drink (drawn through the mask); a layer outside 0 .. 10, or one the mode
    // did not make, only positions and names the item.
    void addDecoration(engine::Node* item, int layer, const std::string& name, const engine::Vec2& position,
                       int zOrder);
    // The glass shape of the drink (retained); it keeps what lies below where it is opaque.
    void setDrinkMaskSprite(engine::Sprite* mask);

    // Bakes the groups into `parent` (each at z-order 0, in drawing order), serves the cups, clears the finished
    // flag and fills the drink again. The layers are unchanged, so serving again gives an uneaten copy.
    void showFinishedFood(engine::Node* parent);
    // One bite at a world point from every eat layer and served sauce; then the finished test.
    void doEat(const engine::Vec2& worldPoint);
    bool finishedEat() const { return m_bFinished; }

    // Starts drinking: one step at once, then one a second on the director's timer; nothing without a drink.
    void doDrink();
    void stopDrink();
    engine::RenderTexture* getDrinkRenderTexture() const { return m_pDrinkRenderTexture; }
    int getDrinkLevel() const { return m_nDrinkLevel; }

    // Back to the empty, detached state: removes its children (the layers), releases the render textures and
    // sprites it holds, leaves its parent, forgets every layer and both eat layers, stops drinking, fills the
    // drink again (level 100), clears the finished flag and empties the cup and sauce item lists.
    void reset();
    // Removes every decoration of layers 0 to 8 and the drink, keeping the layers, 9, 10 and the item lists.
    void reDecorate();

    // Bakes, each a new node for the caller to add.
    engine::Layer* getUneatableLayer();
    engine::Layer* getFoodFrontLayer();
    engine::Layer* getDrinkFrontLayer();
    engine::Layer* getUneatableFrontLayer();
    MakeEatLayer* getEatableLayer();
    MakeEatLayer* getEatableFrontLayer();

    // The layer of that number (null when not made or out of range).
    engine::Layer* getLayer(int layer) const;
    MakeEatLayer* getEatLayer() const { return m_pEatLayer; }
    MakeEatLayer* getEatFrontLayer() const { return m_pEatFrontLayer; }
    const engine::Vector<engine::Node*>& getServedCups() const { return m_cups; }
    const engine::Vector<engine::Node*>& getServedSauces() const { return m_sauceResults; }

protected:
    DecorateManager() = default;
    ~DecorateManager() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void _initFoodLayer();
    void _initDrinkLayer();
    engine::Layer* _initLayer(engine::Layer* layer);
    void _placeDrink(engine::Node* item, const std::string& name, const engine::Vec2& position);
    void _updateDrink(float);
    void _showDrink(int level);
    void _updateFinishedPercent();
    void _serveCups(engine::Node* parent);
    void _serveSauces(engine::Node* parent);
    bool _cupsDrunk() const;
    bool _saucesEaten() const;
    // A flat picture of the layers: a texture of the size at the centre (cleared or not), read back into a
    // sprite at the centre inside a new layer.
    engine::Layer* _bakePicture(float width, float height, const engine::Vec2& centre,
                                std::initializer_list<engine::Layer*> layers, bool logSize);
    MakeEatLayer* _bakeEatLayer(std::initializer_list<engine::Layer*> layers);
    engine::Layer** _layerSlot(int layer);

    engine::Layer* m_pFoodUneatableLayer = nullptr;  // 0
    engine::Layer* m_pFoodFrontLayer = nullptr;      // 2
    engine::Layer* m_pDrinkUneatableLayer = nullptr; // 3
    engine::Layer* m_pDrinkFrontLayer = nullptr;     // 6
    engine::Layer* m_pFoodEatableLayer = nullptr;    // 1
    engine::Layer* m_pDrinkLayer = nullptr;          // 4
    engine::Layer* m_pDrinkEatableLayer = nullptr;   // 5
    engine::Layer* m_pEatableFrontLayer = nullptr;   // 8
    engine::Layer* m_pUneatableFrontLayer = nullptr; // 7
    engine::RenderTexture* m_pDrinkLayerTexture = nullptr;  // retained
    MakeEatLayer* m_pEatLayer = nullptr;                    // not owned
    MakeEatLayer* m_pEatFrontLayer = nullptr;               // not owned
    engine::RenderTexture* m_pDrinkRenderTexture = nullptr; // retained
    engine::Sprite* m_pDrinkMaskSprite = nullptr;           // retained
    engine::Sprite* m_pDrinkSprite = nullptr;               // retained
    engine::Size m_drinkSize;
    int m_nDrinkLevel = 100;
    bool m_bFinished = false;
    engine::Vector<engine::Node*> m_cupItems;
    engine::Vector<engine::Node*> m_sauceItems;
    engine::Vector<engine::Node*> m_cups;
    engine::Vector<engine::Node*> m_sauceResults;
    engine::Layer* m_pCupLayer = nullptr;   // 9
    engine::Layer* m_pSauceLayer = nullptr; // 10
};
