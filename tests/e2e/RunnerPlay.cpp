/*
 * Runs the game's runner as a child process and turns what it leaves behind into a RunnerPlay that
 * tests can check. playWithRunner prepares a directory, writes the script there, runs the command
 * through the shell and parses the captured stdout, where wordsAfter picks out the summary lines.
 * The log is kept as text and scanned only when assetProblems is called. The script helpers read
 * the demos from the source tree and go through them line by line.
 */
#include "RunnerPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which later shows up as no scenes and counts
// of -1.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the shell from splitting or expanding the path, which must not contain a single quote
// itself.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The words after `prefix` on the line that starts with it.
std::vector<std::string> wordsAfter(const std::string& text, const std::string& prefix, bool* found)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only a match at the start of the line counts, and the first such line wins; `found`
        // tells a line without words from no line at all.
        if (line.rfind(prefix, 0) != 0) continue;
        *found = true;
        std::istringstream words(line.substr(prefix.size()));
        std::vector<std::string> result;
        for (std::string word; words >> word;) result.push_back(word);
        return result;
    }
    *found = false;
    return {};
}

} // namespace

std::vector<std::string> RunnerPlay::assetProblems() const
{
    // The lines the game's and the engine's loaders write for a file that is not there or cannot be used.
    static const char* const kMarkers[] = {"missing asset:",          "sound file",         "no sprite frame named",
                                           "ParticleSystem:",         "Layout file",        "SpriteFrameCache:",
                                           "TextureCache: cannot find", "Armature: no armature"};
    std::vector<std::string> problems;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(storage.string()) != std::string::npos) continue; // the player's own pictures, not the pack
        for (const char* marker : kMarkers)
            if (line.find(marker) != std::string::npos) {
                problems.push_back(line);
                // A line that holds several markers is listed once.
                break;
            }
    }
    return problems;
}

RunnerPlay playWithRunner(const std::string& script, const std::string& name, const std::string& frame)
{
    const fs::path dir = fs::absolute(fs::path("e2e-plays") / name);
    // Pictures or settings left by an earlier run could otherwise satisfy a test's file checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the runner starts.
    std::ofstream(dir / "play.script") << script;

    RunnerPlay play;
    play.storage = dir / "data" / "storage";
    play.writable = dir / "data" / "writable";
    play.shots = dir / "shots";
    // The fixed seed is the same for each play, and stdout and stderr go to separate files because
    // the summary and the log are read apart.
    const std::string command = quoted(PIZZA_RUNNER) + " --assets " + quoted(PIZZA_ASSET_PACK) + " --script " +
                                quoted(dir / "play.script") + " --data " + quoted(dir / "data") + " --shots " +
                                quoted(play.shots) + (frame.empty() ? "" : " --frame " + frame) + " --seed 7 > " + quoted(dir / "out.txt") + " 2> " +
                                quoted(dir / "log.txt");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself; -1 stands for a command that
    // did not exit normally.
    play.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    play.output = readFile(dir / "out.txt");
    play.log = readFile(dir / "log.txt");
    bool found = false;
    play.scenes = wordsAfter(play.output, "scenes:", &found);
    play.missingAssets = play.summaryCount("missing assets");
    play.albumPictures = play.summaryCount("album pictures");
    play.emails = play.summaryCount("e-mails");
    return play;
}

std::string demoScript() { return readFile(fs::path(PIZZA_SOURCE_DIR) / "demo" / "playthrough.script"); }

std::string gummyDemoScript() { return readFile(fs::path(PIZZA_SOURCE_DIR) / "demo" / "gummy.script"); }

std::string demoScriptUntil(const std::string& marker)
{
    std::istringstream lines(demoScript());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // The marker's line is left out and the kept text ends in a newline, so a test can append
        // its own lines directly. Without a match the whole script comes back.
        if (line.rfind(marker, 0) == 0) return kept;
        kept += line + "\n";
    }
    return kept;
}

std::vector<std::string> shotsOf(const std::string& script)
{
    std::vector<std::string> files;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // Cuts off a comment first. "15.5 shot dialog.png" then gives dialog.png, while a tap line
        // fails on its verb and a line of two words fails to fill `file`.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string time, verb, file;
        if (words >> time >> verb >> file && verb == "shot") files.push_back(file);
    }
    return files;
}

void expectCleanPlay(const RunnerPlay& play, const std::vector<std::string>& scenes)
{
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(play.scenes, scenes) << play.output;
    EXPECT_EQ(play.missingAssets, 0) << play.output;
    EXPECT_EQ(play.assetProblems(), std::vector<std::string>{});
}

int RunnerPlay::summaryCount(const std::string& label) const
{
    bool found = false;
    const std::vector<std::string> words = wordsAfter(output, label + ":", &found);
    // "e-mails: 1" gives 1. An absent line, or one with more or less than one word, gives -1, so
    // it cannot pass for a count of 0.
    return found && words.size() == 1 ? std::atoi(words[0].c_str()) : -1;
}
