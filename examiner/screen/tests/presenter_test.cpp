#include "screen/presenter.h"

#include <gtest/gtest.h>

#include <string>

#include "textio/utf8.h"

namespace screen {
namespace {

std::string U8(std::u32string_view s) { return textio::Encode(s); }

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { raster.EnterGraphics(); }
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
    raster.Plot(4, 4);  // dot 5
    raster.Plot(3, 12);  // dot 7
    EXPECT_EQ(BrailleCell(raster, 0, 0), U'\u28D1');
    // A horizontal line through pixel row 8 of cell (1, 2): dots 3 and 6.
    raster.Line(16, 24, 23, 24);
    EXPECT_EQ(BrailleCell(raster, 1, 2), U'\u2824');
}

TEST_F(PresenterTest, TextBeforeLabelsBeforePixels) {
    raster.Line(0, 8, 639, 8);                                              // row 0
    raster.OutTextXY(80, 4, "PE", HJustify::Left, VJustify::Top, 1);        // columns 10, 11
    text.Write("ab");
    const std::u32string row = ComposeRow(text, 0);
    EXPECT_EQ(row.substr(0, 3), U"ab\u2824");
    EXPECT_EQ(row.substr(9, 4), U"\u2824PE\u2824");
    // The label's glyphs do not make dots of their own.
    EXPECT_EQ(ComposeRow(text, 1), std::u32string(80, U' '));
}

TEST_F(PresenterTest, LabelCharactersGoToTheCellHoldingTheirMiddle) {
    // "Q1" left/centre at (371, 136): cells from x 371 and 379, middle row 8.
    raster.OutTextXY(371, 136, "Q1", HJustify::Left, VJustify::Centre, 1);
    // "T" at magnification 2, centre/top at (64, 91): 16 pixels wide from 56.
    raster.OutTextXY(64, 91, "T", HJustify::Centre, VJustify::Top, 2);
    EXPECT_EQ(ComposeRow(text, 8).substr(46, 2), U"Q1");
    EXPECT_EQ(ComposeRow(text, 6)[8], U'T');
}

TEST_F(PresenterTest, FirstFrameDrawsTheRowsWithSomethingInThem) {
    const std::string enter = presenter.Enter();
    EXPECT_EQ(enter, "\x1b[?1049h\x1b[H\x1b[2J\x1b[?25l");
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
    for (int i = 0; i < 5; ++i) {
        text.Write("row " + std::to_string(i));
        text.EndLine();
    }
    presenter.Frame(text, {80, 30}, false);
    text.Write("typed");
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[6;1Htyped\x1b[K\x1b[6;6H\x1b[?25h");
    // Nothing changed: only the cursor is placed again.
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[6;6H");
    text.Backspace();
    EXPECT_EQ(presenter.Frame(text, {80, 30}, false), "\x1b[6;1Htype\x1b[K\x1b[?25l");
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

TEST_F(PresenterTest, ScrollingRedrawsEveryRowThatMoved) {
    presenter.Enter();
    for (int i = 0; i < 29; ++i) {
        text.Write(std::string("r").append(std::to_string(i)));
        text.EndLine();
    }
    presenter.Frame(text, {80, 30}, false);
    text.EndLine();  // scrolls
    const std::string frame = presenter.Frame(text, {80, 30}, false);
    for (int row = 1; row <= 29; ++row) {
        EXPECT_NE(frame.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
    }
    EXPECT_NE(frame.find("\x1b[1;1Hr1\x1b[K"), std::string::npos);
    EXPECT_NE(frame.find("\x1b[29;1H\x1b[K"), std::string::npos);  // old "r28" row emptied
}

TEST_F(PresenterTest, SmallTerminalShowsTheRowsAroundTheCursorAndTheNotice) {
    presenter.Enter();
    presenter.SetNotice(U"увеличьте окно");
    for (int i = 0; i < 20; ++i) {
        text.Write(std::string("r").append(std::to_string(i)));
        text.EndLine();
    }
    text.Write("> ");
    // 11 rows: the notice and 10 screen rows ending with the cursor's (row 20).
    const std::string frame = presenter.Frame(text, {40, 11}, true);
    EXPECT_EQ(frame.find(U8(U"\x1b[1;1Hувеличьте окно\x1b[K")), 0u);
    EXPECT_NE(frame.find("\x1b[2;1Hr11\x1b[K"), std::string::npos);
    EXPECT_NE(frame.find("\x1b[10;1Hr19\x1b[K"), std::string::npos);
    EXPECT_EQ(frame.find("r10"), std::string::npos);
    EXPECT_EQ(frame.substr(frame.size() - 13), "\x1b[11;3H\x1b[?25h");
    // Without the notice the view takes its row back.
    presenter.ClearNotice();
    const std::string next = presenter.Frame(text, {40, 11}, true);
    EXPECT_NE(next.find("\x1b[1;1Hr11\x1b[K"), std::string::npos);
}

TEST_F(PresenterTest, NewTerminalSizeClearsAndRedrawsEverything) {
    presenter.Enter();
    text.Write("abc");
    presenter.Frame(text, {80, 30}, false);
    EXPECT_EQ(presenter.Frame(text, {80, 30}, false), "");
    EXPECT_EQ(presenter.Frame(text, {90, 30}, false), "\x1b[H\x1b[2J\x1b[1;1Habc\x1b[K");
}

TEST_F(PresenterTest, ComposeScreenGivesAllThirtyRows) {
    text.Write("x");
    raster.Plot(8, 16);
    EXPECT_EQ(ComposeScreen(text), "x\n \u2801\n" + std::string(28, '\n'));
}

TEST_F(PresenterTest, LeaveShowsTheCursorAndLeavesTheAlternateScreen) {
    presenter.Enter();
    EXPECT_EQ(presenter.Leave(), "\x1b[?25h\x1b[?1049l");
}

}  // namespace
}  // namespace screen
