#pragma once

class Pattern;

namespace engine {
class Node;
}

// Told on the main thread how a region map is coming along: the scan's progress every frame, and once when
// the map is uploaded.
class PatternLoadDelegate {
public:
    virtual ~PatternLoadDelegate() = default;
    virtual void loadPercent(Pattern* pattern, float percent) = 0;
    virtual void loadEnded(Pattern* pattern) = 0;
};

// The same reports passed on by a node that owns a pattern, with that node as the subject.
class PatternNodeLoadDelegate {
public:
    virtual ~PatternNodeLoadDelegate() = default;
    virtual void loadPercent(engine::Node* subject, float percent) = 0;
    virtual void loadEnded(engine::Node* subject) = 0;
};
