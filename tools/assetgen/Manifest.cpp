/*
 * Parses the asset manifest line by line into entries. Each line is cut at its comment and split
 * into words: the verb picks the kind, the path follows, and the rest depends on the kind. The
 * first error ends the parse and discards the entries read so far, so a caller gets the whole list
 * or nothing.
 */
#include "Manifest.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace assetgen {

namespace {
// Accepts exactly two positive numbers joined by 'x': "20x10" gives 20 and 10, while "5x5z" fails
// because a character is left over. The outputs may already be written when it returns false.
bool parseSize(const std::string& text, int* width, int* height)
{
    char x = 0;
    std::istringstream in(text);
    if (!(in >> *width >> x >> *height) || x != 'x' || *width <= 0 || *height <= 0) return false;
    return in.peek() == EOF;
}
} // namespace

std::vector<Entry> parseManifest(const std::string& text, std::string* error)
{
    std::vector<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the number and text of the line being read at
    // the moment of the call.
    auto fail = [&](const std::string& why) {
        *error = "manifest line " + std::to_string(number) + ": " + why + ": " + line;
        return std::vector<Entry>{};
    };
    while (std::getline(lines, line)) {
        ++number;
        // Cuts at the first '#', even one inside quotes, so a path cannot contain that character.
        // Without a '#', find gives npos and the whole line is kept.
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        std::string verb;
        // Blank and comment lines are skipped only after being counted, which keeps the numbers
        // equal to those in an editor.
        if (!(words >> verb)) continue;
        Entry entry;
        entry.line = number;
        if (!(words >> std::quoted(entry.path))) return fail("no path");
        std::string word;
        if (verb == "picture") {
            entry.kind = Entry::Kind::Picture;
            if (!(words >> word) || !parseSize(word, &entry.width, &entry.height)) return fail("bad size");
            while (words >> word) {
                if (word == "round") {
                    entry.round = true;
                } else if (word == "frame") {
                    entry.frame = true;
                } else if (word.rfind("opening=", 0) == 0) {
                    // Skips the eight characters of "opening=". An opening as large as the picture
                    // is allowed, a larger one is not.
                    if (!parseSize(word.substr(8), &entry.openingWidth, &entry.openingHeight) ||
                        entry.openingWidth > entry.width || entry.openingHeight > entry.height)
                        return fail("bad opening " + word);
                } else {
                    return fail("unknown option " + word);
                }
            }
        } else if (verb == "sheet") {
            entry.kind = Entry::Kind::Sheet;
            while (words >> word) {
                // For "body=6x8" the sign is at 4, giving the name "body" and the size 6x8.
                // Position 0 would mean a frame without a name.
                std::size_t eq = word.find('=');
                Entry::Frame frame;
                if (eq == std::string::npos || eq == 0) return fail("bad frame " + word);
                frame.name = word.substr(0, eq);
                if (!parseSize(word.substr(eq + 1), &frame.width, &frame.height)) return fail("bad frame " + word);
                entry.frames.push_back(frame);
            }
            if (entry.frames.empty()) return fail("a sheet needs frames");
        } else if (verb == "sound") {
            entry.kind = Entry::Kind::Sound;
        } else if (verb == "font") {
            entry.kind = Entry::Kind::Font;
        } else if (verb == "drawing") {
            entry.kind = Entry::Kind::Drawing;
            if (!(words >> std::quoted(entry.table))) return fail("no table");
        } else {
            return fail("unknown kind " + verb);
        }
        // Pictures and sheets have used up their words in the loops above, so this catches
        // leftovers after a sound, font or drawing, as in "font f.ttf extra".
        if (words >> word) return fail("unexpected " + word);
        entries.push_back(entry);
    }
    return entries;
}

} // namespace assetgen
