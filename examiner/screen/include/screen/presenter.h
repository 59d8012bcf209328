#pragma once
// Shows the graphics screen (text cells over the raster) on a character
// terminal. The text stays terminal text. The picture is sent as pixels
// where the terminal can show them (sixel or the kitty graphics protocol),
// scaled by a whole number to the cell size; elsewhere each 8x16-pixel cell
// becomes the character of a label placed there or a braille pattern of 2x4
// dots, each dot standing for a 4x4-pixel block with any line art in it.
//
// The terminal is a window on the document of the text screen (the rows
// scrolled off, then the 30 screen rows): a window of 30 rows or more shows
// its last rows, a smaller one the rows around the cursor; Page Up and Page
// Down move the view. A window smaller than 80x30 keeps a notice in its
// last row. The presenter only builds the bytes to send; it keeps what the
// terminal shows so that a frame sends only the rows that changed, and
// lets the terminal scroll what moved up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/raster.h"
#include "screen/text_screen.h"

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

// How the picture is sent, and the terminal's cell size in pixels.
struct PictureSetup {
    PictureKind kind = PictureKind::Braille;
    int cellWidth = 8;
    int cellHeight = 16;
};

// The 80 characters of one document row in braille form; a cell with
// nothing in it is a blank, the right half of a wide character is nothing.
std::u32string ComposeRow(const ScreenRow& row);
std::u32string ComposeRow(const TextScreen& text, int screenRow);
// All 30 screen rows, each with its trailing blanks removed, joined by "\n".
std::string ComposeScreen(const TextScreen& text);
// The braille character for one cell's line art (U+2800 when none is set).
char32_t BrailleCell(const Raster& raster, int row, int column);

class Presenter {
public:
    // Shown in the last row while the window is smaller than the screen.
    static constexpr std::u32string_view kSmallWindowNotice =
        U"Окно меньше 80x30: PgUp/PgDn листают экран.";

    explicit Presenter(TerminalCapabilities capabilities = TerminalCapabilities::Xterm());

    void SetPictures(PictureSetup setup);
    const PictureSetup& Pictures() const { return pictures_; }

    // Alternate screen on, cleared, cursor hidden, the mouse wheel as arrow
    // keys; everything is drawn by the next frame.
    std::string Enter();
    // Back to the main screen with the cursor shown.
    std::string Leave();
    // What Leave() writes; also what restores the terminal on any way out.
    std::string RestoreBytes() const;
    // What puts the alternate screen back after a stop.
    std::string ResumeBytes() const;

    // The rows that differ from what the terminal shows, then the cursor:
    // moved to the cursor cell and shown when showCursor, hidden otherwise.
    std::string Frame(const TextScreen& text, TerminalSize size, bool showCursor);
    // Forget what the terminal shows: the next frame clears the screen and
    // draws everything.
    void Invalidate();
    // A new screen: the view goes back to following the cursor.
    void Restart();

    // Moves the view by whole pages (negative: up) or rows; the view follows
    // the cursor again when it comes back down to it, or after Follow().
    void Page(int pages);
    void ScrollRows(int rows);
    void Follow() { following_ = true; }

private:
    struct Shown {
        int documentRow = -1;  // -1: a blank row the document did not fill
        std::uint64_t stamp = 0;
        std::u32string text;  // trailing blanks cut
        bool picture = false;
    };
    void PlaceView(const TextScreen& text, int viewRows, int viewColumns);
    std::string Picture(const TextScreen& text, int firstTerminalRow, int rows) const;

    TerminalCapabilities caps_;
    PictureSetup pictures_;
    std::vector<Shown> shown_;
    std::u32string notice_;  // what the last row shows
    TerminalSize size_{0, 0};
    bool cleared_ = false;  // the screen is known blank
    int top_ = 0;           // document row at the top of the view
    int left_ = 0;
    int lastViewRows_ = 0;
    bool following_ = true;
    std::optional<bool> cursorShown_;
};

}  // namespace screen
