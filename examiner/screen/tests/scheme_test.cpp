/*
 * Checks the drawing of network schemes in two ways. CallLog stands in for the Graph and keeps
 * each drawing call as a line of text, which fixes the order and the arguments of the calls; a
 * Raster shows the pixels that result, read as runs along rows and columns. The first tests cover
 * the unit k, the origin and the rounding on which the coordinates rest, the next ones single
 * elements, and the last ones whole schemes and the network head.
 */
#include "screen/scheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/raster.h"

namespace screen {
namespace {

// The unit that SchemeUnit gives for a largest x of 639; most expected coordinates below are
// multiples or rounded fractions of it.
constexpr int k = 16;

// Records the calls of the elements that are checked call by call.
class CallLog : public Graph {
public:
    bool EnterGraphics() override { return true; }
    void LeaveGraphics() override {}
    int MaxX() const override { return 639; }
    void Line(int x1, int y1, int x2, int y2) override { Add("Line", {x1, y1, x2, y2}); }
    void MoveTo(int x, int y) override { Add("MoveTo", {x, y}); }
    void LineTo(int x, int y) override { Add("LineTo", {x, y}); }
    void Rectangle(int x1, int y1, int x2, int y2) override { Add("Rect", {x1, y1, x2, y2}); }
    void Circle(int x, int y, int r) override { Add("Circle", {x, y, r}); }
    void Ellipse(int x, int y, int a, int b, int rx, int ry) override {
        Add("Ellipse", {x, y, a, b, rx, ry});
    }
    // An entry reads "Text x y magnification text". The two justifications are not recorded, so a
    // log comparison does not notice a change in them.
    void OutTextXY(int x, int y, std::string_view text, HJustify, VJustify, int m) override {
        Add("Text", {x, y, m});
        // Extends the entry that Add has just pushed, so Add has to run first; back() on an empty
        // vector is undefined.
        calls.back() += ' ';
        calls.back() += text;
    }
    std::vector<std::string> calls;

private:
    void Add(const char* name, std::initializer_list<int> args) {
        std::string s = name;
        for (int a : args) {
            s += ' ';
            s += std::to_string(a);
        }
        calls.push_back(s);
    }
};

TEST(SchemeUnit, IsLargestXOverFortyRounded) {
    EXPECT_EQ(SchemeUnit(639), 16);
    EXPECT_EQ(SchemeUnit(Raster()), 16);
    EXPECT_EQ(SchemeUnit(319), 8);   // 7.975
    EXPECT_EQ(SchemeUnit(620), 16);  // 15.5: halves away from zero
    EXPECT_EQ(SchemeUnit(619), 15);
}

TEST(SchemeOrigin, FollowsTheLinesAboveTheBand) {
    // x is 3k whatever the number of lines; y is that number plus two, times k, so 2 lines give 4
    // * 16 = 64.
    EXPECT_EQ(MakeSchemeOrigin(k, 2).x, 48);
    EXPECT_EQ(MakeSchemeOrigin(k, 2).y, 64);
    EXPECT_EQ(MakeSchemeOrigin(k, 3).y, 80);
    EXPECT_EQ(MakeSchemeOrigin(k, 4).y, 96);
}

TEST(Rounding, EveryOffsetIsRoundedOnItsOwn) {
    EXPECT_EQ(Offset(k, 0.15), 2);     // 2.4
    EXPECT_EQ(Offset(k, 0.43), 7);     // 6.88
    EXPECT_EQ(Offset(k, 4.05), 65);    // 64.8
    EXPECT_EQ(Offset(k, 1.0 / 6), 3);  // 2.67
    EXPECT_EQ(Offset(15, 0.5), 8);     // 7.5 away from zero
    EXPECT_EQ(Offset(15, -0.5), -8);
    // "Y0 + 3.8k + k/6": 61 + 3, where the sum of the offsets would give 63.
    EXPECT_EQ(At(k, Point{0, 64}, PointK{6.5, 3.8, 1.0 / 6}), (Point{104, 64 + 61 + 3}));
}

TEST(EarthElectrode, StrokeHalfLengthsAreOneFiveAndNine) {
    Raster r;
    r.EnterGraphics();
    // The point given is the middle of the top stroke: 80 - 9 to 80 + 9 is 71-89. The other two
    // strokes follow 4 pixels apart, each shorter than the one above.
    DrawEarthElectrode(r, k, 80, 208);
    EXPECT_EQ(r.RowRuns(208), "71-89");  // top stroke, half-length Round(8.8) = 9
    EXPECT_EQ(r.RowRuns(212), "75-85");  // Round(4.8) = 5
    EXPECT_EQ(r.RowRuns(216), "79-81");  // lowest, Round(0.8) = 1
    for (int y : {209, 210, 211, 213, 214, 215, 217}) EXPECT_EQ(r.RowRuns(y), "") << y;
}

TEST(TerminalDot, IsACircleOfRadiusTwo) {
    CallLog log;
    DrawTerminalDot(log, k, 10, 20);
    EXPECT_EQ(log.calls, std::vector<std::string>{"Circle 10 20 2"});
}

TEST(PoleCross, TwoDiagonalsOfHalfSizeTwo) {
    Raster r;
    r.EnterGraphics();
    DrawPoleCross(r, k, 50, 50);
    EXPECT_EQ(r.RowRuns(48), "48 52");
    EXPECT_EQ(r.RowRuns(50), "50");
    EXPECT_EQ(r.RowRuns(52), "48 52");
}

TEST(Transformer, CirclesOfRadius24TheLabelAndTheStar) {
    CallLog log;
    DrawTransformer(log, k, 48, 64);
    // The second circle lies 2k = 32 to the right, and as both radii are 24 the circles overlap,
    // with the label centred between them at x 64. The star has three strokes of length 8 from the
    // second centre, 120 degrees apart: 8 * cos 60 = 4 and 8 * sin 60 = 6.93, rounded to 7.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Circle 48 64 24", "Circle 80 64 24",
                                                   "Text 64 91 2 T", "Line 80 64 72 64",
                                                   "Line 80 64 84 57", "Line 80 64 84 71"}));
    CallLog lower;
    // The last argument sets how far below the centre the label goes, in units of k: 96 + 1.5 * 16
    // = 120.
    DrawTransformer(lower, k, 48, 96, 1.5);
    EXPECT_EQ(lower.calls[2], "Text 64 120 2 T");
}

