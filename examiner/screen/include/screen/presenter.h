#pragma once
// Shows the graphics screen (text cells over the raster) on a character
// terminal. Each 8x16-pixel cell becomes its text character, or the
// character of a label written there, or else a braille pattern of 2x4 dots,
// each dot standing for a 4x4-pixel block with any pixel set. The presenter
// only builds the bytes to send; it keeps what the terminal shows so that a
// frame redraws only the rows that changed.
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
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The 80 characters of one screen row as the terminal shows them; a cell
// with nothing in it is a blank.
std::u32string ComposeRow(const TextScreen& text, int row);
// All 30 rows, each with its trailing blanks removed, joined by "\n".
std::string ComposeScreen(const TextScreen& text);
// The braille character for one cell's pixels (U+2800 when none is set).
char32_t BrailleCell(const Raster& raster, int row, int column);

class Presenter {
public:
    // What Leave() writes; also what restores the terminal on any way out.
    static constexpr std::string_view kLeaveBytes = "\x1b[?25h\x1b[?1049l";
    // What puts the alternate screen back after a stop; the next frame after
    // Invalidate() draws it again.
    static constexpr std::string_view kResumeBytes = "\x1b[?1049h\x1b[H\x1b[2J";

    // Alternate screen on, cleared, cursor hidden; everything is redrawn by
    // the next frame.
    std::string Enter();
    // Cursor shown again, alternate screen off.
    std::string Leave();
    // The rows that differ from what the terminal shows, then the cursor:
    // moved to the cursor cell and shown when showCursor, hidden otherwise.
    // A terminal smaller than 80x30 shows the rows and columns around the
    // cursor; a notice, when set, takes the top terminal row.
    std::string Frame(const TextScreen& text, TerminalSize size, bool showCursor);
    void SetNotice(std::u32string notice) { notice_ = std::move(notice); }
    void ClearNotice() { notice_.reset(); }
    bool HasNotice() const { return notice_.has_value(); }
    // Forget what the terminal shows: the next frame redraws every row.
    void Invalidate();

private:
    std::vector<std::u32string> shown_;  // per terminal row, trailing blanks cut
    std::optional<std::u32string> notice_;
    TerminalSize size_{0, 0};
    int top_ = 0;
    int left_ = 0;
    std::optional<bool> cursorShown_;
};

}  // namespace screen
