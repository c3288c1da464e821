// build/pizza: plays the game headless. See GameRunner.h and `pizza --help`.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "RunnerOptions.h"
#include "RunnerScript.h"

namespace {

// Differs from the 0 and 1 runGame returns, so a caller can tell a bad command line or script from
// a failed game.
constexpr int kUsageError = 2;

// The asset pack the build makes beside the program.
std::string defaultAssets()
{
    // With an error code, read_symlink reports failure instead of throwing; the fallback is
    // relative to the working directory.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("build/assets") : (program.parent_path() / "assets").string();
}

} // namespace

int main(int argc, char** argv)
{
    // The range starts at argv + 1 because the parser expects no program name.
    const runner::ParsedOptions parsed = runner::parseRunnerOptions({argv + 1, argv + argc}, defaultAssets());
    // Tested before help, so a line with both --help and a mistake prints the usage to stderr and
    // fails.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pizza: %s\n%s", parsed.error.c_str(), runner::runnerUsage().c_str());
        return kUsageError;
    }
    const runner::RunnerOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", runner::runnerUsage().c_str());
        return 0;
    }

    std::vector<runner::ScriptEvent> events;
    // Without --script, `events` stays empty and the game runs with no scripted input.
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        if (!file) {
            std::fprintf(stderr, "pizza: cannot read the script %s\n", options.script.c_str());
            return kUsageError;
        }
        std::ostringstream text;
        text << file.rdbuf();
        // The path given on the command line serves as the name in the script's error messages.
        runner::ParsedScript script = runner::parseScript(text.str(), options.script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "pizza: script %s\n", script.error.c_str());
            return kUsageError;
        }
        events = std::move(script.events);
    }
    return runner::runGame(options, events);
}
