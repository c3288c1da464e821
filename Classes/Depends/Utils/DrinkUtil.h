#pragma once

#include "Unit/NodeTouchListener.h"
#include "engine/2d/Layer.h"
#include "managers/ServedCups.h"

namespace engine {
class ClippingNode;
class Event;
class Sprite;
class Touch;
} // namespace engine

// A glass with a drink inside it, cut to the glass by a mask. While a finger holds a drinkable cup the drink
// sinks 2 points a frame; it can also be filled, served with a straw and soda bubbles, change its drink with a
// cross-fade and save a picture of the drink ("water.png" in the writable directory).
class DrinkUtil : public engine::Layer, public DrinkableCup {
public:
    static constexpr const char* kGlassBack = "content/category/drink/glass0.png";
    static constexpr const char* kGlassFront = "content/category/drink/glass2.png";
    static constexpr const char* kCupFront = "content/category/drink/cup2.png";
    static constexpr const char* kStraw = "content/category/drink/straw.png";
    static constexpr const char* kMask = "content/category/drink/mask.png";
    static constexpr const char* kBubbles = "particle/soda.plist";
    static constexpr const char* kBubbleName = "bubble";
    static constexpr const char* kSodaName = "soda";
    static constexpr const char* kWaterImage = "water.png";
    static constexpr float kDrinkSpeed = -2.0f;
    static constexpr float kLowestDrawnScale = 0.2f;

    static DrinkUtil* create();
    bool init() override;

    // Builds the glass and its drink "content/category/drink/drink<drinkIndex>.png"; the glass number chooses
    // no picture, it is kept for clone().
    void initWithIndex(int glassIndex, int drinkIndex);
    // A new cup of the same glass and drink at this cup's position (auto-released).
    engine::Node* clone() override;
    void setDrinkable(bool drinkable) override { m_bDrinkable = drinkable; }
    bool isDrinkable() const { return m_bDrinkable; }
    float getWaterPercent() const override { return float(m_nWaterPercent); }
    float getWaterHeight() const { return m_fWaterHeight; }

    // Clamped to 0..100; 0 also removes the bubbles.
    void setWaterPercent(int percent);
    // Height change per frame (negative drinks), then resumes.
    void addWater(float speed);
    void pauseAddWater();
    void resumeAddWater();
    // Cross-fades to "content/category/drink/soda/soda<drinkIndex>.png" (nothing when it is the same drink).
    void updateWater(int drinkIndex);
    // The served look: cup front, straw (mirrored when the argument is false), bubbles, full.
    void showFinished(bool strawRight);
    // Writes the drink's picture; false when it could not be written.
    bool saveWaterImage();

    void update(float dt) override;

    engine::Sprite* getDrink() const { return m_pDrink; }
    engine::ClippingNode* getClipper() const { return m_pClipper; }
    engine::Sprite* getCupFront() const { return m_pCupFront; }
    engine::Sprite* getStraw() const { return m_pStraw; }

protected:
    DrinkUtil() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    // Whether the world point lies in the glass, as its parent shows it.
    bool _containsWorldPoint(const engine::Vec2& worldPoint) const;
    engine::Sprite* _newDrinkSprite(const std::string& file) const;

    engine::Sprite* m_pGlassBack = nullptr;
    engine::Sprite* m_pGlassFront = nullptr;
    engine::Sprite* m_pCupFront = nullptr;
    engine::Sprite* m_pStraw = nullptr;
    engine::Sprite* m_pDrink = nullptr;
    engine::ClippingNode* m_pClipper = nullptr;
    float m_fWaterHeight = 0.0f;
    float m_fFillSpeed = 5.0f;
    int m_nWaterPercent = 0;
    int m_nGlassIndex = 0;
    int m_nDrinkIndex = 0;
    bool m_bDrinkable = false;
    NodeTouchListener m_touchListener;
};
