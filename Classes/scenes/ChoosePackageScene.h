#pragma once

#include <map>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"
#include "scenes/ExtensionScene.h"

namespace engine {
class ClippingNode;
class Scene;
class Sprite;
} // namespace engine

class ExpandScrollView;
class LockItem;
class RoleModel;

// Where every pizza begins: a wide background the player scrolls sideways with a door for each kind, a sign
// and an arrow before each, a table, a box and the cook. The first accepted tap on a door, sign or arrow (not
// one that ended a scroll) stores the kind in GameDataManager (0 normal, 1 gummy), swings that door open for
// 1 s with a burst of particles, and 1 s later the making scene of that kind replaces this one (white fade).
// Every tappable piece carries its kind as its tag.
class ChoosePackageScene : public ExtensionScene {
public:
    static constexpr int kNormal = 0;
    static constexpr int kGummy = 1;
    static constexpr float kDoorTurnDuration = 1.0f;
    static constexpr float kSwitchDelay = 1.0f;
    static constexpr const char* kLayout = "ChooseNode.csb";

    static engine::Scene* scene();
    static ChoosePackageScene* create();
    bool init() override;
    virtual void _initData();

    using ExtensionScene::onButtonCallback;
    // The signs' and arrows' touches: on release, chooses their kind unless the touch scrolled or a kind is
    // chosen.
    void onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The door frames' released touches, likewise.
    void onPackageCallback(LockItem* item);
    void onSelectCallback(int kind);

    ExpandScrollView* getScrollView() const { return m_pScrollView; }
    engine::Sprite* getBackground() const { return m_pBg; }
    engine::Sprite* getDoor(int kind) const { return kind == kGummy ? m_pGummyDoor : m_pNormalDoor; }
    engine::ClippingNode* getDoorClipper(int kind) const { return kind == kGummy ? m_pGummyClipper : m_pNormalClipper; }
    bool isSelected() const { return m_bSelected; }

protected:
    ChoosePackageScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // The layout's named positions, measured from the background's centre, as points of the background.
    void _readLayoutPoints();
    engine::Vec2 _layoutPoint(const std::string& name) const;
    void _createScrollView();
    // A door in its doorway (white behind it) and its frame; returns the clipper.
    engine::ClippingNode* _createDoor(int kind, const std::string& mask, const std::string& door,
                                      const std::string& frame, const std::string& layoutName, float hingeX,
                                      engine::Sprite** doorSprite);
    void _createCook();
    engine::Node* _createKindButton(const std::string& picture, const std::string& layoutName, int kind);
    engine::Node* _addSprite(const std::string& picture, const std::string& layoutName);
    void _runIntro(engine::Node* gummySign, engine::Node* normalSign);
    // Opens the door of the kind, then switches to that kind's making scene.
    void _openDoor(int kind);

    engine::Sprite* m_pBg = nullptr;
    ExpandScrollView* m_pScrollView = nullptr;
    engine::ClippingNode* m_pGummyClipper = nullptr;
    engine::Sprite* m_pGummyDoor = nullptr;
    engine::ClippingNode* m_pNormalClipper = nullptr;
    engine::Sprite* m_pNormalDoor = nullptr;
    bool m_bSelected = false;
    RoleModel* m_pCook = nullptr;

    std::map<std::string, engine::Vec2> m_layoutPoints;
};
