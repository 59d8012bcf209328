/*
 * Turns a TextScreen into the bytes that bring a terminal up to date, sending only what differs
 * from the last frame. shown_ mirrors the terminal's rows: Frame places the view, scrolls rows
 * that merely moved, compares the rest by document row and stamp, then sends text, pictures,
 * notice and cursor. The steps edit shown_ or read what an earlier one left there, so their order
 * matters. Invalidate drops the mirror, and the next Frame starts from a cleared screen. Nothing
 * here writes to the terminal; the bytes go back to the caller.
 */
#include "screen/presenter.h"

#include <algorithm>

#include "screen/braille.h"
#include "screen/picture.h"
#include "screen/terminal_sequences.h"
#include "textio/utf8.h"

namespace screen {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities) : caps_(std::move(capabilities)) {}

void Presenter::SetPictures(PictureSetup setup) {
    pictures_ = setup;
    Invalidate();
}

std::string Presenter::Enter() {
    Invalidate();
    Restart();
    // Both lines must follow Invalidate, which resets them. The returned bytes already clear the
    // screen, so ClearAll in the next Frame sizes shown_ without sending a second clear.
    cleared_ = true;
    cursorShown_ = false;
    return caps_.enterAlternate + std::string(kWheelAsKeysOn) + caps_.clear + caps_.hideCursor;
}

std::string Presenter::RestoreBytes() const {
    std::string out;
    if (pictures_.kind == PictureKind::Kitty) out += kKittyDeleteAll;
    out += kWheelAsKeysOff;
    out += caps_.showCursor;
    out += caps_.leaveAlternate;
    return out;
}

// Records nothing: shown_ still describes the screen from before, so unchanged rows come back only
// after Invalidate and a new Frame.
std::string Presenter::ResumeBytes() const {
    return caps_.enterAlternate + std::string(kWheelAsKeysOn) + caps_.clear;
}

std::string Presenter::Leave() {
    Invalidate();
    cursorShown_.reset();
    return RestoreBytes();
}

void Presenter::Invalidate() {
    shown_.clear();
    notice_.clear();
    // Any other size now counts as new, so the next Frame calls ClearAll, which gives shown_ its
    // entries again.
    size_ = {0, 0};
    cleared_ = false;
    cursorShown_.reset();
}

void Presenter::Restart() {
    following_ = true;
    top_ = 0;
    left_ = 0;
}

// One row of the old view stays visible: after a frame with 25 view rows, one page moves 24.
void Presenter::Page(int pages) { ScrollRows(pages * std::max(1, lastViewRows_ - 1)); }

void Presenter::ScrollRows(int rows) {
    following_ = false;
    top_ += rows;  // kept in the document by the next frame
}

std::string Presenter::Frame(const TextScreen& text, TerminalSize size, bool showCursor) {
    std::string out;
    if (size != size_) {
        // A new size: the terminal may have moved or cut what it showed.
        size_ = size;
        ClearAll(out);
    }
    const Layout layout = Measure(size);
    PlaceView(text, layout.viewRows, layout.viewColumns);
    lastViewRows_ = layout.viewRows;
    if (left_ != shownLeft_) {
        // Panned sideways: every row shows other columns now, the picture
        // too.
        if (!cleared_)
            for (Shown& row : shown_) row.documentRow = kPannedAway;
        shownLeft_ = left_;
    }
    // Must run before WantedRows, since it moves entries in shown_, and before shownTop_ takes the
    // new top, since delta is the distance between the two.
    ScrollMovedRows(text, layout, top_ - shownTop_, out);
    shownTop_ = top_;
    std::vector<Want> wants(static_cast<std::size_t>(layout.viewRows));
    const PictureChange pictureChange = WantedRows(text, layout, wants);
    if (pictureChange == PictureChange::Whole) WantEveryRow(text, layout, wants, out);
    SendRows(layout, wants, out);
    if (pictureChange != PictureChange::None) SendPictures(text, layout, wants, out);
    // Rows may have been drawn by now, so a later ClearAll must send its bytes again.
    cleared_ = false;
    SendNotice(layout, out);
    PlaceCursor(text, layout, showCursor, out);
    return out;
}

