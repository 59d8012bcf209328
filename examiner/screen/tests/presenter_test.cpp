#include "screen/presenter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "screen/braille.h"
#include "screen/picture.h"
#include "screen/scheme.h"
#include "textio/utf8.h"

namespace screen {
namespace {

std::string U8(std::u32string_view s) { return textio::Encode(s); }

bool Contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { raster.EnterGraphics(); }
    void Lines(int from, int to) {
        for (int i = from; i < to; ++i) {
            text.Write(std::string("r").append(std::to_string(i)));
            text.EndLine();
        }
    }
    Raster raster;
    TextScreen text{raster};
    Presenter presenter;
};

TEST_F(PresenterTest, BrailleDotsStandForFourByFourBlocks) {
    EXPECT_EQ(BrailleCell(raster, 0, 0), U'\u2800');
    raster.Plot(0, 0);  // dot 1
    EXPECT_EQ(BrailleCell(raster, 0, 0), U'\u2801');
    raster.Plot(7, 15);  // dot 8
    EXPECT_EQ(BrailleCell(raster, 0, 0), U'\u2881');
    raster.Plot(4, 4);   // dot 5
    raster.Plot(3, 12);  // dot 7
    EXPECT_EQ(BrailleCell(raster, 0, 0), U'\u28D1');
    // A horizontal line through pixel row 8 of cell (1, 2): dots 3 and 6.
    raster.Line(16, 24, 23, 24);
    EXPECT_EQ(BrailleCell(raster, 1, 2), U'\u2824');
}

TEST_F(PresenterTest, ACellOutsideTheScreenHasNoDots) {
    // Pixels next to each edge, in the cells just inside it.
    raster.Plot(0, 1);
    raster.Plot(639, 0);
    raster.Plot(0, 479);
    for (const auto& [row, column] :
         {std::pair{0, 80}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{30, 0}}) {
        EXPECT_EQ(BrailleCell(raster, row, column), U'\u2800') << row << "," << column;
    }
    EXPECT_EQ(BrailleCell(raster, 0, 79), U'\u2808');
    EXPECT_EQ(BrailleCell(raster, 29, 0), U'\u2840');
}

TEST_F(PresenterTest, TextBeforeLabelsBeforePixels) {
    raster.Line(0, 8, 639, 8);                                        // row 0
    raster.OutTextXY(80, 4, "PE", HJustify::Left, VJustify::Top, 1);  // columns 10, 11
    text.Write("ab");
    const std::u32string row = ComposeRow(text, 0);
    // The line runs through the label's cells and the cells beside them:
    // the label goes one row down, where it wipes nothing.
    EXPECT_EQ(row.substr(0, 3), U"ab\u2824");
    EXPECT_EQ(row.substr(9, 4), U"\u2824\u2824\u2824\u2824");
    // The label's glyphs do not make dots of their own.
    EXPECT_EQ(ComposeRow(text, 1), U"          PE" + std::u32string(68, U' '));
    // Text takes the place of a label.
    text.EndLine();
    text.Write(std::string(12, 'x'));
    EXPECT_EQ(ComposeRow(text, 1), std::u32string(12, U'x') + std::u32string(68, U' '));
}

TEST_F(PresenterTest, LabelCharactersGoToTheCellHoldingTheirMiddle) {
    // "Q1" left/centre at (371, 136): cells from x 371 and 379, middle row 8.
    raster.OutTextXY(371, 136, "Q1", HJustify::Left, VJustify::Centre, 1);
    // "T" at magnification 2, centre/top at (64, 91): 16 pixels wide from 56.
    raster.OutTextXY(64, 91, "T", HJustify::Centre, VJustify::Top, 2);
    EXPECT_EQ(ComposeRow(text, 8).substr(46, 2), U"Q1");
    EXPECT_EQ(ComposeRow(text, 6)[8], U'T');
}

// A label never wipes the line art of a cell while a free place is one
// cell away: it moves left or right first, then up or down.
struct LabelCase {
    const char* name;
    std::vector<std::array<int, 4>> lines;  // the line art
    int row, column;                        // where "Rt" starts then
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name << ": Rt at row " << c.row << ", column " << c.column;
}

class LabelPlacementTest : public PresenterTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelPlacementTest, MovesOffTheLineArt) {
    const LabelCase& c = GetParam();
    for (const auto& l : c.lines) raster.Line(l[0], l[1], l[2], l[3]);
    // "Rt" with its top-left pixel at (80, 100): cells (6, 10) and (6, 11).
    raster.OutTextXY(80, 100, "Rt", HJustify::Left, VJustify::Top, 1);
    const std::u32string labels = PlaceLabels(raster);
    const std::size_t at = static_cast<std::size_t>(c.row * 80 + c.column);
    EXPECT_EQ(labels.substr(at, 2), U"Rt");
    int placed = 0;
    for (char32_t ch : labels) placed += ch != 0 ? 1 : 0;
    EXPECT_EQ(placed, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPlacementTest,
    ::testing::Values(
        LabelCase{"FreeCellsKeepIt", {{0, 300, 10, 300}}, 6, 10},
        // A wire along the top of row 6 (the return wire under "Rt").
        LabelCase{"WireInTheCellsMovesItRight", {{0, 96, 87, 96}}, 6, 11},
        LabelCase{"WireOnBothSidesMovesItUp", {{60, 96, 110, 96}}, 5, 10},
        LabelCase{"FreeOnlyBelowMovesItDown", {{60, 96, 110, 96}, {60, 80, 110, 80}}, 7, 10},
        LabelCase{"NoFreePlaceKeepsIt",
                  {{60, 96, 110, 96}, {60, 80, 110, 80}, {60, 112, 110, 112}},
                  6,
                  10}),
    [](const ::testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

bool CellHasArt(const Raster& raster, int row, int column) {
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x)
            if (raster.ArtPixel(x, y)) return true;
    return false;
}

struct SchemeCase {
    const char* name;
    NetworkType type;
    ConsumerKind consumer;
    bool rcdAtQ;
};

void PrintTo(const SchemeCase& c, std::ostream* out) {
    *out << c.name << (c.rcdAtQ ? ", RCD at Q" : "");
}

class SchemeLabelTest : public PresenterTest, public ::testing::WithParamInterface<SchemeCase> {};

// Every label character of the schemes finds a cell of its own with no
// line art in it ("Rt" beside the spark gap's return wire, "D1" beside the
// relay box, "Q1" beside the poles).
TEST_P(SchemeLabelTest, LabelsLeaveTheLinesWhole) {
    const SchemeCase& c = GetParam();
    SchemeSpec scheme;
    scheme.type = c.type;
    scheme.head.earthLabels = true;
    scheme.head.rcdAtQ = c.rcdAtQ;
    scheme.head.repeatedEarths = {c.type == NetworkType::TnC ? 14.0 : 0.0, 25};
    const char* relay = c.consumer == ConsumerKind::Rcd ? "D1" : "";
    scheme.consumers = {ConsumerSpec{c.consumer, {17, 4}, {"Q1", "R1", relay}},
                        ConsumerSpec{c.consumer, {28, 4}, {"Q2", "R2", relay}}};
    DrawScheme(raster, scheme);
    std::size_t characters = 0;
    for (const Label& label : raster.Labels())
        for (char32_t ch : label.text) characters += ch != U' ' ? 1 : 0;
    const std::u32string cells = PlaceLabels(raster);
    std::size_t placed = 0;
    for (int i = 0; i < 30 * 80; ++i) {
        if (cells[static_cast<std::size_t>(i)] == 0) continue;
        ++placed;
        EXPECT_FALSE(CellHasArt(raster, i / 80, i % 80))
            << "row " << i / 80 << " column " << i % 80;
    }
    EXPECT_EQ(placed, characters);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, SchemeLabelTest,
    ::testing::Values(SchemeCase{"TnC", NetworkType::TnC, ConsumerKind::Pen, false},
                      SchemeCase{"TnS", NetworkType::TnS, ConsumerKind::FourPole, false},
                      SchemeCase{"TtWithRcds", NetworkType::Tt, ConsumerKind::Rcd, true},
                      SchemeCase{"TtDashed", NetworkType::Tt, ConsumerKind::RcdDashed, true},
                      SchemeCase{"ItSparkGap", NetworkType::It, ConsumerKind::ThreePole, false}),
    [](const ::testing::TestParamInfo<SchemeCase>& p) { return std::string(p.param.name); });

TEST_F(PresenterTest, FirstFrameDrawsTheRowsWithSomethingInThem) {
    const std::string enter = presenter.Enter();
    EXPECT_EQ(enter, "\x1b[?1049h\x1b[?1007h\x1b[H\x1b[2J\x1b[?25l");
    text.Write("Hi");
    text.EndLine();
    text.Write("> ");
    raster.Line(0, 40, 15, 40);  // row 2, columns 0 and 1
    std::string frame = presenter.Frame(text, {80, 30}, true);
    // Blank rows are not sent at all: the screen was cleared on entry.
    EXPECT_EQ(frame, "\x1b[1;1HHi\x1b[K\x1b[2;1H>\x1b[K\x1b[3;1H" + U8(U"\u2824\u2824") +
                         "\x1b[K\x1b[2;3H\x1b[?25h");
}

TEST_F(PresenterTest, LaterFramesRedrawOnlyTheChangedRows) {
    presenter.Enter();
    Lines(0, 5);
    presenter.Frame(text, {80, 30}, false);
    text.Write("typed");
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[6;1Htyped\x1b[K\x1b[6;6H\x1b[?25h");
    // Nothing changed: only the cursor is placed again.
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[6;6H");
    text.Backspace();
    EXPECT_EQ(presenter.Frame(text, {80, 30}, false), "\x1b[6;1Htype\x1b[K\x1b[?25l");
}

TEST_F(PresenterTest, TheCursorCountsColumnsNotCharacters) {
    presenter.Enter();
    text.Write("> 漢字e\u0301");
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true),
              "\x1b[1;1H> 漢字e\u0301\x1b[K\x1b[1;8H\x1b[?25h");
}

TEST_F(PresenterTest, AFullRowIsNotFollowedByAClear) {
    presenter.Enter();
    text.Write(std::string(80, 'x'));
    const std::string frame = presenter.Frame(text, {80, 30}, false);
    EXPECT_EQ(frame, "\x1b[1;1H" + std::string(80, 'x'));
    // On a wider terminal the rest of the line is cleared.
    Presenter wide;
    wide.Enter();
    EXPECT_EQ(wide.Frame(text, {100, 30}, false), "\x1b[1;1H" + std::string(80, 'x') + "\x1b[K");
}

TEST_F(PresenterTest, AScrollIsTheTerminalsOwn) {
    presenter.Enter();
    Lines(0, 29);
    const std::string full = presenter.Frame(text, {80, 30}, false);
    text.Write("last");
    text.EndLine();  // scrolls one row
    const std::string frame = presenter.Frame(text, {80, 30}, false);
    // One line feed on the bottom row, then only the row that came in
    // changed ("last" where the terminal shows the blank row 29).
    EXPECT_EQ(frame, "\x1b[30;1H\n\x1b[29;1Hlast\x1b[K");
    EXPECT_LE(frame.size() * 10, full.size());
}

TEST_F(PresenterTest, WithANoticeTheScrollStaysAboveIt) {
    presenter.Enter();
    Lines(0, 29);
    presenter.Frame(text, {80, 24}, false);
    text.EndLine();
    const std::string frame = presenter.Frame(text, {80, 24}, false);
    EXPECT_EQ(frame.find("\x1b[1;23r\x1b[23;1H\n\x1b[1;24r"), 0u) << frame;
    // Without a scroll region the rows are drawn again.
    TerminalCapabilities noRegion = TerminalCapabilities::Xterm();
    noRegion.scrollRegion = nullptr;
    Presenter plain(noRegion);
    plain.Enter();
    TextScreen other(raster);
    for (int i = 0; i < 29; ++i) {
        other.Write(std::string("r").append(std::to_string(i)));
        other.EndLine();
    }
    plain.Frame(other, {80, 24}, false);
    other.EndLine();
    const std::string redrawn = plain.Frame(other, {80, 24}, false);
    EXPECT_FALSE(Contains(redrawn, "\n"));
    EXPECT_TRUE(Contains(redrawn, "\x1b[1;1Hr8\x1b[K"));
}

TEST_F(PresenterTest, ATallWindowShowsWhatScrolledOff) {
    presenter.Enter();
    text.Write("header");
    text.EndLine();
    Lines(1, 33);  // 33 line ends: 3 rows scrolled off the 30-row screen
    const std::string frame = presenter.Frame(text, {80, 40}, false);
    // The document has 33 rows: all in view, the header at the top.
    EXPECT_TRUE(Contains(frame, "\x1b[1;1Hheader\x1b[K"));
    EXPECT_TRUE(Contains(frame, "\x1b[33;1Hr32\x1b[K"));
    Lines(33, 43);  // 43 rows: the view is the last 40
    const std::string later = presenter.Frame(text, {80, 40}, false);
    EXPECT_TRUE(later.rfind("\x1b[40;1H\n\n\n", 0) == 0) << later;
    EXPECT_FALSE(Contains(later, "header"));
}

TEST_F(PresenterTest, ASmallWindowFollowsTheCursorAndPages) {
    presenter.Enter();
    text.Write("header");
    text.EndLine();
    Lines(1, 27);
    text.Write("> ");
    // 24 rows: the notice in the last, 23 rows ending with the cursor's
    // (row 27).
    const std::string frame = presenter.Frame(text, {80, 24}, true);
    const std::string notice = U8(Presenter::kSmallWindowNotice);
    EXPECT_TRUE(Contains(frame, "\x1b[24;1H" + notice + "\x1b[K"));
    EXPECT_TRUE(Contains(frame, "\x1b[1;1Hr5\x1b[K"));
    EXPECT_TRUE(Contains(frame, "\x1b[23;1H>\x1b[K"));
    EXPECT_FALSE(Contains(frame, "header"));
    EXPECT_EQ(frame.substr(frame.size() - 13), "\x1b[23;3H\x1b[?25h");
    // Page Up: the top of the screen, the header first; the cursor is out
    // of view and hidden.
    presenter.Page(-1);
    const std::string up = presenter.Frame(text, {80, 24}, true);
    EXPECT_TRUE(Contains(up, "\x1b[1;1Hheader\x1b[K"));
    EXPECT_FALSE(Contains(up, notice));  // it stays where it is
    EXPECT_EQ(up.substr(up.size() - 6), "\x1b[?25l");
    // Page Down: back to the cursor, the terminal scrolling the 18 rows
    // still in view up by 5; the 5 rows below them are sent.
    presenter.Page(1);
    const std::string down = presenter.Frame(text, {80, 24}, true);
    EXPECT_EQ(down.find("\x1b[1;23r\x1b[23;1H\n\n\n\n\n\x1b[1;24r"), 0u) << down;
    EXPECT_FALSE(Contains(down, "r5\x1b"));
    EXPECT_TRUE(Contains(down, "\x1b[19;1Hr23\x1b[K"));
    EXPECT_EQ(down.substr(down.size() - 13), "\x1b[23;3H\x1b[?25h");
}

TEST_F(PresenterTest, ANarrowWindowShowsTheColumnsAroundTheCursorAndTheNotice) {
    presenter.Enter();
    text.Write(std::string(70, '.') + "abc");
    const std::string frame = presenter.Frame(text, {60, 40}, true);
    // Columns 14..73 of the screen; the notice cut to the width.
    EXPECT_TRUE(Contains(frame, "\x1b[1;1H" + std::string(56, '.') + "abc\x1b[K"));
    EXPECT_TRUE(Contains(frame, "\x1b[40;1H" + U8(Presenter::kSmallWindowNotice)));
    EXPECT_EQ(frame.substr(frame.size() - 13), "\x1b[1;60H\x1b[?25h");
}

TEST_F(PresenterTest, AWindowShrunkMidQuestionGetsTheNotice) {
    presenter.Enter();
    text.Write("x");
    EXPECT_FALSE(Contains(presenter.Frame(text, {80, 30}, true), "80x30"));
    const std::string frame = presenter.Frame(text, {80, 20}, true);
    EXPECT_EQ(frame.find("\x1b[H\x1b[2J"), 0u);
    EXPECT_TRUE(Contains(frame, "\x1b[20;1H" + U8(Presenter::kSmallWindowNotice)));
    // Grown again: cleared, and no notice.
    const std::string grown = presenter.Frame(text, {80, 30}, true);
    EXPECT_EQ(grown, "\x1b[H\x1b[2J\x1b[1;1Hx\x1b[K\x1b[1;2H");
}

TEST_F(PresenterTest, InvalidateClearsAndRedrawsEverything) {
    presenter.Enter();
    text.Write("abc");
    presenter.Frame(text, {80, 30}, true);
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[1;4H");
    presenter.Invalidate();
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true),
              "\x1b[H\x1b[2J\x1b[1;1Habc\x1b[K\x1b[1;4H\x1b[?25h");
}

TEST_F(PresenterTest, ComposeScreenGivesAllThirtyRows) {
    text.Write("x");
    raster.Plot(8, 16);
    EXPECT_EQ(ComposeScreen(text), "x\n \u2801\n" + std::string(28, '\n'));
}

TEST_F(PresenterTest, LeaveShowsTheCursorAndLeavesTheAlternateScreen) {
    presenter.Enter();
    EXPECT_EQ(presenter.Leave(), "\x1b[?1007l\x1b[?25h\x1b[?1049l");
    EXPECT_EQ(presenter.RestoreBytes(), presenter.Leave());
    EXPECT_EQ(presenter.ResumeBytes(), "\x1b[?1049h\x1b[?1007h\x1b[H\x1b[2J");
}

TEST_F(PresenterTest, CapabilitiesComeFromTheTerminal) {
    TerminalCapabilities caps;
    caps.enterAlternate = "<smcup>";
    caps.leaveAlternate = "<rmcup>";
    caps.hideCursor = "<civis>";
    caps.showCursor = "<cnorm>";
    caps.clear = "<clear>";
    Presenter own(caps);
    EXPECT_EQ(own.Enter(), "<smcup>\x1b[?1007h<clear><civis>");
    text.Write("a");
    EXPECT_EQ(own.Frame(text, {80, 30}, true), "\x1b[1;1Ha\x1b[K\x1b[1;2H<cnorm>");
    own.Invalidate();
    EXPECT_EQ(own.Frame(text, {80, 30}, false).find("<clear>"), 0u);
    EXPECT_EQ(own.Leave(), "\x1b[?1007l<cnorm><rmcup>");
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

TEST_F(PresenterTest, PanningMovesEveryRowAndBack) {
    presenter.Enter();
    std::string digits;
    for (int i = 0; i < 79; ++i) digits += static_cast<char>('0' + i % 10);
    text.Write(digits);
    text.EndLine();
    raster.Line(0, 24, 31, 24);  // row 1, columns 0 to 3
    text.EndLine();
    text.Write("> ");
    const TerminalSize size{60, 40};
    const std::string first = presenter.Frame(text, size, true);
    EXPECT_TRUE(Contains(first, "\x1b[1;1H" + digits.substr(0, 60)));
    EXPECT_TRUE(Contains(first, "\x1b[2;1H" + U8(std::u32string(4, U'\u2824')) + "\x1b[K"));
    // A long answer: the cursor in column 67 pans the view by 7 columns,
    // every row with it.
    text.Write(std::string(64, 'b'));
    const std::string panned = presenter.Frame(text, size, true);
    EXPECT_TRUE(Contains(panned, "\x1b[1;1H" + digits.substr(7, 60))) << panned;
    EXPECT_TRUE(Contains(panned, "\x1b[2;1H\x1b[K"));
    EXPECT_TRUE(Contains(panned, "\x1b[3;1H" + std::string(59, 'b') + "\x1b[K"));
    EXPECT_EQ(panned.substr(panned.size() - 7), "\x1b[3;60H");
    // The answer rubbed out: every row back at the left edge.
    for (int i = 0; i < 64; ++i) text.Backspace();
    const std::string back = presenter.Frame(text, size, true);
    EXPECT_TRUE(Contains(back, "\x1b[1;1H" + digits.substr(0, 60)));
    EXPECT_TRUE(Contains(back, "\x1b[2;1H" + U8(std::u32string(4, U'\u2824')) + "\x1b[K"));
    EXPECT_TRUE(Contains(back, "\x1b[3;1H>\x1b[K"));
    EXPECT_EQ(back.substr(back.size() - 6), "\x1b[3;3H");
}

}  // namespace
}  // namespace screen
