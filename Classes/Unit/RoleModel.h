#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/armature/ArmatureAnimation.h"

namespace engine {
class Armature;
}

// A node holding one skeletal animation of a character, loaded by folder, name and number of picture sheets.
// It plays movements by name or index, can freeze one on a frame, and hands every movement event of its
// current armature to m_movementCallback (the one assigned when the event fires).
class RoleModel : public engine::Node {
public:
    using MovementCallback =
        std::function<void(engine::Armature*, engine::MovementEventType, const std::string& movementID)>;

    static RoleModel* create();
    ~RoleModel() override;

    // Registers dir + name + i + ".png" / ".plist" (i = 0 .. count - 1) with dir + name + ".ExportJson", then
    // replaces the armature by a new one named `name`, at the origin, playing nothing. When no armature of that
    // name is registered the model is left without one (logged).
    void setRole(const std::string& dir, const std::string& name, int count);
    // Stops the current movement and plays the named one, looping or once; blend time from the data.
    void playArmation(const std::string& movement, bool loop);
    // Plays the movement of that index, looping or once, without stopping the current one first.
    void playArmation(int index, bool loop);
    // Shows the frame of the current movement and pauses there.
    void gotoAndPause(int frame);
    engine::Armature* getArmature() const { return m_pArmature; }

    MovementCallback m_movementCallback;

protected:
    RoleModel() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    void _releaseArmature();

    engine::Armature* m_pArmature = nullptr; // a child
};
