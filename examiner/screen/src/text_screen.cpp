#include "screen/text_screen.h"

#include <algorithm>

#include "textio/utf8.h"

namespace screen {

TextScreen::TextScreen(Raster& raster)
    : raster_(raster), cells_(static_cast<std::size_t>(kColumns * kRows), U' ') {}

void TextScreen::Clear() {
    std::fill(cells_.begin(), cells_.end(), U' ');
    row_ = 0;
    column_ = 0;
}

void TextScreen::Write(std::string_view text) {
    for (char32_t c : textio::Decode(text)) Put(c);
}

void TextScreen::Put(char32_t code) {
    if (code == U'\n') {
        EndLine();
        return;
    }
    if (code == U'\r') {
        column_ = 0;
        return;
    }
    if (code < 0x20 || code == 0x7F) return;
    cells_[static_cast<std::size_t>(row_ * kColumns + column_)] = code;
    if (++column_ == kColumns) {
        column_ = 0;
        NextRow();
    }
}

void TextScreen::EndLine() {
    column_ = 0;
    NextRow();
}

void TextScreen::NextRow() {
    if (row_ + 1 < kRows) {
        ++row_;
        return;
    }
    std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kColumns, cells_.end(), U' ');
    raster_.ScrollUp(kCellHeight);
}

void TextScreen::Backspace() {
    if (column_ > 0) {
        --column_;
    } else if (row_ > 0) {
        --row_;
        column_ = kColumns - 1;
    } else {
        return;
    }
    cells_[static_cast<std::size_t>(row_ * kColumns + column_)] = U' ';
}

char32_t TextScreen::Cell(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return U' ';
    return cells_[static_cast<std::size_t>(row * kColumns + column)];
}

std::u32string TextScreen::RowText(int row) const {
    auto begin = cells_.begin() + row * kColumns;
    return std::u32string(begin, begin + kColumns);
}

}  // namespace screen
