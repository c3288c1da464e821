#pragma once

#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "RunnerScript.h"

namespace runner {

// What the runner does before a frame: the events spread over frames of 1/60 s.
struct FrameAction {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Background, Foreground, Shot, Type, Quit };
    long frame = 0; // done before this frame runs (frame 0 is the first)
    Kind kind = Kind::TouchDown;
    int id = 0;
    engine::Vec2 point;
    bool designPoint = false; // `point` is in the design area
    std::string file; // shot
    std::string text; // type
};

// The frame actions of a script's events, each made when it falls due, so a gesture of any length costs the same
// memory. An event at t seconds happens before frame round-up(t * 60), its actions a frame apart:
// - a tap is down, up; a key is press, release; a shot or a text typed is one action;
// - a drag is down, round(duration * 60) moves (at least one) along the line, up at the end point;
// - a circle is down at (x + radius, y), as many moves counter-clockwise round the centre at one turn a second,
//   up where the last move was;
// - a zigzag is down at the first corner, as many moves sweeping across the rectangle from x0 to x1 and back,
//   `passes` sweeps in all, while advancing steadily from y0 to y1, up where the last move was.
// Taps and gestures use finger 0. Actions come in frame order, equal frames in the order of the events.
class FrameActions {
public:
    explicit FrameActions(std::vector<ScriptEvent> events); // in time order, as parseScript gives them

    // The next action due at or before `frame`; nullopt when none is.
    std::optional<FrameAction> next(long frame);
    // The frame of the last action of all; -1 without events.
    long lastFrame() const { return _lastFrame; }

private:
    // An event under way: the frame of its next action and that action's index among the event's.
    struct Cursor {
        long frame;
        std::size_t event;
        long step;
        bool operator>(const Cursor& other) const
        {
            return frame != other.frame ? frame > other.frame : event > other.event;
        }
    };

    std::vector<ScriptEvent> _events;
    std::vector<long> _firstFrames; // of each event
    std::size_t _started = 0;       // events before this one have a cursor or are done
    std::priority_queue<Cursor, std::vector<Cursor>, std::greater<Cursor>> _underWay;
    long _lastFrame = -1;
};

// The frame an event at `seconds` falls on.
long frameAt(double seconds);

} // namespace runner
