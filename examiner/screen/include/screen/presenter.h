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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/braille.h"  // the rows' braille form, as the presenter sends them
#include "screen/terminal_types.h"
#include "screen/text_screen.h"

namespace screen {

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
        // It has pixels the terminal does not show (on the last row no
        // picture goes): they are sent once the row is higher up.
        bool pixelsUnsent = false;
    };
    // What a row of the view should show, and whether it is to be sent.
    struct Want {
        bool changed = false;
        Shown row;
        bool newPicture = false;  // its pixels are sent with this frame
    };
    // What a frame does to the picture in pixels: nothing, sends the rows
    // that came into a blank part of the view, or sends it whole on a blank
    // screen.
    enum class PictureChange { None, NewRows, Whole };
    // A shown row's documentRow after a pan: it shows other columns than
    // the view's.
    static constexpr int kPannedAway = -2;
    // How a window of a given size is used.
    struct Layout {
        TerminalSize size;
        int noticeRows = 0;   // 1: the last row holds the small-window notice
        int viewRows = 1;     // rows of the document in view
        int viewColumns = 1;  // columns of the document in view
        // Rows of all 80 columns end before the window's right edge.
        bool fullRows = false;
    };
    // The most text rows one picture covers: a longer run of rows with
    // pixels is sent as several pictures, so that one picture of the largest
    // cells stays within kMaxCellWidth x kMaxCellHeight x 80 x 30 pixels.
    static constexpr int kMaxPictureRows = TextScreen::kRows;

    // The steps of a frame, in their order.
    static Layout Measure(TerminalSize size);
    // A blank screen, nothing shown on it.
    void ClearAll(std::string& out);
    void PlaceView(const TextScreen& text, int viewRows, int viewColumns);
    // Rows that moved up by delta (down when negative): the terminal
    // scrolls them itself when at least half of them are still as shown.
    void ScrollMovedRows(const TextScreen& text, const Layout& layout, int delta, std::string& out);
    // What each view row should show, composed only where it may differ,
    // and what is to be sent of the picture in pixels.
    PictureChange WantedRows(const TextScreen& text, const Layout& layout,
                             std::vector<Want>& wants) const;
    // A picture is sent whole on a blank screen, never patched: every row
    // is sent again.
    void WantEveryRow(const TextScreen& text, const Layout& layout, std::vector<Want>& wants,
                      std::string& out);
    void SendRows(const Layout& layout, std::vector<Want>& wants, std::string& out);
    void SendPictures(const TextScreen& text, const Layout& layout, const std::vector<Want>& wants,
                      std::string& out) const;
    void SendNotice(const Layout& layout, std::string& out);
    void PlaceCursor(const TextScreen& text, const Layout& layout, bool showCursor,
                     std::string& out);
    std::string Picture(const TextScreen& text, int firstTerminalRow, int rows) const;

    TerminalCapabilities caps_;
    PictureSetup pictures_;
    std::vector<Shown> shown_;
    std::u32string notice_;  // what the last row shows
    TerminalSize size_{0, 0};
    bool cleared_ = false;  // the screen is known blank
    int top_ = 0;           // document row at the top of the view
    int shownTop_ = 0;      // ... at the top of what the terminal shows
    int left_ = 0;
    int shownLeft_ = 0;  // the first column the shown rows hold
    int lastViewRows_ = 0;
    bool following_ = true;
    std::optional<bool> cursorShown_;
};

}  // namespace screen
