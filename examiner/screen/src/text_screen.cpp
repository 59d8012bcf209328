/*
 * Keeps a fixed grid of character cells over a raster, together with the rows that have scrolled
 * off its top. Write feeds decoded characters to Put, which fills cells through Set and moves on
 * through NextRow; when the cursor leaves the bottom row, NextRow saves the top row with its
 * labels and pixels, then scrolls cells and raster together. Document rows number the saved rows
 * first and the screen rows after them, so a row keeps its number as it scrolls away. Stamps tell
 * a reader which rows may have changed.
 */
#include "screen/text_screen.h"

#include <algorithm>

#include "screen/char_width.h"
#include "textio/utf8.h"

namespace screen {
namespace {

// The left cell of a character two columns wide holds it; the right cell
// holds nothing. A cell skipped at the end of a row because a wide
// character did not fit there holds a blank (and the row says it was
// skipped).
const std::u32string kBlank = U" ";
const std::u32string kRightHalf;

// A screen row's 16 pixel rows of one plane, as they lie in the raster.
std::vector<std::uint8_t> Strip(const std::uint8_t* firstRow) {
    return std::vector<std::uint8_t>(firstRow, firstRow + ScreenRow::kStripBytes);
}

// A cell is eight pixels wide: one byte of each of its pixel rows.
bool CellHasArt(const Raster& raster, int row, int column) {
    const std::uint8_t* bits = raster.ArtRow(row * TextScreen::kCellHeight) + column;
    std::uint8_t any = 0;
    for (int y = 0; y < TextScreen::kCellHeight; ++y) any |= bits[y * Raster::kRowBytes];
    return any != 0;
}

}  // namespace

bool ScreenRow::HasPixels() const {
    auto any = [](const std::vector<std::uint8_t>& plane) {
        return std::any_of(plane.begin(), plane.end(), [](std::uint8_t b) { return b != 0; });
    };
    return any(art) || any(glyphs);
}

// Turns the raster's labels into one grid of characters, 0 where there is none. Each character
// goes to the cell under its middle: at magnification 1, a label with left 10 and top 20 has its
// first middle at x 14, y 24, so row 1, column 1. Labels are placed in turn, a later one looking
// for room around the earlier ones.
std::u32string PlaceLabels(const Raster& raster) {
    constexpr int kRows = TextScreen::kRows;
    constexpr int kColumns = TextScreen::kColumns;
    std::u32string cells(static_cast<std::size_t>(kRows * kColumns), 0);
    struct Place {
        int row;
        int column;
        char32_t code;
    };
    for (const Label& label : raster.Labels()) {
        const int charWidth = 8 * label.magnification;
        const int middleY = label.top + 4 * label.magnification;
        // Division rounds towards zero, so a middle just above the raster would otherwise land in
        // row 0.
        if (middleY < 0) continue;
        std::vector<Place> places;
        for (std::size_t i = 0; i < label.text.size(); ++i) {
            const int middleX = label.left + static_cast<int>(i) * charWidth + charWidth / 2;
            // A space takes no cell, so it needs no room and overwrites nothing.
            if (middleX < 0 || label.text[i] == U' ') continue;
            places.push_back({middleY / TextScreen::kCellHeight, middleX / TextScreen::kCellWidth,
                              label.text[i]});
        }
        // True when the whole label, moved by dy rows and dx columns, stays on the grid and, with
        // needFree, meets neither a placed label nor art. The characters move together and keep
        // their spacing.
        auto fits = [&](int dy, int dx, bool needFree) {
            for (const Place& p : places) {
                const int row = p.row + dy;
                const int column = p.column + dx;
                if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
                if (!needFree) continue;
                if (cells[static_cast<std::size_t>(row * kColumns + column)] != 0 ||
                    CellHasArt(raster, row, column))
                    return false;
            }
            return true;
        };
        // Nearest first: beside, above or below, diagonally, two columns off.
        static constexpr int kMoves[][2] = {{0, 0},  {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1},
                                            {-1, 1}, {1, -1}, {1, 1}, {0, -2}, {0, 2}};
        // Stays 0, 0 when no move fits: the label then goes in its own place over whatever is
        // there, less the characters that fall off the grid.
        int dy = 0;
        int dx = 0;
        for (const auto& move : kMoves) {
            if (fits(move[0], move[1], true)) {
                dy = move[0];
                dx = move[1];
                break;
            }
        }
        for (const Place& p : places) {
            const int row = p.row + dy;
            const int column = p.column + dx;
            if (row < 0 || row >= kRows || column < 0 || column >= kColumns) continue;
            cells[static_cast<std::size_t>(row * kColumns + column)] = p.code;
        }
    }
    return cells;
}

TextScreen::TextScreen(Raster& raster)
    : raster_(raster),
      cells_(static_cast<std::size_t>(kColumns * kRows)),
      stamps_(static_cast<std::size_t>(kRows), 0),
      skipped_(static_cast<std::size_t>(kRows), false) {
    Clear();
}

void TextScreen::Clear() {
    std::fill(cells_.begin(), cells_.end(), kBlank);
    // The clock runs on instead of starting over, so a cleared row does not get back a stamp it
    // had before.
    for (auto& stamp : stamps_) stamp = ++clock_;
    std::fill(skipped_.begin(), skipped_.end(), false);
    first_ = 0;
    history_.clear();
    historyStamps_.clear();
    row_ = 0;
    column_ = 0;
}

// Text written to the last column ends the row's skipped mark, so whoever skips that cell must set
// the mark after this call.
void TextScreen::Set(int row, int column, std::u32string text) {
    cells_[Index(row, column)] = std::move(text);
    stamps_[Slot(row)] = ++clock_;
    if (column == kColumns - 1) skipped_[Slot(row)] = false;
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
    const int width = CharWidth(code);
    if (width == 0) {
        // A combining mark joins the character before the cursor.
        int row = 0;
        int column = 0;
        if (!CellBeforeCursor(row, column)) return;
        // The cell before the cursor can be a skipped one, as when a wide character wrapped and a
        // carriage return followed; the mark is dropped there.
        if (column == kColumns - 1 && skipped_[Slot(row)]) return;
        std::u32string cell = cells_[Index(row, column)];
        cell += code;
        Set(row, column, std::move(cell));
        return;
    }
    if (width == 2 && column_ == kColumns - 1) {
        Set(row_, column_, kBlank);
        skipped_[Slot(row_)] = true;
        column_ = 0;
        NextRow();
    }
    Set(row_, column_, std::u32string(1, code));
    if (width == 2) Set(row_, column_ + 1, kRightHalf);
    column_ += width;
    // Wrapping at once keeps column_ below kColumns between calls, but it also means that filling
    // the last cell of the bottom row scrolls the screen.
    if (column_ >= kColumns) {
        column_ = 0;
        NextRow();
    }
}

// Finds the cell holding the last character before the cursor, going back over a row's start if
// need be. False at the top left corner: rows in the history are out of reach.
bool TextScreen::CellBeforeCursor(int& row, int& column) const {
    row = row_;
    column = column_ - 1;
    if (column < 0) {
        if (row == 0) return false;
        --row;
        column = kColumns - 1;
    }
    // The left half of a wide character holds it.
    while (column > 0 && cells_[Index(row, column)].empty()) --column;
    return true;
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
    // The copy must be taken before anything below, while the top row still has its cells, labels
    // and pixels.
    history_.push_back(Row(HistoryRows()));
    historyStamps_.push_back(RowStamp(HistoryRows()));
    // The top row comes back blank as the new bottom row.
    const auto top = cells_.begin() + static_cast<std::ptrdiff_t>(Index(0, 0));
    std::fill(top, top + kColumns, kBlank);
    stamps_[Slot(0)] = ++clock_;
    skipped_[Slot(0)] = false;
    // Only the numbering of the slots turns; the other rows keep their cells, stamps and skipped
    // marks where they are.
    first_ = (first_ + 1) % kRows;
    raster_.ScrollUp(kCellHeight);
}

// Takes back a character just written, whose width tells how many cells to blank: after a wide one
// in columns 4 and 5 the cursor goes from 6 to 4. A combining mark only leaves its cell, and the
// cursor stays.
void TextScreen::Backspace(char32_t removed) {
    const int width = CharWidth(removed);
    if (width == 0) {
        int row = 0;
        int column = 0;
        if (!CellBeforeCursor(row, column)) return;
        std::u32string cell = cells_[Index(row, column)];
        if (cell.size() > 1) {
            cell.pop_back();
            Set(row, column, std::move(cell));
        }
        return;
    }
    for (int step = 0; step < width; ++step) {
        if (column_ > 0) {
            --column_;
        } else if (row_ > 0) {
            --row_;
            column_ = kColumns - 1;
            // A skipped cell held no character, so it is passed over without using up a step;
            // writing the last column also clears its mark.
            if (skipped_[Slot(row_)]) {
                Set(row_, column_, kBlank);
                --column_;
            }
        } else {
            return;
        }
        Set(row_, column_, kBlank);
    }
}

// Gives just the first code of a cell, without its combining marks, and a space for a right half
// or a place off the screen.
char32_t TextScreen::Cell(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return U' ';
    const std::u32string& cell = cells_[Index(row, column)];
    return cell.empty() ? U' ' : cell.front();
}

const std::u32string& TextScreen::CellText(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kBlank;
    return cells_[Index(row, column)];
}

// Right halves add nothing and combining marks add codes, so the length need not be kColumns.
std::u32string TextScreen::RowText(int row) const {
    std::u32string out;
    for (int column = 0; column < kColumns; ++column) out += CellText(row, column);
    return out;
}

// A full copy of the row, which later writing and scrolling leave as it is.
ScreenRow TextScreen::Row(int documentRow) const {
    if (documentRow < HistoryRows()) return history_[static_cast<std::size_t>(documentRow)];
    ScreenRow out;
    const std::u32string* cells = DocumentCells(documentRow);
    out.cells.assign(cells, cells + kColumns);
    out.labels.assign(DocumentLabels(documentRow), kColumns);
    out.art = Strip(DocumentArt(documentRow));
    out.glyphs = Strip(DocumentGlyphs(documentRow));
    return out;
}

// Points into the stored cells instead of copying them. With 5 rows of history, document row 7 is
// screen row 2; after one scroll there are 6, and it is screen row 1.
const std::u32string* TextScreen::DocumentCells(int documentRow) const {
    if (documentRow < HistoryRows())
        return history_[static_cast<std::size_t>(documentRow)].cells.data();
    return &cells_[Index(documentRow - HistoryRows(), 0)];
}

const char32_t* TextScreen::DocumentLabels(int documentRow) const {
    if (documentRow < HistoryRows())
        return history_[static_cast<std::size_t>(documentRow)].labels.data();
    return LabelCells().data() + static_cast<std::size_t>((documentRow - HistoryRows()) * kColumns);
}

const std::uint8_t* TextScreen::DocumentArt(int documentRow) const {
    if (documentRow < HistoryRows())
        return history_[static_cast<std::size_t>(documentRow)].art.data();
    return raster_.ArtRow((documentRow - HistoryRows()) * kCellHeight);
}

const std::uint8_t* TextScreen::DocumentGlyphs(int documentRow) const {
    if (documentRow < HistoryRows())
        return history_[static_cast<std::size_t>(documentRow)].glyphs.data();
    return raster_.TextRow((documentRow - HistoryRows()) * kCellHeight);
}

// Placing labels looks at the whole raster, so the result is kept until the picture or the labels
// change.
const std::u32string& TextScreen::LabelCells() const {
    // A scroll moves the pixels without a new revision, but then every label
    // left has a new place.
    if (labelCells_.empty() || placedRevision_ != raster_.Revision() ||
        placedLabels_ != raster_.Labels()) {
        labelCells_ = PlaceLabels(raster_);
        placedLabels_ = raster_.Labels();
        placedRevision_ = raster_.Revision();
    }
    return labelCells_;
}

// The revision sits above the low 32 bits and the row's own stamp in them: stamp 7 at revision 2
// gives 8589934599. A history row keeps the value it had when it scrolled off, so later pictures
// do not mark it as changed.
std::uint64_t TextScreen::RowStamp(int documentRow) const {
    if (documentRow < HistoryRows()) return historyStamps_[static_cast<std::size_t>(documentRow)];
    // Every screen row shows the picture: a change of the picture is a
    // change of them all.
    return stamps_[Slot(documentRow - HistoryRows())] + (raster_.Revision() << 32);
}

}  // namespace screen