TEST(DashedLine, DashesOfThreeEverySixPixels) {
    Raster r;
    r.EnterGraphics();
    // A dash covers both its end points, so a length of 3 lights 4 pixels and leaves 2 dark before
    // the next start at 106. The count is of dashes, and no gap is drawn after the last.
    DrawDashedLine(r, k, Point{100, 50}, Direction::Right, 3);
    EXPECT_EQ(r.RowRuns(50), "100-103 106-109 112-115");
    Raster up;
    up.EnterGraphics();
    DrawDashedLine(up, k, Point{20, 117}, Direction::Up, 2);
    EXPECT_EQ(up.ColumnRuns(20), "108-111 114-117");
}

TEST(RcdRing, SolidIsTwentyArcsDashedTheirSecondHalves) {
    CallLog solid;
    DrawRcdRing(solid, 100, 50, 32, 8, RingStyle::Solid);
    ASSERT_EQ(solid.calls.size(), 20u);
    EXPECT_EQ(solid.calls[0], "Ellipse 100 50 0 18 32 8");
    EXPECT_EQ(solid.calls[19], "Ellipse 100 50 342 360 32 8");
    CallLog dashed;
    // Each arc still spans an 18 degree step but starts 9 degrees late. Arc 5 would begin at 90,
    // so it runs from 99 to 108.
    DrawRcdRing(dashed, 100, 50, 32, 8, RingStyle::Dashed);
    ASSERT_EQ(dashed.calls.size(), 20u);
    EXPECT_EQ(dashed.calls[0], "Ellipse 100 50 9 18 32 8");
    EXPECT_EQ(dashed.calls[5], "Ellipse 100 50 99 108 32 8");
}

TEST(RelayBox, FourConnectedLinesClockwise) {
    CallLog log;
    DrawRelayBox(log, k, 10, 20);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"MoveTo 10 20", "LineTo 26 20", "LineTo 26 36",
                                                   "LineTo 10 36", "LineTo 10 20"}));
}

TEST(FaultArrow, HeadStrokesThenTheBody) {
    CallLog log;
    // The first point is the tip, where both head strokes and the body start. The strokes go back
    // by (4, 8) and (8, 4), which are k/4 and k/2; LevelSecondStroke makes the second one (8, 0),
    // a horizontal line.
    DrawFaultArrow(log, k, Point{480, 192}, Point{464, 176}, Point{464, 192}, Point{456, 184});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Line 480 192 476 184", "Line 480 192 472 188",
                                                   "MoveTo 480 192", "LineTo 464 176",
                                                   "LineTo 464 192", "LineTo 456 184"}));
    CallLog level;
    DrawFaultArrow(level, k, Point{480, 192}, Point{464, 176}, Point{464, 192}, Point{456, 184},
                   ArrowHead::LevelSecondStroke);
    EXPECT_EQ(level.calls[1], "Line 480 192 472 192");
}

