/*
 * Implements a bone as a scene node with a rest pose, an animated offset to it and a list of
 * displays, of which at most one is shown. The bone hierarchy is kept apart from the node tree.
 * updateWorldTransform computes the matrix on demand, climbing the parent bones, and both drawing
 * and the transform getters go through it. Display choices by callers and by the animation meet in
 * showDisplay, which creates a sprite the first time it is needed.
 */
#include "engine/armature/Bone.h"

#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace engine {

Bone* Bone::create() { return createWithInit<Bone>(); }

Bone* Bone::create(const std::string& name) { return createWithInit<Bone>(name); }

Bone* Bone::create(const BoneData& data) { return createWithInit<Bone>(data); }

bool Bone::init() { return init(std::string()); }

bool Bone::init(const std::string& name)
{
    BoneData data;
    data.name = name;
    return init(data);
}

bool Bone::init(const BoneData& data)
{
    if (!Node::init()) return false;
    _boneData = data;
    setName(data.name);
    _localZOrder = data.zOrder;
    _displays.reserve(data.displays.size());
    for (const DisplayData& display : data.displays)
        _displays.push_back(dataDisplay(display));
    if (!_displays.empty()) showDisplay(0);
    return true;
}

std::string Bone::getDescription() const { return "<Bone | Name = " + _boneData.name + ">"; }

// ---- bone hierarchy ----

void Bone::addChildBone(Bone* child)
{
    if (!child || child == this) return;
    // Finding the child among this bone's ancestors means the link would close a loop, and
    // updateWorldTransform would then recurse without end.
    for (const Bone* up = this; up; up = up->_parentBone)
        if (up == child) {
            logLevel(LogLevel::Warning, "Bone '%s': '%s' is its ancestor, not made its child",
                     _boneData.name.c_str(), child->_boneData.name.c_str());
            return;
        }
    if (child->_parentBone == this) return;
    // The old parent's list may hold the last reference to the child; this one keeps it alive
    // until the new list has it.
    RefPtr<Bone> keep(child);
    child->detachFromParentBone();
    _childBones.pushBack(child);
    child->_parentBone = this;
    child->_boneData.parentName = _boneData.name;
    child->markPoseDirty();
    // Comes after linking, so a nested addChildBone call for the same pair returns early.
    if (_armature && child->_armature != _armature) _armature->addBone(child, _boneData.name);
}

void Bone::detachFromParentBone()
{
    if (!_parentBone) return;
    Bone* parent = _parentBone;
    _parentBone = nullptr;
    _boneData.parentName.clear();
    markPoseDirty();
    // Must stay last: dropping the list's reference may destroy this bone, so no member is touched
    // afterwards.
    parent->_childBones.eraseObject(this);
}

// ---- pose ----

void Bone::setTweenPose(const BaseData& delta, float alpha)
{
    if (_tweenData == delta && _tweenAlpha == alpha) return;
    _tweenData = delta;
    _tweenAlpha = alpha;
    markPoseDirty();
}

void Bone::updateWorldTransform() const
{
    // Brings the parent up to date, then compares its version with the one last used here. Each
    // recomputation raises the version, so a change far up the chain reaches this bone without
    // marking its descendants: a parent going from 4 to 5 makes a bone that saw 4 recompute.
    const std::uint64_t parentVersion = _parentBone ? (_parentBone->updateWorldTransform(), _parentBone->_worldVersion) : 0;
    if (!_poseDirty && !_transformDirty && parentVersion == _seenParentVersion) return;

    // Rest pose, animated offset and the node's own settings are stacked. Positions and angles add
    // up while scales multiply: rest 2, offset 0.5 and node scale 3 give 3.
    BaseData local = _boneData.rest.combinedWith(_tweenData);
    local.x += _position.x;
    local.y += _position.y;
    local.scaleX *= _scaleX;
    local.scaleY *= _scaleY;
    local.addRotation(_rotationZ);

    _worldMatrix = local.toAffine();
    if (_parentBone) _worldMatrix = _worldMatrix.concat(_parentBone->_worldMatrix);
    _worldInfo = BaseData::fromAffine(_worldMatrix);
    _transform = Mat4::fromAffine(_worldMatrix);
    _transformDirty = false;
    _transformUpdated = true;
    _poseDirty = false;
    _seenParentVersion = parentVersion;
    ++_worldVersion;
}

const BaseData& Bone::getWorldInfo() const
{
    updateWorldTransform();
    return _worldInfo;
}

Mat4 Bone::getNodeToArmatureTransform() const
{
    updateWorldTransform();
    return _transform;
}

// Gives the armature-space matrix, with the parent bones already folded in, and not one relative
// to the parent bone.
const Mat4& Bone::getNodeToParentTransform() const
{
    updateWorldTransform();
    return _transform;
}

// ---- displays ----

Bone::Display Bone::dataDisplay(const DisplayData& data)
{
    // The node starts out null, which leaves creating the sprite to showDisplay.
    return {data, Mat4::fromAffine(data.skinData.toAffine()), nullptr, false, false};
}

