#pragma once
// The picture in pixels for terminals that show them: the raster rows of
// the document scaled to the terminal's cells, encoded as sixel or for the
// kitty graphics protocol. What the terminal answers when asked which of
// them it knows is read by terminal_replies.h.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/terminal_sequences.h"
#include "screen/terminal_types.h"
#include "screen/text_screen.h"

namespace screen {

// One bit per pixel, one byte each, row by row.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
};

// The whole number by which a raster cell of 8x16 pixels is scaled to fit
// the terminal's cell: the largest s with 8s <= cell width and 16s <= cell
// height; 0 when the cell is smaller than 8x16.
int PictureScale(const PictureSetup& setup);

// The picture of document rows first .. first+rows-1 and screen columns
// left .. left+columns-1: every raster cell scaled by PictureScale (nearest
// neighbour) into the top-left corner of a terminal cell; the rows and
// columns left over at a cell's bottom and right edge are set where the
// pixels on both sides of the edge are set, so that a line crossing the
// edge goes on and a line along it is not doubled. Each raster row thus
// lies on its own text row. A cell larger than kMaxCellWidth x kMaxCellHeight
// is taken as that large, so that the bitmap never holds more pixels a cell.
Bitmap PictureOfRows(const TextScreen& text, int first, int rows, int left, int columns,
                     const PictureSetup& setup);

// A sixel image (DCS q ... ST): black (colour 0) everywhere, white
// (colour 1) where a pixel is set.
std::string EncodeSixel(const Bitmap& bitmap);
// A kitty graphics image placed at the cursor: zlib-compressed RGB, the
// cursor not moved, no answer asked for.
std::string EncodeKitty(const Bitmap& bitmap);

}  // namespace screen