Presenter::Layout Presenter::Measure(TerminalSize size) {
    Layout layout;
    layout.size = size;
    const bool small = size.rows < kRows || size.columns < kColumns;
    // A small window gives its last row to the notice unless it has only one: at kRows - 1 rows
    // the document gets kRows - 2.
    layout.noticeRows = small && size.rows > 1 ? 1 : 0;
    layout.viewRows = std::max(1, size.rows - layout.noticeRows);
    layout.viewColumns = std::clamp(size.columns, 1, kColumns);
    layout.fullRows = layout.viewColumns == kColumns && size.columns > kColumns;
    return layout;
}

void Presenter::ClearAll(std::string& out) {
    if (!cleared_) {
        if (pictures_.kind == PictureKind::Kitty) out += kKittyDeleteAll;
        out += caps_.clear;
    }
    cleared_ = true;
    shown_.assign(static_cast<std::size_t>(std::max(size_.rows, 0)), Shown{});
    notice_.clear();
}

void Presenter::PlaceView(const TextScreen& text, int viewRows, int viewColumns) {
    const int document = text.DocumentRows();
    const int cursor = text.HistoryRows() + text.CursorRow();
    const int lowest = std::max(0, document - viewRows);
    // Paged down as far as the cursor: the view follows it again.
    const int followTop = viewRows >= kRows ? lowest : std::clamp(cursor - viewRows + 1, 0, lowest);
    // With 100 document rows, 20 view rows and the cursor on row 90, lowest is 80 and followTop is
    // 71, so paging down to row 71 resumes following.
    if (!following_ && top_ >= followTop) {
        following_ = true;
        top_ = followTop;
    }
    if (following_) {
        if (viewRows >= kRows) {
            top_ = lowest;
        } else {
            // Moves only as far as the cursor demands: with the numbers above, a top_ between 71
            // and 80 stays as it is.
            top_ = std::clamp(top_, std::max(0, cursor - viewRows + 1), cursor);
        }
    }
    top_ = std::clamp(top_, 0, lowest);
    const int column = text.CursorColumn();
    if (viewColumns >= kColumns || column < viewColumns) {
        // The cursor fits in the first columns: the view is back at the
        // left edge.
        left_ = 0;
    } else {
        // Pans no further than needed: with 40 view columns and the cursor on column 50, left_
        // must be at least 11. The upper bound keeps the view within kColumns.
        left_ = std::clamp(left_, std::max(0, column - viewColumns + 1),
                           std::min(column, kColumns - viewColumns));
    }
}

