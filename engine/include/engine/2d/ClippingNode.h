#pragma once

#include <cstdint>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramState.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not). The stencil
// is not a child: it is drawn, with the clipping node's transform, into the stencil buffer only. Below an
// alpha threshold of 1 (the default, which takes the stencil's whole geometry) the stencil is drawn with
// the alpha-test program, so its texels of alpha <= threshold do not count. Clips nest (one stencil bit
// per level). Without a stencil nothing passes (inverted: everything).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil.get(); }
    virtual void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    std::string getDescription() const override;

protected:
    ClippingNode() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void visitStencil(Renderer* renderer, std::uint32_t flags);

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
    RefPtr<GLProgramState> _alphaTestState;
};

} // namespace engine
