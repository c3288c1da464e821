#pragma once

#include <string>
#include <vector>

class StringHelp {
public:
    // Splits at every occurrence of the delimiter; empty pieces are kept, so n delimiters give n + 1 pieces.
    // An empty delimiter gives the whole text as one piece.
    static std::vector<std::string> split(std::string text, std::string delimiter);
};