// Lets the terminal shift rows it already shows, then shifts shown_ the same way, so WantedRows
// finds them in place and they are not sent again.
void Presenter::ScrollMovedRows(const TextScreen& text, const Layout& layout, int delta,
                                std::string& out) {
    const int viewRows = layout.viewRows;
    const int moved = delta < 0 ? -delta : delta;
    if (cleared_ || moved == 0 || moved >= viewRows) return;
    // Up (delta > 0): view row i shows what row i + delta showed; down: view
    // row i + moved shows what row i showed.
    const int from = delta > 0 ? moved : 0;
    const int to = delta > 0 ? 0 : moved;
    int kept = 0;
    for (int i = 0; i + moved < viewRows; ++i) {
        const Shown& s = shown_[static_cast<std::size_t>(from + i)];
        const int d = top_ + to + i;
        if (s.documentRow == d && s.stamp == text.RowStamp(d)) ++kept;
    }
    const bool wholeScreen = layout.noticeRows == 0 && viewRows == layout.size.rows;
    // At least half of the surviving rows must still be current: 25 rows moved by 1 leave 24, so
    // 12 must match. Without a scroll region the notice row would move too.
    if (2 * kept < viewRows - moved || !(wholeScreen || caps_.scrollRegion)) return;
    if (!wholeScreen) out += caps_.scrollRegion(0, viewRows - 1);
    if (delta > 0) {
        // A line feed on the bottom row scrolls the region up; a reverse index on its top row
        // scrolls it down.
        out += MoveTo(viewRows, 1);
        out.append(static_cast<std::size_t>(moved), '\n');
    } else {
        out += MoveTo(1, 1);
        for (int i = 0; i < moved; ++i) out += kReverseIndex;
    }
    if (!wholeScreen) out += caps_.scrollRegion(0, layout.size.rows - 1);
    const auto begin = shown_.begin();
    if (delta > 0) {
        // Source and target overlap, so the direction of the move matters. The uncovered rows are
        // blank, which an empty Shown describes.
        std::move(begin + moved, begin + viewRows, begin);
        std::fill(begin + (viewRows - moved), begin + viewRows, Shown{});
    } else {
        std::move_backward(begin, begin + (viewRows - moved), begin + viewRows);
        std::fill(begin, begin + moved, Shown{});
    }
}

// Marks the rows that differ from shown_ and sends nothing. The result only climbs, from None over
// NewRows to Whole, so one replaced or vanished picture redraws the whole screen.
Presenter::PictureChange Presenter::WantedRows(const TextScreen& text, const Layout& layout,
                                               std::vector<Want>& wants) const {
    const bool pixels = pictures_.kind != PictureKind::Braille;
    const RowForm form = pixels ? RowForm::Text : RowForm::Braille;
    const int document = text.DocumentRows();
    PictureChange change = PictureChange::None;
    for (int i = 0; i < layout.viewRows; ++i) {
        const int d = top_ + i;
        const Shown& shown = shown_[static_cast<std::size_t>(i)];
        Want& want = wants[static_cast<std::size_t>(i)];
        if (d >= document) {
            want.changed = shown.documentRow != -1 || !shown.text.empty() || shown.picture;
            if (shown.picture) change = PictureChange::Whole;
            continue;
        }
        const std::uint64_t stamp = text.RowStamp(d);
        // A row whose pixels were held back on the last terminal row is due once it has moved up,
        // even with the same stamp.
        const bool pixelsDue = shown.pixelsUnsent && i + 1 < layout.size.rows;
        if (shown.documentRow == d && shown.stamp == stamp && !pixelsDue) continue;
        want.row.documentRow = d;
        want.row.stamp = stamp;
        want.row.text = ShownRowText(text, d, form, left_, layout.viewColumns);
        want.row.picture = pixels && RowHasPixels(text, d);
        want.changed = true;
        if (!pixels || !(want.row.picture || shown.picture)) continue;
        // A row without pixels on the terminal (one that a scroll brought
        // in) gets its part of the picture alone; any other is drawn with
        // the whole.
        if (!shown.picture && want.row.picture) {
            want.newPicture = true;
            if (change == PictureChange::None) change = PictureChange::NewRows;
        } else {
            change = PictureChange::Whole;
        }
    }
    return change;
}

void Presenter::WantEveryRow(const TextScreen& text, const Layout& layout, std::vector<Want>& wants,
                             std::string& out) {
    ClearAll(out);
    const int document = text.DocumentRows();
    for (int i = 0; i < layout.viewRows; ++i) {
        Want& want = wants[static_cast<std::size_t>(i)];
        const int d = top_ + i;
        // ClearAll has wiped the unchanged rows too, so they are filled in here; the changed ones
        // are ready already.
        if (want.changed || d >= document) continue;
        want.row = Shown{d, text.RowStamp(d),
                         ShownRowText(text, d, RowForm::Text, left_, layout.viewColumns),
                         RowHasPixels(text, d)};
        want.changed = true;
    }
    for (Want& want : wants) want.newPicture = want.row.picture;
}

