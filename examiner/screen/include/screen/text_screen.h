#pragma once
// The console text shown on the graphics screen: 80 columns by 30 rows of
// 8x16-pixel cells over the 640x480 raster. Text is written like a
// teletype: a character goes to the cursor cell and the cursor moves on,
// wrapping after column 80; a line end goes to column 1 of the next row;
// moving below row 30 scrolls the text and the picture up by one row.
#include <string>
#include <string_view>
#include <vector>

#include "screen/raster.h"

namespace screen {

class TextScreen {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 30;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    explicit TextScreen(Raster& raster);

    // Blank cells, cursor at the top-left cell.
    void Clear();
    // UTF-8 text at the cursor; "\n" ends the line, "\r" returns to column 1,
    // other control characters are ignored.
    void Write(std::string_view text);
    void Put(char32_t code);
    void EndLine();
    // Steps the cursor back one cell (to the end of the row above when at
    // column 1) and blanks that cell: the echo of a rubbed-out character.
    void Backspace();

    char32_t Cell(int row, int column) const;
    std::u32string RowText(int row) const;
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    const Raster& Picture() const { return raster_; }

private:
    void NextRow();
    Raster& raster_;
    std::vector<char32_t> cells_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace screen
