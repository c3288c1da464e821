/*
 * Draws a subtree only where a second node, the stencil, has been drawn, or only where it has not
 * when inverted. The stencil is no child, so each lifecycle call is passed on to it by hand, and
 * setStencil catches it up when it is swapped on a running node. A visit brackets the work in
 * three ordered steps: open the clip, draw the mask, then draw the content and close the clip. An
 * alpha threshold below 1 makes the mask draw with an alpha-test program lent to the stencil's
 * subtree for that visit.
 */
#include "engine/2d/ClippingNode.h"

#include <vector>

#include "engine/render/Clipping.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct SavedProgram {
    RefPtr<Node> node;
    RefPtr<GLProgramState> state;
};

// Gives the subtree `state` for one visit, remembering what each node had.
void lendProgramState(Node* node, GLProgramState* state, std::vector<SavedProgram>* saved)
{
    // The old state is saved before it is overwritten. The entry holds references to both node and
    // state, so neither can disappear before visitStencil puts the state back.
    saved->push_back(SavedProgram{node, node->getGLProgramState()});
    node->setGLProgramState(state);
    for (Node* child : node->getChildren()) lendProgramState(child, state, saved);
}
} // namespace

ClippingNode* ClippingNode::create() { return createWithInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createWithInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil.get()) return;
    // The outgoing stencil has to leave the stage before the assignment drops this node's
    // reference to it, after which it may no longer exist.
    if (_stencil && _running) _stencil->onExit();
    _stencil = stencil;
    if (_stencil && _running) {
        _stencil->onEnter();
        // A stencil set after the transition has ended would otherwise miss this call, since
        // onEnterTransitionDidFinish has already run here.
        if (_transitionFinished) _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!_visible) return;
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (!_stencil || !_stencil->isVisible()) {
        // An empty mask: nothing passes it, everything passes its inverse.
        if (_inverted) visitChildrenAndSelf(renderer, flags);
        return;
    }
    beginStencilClip(renderer, _globalZOrder, _inverted);
    visitStencil(renderer, flags);
    beginStencilClipContent(renderer, _globalZOrder);
    visitChildrenAndSelf(renderer, flags);
    endStencilClip(renderer, _globalZOrder);
}

void ClippingNode::visitStencil(Renderer* renderer, std::uint32_t flags)
{
    // At 1 or above the whole drawn shape of the stencil counts as mask, so no alpha test is
    // needed.
    if (_alphaThreshold >= 1.0f) {
        _stencil->visit(renderer, _modelViewTransform, flags);
        return;
    }
    if (!_alphaTestState) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::ALPHA_TEST);
        if (program) _alphaTestState = GLProgramState::create(program);
    }
    // Without the alpha-test program the mask falls back to the stencil's full shape instead of
    // drawing nothing.
    if (!_alphaTestState) {
        _stencil->visit(renderer, _modelViewTransform, flags);
        return;
    }
    // Queued draws keep the uniform values they were queued with, so one state serves every threshold.
    _alphaTestState->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, _alphaThreshold);
    std::vector<SavedProgram> saved;
    lendProgramState(_stencil.get(), _alphaTestState.get(), &saved);
    _stencil->visit(renderer, _modelViewTransform, flags);
    for (SavedProgram& s : saved) s.node->setGLProgramState(s.state.get());
}

std::string ClippingNode::getDescription() const { return "<ClippingNode | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
