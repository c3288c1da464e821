#pragma once

#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class Armature;
class Node;
class Sprite;
} // namespace engine

// What the appliance nodes take from editor layouts and skeletal-animation files: a missing part is logged
// once with the file it was looked for in and gives none (or a neutral value), so the node goes on without it.
class StudioParts {
public:
    // The layout's child of that name, or null (logged).
    static engine::Node* find(engine::Node* parent, const std::string& name, const std::string& file);
    // The child as a sprite, or null (logged when missing or of another kind).
    static engine::Sprite* findSprite(engine::Node* parent, const std::string& name, const std::string& file);
    // The named child's position, or the origin (logged) when it is missing.
    static engine::Vec2 positionOf(engine::Node* parent, const std::string& name, const std::string& file);
    // Registers "<dir><name>0.png" / ".plist" with "<dir><name>.ExportJson" and makes the armature, or null
    // (logged).
    static engine::Armature* loadArmature(const std::string& dir, const std::string& name);
};