void Presenter::SendRows(const Layout& layout, std::vector<Want>& wants, std::string& out) {
    for (int i = 0; i < layout.viewRows; ++i) {
        Want& want = wants[static_cast<std::size_t>(i)];
        Shown& shown = shown_[static_cast<std::size_t>(i)];
        if (!want.changed) continue;
        if (want.row.picture && i + 1 >= layout.size.rows) {
            want.row.picture = false;
            want.row.pixelsUnsent = true;
        }
        // A new stamp with the same text sends no bytes, but shown still takes the new record
        // below.
        if (want.row.text != shown.text) {
            out += MoveTo(i + 1, 1);
            out += textio::Encode(want.row.text);
            // Clear what is left of the old row; a full row leaves the cursor
            // on the last column, where clearing would take its character away.
            if (static_cast<int>(want.row.text.size()) < layout.viewColumns || layout.fullRows)
                out += kEraseToEndOfRow;
        }
        shown = std::move(want.row);
    }
}

void Presenter::SendPictures(const TextScreen& text, const Layout& layout,
                             const std::vector<Want>& wants, std::string& out) const {
    // Runs of rows whose pixels are to be sent, the last terminal row never:
    // a picture reaching it would scroll the screen.
    const int rows = layout.size.rows;
    // Both tests are needed: shown_ leaves out a row whose pixels were held back, newPicture
    // leaves out pictures still standing on the terminal.
    auto picture = [&](int i) {
        return shown_[static_cast<std::size_t>(i)].picture &&
               wants[static_cast<std::size_t>(i)].newPicture;
    };
    for (int i = 0; i < layout.viewRows;) {
        if (!picture(i) || i + 1 >= rows) {
            ++i;
            continue;
        }
        int end = i;
        while (end < layout.viewRows && end + 1 < rows && end - i < kMaxPictureRows && picture(end))
            ++end;
        // If rows 2 to 5 are due and fit in one picture, end is 6 and this sends 4 rows from row
        // 2.
        out += Picture(text, i, end - i);
        i = end;
    }
}

std::string Presenter::Picture(const TextScreen& text, int firstTerminalRow, int rows) const {
    const int columns = std::min(size_.columns, kColumns);
    const Bitmap bitmap =
        PictureOfRows(text, top_ + firstTerminalRow, rows, left_, columns, pictures_);
    return MoveTo(firstTerminalRow + 1, 1) +
           (pictures_.kind == PictureKind::Kitty ? EncodeKitty(bitmap) : EncodeSixel(bitmap));
}

void Presenter::SendNotice(const Layout& layout, std::string& out) {
    if (layout.noticeRows != 1) return;
    const std::u32string notice(
        kSmallWindowNotice.substr(0, static_cast<std::size_t>(layout.viewColumns)));
    if (notice == notice_) return;
    out += MoveTo(layout.size.rows, 1);
    out += textio::Encode(notice);
    if (static_cast<int>(notice.size()) < layout.viewColumns) out += kEraseToEndOfRow;
    notice_ = notice;
}

// Comes last in Frame because the sequences before it move the cursor.
void Presenter::PlaceCursor(const TextScreen& text, const Layout& layout, bool showCursor,
                            std::string& out) {
    const int cursorRow = text.HistoryRows() + text.CursorRow() - top_;
    const bool cursorInView = showCursor && cursorRow >= 0 && cursorRow < layout.viewRows;
    if (cursorInView) out += MoveTo(cursorRow + 1, text.CursorColumn() - left_ + 1);
    // An empty cursorShown_ equals neither true nor false, so the first frame after Invalidate
    // sends a sequence either way.
    if (cursorShown_ != cursorInView) {
        out += cursorInView ? caps_.showCursor : caps_.hideCursor;
        cursorShown_ = cursorInView;
    }
}

}  // namespace screen
