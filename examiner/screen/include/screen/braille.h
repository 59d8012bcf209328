#pragma once
// The text form of the document's rows, as a terminal without pixels shows
// them: each cell its text, else the label character placed there, else
// the braille pattern of its line art, each of the 2x4 dots standing for a
// 4x4-pixel block with any line art in it. Over a picture sent in pixels
// the same rows show their text alone.
#include <string>

#include "screen/raster.h"
#include "screen/text_screen.h"

namespace screen {

// What a row shows where its cells hold no text.
enum class RowForm {
    Text,     // blanks: a picture in pixels lies under the row
    Braille,  // label characters and braille patterns
    // Label characters and block elements (half blocks and quadrants, which
    // the Linux console's fonts carry): each quadrant of a cell stands for
    // a 4x8-pixel block with any line art in it.
    Blocks,
};

// The 80 characters of one document row in braille form; a cell with
// nothing in it is a blank, the right half of a wide character is nothing.
std::u32string ComposeRow(const ScreenRow& row);
std::u32string ComposeRow(const TextScreen& text, int screenRow);
// All 30 screen rows, each with its trailing blanks removed, joined by "\n".
std::string ComposeScreen(const TextScreen& text);
// The braille character for one cell's line art (U+2800 when none is set).
char32_t BrailleCell(const Raster& raster, int row, int column);
// The block element for one cell's line art (a blank when none is set).
char32_t BlockCell(const Raster& raster, int row, int column);

// Columns left .. left+width-1 of document row documentRow as shown in the
// given form, trailing blanks cut; a wide character cut in two by an edge
// of the view becomes a blank.
std::u32string ShownRowText(const TextScreen& text, int documentRow, RowForm form, int left,
                            int width);
// Whether document row documentRow holds any pixel, of line art or of a
// label's glyphs.
bool RowHasPixels(const TextScreen& text, int documentRow);

}  // namespace screen