// An index within the list replaces that entry; any other, such as -1, appends. _displays and
// _boneData.displays change together, so an index means the same in both.
void Bone::putDisplay(Display display, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < _displays.size()) {
        _displays[static_cast<std::size_t>(index)] = std::move(display);
        // Copied from the stored entry, because display has just been moved from.
        _boneData.displays[static_cast<std::size_t>(index)] = _displays[static_cast<std::size_t>(index)].data;
        // Replacing the entry on show selects it again, so that its sprite gets created.
        if (index == _displayIndex) showDisplay(index);
        return;
    }
    _boneData.displays.push_back(display.data);
    _displays.push_back(std::move(display));
}

void Bone::addDisplay(const DisplayData& data, int index)
{
    putDisplay(dataDisplay(data), index);
}

void Bone::addDisplay(const std::string& frameName, int index)
{
    DisplayData data;
    data.displayName = frameName;
    addDisplay(data, index);
}

void Bone::addDisplay(Node* display, int index)
{
    if (!display) {
        logLevel(LogLevel::Warning, "Bone '%s': null display ignored", _boneData.name.c_str());
        return;
    }
    putDisplay({DisplayData{}, Mat4::IDENTITY, display, true, false}, index);
}

// Negative values become -1, meaning nothing is shown. The upper end is not checked here, so
// callers must pass an index below the number of displays.
void Bone::showDisplay(int index)
{
    if (index < -1) index = -1;
    _displayIndex = index;
    if (index >= 0) {
        Display& display = _displays[static_cast<std::size_t>(index)];
        // frameMissing remembers a failed lookup, so it is not repeated each time the display is
        // selected.
        if (!display.node && !display.isNodeDisplay && !display.frameMissing) {
            display.node = Sprite::createWithSpriteFrameName(display.data.displayName);
            display.frameMissing = !display.node;
        }
    }
    _displayChanged = true;
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    if (index >= static_cast<int>(_displays.size())) {
        logLevel(LogLevel::Warning, "Bone '%s': no display %d (it has %zu)", _boneData.name.c_str(), index,
                 _displays.size());
        return;
    }
    // Set before the early return, so a caller can lock the display already shown against the
    // animation, or release it with false.
    _forceChangeDisplay = force;
    if (index == _displayIndex) return;
    showDisplay(index);
}

void Bone::changeDisplayWithName(const std::string& name, bool force)
{
    for (std::size_t i = 0; i < _displays.size(); ++i)
        if (!_displays[i].isNodeDisplay && _displays[i].data.displayName == name) {
            changeDisplayWithIndex(static_cast<int>(i), force);
            return;
        }
    logLevel(LogLevel::Warning, "Bone '%s': no display named '%s'", _boneData.name.c_str(), name.c_str());
}

void Bone::applyAnimatedDisplay(int index)
{
    if (_ignoreMovementBoneData || _forceChangeDisplay || index == _displayIndex) return;
    if (index >= static_cast<int>(_displays.size())) return;
    showDisplay(index);
}

void Bone::applyAnimatedZOrder(int frameZ)
{
    if (_ignoreMovementBoneData) return;
    // The frame's value is an offset: a bone with z 5 and a keyframe with 2 end up at 7.
    setLocalZOrder(_boneData.zOrder + frameZ);
}

Node* Bone::getDisplayRenderNode() const
{
    if (_displayIndex < 0) return nullptr;
    return _displays[static_cast<std::size_t>(_displayIndex)].node.get();
}

// ---- drawing ----

void Bone::tintDisplay(Node* display) const
{
    // Pushed whenever the display shows something else: a new display, its own opacity or colour set since.
    const auto opacity = static_cast<std::uint8_t>(_displayedOpacity * _tweenAlpha / 255.0f);
    // Works out what the display should show and pushes only on a difference. A bone displayed at
    // 200 with an animated alpha of 127.5 passes on 100.
    if (display->getDisplayedOpacity() != multiplyChannel(display->getOpacity(), opacity))
        display->updateDisplayedOpacity(opacity);
    const Color3B& own = display->getColor();
    const Color3B color(multiplyChannel(own.r, _displayedColor.r), multiplyChannel(own.g, _displayedColor.g),
                        multiplyChannel(own.b, _displayedColor.b));
    if (display->getDisplayedColor() != color) display->updateDisplayedColor(_displayedColor);
}

void Bone::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!_visible) return;
    updateWorldTransform();
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Node* display = getDisplayRenderNode();

    sortAllChildren();
    std::size_t i = 0;
    // Relies on the sort above: children with negative z are drawn behind the display, the rest
    // after it. Both loops skip the display, which would be drawn twice if it were also a child.
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        if (_children[i] != display) _children[i]->visit(renderer, _modelViewTransform, flags);

    if (display) {
        tintDisplay(display);
        const Display& current = _displays[static_cast<std::size_t>(_displayIndex)];
        // A display just switched to has not been drawn with this matrix, so it gets the dirty
        // flag even if the bone stood still.
        display->visit(renderer, _modelViewTransform * current.skin,
                       _displayChanged ? flags | FLAGS_TRANSFORM_DIRTY : flags);
        _displayChanged = false;
    }

    for (; i < _children.size(); ++i)
        if (_children[i] != display) _children[i]->visit(renderer, _modelViewTransform, flags);
}

} // namespace engine
