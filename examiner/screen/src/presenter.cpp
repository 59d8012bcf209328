#include "screen/presenter.h"

#include <algorithm>

#include "textio/utf8.h"

namespace screen {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

// Label characters by cell: each character of a label goes to the cell
// that holds its middle.
std::vector<char32_t> LabelCells(const Raster& raster) {
    std::vector<char32_t> cells(static_cast<std::size_t>(kRows * kColumns), 0);
    for (const Label& label : raster.Labels()) {
        const int charWidth = 8 * label.magnification;
        const int middleY = label.top + 4 * label.magnification;
        if (middleY < 0) continue;
        const int row = middleY / TextScreen::kCellHeight;
        if (row >= kRows) continue;
        for (std::size_t i = 0; i < label.text.size(); ++i) {
            const int middleX = label.left + static_cast<int>(i) * charWidth + charWidth / 2;
            if (middleX < 0) continue;
            const int column = middleX / TextScreen::kCellWidth;
            if (column >= kColumns || label.text[i] == U' ') continue;
            cells[static_cast<std::size_t>(row * kColumns + column)] = label.text[i];
        }
    }
    return cells;
}

std::u32string ComposeRowWith(const TextScreen& text, const std::vector<char32_t>& labels,
                              int row) {
    std::u32string out(kColumns, U' ');
    for (int column = 0; column < kColumns; ++column) {
        char32_t c = text.Cell(row, column);
        if (c == U' ') c = labels[static_cast<std::size_t>(row * kColumns + column)];
        if (c == 0) {
            c = BrailleCell(text.Picture(), row, column);
            if (c == 0x2800) c = U' ';
        }
        out[static_cast<std::size_t>(column)] = c;
    }
    return out;
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

std::string Move(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

char32_t BrailleCell(const Raster& raster, int row, int column) {
    // Dot bits of the braille block: left column dots 1, 2, 3, 7 and right
    // column dots 4, 5, 6, 8, top to bottom.
    static constexpr unsigned kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned bits = 0;
    const int x0 = column * TextScreen::kCellWidth;
    const int y0 = row * TextScreen::kCellHeight;
    for (int dotRow = 0; dotRow < 4; ++dotRow) {
        for (int dotColumn = 0; dotColumn < 2; ++dotColumn) {
            bool any = false;
            for (int y = 0; y < 4 && !any; ++y) {
                for (int x = 0; x < 4 && !any; ++x) {
                    any = raster.ArtPixel(x0 + dotColumn * 4 + x, y0 + dotRow * 4 + y);
                }
            }
            if (any) bits |= kBits[dotRow][dotColumn];
        }
    }
    return static_cast<char32_t>(0x2800 + bits);
}

std::u32string ComposeRow(const TextScreen& text, int row) {
    return ComposeRowWith(text, LabelCells(text.Picture()), row);
}

std::string ComposeScreen(const TextScreen& text) {
    const auto labels = LabelCells(text.Picture());
    std::string out;
    for (int row = 0; row < kRows; ++row) {
        out += textio::Encode(TrimRight(ComposeRowWith(text, labels, row)));
        out += '\n';
    }
    return out;
}

std::string Presenter::Enter() {
    Invalidate();
    cursorShown_ = false;
    return "\x1b[?1049h\x1b[H\x1b[2J\x1b[?25l";
}

std::string Presenter::Leave() {
    Invalidate();
    cursorShown_.reset();
    return std::string(kLeaveBytes);
}

void Presenter::Invalidate() {
    shown_.clear();
    size_ = {0, 0};
    cursorShown_.reset();
}

std::string Presenter::Frame(const TextScreen& text, TerminalSize size, bool showCursor) {
    std::string out;
    if (size != size_) {
        // A new size: the terminal may have moved or cut what it showed.
        if (size_.rows != 0) out += "\x1b[H\x1b[2J";
        size_ = size;
        shown_.assign(static_cast<std::size_t>(std::max(size.rows, 0)), std::u32string());
    }
    const int noticeRows = notice_ && size.rows < kRows ? 1 : 0;
    const int viewRows = std::clamp(size.rows - noticeRows, 1, kRows);
    const int viewColumns = std::clamp(size.columns, 1, kColumns);
    // Keep the cursor in view, moving the view as little as possible.
    const int cursorRow = text.CursorRow();
    const int cursorColumn = text.CursorColumn();
    if (viewRows == kRows) top_ = 0;
    top_ = std::clamp(top_, std::max(0, cursorRow - viewRows + 1), cursorRow);
    if (viewColumns == kColumns) left_ = 0;
    left_ = std::clamp(left_, std::max(0, cursorColumn - viewColumns + 1),
                       std::min(cursorColumn, kColumns - viewColumns));
    const bool widerThanScreen = size.columns > kColumns;

    const auto labels = LabelCells(text.Picture());
    auto emit = [&](int terminalRow, std::u32string line) {
        auto& shown = shown_[static_cast<std::size_t>(terminalRow)];
        std::u32string trimmed = TrimRight(std::move(line));
        if (trimmed == shown) return;
        out += Move(terminalRow + 1, 1);
        out += textio::Encode(trimmed);
        // Clear what is left of the old row; a full row leaves the cursor
        // on the last column, where clearing would take its character away.
        if (static_cast<int>(trimmed.size()) < viewColumns || widerThanScreen) out += "\x1b[K";
        shown = std::move(trimmed);
    };
    if (noticeRows == 1) {
        emit(0, notice_->substr(0, static_cast<std::size_t>(viewColumns)));
    }
    for (int i = 0; i < viewRows && top_ + i < kRows; ++i) {
        std::u32string row = ComposeRowWith(text, labels, top_ + i);
        emit(noticeRows + i, row.substr(static_cast<std::size_t>(left_),
                                        static_cast<std::size_t>(viewColumns)));
    }
    if (showCursor) {
        out += Move(noticeRows + cursorRow - top_ + 1, cursorColumn - left_ + 1);
    }
    if (cursorShown_ != showCursor) {
        out += showCursor ? "\x1b[?25h" : "\x1b[?25l";
        cursorShown_ = showCursor;
    }
    return out;
}

}  // namespace screen
