#pragma once

#include <memory>
#include <string>

#include "engine/2d/Node.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Map.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ArmatureAnimation;
class Bone;

// A skeletal animation node: the bones of an armature definition (from ArmatureDataManager), drawn in local z
// order, and its ArmatureAnimation. Bones live in the armature's own space (anchor (0, 0), content size 0).
// While running, the armature updates its animation every frame through the scheduler (paused off stage like
// every node's updates). Opacity and colour cascade to the bones and their displays.
class Armature : public Node {
public:
    // Null and one log line when no armature of that name is registered.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    std::shared_ptr<const ArmatureData> getArmatureData() const { return _armatureData; }

    // The bone of that name, null when there is none.
    Bone* getBone(const std::string& name) const;
    // Adds a bone under the bone named `parentName` (a top bone when that is empty or names no bone). A bone
    // whose name is taken, or that belongs to another armature, is refused with one log line.
    void addBone(Bone* bone, const std::string& parentName);
    // Removes the bone; with `recursion` its child bones too, otherwise they move up to its parent bone.
    void removeBone(Bone* bone, bool recursion);
    const Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }

    // The axis-aligned box, in the parent's space, of every shown display of every visible bone (the plain
    // node box when none shows).
    Rect getBoundingBox() const override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override;

private:
    std::shared_ptr<const ArmatureData> _armatureData;
    RefPtr<ArmatureAnimation> _animation;
    Map<std::string, Bone*> _boneDic;
};

} // namespace engine
