/*
 * Cuts text at a delimiter from left to right: "a,,b" at "," gives "a", "" and "b".
 */
#include "Depends/Extension/StringHelp.h"

std::vector<std::string> StringHelp::split(std::string text, std::string delimiter)
{
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(delimiter, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        // Skipping the whole delimiter prevents overlapping matches: "aaa" at "aa" gives "" and
        // "a".
        start = found + delimiter.size();
    }
}
