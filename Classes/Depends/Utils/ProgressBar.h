#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine

// A bar with a head that travels from one end to the other in a given time (counted in frames at 60 a second),
// pulsing as it goes. Passing the first and the second stage (percent of the bar's length) the head may change
// its picture and the stage callback hears 1 and 2, each in the one frame its stage is entered; at the end it
// hears 3. A clipping node shaped by the mask carries a child named "particle" that follows the head.
class ProgressBar : public engine::Node {
public:
    enum Direction { Horizontal = 1, Vertical = 2 };
    static constexpr int kPulseTag = 0x5055;
    static constexpr const char* kParticleName = "particle";

    static ProgressBar* create(const std::string& bar, const std::string& head, const std::string& firstStageHead,
                               const std::string& secondStageHead, const std::string& mask, Direction direction);
    bool init(const std::string& bar, const std::string& head, const std::string& firstStageHead,
              const std::string& secondStageHead, const std::string& mask, Direction direction);

    void beginProgress(float duration);
    // The third value has no effect.
    void setPercentStage(int first, int second, int third);
    void pauseProgress();
    void resumeProgress();
    void stopProgress();
    // One per-frame step now.
    void doSchedule();
    void update(float dt) override;

    engine::Sprite* getHead() const { return m_pHead; }
    engine::Sprite* getBar() const { return m_pBar; }
    // Where a user puts what the mask cuts (the "particle" child among it).
    engine::ClippingNode* getClipper() const { return m_pClipper; }
    float getStep() const { return m_fStep; }

    std::function<void(int)> m_stageCallback;

protected:
    ProgressBar() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool _horizontal() const { return m_direction == Horizontal; }
    float _length() const;
    engine::Vec2 _start() const;
    float _progressAt(const engine::Vec2& headPosition) const;
    void _showHead(const std::string& picture);
    void _report(int stage);

    std::string m_sBar, m_sHead, m_sFirstStageHead, m_sSecondStageHead;
    Direction m_direction = Horizontal;
    int m_nFirstStage = 100;
    int m_nSecondStage = 0;
    engine::ClippingNode* m_pClipper = nullptr;
    engine::Sprite* m_pBar = nullptr;
    engine::Sprite* m_pHead = nullptr;
    float m_fStep = 0.0f; // 0 until the first start: the per-frame step then does nothing
};
