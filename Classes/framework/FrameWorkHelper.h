#pragma once

#include <string>
#include <vector>

// Text helpers of the older framework generation.
class FrameWorkHelper {
public:
    // Appends the pieces of text between delimiters to pieces (not emptied first); empty pieces are kept, so n
    // delimiters give n + 1 pieces. An empty delimiter gives the whole text as one piece.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces);
    // Reads "{a,b,c}": true when the text holds a '{' before the first '}', with a non-empty text between them
    // that holds no '{'; that text is then split at ',' into pieces. Text outside the braces is ignored and
    // spaces stay in the pieces.
    static bool splitWithForm(const std::string& text, std::vector<std::string>& pieces);
};