TEST(ConsumerFourPole, RightmostPoleRisesToAAndLeftmostToC) {
    // Consumer 1 of a scheme with Y0 = 4k: anchor (X0+17k, Y0+4k) = (320, 128).
    Raster r;
    r.EnterGraphics();
    DrawConsumerFourPole(r, k, 320, 128, {"Q1", "R1", ""});
    // The dot is a circle of radius 2 on the bus at 48. Its top pixel shows alone at 46, and its
    // bottom pixel at 50 is hidden by the pole, which starts at the dot's centre; this gives "46
    // 48-128".
    EXPECT_EQ(r.ColumnRuns(368), "46 48-128 144-176 200-208 210 216");  // x0+3k: dot at A (48)
    EXPECT_EQ(r.ColumnRuns(336), "78 80-128 144-176 200-208 210 216");  // x0+k: dot at C (80)
    EXPECT_EQ(r.ColumnRuns(320), "94 96-128 144-208 216");              // N pole from the N bus
    EXPECT_EQ(r.ColumnRuns(392), "110 112-168 170 216");                // PE bond
}

// Whole schemes as the calculation questions draw them (Y0 = 4k), each
// checked on the rows of the buses, the lowest earth stroke and a few
// columns. Runs are "first-last" pixel x (or y) ranges.
struct WholeScheme {
    const char* name;
    SchemeSpec scheme;
    std::vector<std::pair<int, std::string>> rows;
    std::vector<std::pair<int, std::string>> columns;
};

void PrintTo(const WholeScheme& c, std::ostream* out) { *out << c.name; }

SchemeSpec Spec(NetworkType type, HeadOptions head, ConsumerSpec c1, ConsumerSpec c2) {
    SchemeSpec s;
    s.type = type;
    s.head = head;
    s.consumers = {c1, c2};
    return s;
}

// Positions count in k from the origin (48, 64). Consumers at {17, 4} and {28, 4} are anchored at
// x 320 and 496. The pair that opens the head options places the repeated earths: 14 and 25 give x
// 272 and 448, seen in row 216 as 271-273 and 447-449, while the 0 in TnS draws none.
std::vector<WholeScheme> WholeSchemes() {
    return {
        {"TnC",
         Spec(NetworkType::TnC, {{14, 25}, true, false},
              {ConsumerKind::Pen, {17, 4}, {"Q1", "P1", ""}},
              {ConsumerKind::Pen, {28, 4}, {"Q2", "P2", ""}}),
         {
             // A, B, C: outlet to the 3-pole breaker, bus from 136 to 584, label.
             {48, "30 62 66 98-120 136-584 593-597"},
             {64, "24 56 72-80 104-120 136-584 593 597"},
             {80, "30 62 66 80 98-120 136-584 593"},
             // PEN straight from the neutral dot (80, 96); "T" stem at 62-63.
             {96, "62-63 78 80-584 593 601 609 613"},
             // No PE bus: only the lines that cross its height.
             {112, "80 272 307 336 352 368 448 483 512 528 544"},
             // Lowest earth strokes of the three electrodes and the enclosures' bottoms.
             {216, "79-81 271-273 304-395 447-449 480-571"},
         },
         {{80, "40 64-208 212 216"}, {307, "48 64 80 94 96-168 170 216"}}},
        {"TnS",
         Spec(NetworkType::TnS, {{25, 0}, true, false},
              {ConsumerKind::FourPole, {17, 4}, {"Q1", "R1", ""}},
              {ConsumerKind::FourPole, {28, 4}, {"Q2", "R2", ""}}),
         {
             // N through the fourth pole of Q.
             {96, "62-63 78 80-120 136-584 593 597"},
             // PE from the dot on the neutral line.
             {112, "78 80-584 593 601"},
             {216, "79-81 304-395 447-449 480-571"},
         },
         {{80, "40 64-208 212 216"}, {448, "48 64 80 96 110 112-208 212 216"}}},
        {"Tt",
         Spec(NetworkType::Tt, {{}, true, true}, {ConsumerKind::Rcd, {17, 4}, {"Q1", "R1", "D1"}},
              {ConsumerKind::Rcd, {28, 4}, {"Q2", "R2", "D2"}}),
         {
             // The ring around the four conductors crosses the N bus.
             {96, "62-63 78 80-120 128 136-584 593 597"},
             // Separate PE bus from 264 (X0 + 13.5k).
             {112, "80 152 264-584 593 601"},
             {216, "79-81 263-265 304-395 480-571"},
         },
         {{264, "48 64 80 96 112-208 212 216"},
          {128,
           "38 43 52 54-57 60-63 66-69 72-75 78-81 84-87 90-93 "
           "96-100 102-105 108-111 114-117 133"}}},
        {"It",
         Spec(NetworkType::It, {{}, true, false},
              {ConsumerKind::FourPole, {17, 4}, {"Q1", "P1", ""}},
              {ConsumerKind::ThreePole, {28, 4}, {"Q2", "P2", ""}}),
         {
             {112, "80 264-584 593 601"},
             // Monitor top edge, the spark gap's top arrow.
             {144, "64-96 112 264 320 336 352 368 392 512 528 544 568"},
         },
         // Neutral line broken by the monitor (Y0+5k to Y0+7k); spark gap at X0+4k.
         {{80, "40 64-144 176-208 212 216"},
          {112, "48 64 80 96 128-157 163-192"},
          {544, "46 48-128 144-176 200-208 216"}}},
    };
}

