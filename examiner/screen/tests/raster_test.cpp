/*
 * Draws lines, shapes, arcs and text on a Raster and reads the result back as a set of lit pixels,
 * as run strings of one row or column, or as the list of labels. A run string writes a range as
 * "first-last" with both ends included and a lone pixel as one number, with a space between runs;
 * a blank row gives the empty string. The fixture enters graphics before each test, and a test
 * that needs another picture makes its own Raster and enters graphics on that one too.
 */
#include "screen/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace screen {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels SetPixels(const Raster& r) {
    Pixels out;
    for (int y = 0; y < Raster::kHeight; ++y)
        for (int x = 0; x < Raster::kWidth; ++x)
            if (r.Pixel(x, y)) out.insert({x, y});
    return out;
}

class RasterTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is drawn when
    // graphics could not be entered.
    void SetUp() override { ASSERT_TRUE(r.EnterGraphics()); }
    Raster r;
};

TEST_F(RasterTest, LargestXIs639AndEdgesAreDrawable) {
    EXPECT_EQ(r.MaxX(), 639);
    r.Line(0, 479, 639, 479);
    EXPECT_EQ(r.RowRuns(479), "0-639");
    r.Line(630, 10, 700, 10);  // clipped at the right edge, nothing wraps
    EXPECT_EQ(r.RowRuns(10), "630-639");
    // If the columns from 640 to 700 ran on into the next row of pixels, they would show up here.
    EXPECT_EQ(r.RowRuns(11), "");
}

struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "line (" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

// RasterTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LineTest : public RasterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, BresenhamPixelsInEveryDirection) {
    const LineCase& c = GetParam();
    r.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(SetPixels(r), c.expected);
}

