#pragma once
// What the terminal answers when asked which pictures it shows and how
// large its cells are (kPictureQuery), and the choice of picture made from
// it. A terminal's answer is believed only within the bounds of a real
// terminal: a cell or a window larger than any screen has, a number too
// large for an int, a reply that goes on and on, all fall back to braille,
// so that the picture's memory stays bounded whatever comes in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screen/terminal_types.h"

namespace screen {

// How long the terminal gets to answer, in milliseconds.
inline constexpr int kPictureQueryWait = 150;
// The most bytes of an answer read; what a terminal sends beyond them
// while it is asked is left unread (it comes in later as keys).
inline constexpr std::size_t kMaxReplyBytes = 4096;

// The largest window in pixels believed, either way.
inline constexpr int kMaxWindowPixels = 16384;

struct TerminalReplies {
    bool attributes = false;                // the device attributes came
    bool sixel = false;                     // ... with feature 4
    bool kitty = false;                     // the graphics query was answered OK
    int cellWidth = 0, cellHeight = 0;      // CSI 6 ; h ; w t
    int windowWidth = 0, windowHeight = 0;  // CSI 4 ; h ; w t
    // OSC 10 and 11 ; rgb:r/g/b (1 to 4 hex digits a channel).
    std::optional<Rgb> foreground, background;
    std::string keys;  // everything else that came in, in order
};
TerminalReplies ParseReplies(std::string_view bytes);
// The device attributes answer is in (nothing more will come), or as much
// as is read of an answer.
bool RepliesComplete(std::string_view bytes);

// Kitty before sixel before braille; the cell size from the cell size
// answer, else from the window's pixel size (TIOCGWINSZ, then CSI 14 t)
// divided by its cells; a size out of bounds counts as not given. Braille
// when no size is known or the cells are larger than kMaxCellWidth x
// kMaxCellHeight. The terminal's own colours when it told both, else white
// on black.
PictureSetup ChoosePictures(const TerminalReplies& replies, TerminalSize size);

}  // namespace screen
