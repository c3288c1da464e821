#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Size.h"

namespace runner {

// The longest a play may reach, in seconds (about three years): the bound of a script's times, of a time plus a
// gesture's length, of --seconds and --shot-every. Frame numbers stay far inside a long.
constexpr double kLongestScriptSeconds = 1e8;

struct RunnerOptions {
    std::string assets;          // asset root
    std::string data = "pizza-data"; // settings in <data>/writable, the Java side's storage in <data>/storage
    engine::Size frame{1136.0f, 640.0f};
    std::optional<std::uint32_t> seed;
    std::string script;
    std::optional<double> seconds; // how long the game runs; unset: see GameRunner
    std::string shots;             // where screenshots go
    std::optional<double> shotEvery;
    bool grantPermissions = true;
    bool help = false;
};

// The usage text, one option a line.
std::string runnerUsage();

// Reads the command line (without the program name). `defaultAssets` is the asset root when --assets is not
// given. An unknown option, a missing or malformed value, or --shot-every without --shots is one error naming it.
struct ParsedOptions {
    RunnerOptions options;
    std::string error; // empty when the line is good
};
ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments, const std::string& defaultAssets);

// A number written whole ("1.5", "2"); nullopt for anything else, infinities and NaN included.
std::optional<double> parseNumber(const std::string& text);

} // namespace runner
