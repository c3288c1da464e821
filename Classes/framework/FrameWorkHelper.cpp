/*
 * Splits text into pieces, either directly or from between braces.
 */
#include "framework/FrameWorkHelper.h"

#include "Depends/Extension/StringHelp.h"

void FrameWorkHelper::split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces)
{
    std::vector<std::string> more = StringHelp::split(text, delimiter);
    pieces.insert(pieces.end(), more.begin(), more.end());
}

bool FrameWorkHelper::splitWithForm(const std::string& text, std::vector<std::string>& pieces)
{
    const std::size_t open = text.find('{');
    const std::size_t close = text.find('}');
    // "x{a,b}y" has open 1 and close 5, so inner is the 3 characters "a,b". "}{a}" fails because
    // its first '}' comes before the '{'. On false, pieces is untouched.
    if (open == std::string::npos || close == std::string::npos || open > close) return false;
    const std::string inner = text.substr(open + 1, close - open - 1);
    if (inner.empty() || inner.find('{') != std::string::npos) return false;
    split(inner, ",", pieces);
    return true;
}
