#pragma once
// What the screen layer knows of the terminal it shows on: the window's
// size, the control sequences of the terminal's description and how the
// picture is sent. The presenter, the picture encoders, the terminal
// replies and the terminal device all speak these types.
#include <functional>
#include <string>

namespace screen {

struct TerminalSize {
    int columns = 80;
    int rows = 30;
    // The window's size in pixels where the terminal says it (0 if not).
    int pixelWidth = 0;
    int pixelHeight = 0;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The control sequences of a terminal, from its description (terminfo).
struct TerminalCapabilities {
    std::string enterAlternate;  // smcup
    std::string leaveAlternate;  // rmcup
    std::string hideCursor;      // civis
    std::string showCursor;      // cnorm
    std::string clear;           // clear: home and erase the screen
    // Scroll region from row top to row bottom (0-based, both included),
    // "" when the terminal has none (csr).
    std::function<std::string(int top, int bottom)> scrollRegion;

    // xterm's, for tests and tools.
    static TerminalCapabilities Xterm();
};

enum class PictureKind { Braille, Sixel, Kitty };

// What shows the scheme of a graphic question where the graphics screen
// cannot be used.
enum class TextForm {
    Plain,   // nothing: the question's lines as they are (a pipe, a file)
    Blocks,  // the scheme in block elements among the lines (the Linux console)
    Notice,  // one line in the scheme's place saying it cannot be shown here
};

// The largest cell in pixels a terminal is believed to have: the cells of an
// 80x30 screen 5120x3840 pixels large, more than any screen of a lab shows
// (a 4K screen has cells of 48x72 at 80x30).
inline constexpr int kMaxCellWidth = 64;
inline constexpr int kMaxCellHeight = 128;

// A colour in 8 bits a channel.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How the picture is sent, the terminal's cell size in pixels and the
// picture's colours: the old screen's white on black unless the terminal
// has told its own.
struct PictureSetup {
    PictureKind kind = PictureKind::Braille;
    int cellWidth = 8;
    int cellHeight = 16;
    Rgb foreground{255, 255, 255};
    Rgb background{0, 0, 0};
};

}  // namespace screen