// An exact half goes to the smaller coordinate. From (0, 0) to (4, 2) the line is at y 0.5 for x 1
// and at y 1.5 for x 3, and the pixels lie in rows 0 and 1. The reversed case expects the same
// set, so the tie rule must not depend on the drawing direction.
INSTANTIATE_TEST_SUITE_P(
    Octants, LineTest,
    ::testing::Values(LineCase{10, 10, 10, 10, {{10, 10}}},
                      LineCase{10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
                      LineCase{14, 10, 10, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
                      LineCase{10, 10, 10, 13, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
                      LineCase{10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
                      LineCase{13, 10, 10, 13, {{13, 10}, {12, 11}, {11, 12}, {10, 13}}},
                      // Shallow slope: two pixels per step of y, both ends drawn, the same
                      // pixels in both directions.
                      LineCase{0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      LineCase{4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      // Steep slope.
                      LineCase{0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}}));

TEST_F(RasterTest, RectangleDrawsItsFourSides) {
    r.Rectangle(20, 10, 24, 13);
    EXPECT_EQ(r.RowRuns(10), "20-24");
    EXPECT_EQ(r.RowRuns(11), "20 24");
    EXPECT_EQ(r.RowRuns(12), "20 24");
    EXPECT_EQ(r.RowRuns(13), "20-24");
    EXPECT_EQ(SetPixels(r).size(), 14u);
}

TEST_F(RasterTest, LineToDrawsFromTheCurrentPointAndMovesIt) {
    r.MoveTo(5, 5);
    r.LineTo(8, 5);
    r.LineTo(8, 7);
    EXPECT_EQ(r.CurrentX(), 8);
    EXPECT_EQ(r.CurrentY(), 7);
    EXPECT_EQ(SetPixels(r), (Pixels{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {8, 6}, {8, 7}}));
}

TEST_F(RasterTest, CircleOfRadiusTwoIsTheTerminalDotRing) {
    r.Circle(100, 100, 2);
    EXPECT_EQ(r.RowRuns(98), "99-101");
    EXPECT_EQ(r.RowRuns(99), "98 102");
    EXPECT_EQ(r.RowRuns(100), "98 102");
    EXPECT_EQ(r.RowRuns(101), "98 102");
    EXPECT_EQ(r.RowRuns(102), "99-101");
    EXPECT_FALSE(r.Pixel(100, 100));
}

TEST_F(RasterTest, CircleHasItsRadiusOnTheAxes) {
    r.Circle(200, 200, 24);
    EXPECT_EQ(r.ColumnRuns(200), "176 224");
    EXPECT_EQ(r.RowRuns(200), "176 224");
    // The axis checks see only four pixels, so a distorted curve could pass them; here each lit
    // pixel must lie 23.25 to 24.75 from the centre.
    for (const auto& [x, y] : SetPixels(r)) {
        const int d2 = (x - 200) * (x - 200) + (y - 200) * (y - 200);
        EXPECT_NEAR(std::sqrt(d2), 24.0, 0.75) << x << "," << y;
    }
}

TEST_F(RasterTest, FullEllipseReachesBothRadii) {
    // The arguments after the centre are start angle, end angle, x radius and y radius: 200 - 32
    // and 200 + 32 give 168 and 232.
    r.Ellipse(300, 200, 0, 360, 8, 32);
    EXPECT_EQ(r.ColumnRuns(300), "168 232");
    EXPECT_EQ(r.RowRuns(200), "292 308");
}

// Angles run counter-clockwise from the positive x axis; on the screen, where
// y grows downwards, 0 to 90 degrees is the upper right quarter.
TEST_F(RasterTest, ArcRunsCounterClockwise) {
    r.Ellipse(300, 200, 0, 90, 20, 10);
    // An empty picture would pass this loop, so the checks after it also require both ends of the
    // arc to be lit.
    for (const auto& [x, y] : SetPixels(r)) {
        EXPECT_GE(x, 300);
        EXPECT_LE(y, 200);
    }
    EXPECT_TRUE(r.Pixel(320, 200));
    EXPECT_TRUE(r.Pixel(300, 190));
    EXPECT_FALSE(r.Pixel(300, 210));

    Raster other;
    other.EnterGraphics();
    other.Ellipse(300, 200, 180, 270, 20, 10);  // lower left quarter
    for (const auto& [x, y] : SetPixels(other)) {
        EXPECT_LE(x, 300);
        EXPECT_GE(y, 200);
    }
    EXPECT_TRUE(other.Pixel(280, 200));
    EXPECT_TRUE(other.Pixel(300, 210));
}

TEST_F(RasterTest, TwentyArcsMakeTheWholeEllipse) {
    Raster whole;
    whole.EnterGraphics();
    whole.Ellipse(300, 200, 0, 360, 32, 8);
    // Neighbouring arcs share an end angle, the last one running from 342 to 360. Comparing whole
    // sets demands that the joints leave no gap and add no pixel.
    for (int i = 0; i < 20; ++i) r.Ellipse(300, 200, 18 * i, 18 * i + 18, 32, 8);
    EXPECT_EQ(SetPixels(r), SetPixels(whole));
}

TEST_F(RasterTest, TextIsPlacedByItsJustification) {
    // "T" at magnification 1: the bar is glyph row 0, columns 1 to 5.
    r.OutTextXY(100, 50, "T", HJustify::Left, VJustify::Top, 1);
    EXPECT_EQ(r.RowRuns(50), "101-105");
    EXPECT_EQ(r.ColumnRuns(103), "50-56");

    Raster centred;
    centred.EnterGraphics();
    centred.OutTextXY(100, 50, "T", HJustify::Centre, VJustify::Bottom, 1);
    EXPECT_EQ(centred.RowRuns(42), "97-101");  // left edge 96, top edge 42

    Raster right;
    right.EnterGraphics();
    right.OutTextXY(100, 50, "T", HJustify::Right, VJustify::Centre, 1);
    EXPECT_EQ(right.RowRuns(46), "93-97");  // left edge 92, top edge 46
    // ASSERT stops the test before the indexing below. A label keeps its top left corner after
    // justification, not the anchor (100, 50) it was drawn at.
    ASSERT_EQ(right.Labels().size(), 1u);
    EXPECT_EQ(right.Labels()[0].left, 92);
    EXPECT_EQ(right.Labels()[0].top, 46);
    EXPECT_EQ(right.Labels()[0].text, U"T");
}

TEST_F(RasterTest, MagnificationTwoDoublesEveryFontPixel) {
    // The transformer label: "T" at magnification 2, centre/top.
    r.OutTextXY(64, 91, "T", HJustify::Centre, VJustify::Top, 2);
    // The text is 16 wide, so centring on 64 puts its left edge at 56. Font columns 1 to 5 become
    // pixels 2 to 11 of the cell, hence 58-67, and the stem in column 3 becomes 62-63.
    EXPECT_EQ(r.RowRuns(91), "58-67");
    EXPECT_EQ(r.RowRuns(92), "58-67");
    EXPECT_EQ(r.RowRuns(93), "62-63");
    EXPECT_EQ(r.ColumnRuns(62), "91-104");
    EXPECT_EQ(TextWidth(U"T", 2), 16);
    EXPECT_EQ(TextHeight(2), 16);
}

TEST_F(RasterTest, LabelGlyphsStayApartFromTheLineArt) {
    r.OutTextXY(0, 0, "PEN", HJustify::Left, VJustify::Top, 1);
    r.Line(0, 20, 5, 20);
    EXPECT_TRUE(r.TextPixel(1, 0));
    EXPECT_FALSE(r.ArtPixel(1, 0));
    EXPECT_TRUE(r.ArtPixel(3, 20));
    EXPECT_FALSE(r.TextPixel(3, 20));
    // Three characters in 8-pixel cells: "P" at 1..5, "E" at 9..13, "N" at 17..21.
    EXPECT_EQ(r.RowRuns(0), "1-4 9-13 17 21");
}

TEST_F(RasterTest, EveryLabelCharacterHasAGlyph) {
    for (std::string_view label : {"T",  "Q",   "Q1",  "Q2", "P1", "P2", "R1", "R2", "D",  "D1",
                                   "D2", "Y30", "CPI", "Rt", "A",  "B",  "C",  "N",  "PE", "PEN"}) {
        Raster one;
        one.EnterGraphics();
        one.OutTextXY(0, 0, label, HJustify::Left, VJustify::Top, 1);
        // The open box of a missing glyph fills row 1 from column 1 to 5.
        for (std::size_t i = 0; i < label.size(); ++i) {
            const int left = static_cast<int>(i) * 8;
            // Stays true only if rows 1 and 6 are both lit in all five columns, so one unlit pixel
            // there is enough to tell a glyph from the box.
            bool box = true;
            for (int x = left + 1; x <= left + 5; ++x)
                box = box && one.Pixel(x, 1) && one.Pixel(x, 6);
            EXPECT_FALSE(box) << label << " character " << i;
        }
    }
}

TEST_F(RasterTest, ScrollMovesPictureAndLabelsUp) {
    r.Line(0, 20, 9, 20);
    r.Line(0, 5, 9, 5);
    r.OutTextXY(40, 40, "A", HJustify::Left, VJustify::Top, 1);
    // Row 20 moves to 4, while the line in row 5 would land at -11 and is lost.
    r.ScrollUp(16);
    EXPECT_EQ(r.RowRuns(4), "0-9");
    EXPECT_EQ(r.RowRuns(20), "");
    EXPECT_EQ(r.RowRuns(5), "");
    ASSERT_EQ(r.Labels().size(), 1u);
    EXPECT_EQ(r.Labels()[0].top, 24);
    EXPECT_TRUE(r.TextPixel(43, 24));  // top of the "A"
    r.ScrollUp(32);                    // the label's last row goes off the top
    EXPECT_TRUE(r.Labels().empty());
    EXPECT_EQ(r.RowRuns(Raster::kHeight - 1), "");
}

TEST_F(RasterTest, EnterGraphicsStartsBlank) {
    r.Line(0, 0, 100, 100);
    r.OutTextXY(10, 10, "Q", HJustify::Left, VJustify::Top, 1);
    r.EnterGraphics();
    EXPECT_TRUE(SetPixels(r).empty());
    EXPECT_TRUE(r.Labels().empty());
}

}  // namespace
}  // namespace screen
