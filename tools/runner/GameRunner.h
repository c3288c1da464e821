#pragma once

#include <vector>

#include "FrameActions.h"
#include "RunnerOptions.h"
#include "RunnerScript.h"

namespace runner {

// Plays the game headless: the Java side (JVM host with the game's natives; nativeAppInit as the load hook's
// app-init entry) with its storage directory and permission answers set, the GL view of the frame size, then
// GameApp's launch and director frames of exactly 1/60 s, the Java side ticking before each, the script's input
// delivered before the frames it falls on, screenshots taken between frames. The run lasts --seconds, else one
// second past the script's last input, else 10 s; a quit ends it early.
//
// At the end it prints "scenes: <class> <class> ..." (the scenes shown, in order, transitions left out) and
// "missing assets: N" (log lines starting "missing asset:"). Returns 0, or 1 when the game failed: the Java side
// or the launch did not come up, no scene was ever shown, the director ended (its last scene popped) before the
// run's end, or a screenshot could not be written.
// Where an action's point lands in the world: measured from the visible screen's lower-left corner, or, for a
// design point, from the design area's, as the game centres it on the visible screen.
engine::Vec2 worldPointOf(const FrameAction& action);

int runGame(const RunnerOptions& options, const std::vector<ScriptEvent>& events);

} // namespace runner
