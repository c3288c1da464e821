#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One play of the game through the runner (build/pizza), as ./play does it: a script of input, a seed, a data
// directory and a screenshot folder of its own.
struct RunnerPlay {
    int exitCode = -1;
    std::string output; // what the runner printed on stdout
    std::string log;    // stderr: the game's log
    std::vector<std::string> scenes; // the "scenes:" line, one class per scene shown
    int missingAssets = -1;          // the "missing assets:" count
    int albumPictures = -1;          // the "album pictures:" count
    int emails = -1;                 // the "e-mails:" count
    std::filesystem::path storage;   // the Java side's storage directory
    std::filesystem::path writable;  // the game's writable directory (settings.plist)
    std::filesystem::path shots;

    // Log lines that name a file of the asset pack the game asked for and did not find.
    std::vector<std::string> assetProblems() const;
    // N of the runner's summary line "<label>: N" (the Java side's records: "album pictures", "e-mails", ...);
    // -1 without that line.
    int summaryCount(const std::string& label) const;
};

// Plays the script in a fresh directory named after the test (under the build's test folder), on a screen of
// `frame` pixels ("WxH"; the runner's default when empty).
RunnerPlay playWithRunner(const std::string& script, const std::string& name, const std::string& frame = "");

// The demo's script (demo/playthrough.script), whole or up to the first line that starts with the marker.
std::string demoScript();
std::string demoScriptUntil(const std::string& marker);
// The gummy demo's script (demo/gummy.script).
std::string gummyDemoScript();

// The files the script's shot lines name, in order.
std::vector<std::string> shotsOf(const std::string& script);

// Exit 0, exactly these scenes shown, no missing asset and no log line of an unusable pack file.
void expectCleanPlay(const RunnerPlay& play, const std::vector<std::string>& scenes);
