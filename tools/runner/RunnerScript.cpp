/*
 * Reads an input script into events sorted by time. parseScript splits the text into lines and
 * words, and passes each line either to readCoords, which switches the kind of point for the lines
 * after it, or to readEvent, which fills one ScriptEvent. readEvent looks the verb up in a table
 * for its argument count, then parses the arguments by verb. Both return an error text, empty when
 * the line is good, and the first error discards all events.
 */
#include "RunnerScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "RunnerOptions.h"

namespace runner {

namespace {

// Points and radii farther out than this from the origin are refused (no screen is near it; a float holds it).
constexpr double kFarthestPoint = 1e6;

// One verb's row in the table: readEvent checks the argument count against it before touching any
// argument, so the switch there can index `args` freely.
struct VerbForm {
    ScriptEvent::Verb verb;
    const char* arguments; // as the error names them
    std::size_t least, most; // how many arguments
};

const std::map<std::string, VerbForm>& verbForms()
{
    using Verb = ScriptEvent::Verb;
    // Built on the first call and shared by later ones. A new verb needs a row here and a case in
    // readEvent.
    static const std::map<std::string, VerbForm> forms = {
        {"tap", {Verb::Tap, "X Y", 2, 2}},
        {"down", {Verb::Down, "ID X Y", 3, 3}},
        {"move", {Verb::Move, "ID X Y", 3, 3}},
        {"up", {Verb::Up, "ID X Y", 3, 3}},
        {"drag", {Verb::Drag, "X1 Y1 X2 Y2 SECONDS", 5, 5}},
        {"circle", {Verb::Circle, "X Y RADIUS SECONDS", 4, 4}},
        {"zigzag", {Verb::Zigzag, "X0 Y0 X1 Y1 SECONDS [PASSES]", 5, 6}},
        {"key", {Verb::KeyBack, "back", 1, 1}},
        {"background", {Verb::Background, "nothing", 0, 0}},
        {"foreground", {Verb::Foreground, "nothing", 0, 0}},
        {"shot", {Verb::Shot, "FILE", 1, 1}},
        {"type", {Verb::Type, "TEXT", 1, 1}},
        {"quit", {Verb::Quit, "nothing", 0, 0}},
    };
    return forms;
}

// Cuts the line at the first '#', even inside a word, so neither a file name nor typed text can
// contain one. Without a '#', find gives npos and substr keeps the whole line.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Nine digits at most: 999999999 fits a 32-bit int, so stoi cannot throw for range. Signs are
// refused, so an id is never negative.
std::optional<int> parseCount(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The cast to long drops the decimals to_string would print for a double, giving "100000000 s".
std::string longest() { return std::to_string(static_cast<long>(kLongestScriptSeconds)) + " s"; }

// The event of one line's words (time first); an error text when they are malformed.
std::string readEvent(const std::vector<std::string>& words, ScriptEvent& event)
{
    // The caller skips blank lines, so words[0] exists.
    const std::optional<double> time = parseNumber(words[0]);
    if (!time || *time < 0.0) return "the time \"" + words[0] + "\" is not a number of seconds";
    if (*time > kLongestScriptSeconds)
        return "the time \"" + words[0] + "\" is past " + longest() + ", the longest a script may run";
    // Set before the arguments are read, because durationAt adds the gesture's length to it.
    event.time = *time;
    if (words.size() < 2) return "no verb after the time";
    const auto form = verbForms().find(words[1]);
    if (form == verbForms().end()) return "unknown verb \"" + words[1] + "\"";
    const std::vector<std::string> args(words.begin() + 2, words.end());
    const std::string expected = words[1] + " takes " + form->second.arguments;
    if (args.size() < form->second.least || args.size() > form->second.most) return expected;
    event.verb = form->second.verb;

    // The numbers of args[first, last); false when one is no number or lies too far out.
    std::vector<double> numbers;
    auto numbersFrom = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const std::optional<double> number = parseNumber(args[i]);
            if (!number || std::fabs(*number) > kFarthestPoint) return false;
            numbers.push_back(*number);
        }
        return true;
    };
    // Indexes `numbers`, not `args`: for "down 1 30 40" the id is left out, so the point is at 0
    // and holds (30, 40).
    auto pointAt = [&](std::size_t i) { return engine::Vec2(float(numbers[i]), float(numbers[i + 1])); };
    // A gesture's length from args[i]; false when it is negative or runs past the longest script.
    auto durationAt = [&](std::size_t i) {
        const std::optional<double> seconds = parseNumber(args[i]);
        // Bounds the end of the gesture, not just its length: at time 99999999 a length of 1
        // passes and 2 is refused. Zero is allowed.
        if (!seconds || *seconds < 0.0 || event.time + *seconds > kLongestScriptSeconds) return false;
        event.duration = *seconds;
        return true;
    };
    using Verb = ScriptEvent::Verb;
    switch (event.verb) {
    case Verb::Tap:
        if (!numbersFrom(0, 2)) return expected;
        event.point = pointAt(0);
        break;
    case Verb::Down:
    case Verb::Move:
    case Verb::Up: {
        const std::optional<int> id = parseCount(args[0]);
        if (!id || !numbersFrom(1, 3)) return expected;
        event.id = *id;
        event.point = pointAt(0);
        break;
    }
    case Verb::Drag:
    case Verb::Zigzag:
        if (!numbersFrom(0, 4) || !durationAt(4)) return expected;
        event.point = pointAt(0);
        event.end = pointAt(2);
        // Only zigzag can have six arguments, as the table stops drag at five; without the sixth,
        // `passes` keeps its default.
        if (args.size() == 6) {
            const std::optional<int> passes = parseCount(args[5]);
            if (!passes || *passes < 1) return expected;
            event.passes = *passes;
        }
        break;
    case Verb::Circle:
        // `numbers` holds X, Y and RADIUS in that order, so index 2 is the radius, which may be
        // zero but not negative.
        if (!numbersFrom(0, 3) || numbers[2] < 0.0 || !durationAt(3)) return expected;
        event.point = pointAt(0);
        event.radius = numbers[2];
        break;
    case Verb::KeyBack:
        // "key" accepts a single key name, so any other word gets the usual "key takes back"
        // error.
        if (args[0] != "back") return expected;
        break;
    case Verb::Shot: event.file = args[0]; break;
    case Verb::Type: event.text = args[0]; break;
    case Verb::Background:
    case Verb::Foreground:
    case Verb::Quit: break;
    }
    return {};
}

// A "coords" line's words: sets `design`, or gives an error text.
std::string readCoords(const std::vector<std::string>& words, bool& design)
{
    if (words.size() != 2 || (words[1] != "design" && words[1] != "screen")) return "coords takes design or screen";
    design = words[1] == "design";
    return {};
}

} // namespace

ParsedScript parseScript(const std::string& text, const std::string& name)
{
    ParsedScript parsed;
    std::istringstream lines(text);
    int number = 0;
    bool designPoints = false;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        ScriptEvent event;
        event.line = number;
        // Each event takes the setting in force at its own line, so sorting by time afterwards
        // cannot change how its points are read.
        event.designPoints = designPoints;
        const std::string error = words[0] == "coords" ? readCoords(words, designPoints) : readEvent(words, event);
        if (!error.empty()) {
            parsed.events.clear();
            parsed.error = name + ":" + std::to_string(number) + ": " + error;
            return parsed;
        }
        if (words[0] != "coords") parsed.events.push_back(event);
    }
    // Lines may be written in any time order. The sort must be stable so that, say, a down and an
    // up at the same time keep their written order.
    std::stable_sort(parsed.events.begin(), parsed.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return parsed;
}

} // namespace runner
