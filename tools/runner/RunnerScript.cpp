#include "RunnerScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "RunnerOptions.h"

namespace runner {

namespace {

constexpr double kFramesPerSecond = 60.0;

struct VerbForm {
    ScriptEvent::Verb verb;
    const char* arguments; // as the error names them
    std::size_t count;
};

const std::map<std::string, VerbForm>& verbForms()
{
    using Verb = ScriptEvent::Verb;
    static const std::map<std::string, VerbForm> forms = {
        {"tap", {Verb::Tap, "X Y", 2}},
        {"down", {Verb::Down, "ID X Y", 3}},
        {"move", {Verb::Move, "ID X Y", 3}},
        {"up", {Verb::Up, "ID X Y", 3}},
        {"drag", {Verb::Drag, "X1 Y1 X2 Y2 SECONDS", 5}},
        {"key", {Verb::KeyBack, "back", 1}},
        {"background", {Verb::Background, "nothing", 0}},
        {"foreground", {Verb::Foreground, "nothing", 0}},
        {"shot", {Verb::Shot, "FILE", 1}},
        {"quit", {Verb::Quit, "nothing", 0}},
    };
    return forms;
}

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::optional<int> parseId(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The event of one line's words (time first); an error text when they are malformed.
std::string readEvent(const std::vector<std::string>& words, ScriptEvent& event)
{
    const std::optional<double> time = parseNumber(words[0]);
    if (!time || *time < 0.0) return "the time \"" + words[0] + "\" is not a number of seconds";
    event.time = *time;
    if (words.size() < 2) return "no verb after the time";
    const auto form = verbForms().find(words[1]);
    if (form == verbForms().end()) return "unknown verb \"" + words[1] + "\"";
    const std::vector<std::string> args(words.begin() + 2, words.end());
    const std::string expected = words[1] + " takes " + form->second.arguments;
    if (args.size() != form->second.count) return expected;
    event.verb = form->second.verb;

    std::vector<double> numbers;
    auto numbersFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < args.size(); ++i) {
            const std::optional<double> number = parseNumber(args[i]);
            if (!number) return false;
            numbers.push_back(*number);
        }
        return true;
    };
    using Verb = ScriptEvent::Verb;
    switch (event.verb) {
    case Verb::Tap:
        if (!numbersFrom(0)) return expected;
        event.point = engine::Vec2(float(numbers[0]), float(numbers[1]));
        break;
    case Verb::Down:
    case Verb::Move:
    case Verb::Up: {
        const std::optional<int> id = parseId(args[0]);
        if (!id || !numbersFrom(1)) return expected;
        event.id = *id;
        event.point = engine::Vec2(float(numbers[0]), float(numbers[1]));
        break;
    }
    case Verb::Drag:
        if (!numbersFrom(0) || numbers[4] < 0.0) return expected;
        event.point = engine::Vec2(float(numbers[0]), float(numbers[1]));
        event.end = engine::Vec2(float(numbers[2]), float(numbers[3]));
        event.duration = numbers[4];
        break;
    case Verb::KeyBack:
        if (args[0] != "back") return expected;
        break;
    case Verb::Shot: event.file = args[0]; break;
    case Verb::Background:
    case Verb::Foreground:
    case Verb::Quit: break;
    }
    return {};
}

long frameAt(double seconds) { return static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }

} // namespace

ParsedScript parseScript(const std::string& text, const std::string& name)
{
    ParsedScript parsed;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        ScriptEvent event;
        event.line = number;
        const std::string error = readEvent(words, event);
        if (!error.empty()) {
            parsed.events.clear();
            parsed.error = name + ":" + std::to_string(number) + ": " + error;
            return parsed;
        }
        parsed.events.push_back(event);
    }
    std::stable_sort(parsed.events.begin(), parsed.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return parsed;
}

std::vector<FrameAction> framesOf(const std::vector<ScriptEvent>& events)
{
    using Kind = FrameAction::Kind;
    using Verb = ScriptEvent::Verb;
    std::vector<FrameAction> actions;
    auto add = [&](long frame, Kind kind, int id = 0, engine::Vec2 point = {}, std::string file = {}) {
        actions.push_back({frame, kind, id, point, std::move(file)});
    };
    for (const ScriptEvent& event : events) {
        const long frame = frameAt(event.time);
        switch (event.verb) {
        case Verb::Tap:
            add(frame, Kind::TouchDown, 0, event.point);
            add(frame + 1, Kind::TouchUp, 0, event.point);
            break;
        case Verb::Down: add(frame, Kind::TouchDown, event.id, event.point); break;
        case Verb::Move: add(frame, Kind::TouchMove, event.id, event.point); break;
        case Verb::Up: add(frame, Kind::TouchUp, event.id, event.point); break;
        case Verb::Drag: {
            const long moves = std::max(1L, std::lround(event.duration * kFramesPerSecond));
            add(frame, Kind::TouchDown, 0, event.point);
            for (long i = 1; i <= moves; ++i)
                add(frame + i, Kind::TouchMove, 0, event.point.lerp(event.end, float(i) / float(moves)));
            add(frame + moves + 1, Kind::TouchUp, 0, event.end);
            break;
        }
        case Verb::KeyBack:
            add(frame, Kind::KeyDown);
            add(frame + 1, Kind::KeyUp);
            break;
        case Verb::Background: add(frame, Kind::Background); break;
        case Verb::Foreground: add(frame, Kind::Foreground); break;
        case Verb::Shot: add(frame, Kind::Shot, 0, {}, event.file); break;
        case Verb::Quit: add(frame, Kind::Quit); break;
        }
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const FrameAction& a, const FrameAction& b) { return a.frame < b.frame; });
    return actions;
}

} // namespace runner
