/*
 * Turns a drawing written as text into RGBA pixels, one character for each pixel. readDrawing
 * first collects and trims the rows, then checks each row against the first and translates it
 * through drawingPixel. The caller's picture is replaced only when the whole table is valid.
 */
#include "Drawing.h"

#include <sstream>
#include <vector>

namespace assetgen {

// On false the colour is left unwritten, so callers must test the result before using it.
bool drawingPixel(char c, std::array<std::uint8_t, 4>* rgba)
{
    switch (c) {
    case '#': *rgba = {0, 0, 0, 255}; return true;
    case '.': *rgba = {0, 0, 0, 0}; return true;
    case '+': *rgba = {0, 0, 0, 254}; return true;
    case 'w': *rgba = {255, 255, 255, 255}; return true;
    case 'R': *rgba = {255, 0, 0, 255}; return true;
    case 'G': *rgba = {0, 255, 0, 255}; return true;
    case 'B': *rgba = {0, 0, 255, 255}; return true;
    case 'Y': *rgba = {255, 255, 0, 255}; return true;
    case 'a': *rgba = {40, 60, 80, 255}; return true;
    case 'b': *rgba = {100, 60, 20, 255}; return true;
    case 'c': *rgba = {20, 160, 90, 255}; return true;
    case 'd': *rgba = {200, 30, 150, 255}; return true;
    case 'e': *rgba = {90, 90, 200, 255}; return true;
    default: return false;
    }
}

bool readDrawing(const std::string& table, Picture* out, std::string* error)
{
    std::vector<std::string> rows;
    std::istringstream lines(table);
    std::string row;
    while (std::getline(lines, row)) {
        // Removed before the trimming below, so that a line holding only '\r' counts as empty too.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    if (rows.empty()) {
        *error = "an empty drawing";
        return false;
    }
    Picture picture;
    // The first row sets the width for all. If it is empty and a later one is not, the later row
    // is reported as too wide.
    picture.width = int(rows.front().size());
    picture.height = int(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string where = "row " + std::to_string(y + 1);
        if (int(rows[y].size()) != picture.width) {
            *error = where + " is " + std::to_string(rows[y].size()) + " wide, not " + std::to_string(picture.width);
            return false;
        }
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            std::array<std::uint8_t, 4> rgba;
            if (!drawingPixel(rows[y][x], &rgba)) {
                *error = where + " column " + std::to_string(x + 1) + ": unknown character '" + rows[y][x] + "'";
                return false;
            }
            // Appending in reading order gives rows from the top, each left to right, and ends
            // with width * height * 4 bytes.
            picture.rgba.insert(picture.rgba.end(), rgba.begin(), rgba.end());
        }
    }
    *out = std::move(picture);
    return true;
}

} // namespace assetgen
