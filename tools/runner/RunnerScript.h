#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace runner {

// One line of an input script: "<seconds> <verb> <args>". Points are design points of the visible screen, origin
// at its lower-left corner, or, after a "coords design" line, points of the design area (see `designPoints`).
struct ScriptEvent {
    enum class Verb { Tap, Down, Move, Up, Drag, Circle, Zigzag, KeyBack, Background, Foreground, Shot, Type, Quit };
    double time = 0.0;
    Verb verb = Verb::Tap;
    int id = 0;              // down, move, up
    engine::Vec2 point;      // tap, down, move, up; drag: where it starts; circle: the centre; zigzag: one corner
    engine::Vec2 end;        // drag: where it ends; zigzag: the opposite corner
    double duration = 0.0;   // drag, circle, zigzag
    double radius = 0.0;     // circle
    int passes = 8;          // zigzag: horizontal sweeps
    bool designPoints = false; // the points are in the design area (placed as the game centres it on the screen)
    std::string file;        // shot
    std::string text;        // type
    int line = 0;            // in the script
};

struct ParsedScript {
    std::vector<ScriptEvent> events; // by time; equal times in the order written
    std::string error;               // "<name>:<line>: <what>" for the first malformed line; empty when good
};

// Blank lines and everything from '#' on are ignored. A line "coords design" makes the points of the lines after
// it design-area points, "coords screen" visible-screen points again (the default). `name` names the script in
// the error.
ParsedScript parseScript(const std::string& text, const std::string& name);

} // namespace runner
