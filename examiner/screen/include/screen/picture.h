#pragma once
// The picture in pixels for terminals that show them: the raster rows of
// the document scaled to the terminal's cells, encoded as sixel or for the
// kitty graphics protocol; and what the terminal answers when asked which
// of them it knows and how large its cells are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/presenter.h"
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
// lies on its own text row.
Bitmap PictureOfRows(const TextScreen& text, int first, int rows, int left, int columns,
                     const PictureSetup& setup);

// A sixel image (DCS q ... ST): black (colour 0) everywhere, white
// (colour 1) where a pixel is set.
std::string EncodeSixel(const Bitmap& bitmap);
// A kitty graphics image placed at the cursor: zlib-compressed RGB, the
// cursor not moved, no answer asked for.
std::string EncodeKitty(const Bitmap& bitmap);
// Removes every kitty image from the screen.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Asked once: a kitty graphics query, the cell size (CSI 16 t), the window
// size in pixels (CSI 14 t), then the primary device attributes, which
// every terminal answers, last.
inline constexpr std::string_view kPictureQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c";
// How long the terminal gets to answer, in milliseconds.
inline constexpr int kPictureQueryWait = 150;

struct TerminalReplies {
    bool attributes = false;                // the device attributes came
    bool sixel = false;                     // ... with feature 4
    bool kitty = false;                     // the graphics query was answered OK
    int cellWidth = 0, cellHeight = 0;      // CSI 6 ; h ; w t
    int windowWidth = 0, windowHeight = 0;  // CSI 4 ; h ; w t
    std::string keys;                       // everything else that came in, in order
};
TerminalReplies ParseReplies(std::string_view bytes);
// The device attributes answer is in: nothing more will come.
bool RepliesComplete(std::string_view bytes);

// Kitty before sixel before braille; the cell size from the cell size
// answer, else from the window's pixel size (TIOCGWINSZ, then CSI 14 t)
// divided by its cells. Braille when no size is known or the cells are
// smaller than 8x16.
PictureSetup ChoosePictures(const TerminalReplies& replies, TerminalSize size);

}  // namespace screen
