#include "screen/braille.h"

#include <algorithm>

#include "textio/utf8.h"

namespace screen {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;
constexpr char32_t kNoDots = U'\u2800';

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
    return static_cast<char32_t>(kNoDots + bits);
}

// The block element of one cell's line art, given its 16 bytes as for
// Braille: quadrants upper left, upper right, lower left, lower right are
// bits 1, 2, 4, 8 of the index.
char32_t Blocks(const std::uint8_t* cell) {
    static constexpr char32_t kQuadrants[16] = {
        U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
        U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
    unsigned bits = 0;
    for (int half = 0; half < 2; ++half) {
        unsigned block = 0;
        for (int y = 8 * half; y < 8 * half + 8; ++y) block |= cell[y * Raster::kRowBytes];
        if ((block & 0xF0u) != 0) bits |= 1u << (2 * half);
        if ((block & 0x0Fu) != 0) bits |= 2u << (2 * half);
    }
    return kQuadrants[bits];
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
void AppendCell(std::u32string& out, const Row& row, int column, RowForm form, bool rowHasArt) {
    const std::u32string& cell = row.Cell(column);
    if (cell.size() != 1) {
        out += cell;
        return;
    }
    if (form == RowForm::Text || cell[0] != U' ') {
        out += cell[0];
        return;
    }
    const char32_t label = row.Label(column);
    if (label != 0) {
        out += label;
        return;
    }
    if (form == RowForm::Blocks) {
        out += rowHasArt ? Blocks(row.Art() + column) : U' ';
        return;
    }
    const char32_t dots = rowHasArt ? Braille(row.Art() + column) : kNoDots;
    out += dots != kNoDots ? dots : U' ';
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

}  // namespace

char32_t BrailleCell(const Raster& raster, int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kNoDots;
    return Braille(raster.ArtRow(row * TextScreen::kCellHeight) + column);
}

char32_t BlockCell(const Raster& raster, int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return U' ';
    return Blocks(raster.ArtRow(row * TextScreen::kCellHeight) + column);
}

std::u32string ComposeRow(const ScreenRow& row) {
    std::u32string out;
    const bool rowHasArt = AnyPixel(row.art.data());
    for (int column = 0; column < kColumns; ++column)
        AppendCell(out, CopiedRow{row}, column, RowForm::Braille, rowHasArt);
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

std::u32string ShownRowText(const TextScreen& text, int documentRow, RowForm form, int left,
                            int width) {
    const DocumentRow row(text, documentRow);
    std::u32string out;
    const int end = std::min(left + width, kColumns);
    out.reserve(static_cast<std::size_t>(std::max(end - left, 0)));
    const bool rowHasArt = form != RowForm::Text && AnyPixel(row.Art());
    for (int column = left; column < end; ++column) {
        const std::u32string& cell = row.Cell(column);
        const bool cutLeft = column == left && cell.empty();
        const bool cutRight = column + 1 == end && column + 1 < kColumns &&
                              row.Cell(column + 1).empty() && !cell.empty();
        if (cutLeft || cutRight) {
            out += U' ';
        } else {
            AppendCell(out, row, column, form, rowHasArt);
        }
    }
    return TrimRight(std::move(out));
}

bool RowHasPixels(const TextScreen& text, int documentRow) {
    return DocumentRow(text, documentRow).HasPixels();
}

}  // namespace screen
