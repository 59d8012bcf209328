#pragma once
// The control sequences the screen layer writes itself, whatever the
// terminal's description says: xterm's for the capabilities of
// TerminalCapabilities::Xterm(), the sequences every terminal of the
// graphics screen is assumed to know (ECMA-48 cursor moves and erasing,
// xterm's window and mouse wheel modes), and those of the two picture
// protocols (sixel, kitty graphics).
#include <string>
#include <string_view>

namespace screen {

inline constexpr std::string_view kEscape = "\x1b";
// String terminator (ST) of DCS and APC strings.
inline constexpr std::string_view kStringTerminator = "\x1b\\";
inline constexpr std::string_view kControlSequence = "\x1b[";  // CSI

// xterm's capabilities.
inline constexpr std::string_view kXtermEnterAlternate = "\x1b[?1049h";
inline constexpr std::string_view kXtermLeaveAlternate = "\x1b[?1049l";
inline constexpr std::string_view kXtermHideCursor = "\x1b[?25l";
inline constexpr std::string_view kXtermShowCursor = "\x1b[?25h";
inline constexpr std::string_view kXtermClear = "\x1b[H\x1b[2J";

// The mouse wheel sends Up and Down keys on the alternate screen (xterm's
// alternate scroll mode; other terminals ignore it).
inline constexpr std::string_view kWheelAsKeysOn = "\x1b[?1007h";
inline constexpr std::string_view kWheelAsKeysOff = "\x1b[?1007l";
// Erases from the cursor to the end of its row (EL).
inline constexpr std::string_view kEraseToEndOfRow = "\x1b[K";
// Reverse index (RI): on the top row of the scroll region, scrolls it down
// by one row.
inline constexpr std::string_view kReverseIndex = "\x1bM";
// Asks the window to become 30 rows of 80 columns (xterm's window ops).
inline constexpr std::string_view kAskForEightyByThirty = "\x1b[8;30;80t";

// The cursor to a row and column, both 1-based (CUP).
inline std::string MoveTo(int row, int column) {
    return std::string(kControlSequence) + std::to_string(row) + ";" + std::to_string(column) + "H";
}
// The scroll region from row top to row bottom, both 1-based (DECSTBM).
inline std::string ScrollRegion(int top, int bottom) {
    return std::string(kControlSequence) + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

// Sixel: the image's introducer (DCS 0;1;0 q: pixels of colour 0 painted
// too), raster attributes and colour registers, graphics new line and
// carriage return.
inline constexpr std::string_view kSixelStart = "\x1bP0;1;0q";
inline constexpr char kSixelRasterAttributes = '"';
inline constexpr char kSixelColour = '#';
inline constexpr char kSixelRepeat = '!';
inline constexpr char kSixelCarriageReturn = '$';
inline constexpr char kSixelNextBand = '-';
// The sixel character of no dot set (0x3F) plus the bits of a band column.
inline constexpr char kSixelNoDots = 0x3F;

// Kitty graphics: a command (APC G ... ST).
inline constexpr std::string_view kKittyStart = "\x1b_G";
// Removes every kitty image from the screen.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Asked once: a kitty graphics query, the cell size (CSI 16 t), the window
// size in pixels (CSI 14 t), the foreground and background colours (OSC 10
// and 11 with "?"), then the primary device attributes, which every
// terminal answers, last.
inline constexpr std::string_view kPictureQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b]10;?\x1b\\\x1b]11;?"
    "\x1b\\\x1b[c";

}  // namespace screen
