#include "screen/presenter.h"

#include <algorithm>

#include "screen/picture.h"
#include "textio/utf8.h"

namespace screen {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

// The mouse wheel sends Up and Down keys on the alternate screen (xterm's
// alternate scroll mode; other terminals ignore it).
constexpr std::string_view kWheelAsKeysOn = "\x1b[?1007h";
constexpr std::string_view kWheelAsKeysOff = "\x1b[?1007l";

// The braille pattern of one cell's line art, given its 16 bytes (one per
// pixel row, kRowBytes apart): each dot stands for a 4x4-pixel block, the
// left four pixels of a byte being the left dot column.
char32_t Braille(const std::uint8_t* cell) {
    // Dot bits of the braille block: left column dots 1, 2, 3, 7 and right
    // column dots 4, 5, 6, 8, top to bottom.
    static constexpr unsigned kBits[4][2] = {
        {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned bits = 0;
    for (int dotRow = 0; dotRow < 4; ++dotRow) {
        unsigned block = 0;
        for (int y = 4 * dotRow; y < 4 * dotRow + 4; ++y) block |= cell[y * Raster::kRowBytes];
        if ((block & 0xF0u) != 0) bits |= kBits[dotRow][0];
        if ((block & 0x0Fu) != 0) bits |= kBits[dotRow][1];
    }
    return static_cast<char32_t>(0x2800 + bits);
}

// Any pixel set in a row's 16 pixel rows of one plane.
bool AnyPixel(const std::uint8_t* strip) {
    return std::any_of(strip, strip + ScreenRow::kStripBytes,
                       [](std::uint8_t b) { return b != 0; });
}

// A row of the document read where the text screen keeps it (the frames).
struct DocumentRow {
    DocumentRow(const TextScreen& screen, int documentRow)
        : text(screen),
          row(documentRow),
          cells(screen.DocumentCells(documentRow)),
          labels(screen.DocumentLabels(documentRow)),
          art(screen.DocumentArt(documentRow)) {}
    const std::u32string& Cell(int column) const { return cells[column]; }
    char32_t Label(int column) const { return labels[column]; }
    const std::uint8_t* Art() const { return art; }
    bool HasPixels() const { return AnyPixel(art) || AnyPixel(text.DocumentGlyphs(row)); }
    const TextScreen& text;
    int row;
    const std::u32string* cells;
    const char32_t* labels;
    const std::uint8_t* art;
};

// The same read from a copy of a row.
struct CopiedRow {
    const ScreenRow& row;
    const std::u32string& Cell(int column) const {
        return row.cells[static_cast<std::size_t>(column)];
    }
    char32_t Label(int column) const { return row.labels[static_cast<std::size_t>(column)]; }
    const std::uint8_t* Art() const { return row.art.data(); }
};

// What a cell of a row shows: its text, else (braille form only) the label
// character placed there, else the braille pattern of its line art (none
// where the row has no line art at all: rows of text only are common).
template <typename Row>
void AppendCell(std::u32string& out, const Row& row, int column, bool braille, bool rowHasArt) {
    const std::u32string& cell = row.Cell(column);
    if (cell.size() != 1) {
        out += cell;
        return;
    }
    if (!braille || cell[0] != U' ') {
        out += cell[0];
        return;
    }
    const char32_t label = row.Label(column);
    if (label != 0) {
        out += label;
        return;
    }
    const char32_t dots = rowHasArt ? Braille(row.Art() + column) : U'\u2800';
    out += dots != U'\u2800' ? dots : U' ';
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

// Columns left .. left+width-1 of a row as shown, trailing blanks cut; a
// wide character cut in two by an edge of the view becomes a blank.
template <typename Row>
std::u32string ShownText(const Row& row, bool braille, int left, int width) {
    std::u32string out;
    const int end = std::min(left + width, kColumns);
    out.reserve(static_cast<std::size_t>(std::max(end - left, 0)));
    const bool rowHasArt = braille && AnyPixel(row.Art());
    for (int column = left; column < end; ++column) {
        const std::u32string& cell = row.Cell(column);
        const bool cutLeft = column == left && cell.empty();
        const bool cutRight = column + 1 == end && column + 1 < kColumns &&
                              row.Cell(column + 1).empty() && !cell.empty();
        if (cutLeft || cutRight) {
            out += U' ';
        } else {
            AppendCell(out, row, column, braille, rowHasArt);
        }
    }
    return TrimRight(std::move(out));
}

std::string Move(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

TerminalCapabilities TerminalCapabilities::Xterm() {
    TerminalCapabilities caps;
    caps.enterAlternate = "\x1b[?1049h";
    caps.leaveAlternate = "\x1b[?1049l";
    caps.hideCursor = "\x1b[?25l";
    caps.showCursor = "\x1b[?25h";
    caps.clear = "\x1b[H\x1b[2J";
    caps.scrollRegion = [](int top, int bottom) {
        return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
    };
    return caps;
}

char32_t BrailleCell(const Raster& raster, int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return U'\u2800';
    return Braille(raster.ArtRow(row * TextScreen::kCellHeight) + column);
}

std::u32string ComposeRow(const ScreenRow& row) {
    std::u32string out;
    const bool rowHasArt = AnyPixel(row.art.data());
    for (int column = 0; column < kColumns; ++column)
        AppendCell(out, CopiedRow{row}, column, true, rowHasArt);
    return out;
}

std::u32string ComposeRow(const TextScreen& text, int screenRow) {
    return ComposeRow(text.Row(text.HistoryRows() + screenRow));
}

std::string ComposeScreen(const TextScreen& text) {
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        out += textio::Encode(TrimRight(ComposeRow(text, row)));
        out += '\n';
    }
    return out;
}

Presenter::Presenter(TerminalCapabilities capabilities) : caps_(std::move(capabilities)) {}

void Presenter::SetPictures(PictureSetup setup) {
    pictures_ = setup;
    Invalidate();
}

std::string Presenter::Enter() {
    Invalidate();
    Restart();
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
    size_ = {0, 0};
    cleared_ = false;
    cursorShown_.reset();
}

void Presenter::Restart() {
    following_ = true;
    top_ = 0;
    left_ = 0;
}

void Presenter::Page(int pages) { ScrollRows(pages * std::max(1, lastViewRows_ - 1)); }

void Presenter::ScrollRows(int rows) {
    following_ = false;
    top_ += rows;  // kept in the document by the next frame
}

void Presenter::PlaceView(const TextScreen& text, int viewRows, int viewColumns) {
    const int document = text.DocumentRows();
    const int cursor = text.HistoryRows() + text.CursorRow();
    const int lowest = std::max(0, document - viewRows);
    // Paged down as far as the cursor: the view follows it again.
    const int followTop = viewRows >= kRows ? lowest : std::clamp(cursor - viewRows + 1, 0, lowest);
    if (!following_ && top_ >= followTop) {
        following_ = true;
        top_ = followTop;
    }
    if (following_) {
        if (viewRows >= kRows) {
            top_ = lowest;
        } else {
            top_ = std::clamp(top_, std::max(0, cursor - viewRows + 1), cursor);
        }
    }
    top_ = std::clamp(top_, 0, lowest);
    const int column = text.CursorColumn();
    if (viewColumns >= kColumns) {
        left_ = 0;
    } else {
        left_ = std::clamp(left_, std::max(0, column - viewColumns + 1),
                           std::min(column, kColumns - viewColumns));
    }
}

std::string Presenter::Picture(const TextScreen& text, int firstTerminalRow, int rows) const {
    const int columns = std::min(size_.columns, kColumns);
    const Bitmap bitmap =
        PictureOfRows(text, top_ + firstTerminalRow, rows, left_, columns, pictures_);
    return Move(firstTerminalRow + 1, 1) +
           (pictures_.kind == PictureKind::Kitty ? EncodeKitty(bitmap) : EncodeSixel(bitmap));
}

std::string Presenter::Frame(const TextScreen& text, TerminalSize size, bool showCursor) {
    std::string out;
    const bool pixels = pictures_.kind != PictureKind::Braille;
    auto clearAll = [&] {
        if (!cleared_) {
            if (pictures_.kind == PictureKind::Kitty) out += kKittyDeleteAll;
            out += caps_.clear;
        }
        cleared_ = true;
        shown_.assign(static_cast<std::size_t>(std::max(size_.rows, 0)), Shown{});
        notice_.clear();
    };
    if (size != size_) {
        // A new size: the terminal may have moved or cut what it showed.
        size_ = size;
        clearAll();
    }
    const bool small = size.rows < kRows || size.columns < kColumns;
    const int noticeRows = small && size.rows > 1 ? 1 : 0;
    const int viewRows = std::max(1, size.rows - noticeRows);
    const int viewColumns = std::clamp(size.columns, 1, kColumns);
    const int oldTop = top_;
    PlaceView(text, viewRows, viewColumns);
    lastViewRows_ = viewRows;
    const int document = text.DocumentRows();
    const bool fullRows = viewColumns == kColumns && size.columns > kColumns;

    // Rows that moved up: the terminal scrolls them itself.
    const int delta = top_ - oldTop;
    if (!cleared_ && delta > 0 && delta < viewRows) {
        int kept = 0;
        for (int i = 0; i + delta < viewRows; ++i) {
            const Shown& s = shown_[static_cast<std::size_t>(i + delta)];
            if (s.documentRow == top_ + i && s.stamp == text.RowStamp(top_ + i)) ++kept;
        }
        const bool wholeScreen = noticeRows == 0 && viewRows == size.rows;
        if (2 * kept >= viewRows - delta && (wholeScreen || caps_.scrollRegion)) {
            if (!wholeScreen) out += caps_.scrollRegion(0, viewRows - 1);
            out += Move(viewRows, 1);
            out.append(static_cast<std::size_t>(delta), '\n');
            if (!wholeScreen) out += caps_.scrollRegion(0, size.rows - 1);
            std::move(shown_.begin() + delta, shown_.begin() + viewRows, shown_.begin());
            std::fill(shown_.begin() + (viewRows - delta), shown_.begin() + viewRows, Shown{});
        }
    }

    // What each view row should show, composed only where it may differ.
    struct Want {
        bool changed = false;
        Shown row;
    };
    std::vector<Want> wants(static_cast<std::size_t>(viewRows));
    bool pictureChange = false;
    for (int i = 0; i < viewRows; ++i) {
        const int d = top_ + i;
        const Shown& shown = shown_[static_cast<std::size_t>(i)];
        Want& want = wants[static_cast<std::size_t>(i)];
        if (d >= document) {
            want.changed = shown.documentRow != -1 || !shown.text.empty() || shown.picture;
            pictureChange = pictureChange || shown.picture;
            continue;
        }
        const std::uint64_t stamp = text.RowStamp(d);
        if (shown.documentRow == d && shown.stamp == stamp) continue;
        const DocumentRow row(text, d);
        want.row.documentRow = d;
        want.row.stamp = stamp;
        want.row.text = ShownText(row, !pixels, left_, viewColumns);
        want.row.picture = pixels && row.HasPixels();
        want.changed = true;
        if (pixels && (want.row.picture || shown.picture)) pictureChange = true;
    }
    if (pictureChange) {
        // A picture is sent whole on a blank screen, never patched.
        clearAll();
        for (int i = 0; i < viewRows; ++i) {
            Want& want = wants[static_cast<std::size_t>(i)];
            const int d = top_ + i;
            if (want.changed || d >= document) continue;
            const DocumentRow row(text, d);
            want.row = Shown{d, text.RowStamp(d), ShownText(row, false, left_, viewColumns),
                             row.HasPixels()};
            want.changed = true;
        }
    }
    for (int i = 0; i < viewRows; ++i) {
        Want& want = wants[static_cast<std::size_t>(i)];
        Shown& shown = shown_[static_cast<std::size_t>(i)];
        if (!want.changed) continue;
        if (want.row.text != shown.text) {
            out += Move(i + 1, 1);
            out += textio::Encode(want.row.text);
            // Clear what is left of the old row; a full row leaves the cursor
            // on the last column, where clearing would take its character away.
            if (static_cast<int>(want.row.text.size()) < viewColumns || fullRows) out += "\x1b[K";
        }
        shown = std::move(want.row);
    }
    if (pictureChange) {
        // Runs of rows with pixels, the last terminal row never: a picture
        // reaching it would scroll the screen.
        for (int i = 0; i < viewRows;) {
            if (!shown_[static_cast<std::size_t>(i)].picture || i + 1 >= size.rows) {
                ++i;
                continue;
            }
            int end = i;
            while (end < viewRows && end + 1 < size.rows &&
                   shown_[static_cast<std::size_t>(end)].picture)
                ++end;
            out += Picture(text, i, end - i);
            i = end;
        }
    }
    cleared_ = false;

    if (noticeRows == 1) {
        const std::u32string notice(
            kSmallWindowNotice.substr(0, static_cast<std::size_t>(viewColumns)));
        if (notice != notice_) {
            out += Move(size.rows, 1);
            out += textio::Encode(notice);
            if (static_cast<int>(notice.size()) < viewColumns) out += "\x1b[K";
            notice_ = notice;
        }
    }
    const int cursorRow = text.HistoryRows() + text.CursorRow() - top_;
    const bool cursorInView = showCursor && cursorRow >= 0 && cursorRow < viewRows;
    if (cursorInView) out += Move(cursorRow + 1, text.CursorColumn() - left_ + 1);
    if (cursorShown_ != cursorInView) {
        out += cursorInView ? caps_.showCursor : caps_.hideCursor;
        cursorShown_ = cursorInView;
    }
    return out;
}

}  // namespace screen
