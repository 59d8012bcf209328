#pragma once
// The in-memory graphics screen: 640x480 one-bit pixels with exact integer
// rasterisation. Line art and label glyphs are kept in two planes so that a
// terminal can show labels as characters and the line art as dot patterns;
// Pixel() sees both. Labels are also kept as records (text and place).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/graph.h"

namespace screen {

// One text written at a point, after justification: the top-left pixel of
// its first character, the magnification and the code points.
struct Label {
    int left = 0;
    int top = 0;
    int magnification = 1;
    std::u32string text;
    friend bool operator==(const Label&, const Label&) = default;
};

class Raster : public Graph {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    // Bytes of one pixel row of a plane: eight pixels a byte, the leftmost
    // in bit 7.
    static constexpr int kRowBytes = kWidth / 8;

    Raster();

    // Clears the screen and returns true: the raster can always draw.
    bool EnterGraphics() override;
    // The picture stays readable after leaving (the tests and the gallery
    // look at it); the next EnterGraphics clears it.
    void LeaveGraphics() override;
    int MaxX() const override { return kWidth - 1; }
    void Line(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Circle(int x, int y, int radius) override;
    void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override;
    void OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                   int magnification) override;

    // True where line art or a label glyph has set the pixel; false outside.
    bool Pixel(int x, int y) const;
    bool ArtPixel(int x, int y) const;   // line art only
    bool TextPixel(int x, int y) const;  // label glyphs only
    // Pixel row y (0 <= y < kHeight) of the line art or of the label glyphs,
    // kRowBytes bytes; the rows below it follow it in the same form.
    const std::uint8_t* ArtRow(int y) const {
        return art_.data() + static_cast<std::size_t>(y) * kRowBytes;
    }
    const std::uint8_t* TextRow(int y) const {
        return text_.data() + static_cast<std::size_t>(y) * kRowBytes;
    }
    const std::vector<Label>& Labels() const { return labels_; }
    int CurrentX() const { return curX_; }
    int CurrentY() const { return curY_; }
    bool InGraphics() const { return inGraphics_; }
    // Changes with every pixel or label drawn and every clear; moving the
    // picture with the text (ScrollUp) keeps it.
    std::uint64_t Revision() const { return revision_; }

    // Moves the whole picture up by the given number of pixel rows (the text
    // screen scrolls by 16); rows that come in at the bottom are blank and
    // labels move with the picture.
    void ScrollUp(int rows);
    void Clear();

    // Runs of set pixels on one row, as "x1-x2" pairs separated by blanks
    // (a single pixel is written "x"): a readable form for tests.
    std::string RowRuns(int y) const;
    std::string ColumnRuns(int x) const;

    // Sets one line-art pixel (outside the screen: nothing happens).
    void Plot(int x, int y);

private:
    void PlotText(int x, int y);
    // The two planes, kRowBytes bytes per pixel row.
    std::vector<std::uint8_t> art_;
    std::vector<std::uint8_t> text_;
    std::vector<Label> labels_;
    int curX_ = 0;
    int curY_ = 0;
    bool inGraphics_ = false;
    std::uint64_t revision_ = 0;
};

// Width and height in pixels of a text in the 8x8 font.
int TextWidth(std::u32string_view text, int magnification);
int TextHeight(int magnification);

}  // namespace screen
