// The back key's dialogs played through the runner on the stand-in pack: the dialog's panel and buttons are in
// the pack, and its buttons take taps. Taps are design-area points: the dialog's panel sits in the screen's
// centre, its yes and no buttons side by side in its lower fifth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerPlay.h"

namespace {

// A tap on the dialog's yes or no button at `time` seconds.
std::string tapOn(bool yes, const std::string& time)
{
    return "coords design\n" + time + (yes ? " tap 385 212\n" : " tap 575 212\n");
}

struct BackKeyPlay {
    const char* name;
    std::string script;
    int exitCode;
    std::vector<std::string> scenes;
    const char* logSays; // "" for nothing asked
};

TEST(BackKeyDialog, LeavesThePageQuitsTheGameOrStaysAsTapped)
{
    // The pizza-kind scene is up at 14.5 s; home is up from 4.5 s, before the demo taps Play.
    const std::string onPizzaKind = demoScriptUntil("# the door") + "15.0 key back\n15.5 shot dialog.png\n";
    const std::string onHome = demoScriptUntil("8.5 tap") + "5.0 key back\n";
    const BackKeyPlay plays[] = {
        {"leave", onPizzaKind + tapOn(true, "16.0") + "18.5 shot home.png\n", 0,
         {"LoadingScene", "HomeScene", "ChoosePackageScene", "HomeScene"}, ""},
        {"stay", onPizzaKind + tapOn(false, "16.0") + "17.0 shot stayed.png\n", 0,
         {"LoadingScene", "HomeScene", "ChoosePackageScene"}, ""},
        // The runner reports a game that ends before the run does, whatever ended it.
        {"quit", onHome + tapOn(true, "5.5"), 1, {"LoadingScene", "HomeScene"}, "the game ended"},
    };
    for (const BackKeyPlay& p : plays) {
        SCOPED_TRACE(p.name);
        const RunnerPlay play = playWithRunner(p.script, std::string("back-key-") + p.name);
        EXPECT_EQ(play.exitCode, p.exitCode) << play.output;
        EXPECT_EQ(play.scenes, p.scenes) << play.output;
        EXPECT_EQ(play.missingAssets, 0) << play.output;
        EXPECT_EQ(play.assetProblems(), std::vector<std::string>{});
        if (*p.logSays) {
            EXPECT_NE(play.log.find(p.logSays), std::string::npos);
        }
    }
}

} // namespace
