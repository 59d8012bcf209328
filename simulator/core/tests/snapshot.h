#pragma once
// Picture snapshots of drawings on the pixel surface: what a glyph puts on the
// screen, as text, compared as a whole.
//
// The drawing is made on a raster first covered in yellow, so that the fill of a
// closed shape (the background colour) shows apart from what was never touched.
// The snapshot is the box around every touched pixel: a first line "at X,Y" (its
// top-left corner), then one line per pixel row with one character per pixel:
//   _  untouched      .  background (a fill, or an erase)
//   #  black          b  blue          r  red
// A run of six or more equal characters is written as the character, "*" and the
// count ("_*170" is 170 untouched pixels); untouched pixels at the end of a row are
// left out (a row of nothing but untouched pixels is "_"); a row repeated is
// written once with " xN" after it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "simcore/pixel_surface.h"

namespace simcore::testing {

inline char PixelChar(Colour c) {
    switch (c) {
        case Colour::ButtonFace: return '.';
        case Colour::Black: return '#';
        case Colour::Blue: return 'b';
        case Colour::Red: return 'r';
        case Colour::Yellow: return '_';
    }
    return '?';
}

inline std::string RunLength(const std::string& row) {
    std::string out;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t j = i;
        while (j < row.size() && row[j] == row[i]) ++j;
        if (j - i >= 6) {
            out += row[i];
            out += '*';
            out += std::to_string(j - i);
        } else {
            out.append(j - i, row[i]);
        }
        i = j;
    }
    return out;
}

inline std::string Snapshot(const std::function<void(Surface&)>& draw) {
    PixelSurface s;
    s.SetPenColour(Colour::Yellow);
    for (int y = 0; y < s.Height(); ++y) s.Wire({0, y}, {s.Width(), y});
    s.SetPenColour(Colour::Black);
    draw(s);
    int left = s.Width(), top = s.Height(), right = -1, bottom = -1;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.At(x, y) == Colour::Yellow) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return "nothing\n";
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) row += PixelChar(s.At(x, y));
        row.erase(row.find_last_not_of('_') + 1);
        rows.push_back(row.empty() ? "_" : RunLength(row));
    }
    std::string out = "at " + std::to_string(left) + "," + std::to_string(top) + "\n";
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j < rows.size() && rows[j] == rows[i]) ++j;
        out += rows[i];
        if (j - i > 1) out += " x" + std::to_string(j - i);
        out += '\n';
        i = j;
    }
    return out;
}

}  // namespace simcore::testing