class WholeSchemeTest : public ::testing::TestWithParam<WholeScheme> {};

TEST_P(WholeSchemeTest, PixelRunsOfBusesEarthsAndConsumers) {
    const WholeScheme& w = GetParam();
    Raster r;
    r.EnterGraphics();
    DrawScheme(r, w.scheme);
    for (const auto& [y, runs] : w.rows) EXPECT_EQ(r.RowRuns(y), runs) << "row " << y;
    for (const auto& [x, runs] : w.columns) EXPECT_EQ(r.ColumnRuns(x), runs) << "column " << x;
    // Nothing of the scheme below its lowest earth stroke at Y0 + 9.5k = 216.
    for (int y = 217; y < Raster::kHeight; ++y) ASSERT_EQ(r.RowRuns(y), "") << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Types, WholeSchemeTest, ::testing::ValuesIn(WholeSchemes()),
                         [](const ::testing::TestParamInfo<WholeScheme>& p) {
                             // GoogleTest builds the test name from this, so each name must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

TEST(NetworkHead, BusesAtY0PlusMultiplesOfKFrom136To584) {
    Raster r;
    r.EnterGraphics();
    // The origin is (48, 64), so the buses start at 48 + 5.5k = 136 and end at 48 + 33.5k = 584.
    // TnS has separate N and PE buses, which makes five rows, k apart.
    DrawNetworkHead(r, k, MakeSchemeOrigin(k, 2), NetworkType::TnS);
    for (int y : {48, 64, 80, 96, 112}) {
        EXPECT_TRUE(r.Pixel(136, y)) << y;
        EXPECT_TRUE(r.Pixel(584, y)) << y;
        EXPECT_FALSE(r.Pixel(585, y)) << y;
    }
}

TEST(NetworkHead, LabelsOfBusesAndBreaker) {
    CallLog log;
    HeadOptions options;
    options.rcdAtQ = true;
    // With four lines above, the origin is (48, 96), so the label lands at x 48 + 104 = 152 and y
    // 96 + 61 + 3 = 160.
    options.relayLabel = {"Y30", {6.5, 3.8, 1.0 / 6}, HJustify::Centre, VJustify::Top};
    DrawNetworkHead(log, k, MakeSchemeOrigin(k, 4), NetworkType::Tt, options);
    std::vector<std::string> texts;
    for (const auto& c : log.calls)
        if (c.rfind("Text", 0) == 0) texts.push_back(c);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Text 64 123 2 T", "Text 128 78 1 Q", "Text 592 80 1 A",
                                        "Text 592 96 1 B", "Text 592 112 1 C", "Text 592 128 1 N",
                                        "Text 592 144 1 PE", "Text 152 160 1 Y30"}));
}

TEST(NetworkHead, RepeatedEarthWithItsLabel) {
    CallLog log;
    DrawRepeatedEarth(log, k, MakeSchemeOrigin(k, 2), 448, 112, true);
    // The connection runs from the dot down to 208, which is Y0 + 9k, and the electrode's strokes
    // are then drawn from the lowest up.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Circle 448 112 2", "Line 448 112 448 208",
                                                   "Line 447 216 449 216", "Line 443 212 453 212",
                                                   "Line 439 208 457 208", "Text 443 205 1 Rt"}));
}

}  // namespace
}  // namespace screen
