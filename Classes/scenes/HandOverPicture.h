#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The pictures a making scene leaves in the storage directory for the scenes after it. They keep their names
// from pizza to pizza, so a reader always drops the texture cached under the path before loading it.
class HandOverPicture {
public:
    // Renders the node (with its children) centred into a width x height RGBA picture, transparent where it
    // has nothing (an empty picture for a null node), upright, and writes it as PNG with alpha through the
    // atomic file writer. False, logged, when the picture cannot be made or written.
    static bool save(engine::Node* node, int width, int height, const std::string& path);
    // A sprite of the picture read afresh from the file; null, logged, when it cannot be read.
    static engine::Sprite* load(const std::string& path);
};
