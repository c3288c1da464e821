#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace runner {

// One line of an input script: "<seconds> <verb> <args>". Points are design points of the visible screen, origin
// at its lower-left corner.
struct ScriptEvent {
    enum class Verb { Tap, Down, Move, Up, Drag, KeyBack, Background, Foreground, Shot, Quit };
    double time = 0.0;
    Verb verb = Verb::Tap;
    int id = 0;              // down, move, up
    engine::Vec2 point;      // tap, down, move, up; drag: where it starts
    engine::Vec2 end;        // drag: where it ends
    double duration = 0.0;   // drag
    std::string file;        // shot
    int line = 0;            // in the script
};

struct ParsedScript {
    std::vector<ScriptEvent> events; // by time; equal times in the order written
    std::string error;               // "<name>:<line>: <what>" for the first malformed line; empty when good
};

// Blank lines and everything from '#' on are ignored. `name` names the script in the error.
ParsedScript parseScript(const std::string& text, const std::string& name);

// What the runner does before a frame: the events spread over frames of 1/60 s.
struct FrameAction {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Background, Foreground, Shot, Quit };
    long frame = 0; // done before this frame runs (frame 0 is the first)
    Kind kind = Kind::TouchDown;
    int id = 0;
    engine::Vec2 point;
    std::string file;
};

// An event at t seconds happens before frame round-up(t * 60). A tap is down, a frame, up; a key is press, a frame,
// release; a drag is down, then round(duration * 60) moves (at least one) a frame apart along the line, then up
// at the end point a frame after the last move. Taps and drags use finger 0. In frame order, equal frames in the
// order of the events.
std::vector<FrameAction> framesOf(const std::vector<ScriptEvent>& events);

} // namespace runner
