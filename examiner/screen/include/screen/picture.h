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

// One byte per pixel, row by row: how much of the foreground it shows,
// from 0 (the background) to kFullLevel.
struct Bitmap {
    static constexpr std::uint8_t kFullLevel = 7;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // The picture's colours.
    Rgb foreground{255, 255, 255};
    Rgb background{0, 0, 0};
    bool At(int x, int y) const { return Level(x, y) != 0; }
    int Level(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The whole number by which a raster cell of 8x16 pixels is scaled to fit
// the terminal's cell: the largest s with 8s <= cell width and 16s <= cell
// height; 0 when the cell is smaller than 8x16.
int PictureScale(const PictureSetup& setup);

// The picture of document rows first .. first+rows-1 and screen columns
// left .. left+columns-1, in the setup's colours. Cells of at least 8x16:
// every raster cell scaled by PictureScale (nearest neighbour) into the
// top-left corner of a terminal cell, every pixel wholly on or off; the rows
// and columns left over at a cell's bottom and right edge are set where the
// pixels on both sides of the edge are set, so that a line crossing the
// edge goes on and a line along it is not doubled. Smaller cells: each
// raster cell scaled into its terminal cell with smoothing, a pixel's level
// twice the share of it that line art covers (so that a line of one pixel
// keeps most of its brightness), any share at all at least level 1: no line
// is lost. Each raster row thus lies on its own text row. A cell larger
// than kMaxCellWidth x kMaxCellHeight is taken as that large, so that the
// bitmap never holds more pixels a cell.
Bitmap PictureOfRows(const TextScreen& text, int first, int rows, int left, int columns,
                     const PictureSetup& setup);

// A sixel image (DCS q ... ST): the background (colour 0) everywhere, the
// foreground (colour 1) where a pixel is fully set, the levels between in
// colours 2 and up, mixed from the two.
std::string EncodeSixel(const Bitmap& bitmap);
// A kitty graphics image placed at the cursor: zlib-compressed RGB, the
// cursor not moved, no answer asked for.
std::string EncodeKitty(const Bitmap& bitmap);

}  // namespace screen
