#pragma once

#include <functional>

#include "engine/ui/PageView.h"

// A horizontal page view whose pages may be smaller than the view: the current page stands in the middle
// (shifted by the page offset) with its neighbours one page width beside it. Each page's first child is scaled
// by the page's distance from the middle (largest there, smallest one page width away or more). A release
// turns one page (step mode) or as many as the drag was long (flow mode); every change of the current page is
// reported at once through the page callback.
class FlowPageView : public engine::ui::PageView {
public:
    static constexpr float kStandardScrollTime = 0.2f;
    static constexpr float kFlowDeadZone = 10.0f;

    static FlowPageView* create();

    void doLayout() override;
    void refresh();
    void scrollToPage(ssize_t index) override;
    void scrollToPageAnimation(int index, float duration);

    std::function<void(int)> m_pageChangedCallback;
    engine::Vec2 m_pageOffset;
    engine::Size m_pageSize;
    float m_fMinScale = 1.0f;
    float m_fMaxScale = 1.0f;
    bool m_bStepMode = true;

protected:
    FlowPageView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void updateAllPagesSize() override;
    void updateAllPagesPosition() override;
    bool scrollPages(const engine::Vec2& delta) override;
    void autoScroll(float dt) override;
    void handleReleaseLogic(engine::Touch* touch) override;

private:
    // x of the current page's origin when it stands in the middle, without the offset.
    float _centreX() const { return (getContentSize().width - m_pageSize.width) / 2; }
    void _scrollTo(ssize_t index, float duration);
    ssize_t _stepTarget(float x) const;
    ssize_t _flowTarget(float x) const;
};
