/*
 * Turns the command line into a RunnerOptions. A table maps each option that takes a value to a
 * setter that parses the text, stores it and says whether it was well formed; one loop walks the
 * arguments and stops at the first error. The number parsers refuse what the C conversion
 * functions would let through, such as signs, blanks, hexadecimal or trailing text. parseNumber is
 * shared with the script reader, so times there follow the same rules.
 */
#include "RunnerOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace runner {

namespace {

// Doubles as the smallest value --shot-every accepts.
constexpr double kFrameSeconds = 1.0 / 60.0; // shots are taken between frames: one a frame at most

// Accepts digits only, up to 4294967295; 4294967296 is refused, not wrapped. parseFrame also uses
// it for the two sides.
std::optional<std::uint32_t> parseSeed(const std::string& text)
{
    // strtoull would skip leading blanks and turn "-1" into a huge value, so anything but digits
    // is refused first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > 0xffffffffull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "WxH" with two positive whole numbers.
std::optional<engine::Size> parseFrame(const std::string& text)
{
    // The split is at the first 'x': "800x600" gives 800 and 600, while "800x600x2" leaves
    // "600x2", which parseSeed refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<std::uint32_t> width = parseSeed(text.substr(0, x));
    const std::optional<std::uint32_t> height = parseSeed(text.substr(x + 1));
    // Sides run from 1 to 16384, which a float holds exactly.
    if (!width || !height || *width == 0 || *height == 0 || *width > 16384 || *height > 16384) return std::nullopt;
    return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

// A length of the run in seconds: above `least`, at most the longest a script may run.
std::optional<double> parseSeconds(const std::string& text, double least)
{
    const std::optional<double> value = parseNumber(text);
    // `least` itself is accepted, but zero never is, so --seconds, which passes 0.0, still needs a
    // positive value.
    if (!value || *value < least || *value <= 0.0 || *value > kLongestScriptSeconds) return std::nullopt;
    return value;
}

// How an option takes its value; false when the value is malformed.
using Setter = std::function<bool(const std::string&)>;

// The setter keeps a reference, so `target` must outlive it. An empty value is stored but reported
// as malformed, which ends the parse with an error.
Setter text(std::string& target)
{
    return [&target](const std::string& value) {
        target = value;
        return !value.empty();
    };
}

// Leaves `target` as it was when there is no value, so a default survives a malformed option.
template <typename T, typename Parsed>
bool assign(T& target, const std::optional<Parsed>& value)
{
    if (value) target = *value;
    return value.has_value();
}

} // namespace

std::optional<double> parseNumber(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "1.5s"; isfinite refuses the
    // "inf" and "nan" that strtod reads.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    // strtod also reads hexadecimal and leading blanks; only plain decimals are numbers here.
    if (text.find_first_not_of("0123456789.+-eE") != std::string::npos) return std::nullopt;
    return value;
}

std::string runnerUsage()
{
    return "usage: pizza [options]\n"
           "  --assets DIR          asset root (default: assets beside the program)\n"
           "  --data DIR            settings in DIR/writable, storage in DIR/storage (default: ./pizza-data)\n"
           "  --frame WxH           screen in pixels (default: 1136x640)\n"
           "  --seed N              seed of the random source\n"
           "  --script FILE         input events, one a line: <seconds> <verb> <args> (below)\n"
           "  --seconds S           how long the game runs\n"
           "  --shots DIR           where screenshots go\n"
           "  --shot-every S        a numbered screenshot every S seconds, at least 1/60 (needs --shots)\n"
           "  --permission grant|refuse   how permission requests are answered (default: grant)\n"
           "  --help                this text\n"
           "script verbs (finger 0 unless an ID is given; gestures move once a frame, then lift):\n"
           "  tap X Y | down ID X Y | move ID X Y | up ID X Y\n"
           "  drag X1 Y1 X2 Y2 SECONDS      along the line\n"
           "  circle X Y RADIUS SECONDS     down at (X+RADIUS, Y), counter-clockwise, one turn a second\n"
           "  zigzag X0 Y0 X1 Y1 SECONDS [PASSES]   across from X0 to X1 and back, PASSES sweeps (8)\n"
           "                                while going from Y0 to Y1\n"
           "  key back | background | foreground | shot FILE | quit\n"
           "  type TEXT                     the edit box being edited (else the first one shown) gets TEXT\n"
           "                                as its whole text, as typed on a keyboard (no spaces)\n"
           "a line 'coords design' (no time) makes the points after it 960x640 design-area points, placed\n"
           "as the game centres its design on the screen; 'coords screen' (the default) visible-screen points.\n"
           "Times and ends of gestures at most 100000000 s; '#' starts a comment.\n";
}

ParsedOptions parseRunnerOptions(const std::vector<std::string>& arguments, const std::string& defaultAssets)
{
    ParsedOptions parsed;
    RunnerOptions& options = parsed.options;
    options.assets = defaultAssets;

    // The setters write straight into `parsed` through references, so the table must not outlive
    // this call.
    const std::map<std::string, Setter> withValue = {
        {"--assets", text(options.assets)},
        {"--data", text(options.data)},
        {"--frame", [&](const std::string& v) { return assign(options.frame, parseFrame(v)); }},
        {"--seed", [&](const std::string& v) { return assign(options.seed, parseSeed(v)); }},
        {"--script", text(options.script)},
        {"--seconds", [&](const std::string& v) { return assign(options.seconds, parseSeconds(v, 0.0)); }},
        {"--shots", text(options.shots)},
        {"--shot-every", [&](const std::string& v) { return assign(options.shotEvery, parseSeconds(v, kFrameSeconds)); }},
        {"--permission",
         [&](const std::string& v) {
             options.grantPermissions = v == "grant";
             return v == "grant" || v == "refuse";
         }},
    };

    // An option given twice keeps its last value, since each setter overwrites the one before.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help") {
            // Parsing goes on after --help, so a later mistake is still reported as an error.
            options.help = true;
            continue;
        }
        const auto option = withValue.find(name);
        if (option == withValue.end()) {
            parsed.error = "unknown option " + name;
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // Steps over the value so the loop's own increment lands on the next option. The value is
        // taken as it stands, even if it starts with "--": "--data --seed" makes "--seed" the data
        // directory.
        const std::string& value = arguments[++i];
        if (!option->second(value)) {
            parsed.error = "bad value for " + name + ": \"" + value + "\"";
            return parsed;
        }
    }
    // Checked after the loop so that --shots may come before or after --shot-every.
    if (options.shotEvery && options.shots.empty()) parsed.error = "--shot-every needs --shots";
    return parsed;
}

} // namespace runner
