#pragma once

#include "v2.0/ColoringNode.h"

// A colouring page that colours where a touch begins (swallowing it); with the ignore flag, touches on the
// template's background are refused.
class ColoringTouchNode : public ColoringNode {
public:
    static ColoringTouchNode* create(const std::string& templatePath, const std::string& outlinePath);
    bool init(const std::string& templatePath, const std::string& outlinePath) override;

    virtual bool getIgnoreOutOfLineframe() const { return m_bIgnoreOutOfLineframe; }
    virtual void setIgnoreOutOfLineframe(bool ignore) { m_bIgnoreOutOfLineframe = ignore; }

protected:
    ColoringTouchNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool m_bIgnoreOutOfLineframe = false;
};
