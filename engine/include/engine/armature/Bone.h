#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Armature;

// A bone of an armature. Bones are children of their armature (so they share its lifecycle and are drawn in
// local z order across the whole armature); the bone hierarchy (parent bone, child bones) is kept apart from
// the node hierarchy. A bone's transform relative to the armature is
//   parent bone's transform × (rest transform ⊕ animated pose ⊕ the bone node's own position, scale, rotation),
// where ⊕ adds positions and rotations and multiplies scales. Drawing a bone draws its current display
// (transformed by the display's skin data), then the bone's own child nodes; a node that is the current display
// and a child of the bone at once is drawn once, as the display.
class Bone : public Node {
public:
    static Bone* create();
    static Bone* create(const std::string& name);
    // A bone of an armature definition, showing its display 0 (when it has displays).
    static Bone* create(const BoneData& data);
    bool init() override;
    bool init(const std::string& name);
    bool init(const BoneData& data);

    // The bone's definition; displays added by code are appended to its display list.
    const BoneData* getBoneData() const { return &_boneData; }
    Armature* getArmature() const { return _armature; }

    // ---- bone hierarchy ----
    // Makes `child` a child bone of this one (from its former parent bone); when this bone belongs to an
    // armature and the child does not, the child joins the armature too.
    void addChildBone(Bone* child);
    Bone* getParentBone() const { return _parentBone; }
    const Vector<Bone*>& getChildBones() const { return _childBones; }

    // ---- pose ----
    // The bone's transform relative to its armature as a record (x, y, scales, skews in radians).
    const BaseData& getWorldInfo() const;
    // The same as a matrix: the bone's transform relative to its armature.
    Mat4 getNodeToArmatureTransform() const;
    // Bones have the armature as their parent node: this is getNodeToArmatureTransform.
    const Mat4& getNodeToParentTransform() const override;
    // The animated pose (relative to the rest transform) and its opacity 0..255.
    const BaseData& getTweenData() const { return _tweenData; }
    float getTweenAlpha() const { return _tweenAlpha; }

    // ---- displays ----
    // Puts a display at `index`: an index within the list replaces that display (the new one shows at once when
    // it is the current display), any other index appends. A node display is retained and drawn with its own
    // transform on the bone; a data display makes a sprite of its frame name placed by its skin data.
    void addDisplay(const DisplayData& data, int index);
    void addDisplay(const std::string& frameName, int index);
    void addDisplay(Node* display, int index);
    // Shows display `index` (-1 shows none). With `force`, the animation no longer switches this bone's display
    // until a call without it. An index past the list logs one line and changes nothing.
    void changeDisplayWithIndex(int index, bool force);
    // The display whose frame name is `name`; an unknown name logs one line and changes nothing.
    void changeDisplayWithName(const std::string& name, bool force);
    // The node of the current display; null when none is shown.
    Node* getDisplayRenderNode() const;
    int getDisplayIndex() const { return _displayIndex; }
    std::size_t getDisplayCount() const { return _displays.size(); }
    bool isForceChangeDisplay() const { return _forceChangeDisplay; }

    // When set, movements drive only the bone's transform and opacity, not its display or z order.
    void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    bool getIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }
    bool isIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }

    using Node::visit;

    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    std::string getDescription() const override;

private:
    friend class Armature;
    friend class ArmatureAnimation;

    struct Display {
        DisplayData data;
        Mat4 skin;          // data.skinData as a matrix
        RefPtr<Node> node;  // made on first show for data displays
        bool isNodeDisplay = false;
        bool frameMissing = false; // its sprite could not be made: not tried again
    };

    static Display dataDisplay(const DisplayData& data);
    void setArmature(Armature* armature) { _armature = armature; }
    // Detaches from the parent bone (no-op without one).
    void detachFromParentBone();
    void setTweenPose(const BaseData& delta, float alpha);
    // A display switch asked for by a movement keyframe (ignored while forced or ignoring movement data).
    void applyAnimatedDisplay(int index);
    void applyAnimatedZOrder(int frameZ);
    void showDisplay(int index);
    void putDisplay(Display display, int index);
    // Recomputes the transform relative to the armature when it, a pose or a parent bone changed.
    void updateWorldTransform() const;
    void markPoseDirty() { _poseDirty = true; }
    // Gives the display the bone's opacity (times the keyframe alpha) and colour.
    void tintDisplay(Node* display) const;

    BoneData _boneData;
    Armature* _armature = nullptr; // not retained: the armature holds the bone
    Bone* _parentBone = nullptr;   // not retained: the armature holds both
    Vector<Bone*> _childBones;

    BaseData _tweenData;
    float _tweenAlpha = 255.0f;

    mutable BaseData _worldInfo;
    mutable AffineTransform _worldMatrix;
    mutable bool _poseDirty = true;
    mutable std::uint64_t _worldVersion = 1;
    mutable std::uint64_t _seenParentVersion = 0;

    std::vector<Display> _displays;
    int _displayIndex = -1;
    bool _forceChangeDisplay = false;
    bool _ignoreMovementBoneData = false;
    bool _displayChanged = true; // the next draw of the display passes a dirty transform
};

} // namespace engine
