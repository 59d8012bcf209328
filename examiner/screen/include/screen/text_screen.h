#pragma once
// The console text shown on the graphics screen: 80 columns by 30 rows of
// 8x16-pixel cells over the 640x480 raster. Text is written like a
// teletype: a character goes to the cursor cell and the cursor moves on by
// the character's width in columns, wrapping after column 80; a line end
// goes to column 1 of the next row; moving below row 30 scrolls the text and
// the picture up by one row. The rows that scroll off the top are kept: the
// screen is the last 30 rows of one continuous document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/raster.h"

namespace screen {

// One row of the document as it was on the screen: its text cells, the
// label characters placed in it and its 640x16-pixel strip of the picture.
struct ScreenRow {
    static constexpr int kStripBytes = Raster::kRowBytes * 16;
    // What each of the 80 cells shows: a blank, a character with its
    // combining marks, or nothing (the right half of a wide character).
    std::vector<std::u32string> cells;
    // The label character placed in each cell, 0 where none.
    std::u32string labels;
    // Line art and label glyph pixels, in the raster's form (Raster::kRowBytes
    // bytes per pixel row, bit 7 first).
    std::vector<std::uint8_t> art;
    std::vector<std::uint8_t> glyphs;

    bool ArtPixel(int x, int y) const { return Bit(art, x, y); }
    bool Pixel(int x, int y) const { return Bit(art, x, y) || Bit(glyphs, x, y); }
    bool HasPixels() const;

private:
    static bool Bit(const std::vector<std::uint8_t>& plane, int x, int y) {
        return (plane[static_cast<std::size_t>(y * Raster::kRowBytes + x / 8)] >> (7 - x % 8)) & 1;
    }
};

class TextScreen {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 30;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    explicit TextScreen(Raster& raster);

    // Blank cells, cursor at the top-left cell, no rows scrolled off.
    void Clear();
    // UTF-8 text at the cursor; "\n" ends the line, "\r" returns to column 1,
    // other control characters are ignored.
    void Write(std::string_view text);
    void Put(char32_t code);
    void EndLine();
    // Rubs out the echo of the character written last (given): a zero-width
    // mark leaves its cell, a wide character gives back both columns, any
    // other steps the cursor back one cell (to the end of the row above when
    // at column 1) and blanks it.
    void Backspace(char32_t removed = U'x');

    // The base character of a cell: U' ' for a blank cell and for the right
    // half of a wide character.
    char32_t Cell(int row, int column) const;
    // What the cell shows (see ScreenRow::cells).
    const std::u32string& CellText(int row, int column) const;
    // The row as the terminal shows it: all cells one after the other.
    std::u32string RowText(int row) const;
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    const Raster& Picture() const { return raster_; }

    // ---- The document: the rows scrolled off, then the 30 screen rows. ----
    int HistoryRows() const { return static_cast<int>(history_.size()); }
    int DocumentRows() const { return HistoryRows() + kRows; }
    // Row d of the document (0 is the first row of the screen after Clear).
    ScreenRow Row(int documentRow) const;
    // The parts of row d where they are kept, without a copy (valid until
    // the screen or the raster changes): what its 80 cells show (as
    // ScreenRow::cells), the 80 label characters placed in it (as
    // ScreenRow::labels) and its 16 pixel rows of line art and of label
    // glyphs (as ScreenRow::art and glyphs).
    const std::u32string* DocumentCells(int documentRow) const;
    const char32_t* DocumentLabels(int documentRow) const;
    const std::uint8_t* DocumentArt(int documentRow) const;
    const std::uint8_t* DocumentGlyphs(int documentRow) const;
    // Changes whenever what document row d shows may have changed (its text,
    // the picture or the labels).
    std::uint64_t RowStamp(int documentRow) const;

private:
    void NextRow();
    // The cell of the character before the cursor; false at the very start.
    bool CellBeforeCursor(int& row, int& column) const;
    void Set(int row, int column, std::u32string text);
    // The screen rows are kept round a ring: screen row 0 is row first_ of
    // cells_, stamps_ and skipped_, and scrolling moves first_ on instead of
    // the rows.
    std::size_t Slot(int row) const { return static_cast<std::size_t>((first_ + row) % kRows); }
    std::size_t Index(int row, int column) const {
        return Slot(row) * kColumns + static_cast<std::size_t>(column);
    }
    // PlaceLabels of the raster, worked out again only when the raster's
    // labels or pixels have changed since.
    const std::u32string& LabelCells() const;
    Raster& raster_;
    std::vector<std::u32string> cells_;
    std::vector<std::uint64_t> stamps_;  // per screen row
    // Per screen row: its last cell was skipped by a wide character that
    // went on to the next row.
    std::vector<bool> skipped_;
    int first_ = 0;
    std::vector<ScreenRow> history_;
    std::vector<std::uint64_t> historyStamps_;
    std::uint64_t clock_ = 0;
    // What LabelCells last worked out, for which labels and pixels.
    mutable std::u32string labelCells_;
    mutable std::vector<Label> placedLabels_;
    mutable std::uint64_t placedRevision_ = 0;
    int row_ = 0;
    int column_ = 0;
};

// The label characters of the whole raster, placed in cells (kRows x
// kColumns, row by row; 0 where none). A label character goes to the cell
// that holds its middle; a label whose cells hold line art is moved, whole,
// to the nearest place where all its cells are free of art and of other
// labels (one cell left or right, up or down, diagonally, then two columns
// left or right), and stays where it is when there is none: a label in
// braille cannot share a cell with the lines beside it, and a line cut in
// one cell is easier to follow than a label torn from its element.
std::u32string PlaceLabels(const Raster& raster);

}  // namespace screen
