/*
 * Turns timed script events into single actions, each built only when asked for. The constructor
 * works out the first frame of each event and the last frame of all. FrameActions::next then gives
 * every event that has come due a cursor in a queue, takes the earliest cursor, puts it back one
 * frame and one step on, and builds the action from the event and the step. Events must be in time
 * order, because next stops looking at the first one not yet due.
 */
#include "FrameActions.h"

#include <algorithm>
#include <cmath>

namespace runner {

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr double kTurnsPerSecond = 1.0; // a circle's pace
constexpr double kPi = 3.14159265358979323846;

using Kind = FrameAction::Kind;
using Verb = ScriptEvent::Verb;

bool isGesture(const ScriptEvent& event)
{
    return event.verb == Verb::Drag || event.verb == Verb::Circle || event.verb == Verb::Zigzag;
}

// Half a second gives 30 moves. The minimum of one also keeps gesturePoint from dividing by zero.
long movesOf(const ScriptEvent& event) { return std::max(1L, std::lround(event.duration * kFramesPerSecond)); }

long actionCount(const ScriptEvent& event)
{
    if (isGesture(event)) return movesOf(event) + 2; // down, the moves, up
    if (event.verb == Verb::Tap || event.verb == Verb::KeyBack) return 2;
    return 1;
}

// Where a gesture's finger is after `move` of its `moves` moves (0: where it goes down).
engine::Vec2 gesturePoint(const ScriptEvent& event, long move, long moves)
{
    const double share = double(move) / double(moves);
    const double x0 = event.point.x, y0 = event.point.y, x1 = event.end.x, y1 = event.end.y;
    switch (event.verb) {
    case Verb::Circle: {
        // The share of the current turn, so a long circle keeps its precision.
        const double angle = 2.0 * kPi * std::fmod(kTurnsPerSecond * double(move) / kFramesPerSecond, 1.0);
        // Move 15 is 15/60 of a turn, an angle of pi/2, which puts the finger at (x0, y0 +
        // radius).
        return {float(x0 + event.radius * std::cos(angle)), float(y0 + event.radius * std::sin(angle))};
    }
    case Verb::Zigzag: {
        // A triangle wave across the rectangle: even sweeps run from x0 to x1, odd ones back.
        const double sweeps = share * event.passes;
        // With 2 passes and a share of 0.75, sweeps is 1.5: half way through sweep 1, which is odd
        // and runs back, so `along` is 0.5. At a share of 1 it is 2.0, and the finger ends at x0.
        const double across = sweeps - std::floor(sweeps);
        const bool back = long(std::floor(sweeps)) % 2 == 1;
        const double along = back ? 1.0 - across : across;
        return {float(x0 + (x1 - x0) * along), float(y0 + (y1 - y0) * share)};
    }
    // The last move takes the end point itself, so rounding in the interpolation cannot miss it.
    default: return move == moves ? event.end : event.point.lerp(event.end, float(share));
    }
}

FrameAction actionOf(const ScriptEvent& event, long step, long frame)
{
    FrameAction action;
    action.frame = frame;
    auto touch = [&](Kind kind, int id, engine::Vec2 point) {
        action.kind = kind;
        action.id = id;
        action.point = point;
        action.designPoint = event.designPoints;
    };
    switch (event.verb) {
    case Verb::Tap: touch(step == 0 ? Kind::TouchDown : Kind::TouchUp, 0, event.point); break;
    case Verb::Down: touch(Kind::TouchDown, event.id, event.point); break;
    case Verb::Move: touch(Kind::TouchMove, event.id, event.point); break;
    case Verb::Up: touch(Kind::TouchUp, event.id, event.point); break;
    case Verb::Drag:
    case Verb::Circle:
    case Verb::Zigzag: {
        const long moves = movesOf(event);
        const Kind kind = step == 0 ? Kind::TouchDown : step <= moves ? Kind::TouchMove : Kind::TouchUp;
        // The up is step moves + 1; the minimum holds it at the last move's point.
        touch(kind, 0, gesturePoint(event, std::min(step, moves), moves));
        break;
    }
    case Verb::KeyBack: action.kind = step == 0 ? Kind::KeyDown : Kind::KeyUp; break;
    case Verb::Background: action.kind = Kind::Background; break;
    case Verb::Foreground: action.kind = Kind::Foreground; break;
    case Verb::Shot:
        action.kind = Kind::Shot;
        action.file = event.file;
        break;
    case Verb::Type:
        action.kind = Kind::Type;
        action.text = event.text;
        break;
    case Verb::Quit: action.kind = Kind::Quit; break;
    }
    return action;
}

} // namespace

// 1.01 s is 60.6 and falls on frame 61. The small subtraction keeps a product that rounding left
// just above a whole number from slipping a frame.
long frameAt(double seconds) { return static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }

FrameActions::FrameActions(std::vector<ScriptEvent> events) : _events(std::move(events))
{
    _firstFrames.reserve(_events.size());
    for (const ScriptEvent& event : _events) {
        _firstFrames.push_back(frameAt(event.time));
        // A long gesture can outlast events that start after it, hence the maximum. A tap starting
        // on frame 60 ends on 61.
        _lastFrame = std::max(_lastFrame, _firstFrames.back() + actionCount(event) - 1);
    }
}

std::optional<FrameAction> FrameActions::next(long frame)
{
    for (; _started < _events.size() && _firstFrames[_started] <= frame; ++_started)
        _underWay.push({_firstFrames[_started], _started, 0});
    // The queue's top is the earliest action, so if it is not due, none is.
    if (_underWay.empty() || _underWay.top().frame > frame) return std::nullopt;
    const Cursor cursor = _underWay.top();
    _underWay.pop();
    const ScriptEvent& event = _events[cursor.event];
    // The next step keeps its own frame, so a caller that skips frames still gets every step, in
    // order, by calling until nothing is left.
    if (cursor.step + 1 < actionCount(event)) _underWay.push({cursor.frame + 1, cursor.event, cursor.step + 1});
    return actionOf(event, cursor.step, cursor.frame);
}

} // namespace runner
