#pragma once

#include <functional>
#include <string>

#include "engine/2d/Layer.h"

class LockItem;

// A full-screen popup picking one of three frostings or six icings: a title drops in, the items slide in from
// the right one after the other (tappable once in place), and 0.8 s after the first tap the item's number goes
// to m_pickCallback and the layer removes itself. Nothing below it receives touches.
class ChooseLayer : public engine::Layer {
public:
    static constexpr const char* kFrostingTitle = "content/common/tip/font_frosting.png";
    static constexpr const char* kIcingTitle = "content/common/tip/font_icing.png";
    static constexpr const char* kFrostingBackground = "content/common/make/frosting_box.png";
    static constexpr const char* kSparkle = "particle/click.plist";
    static constexpr int kFrostingCount = 3;
    static constexpr int kIcingCount = 6;
    static constexpr float kPickDelay = 0.8f;

    static ChooseLayer* create();
    bool init() override;

    void showChooseFrosing();
    void showChooseIcing();

    std::function<void(int)> m_pickCallback;

protected:
    ChooseLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _showTitle(const std::string& picture, float startY);
    void _addItem(int number, const std::string& picture, const std::string& background, const engine::Vec2& at);
    void _onItemCallback(LockItem* item);

    bool m_bChosen = false;
};
