#include "screen/terminal_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "screen/braille.h"
#include "screen/picture.h"
#include "screen/scripted_terminal.h"
#include "textio/utf8.h"

namespace screen {
namespace {

std::string Row(const TextScreen& t, int row) {
    std::u32string s = t.RowText(row);
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return textio::Encode(s);
}

bool Contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

struct ShellFixture : ::testing::Test {
    std::istringstream in{"plain answer\n"};
    std::ostringstream out;
};

TEST_F(ShellFixture, WithoutGraphicsEverythingStaysPlainText) {
    ScriptedTerminal terminal("", /*canShow=*/false);
    TerminalShell shell(terminal, in, out);
    EXPECT_FALSE(shell.EnterGraphics());
    shell.Line(0, 0, 100, 0);
    shell.OutTextXY(10, 10, "Q", HJustify::Left, VJustify::Top, 1);
    shell.WriteLine("  Осталось 9 минут.");
    shell.Write("answer:     ");
    EXPECT_EQ(shell.ReadLine(80), "plain answer");
    shell.LeaveGraphics();
    EXPECT_EQ(out.str(), "  Осталось 9 минут.\nanswer:     ");
    EXPECT_EQ(terminal.Output(), "");
    EXPECT_FALSE(shell.Picture().Pixel(50, 0));
    EXPECT_TRUE(shell.Picture().Labels().empty());
}

TEST_F(ShellFixture, GraphicsTakesTextIntoTheCellsAndReadsKeys) {
    ScriptedTerminal terminal("TN-C\n");
    TerminalShell shell(terminal, in, out);
    out << "before";
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(out.str(), "before");
    EXPECT_TRUE(terminal.Raw());
    EXPECT_EQ(terminal.RestoreBytes(), "\x1b[?1007l\x1b[?25h\x1b[?1049l");
    // The alternate screen, then the one question whether the terminal
    // shows pixels, waiting at most 150 ms.
    EXPECT_EQ(terminal.Output(),
              "\x1b[?1049h\x1b[?1007h\x1b[H\x1b[2J\x1b[?25l" + std::string(kPictureQuery));
    EXPECT_EQ(terminal.Exchanges(), 1);
    EXPECT_EQ(terminal.ExchangeWait(), 150);

    shell.WriteLine(" Осталось 9 минут.   Вопрос 1");
    shell.Line(0, 40, 639, 40);
    shell.Write(" Ответ:     ");
    terminal.ClearOutput();
    EXPECT_EQ(shell.ReadLine(2), "TN");  // at most maxChars characters kept
    EXPECT_EQ(Row(shell.Text(), 0), " Осталось 9 минут.   Вопрос 1");
    EXPECT_EQ(Row(shell.Text(), 1), " Ответ:     TN-C");  // all of it echoed
    EXPECT_EQ(shell.Text().CursorRow(), 2);
    EXPECT_TRUE(shell.Picture().Pixel(320, 40));
    EXPECT_EQ(out.str(), "before");

    // The first frame before the read: the screen cleared of whatever the
    // question left, the rows, then the cursor after the prompt.
    const std::string& bytes = terminal.Output();
    EXPECT_EQ(bytes.find("\x1b[H\x1b[2J\x1b[1;1H Осталось 9 минут.   Вопрос 1\x1b[K"), 0u);
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:\x1b[K"));
    EXPECT_TRUE(Contains(bytes, "\x1b[2;13H\x1b[?25h"));
    // One key, one changed row.
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:     T\x1b[K\x1b[2;14H"));
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:     TN-C\x1b[K\x1b[2;17H"));

    terminal.ClearOutput();
    shell.LeaveGraphics();
    // Left for good only when text mode is used.
    EXPECT_EQ(terminal.Output(), "");
    EXPECT_TRUE(terminal.Raw());
    shell.WriteLine("text mode");
    EXPECT_EQ(terminal.Output(), "\x1b[?1007l\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J");
    EXPECT_FALSE(terminal.Raw());
    EXPECT_EQ(out.str(), "beforetext mode\n");
}

TEST_F(ShellFixture, EndOfInputWhileInGraphics) {
    ScriptedTerminal terminal("ab");
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(shell.ReadLine(80), std::nullopt);
    ScriptedTerminal ctrlD("\x04");
    TerminalShell other(ctrlD, in, out);
    ASSERT_TRUE(other.EnterGraphics());
    EXPECT_EQ(other.ReadLine(80), std::nullopt);
}

TEST_F(ShellFixture, LeavingOnDestructionRestoresTheTerminal) {
    ScriptedTerminal terminal;
    {
        TerminalShell shell(terminal, in, out);
        ASSERT_TRUE(shell.EnterGraphics());
        terminal.ClearOutput();
    }
    EXPECT_EQ(terminal.Output(), "\x1b[?1007l\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J");
    EXPECT_FALSE(terminal.Raw());
}

TEST_F(ShellFixture, EnteringAgainStartsABlankScreen) {
    ScriptedTerminal terminal;
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("old");
    shell.Line(0, 0, 9, 0);
    shell.LeaveGraphics();
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(Row(shell.Text(), 0), "");
    EXPECT_FALSE(shell.Picture().Pixel(5, 0));
}

TEST_F(ShellFixture, SmallWindowIsAskedToGrowOnce) {
    ScriptedTerminal terminal("\n\n", true, {80, 24});
    terminal.growsOnRequest = true;
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_TRUE(Contains(terminal.Output(), "\x1b[8;30;80t"));
    EXPECT_EQ(terminal.ResizeWaits(), 1);
    shell.ReadLine(80);
    EXPECT_FALSE(Contains(terminal.Output(), "80x30"));  // no notice: it grew
}

TEST_F(ShellFixture, WindowThatStaysSmallKeepsTheNoticeAndPages) {
    ScriptedTerminal terminal("\x1b[5~\x1b[6~\n\n", true, {80, 24});
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("header");
    for (int i = 1; i < 28; ++i) shell.WriteLine("line " + std::to_string(i));
    const std::string notice = textio::Encode(Presenter::kSmallWindowNotice);
    std::vector<std::string> frames;
    terminal.beforeRead = [&] {
        if (!terminal.Output().empty()) frames.push_back(terminal.Output());
        terminal.ClearOutput();
    };
    shell.ReadLine(80);
    ASSERT_GE(frames.size(), 3u);
    // 23 screen rows above the notice, ending with the cursor's row 28.
    EXPECT_TRUE(Contains(frames[0], "\x1b[24;1H" + notice));
    EXPECT_TRUE(Contains(frames[0], "\x1b[1;1Hline 6\x1b[K"));
    EXPECT_FALSE(Contains(frames[0], "line 5\x1b"));
    // Page Up: the header; Page Down: back, the rows still in view scrolled
    // up by the terminal and only those below them sent.
    EXPECT_TRUE(Contains(frames[1], "\x1b[1;1Hheader\x1b[K"));
    EXPECT_FALSE(Contains(frames[2], "line 6\x1b"));
    EXPECT_TRUE(Contains(frames[2], "\x1b[18;1Hline 23\x1b[K"));
    shell.LeaveGraphics();

    // The next question: no second request to grow; the notice stays.
    terminal.beforeRead = nullptr;
    terminal.ClearOutput();
    ASSERT_TRUE(shell.EnterGraphics());
    shell.ReadLine(80);
    EXPECT_FALSE(Contains(terminal.Output(), "\x1b[8;30;80t"));
    EXPECT_FALSE(Contains(terminal.Output(), "\x1b[24;1H"));
    EXPECT_EQ(terminal.ResizeWaits(), 1);
}

TEST_F(ShellFixture, OneGraphicQuestionAfterAnotherStaysOnTheAlternateScreen) {
    ScriptedTerminal terminal("\n\n");
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("first question");
    shell.WriteLine("same line");
    shell.ReadLine(80);
    shell.LeaveGraphics();
    terminal.ClearOutput();
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("second question");
    shell.WriteLine("same line");
    shell.ReadLine(80);
    // No way out of the alternate screen, no clear: the changed rows only.
    EXPECT_FALSE(Contains(terminal.Output(), "\x1b[?1049"));
    EXPECT_FALSE(Contains(terminal.Output(), "\x1b[2J"));
    EXPECT_TRUE(Contains(terminal.Output(), "\x1b[1;1Hsecond question\x1b[K"));
    EXPECT_FALSE(Contains(terminal.Output(), "same line"));
    EXPECT_EQ(terminal.Exchanges(), 1);
    shell.LeaveGraphics();
    shell.ClearScreen();
    EXPECT_TRUE(Contains(terminal.Output(), "\x1b[?1049l\x1b[H\x1b[2J\x1b[H\x1b[2J"));
    EXPECT_FALSE(terminal.Raw());
}

struct ClearCase {
    const char* name;
    std::string clear;  // the terminal's clear capability
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name << ": clear " << ::testing::PrintToString(c.clear);
}

class ShellClear : public ShellFixture, public ::testing::WithParamInterface<ClearCase> {};

// TERM=dumb (no clear) gets no control sequence at all.
TEST_P(ShellClear, UsesTheTerminalsOwnSequence) {
    ScriptedTerminal terminal("", /*canShow=*/false);
    terminal.capabilities = TerminalCapabilities{};
    terminal.capabilities.clear = GetParam().clear;
    TerminalShell shell(terminal, in, out);
    shell.Write("text");
    shell.ClearScreen();
    EXPECT_EQ(out.str(), "text");
    EXPECT_EQ(terminal.Output(), GetParam().clear);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ShellClear,
                         ::testing::Values(ClearCase{"Dumb", ""},
                                           ClearCase{"Linux", "\x1b[H\x1b[J"},
                                           ClearCase{"Xterm", "\x1b[H\x1b[2J"}),
                         [](const ::testing::TestParamInfo<ClearCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ShellFixture, CtrlLRedrawsTheWholeScreen) {
    ScriptedTerminal terminal("a\x0c\n");
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("header");
    shell.Write("> ");
    terminal.ClearOutput();
    shell.ReadLine(80);
    EXPECT_TRUE(Contains(
        terminal.Output(),
        "\x1b[2;1H> a\x1b[K\x1b[2;4H\x1b[H\x1b[2J\x1b[1;1Hheader\x1b[K\x1b[2;1H> a\x1b[K\x1b[2;4H\x1b[?25h"));
}

TEST_F(ShellFixture, KeysTypedWhileTheTerminalWasAskedAreKept) {
    ScriptedTerminal terminal("b\n");
    terminal.replies = "\x1b[?1;2cy";  // a terminal without pixels, then a key
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(shell.ReadLine(80), "yb");
    EXPECT_EQ(shell.View().Pictures().kind, PictureKind::Braille);
}

TEST_F(ShellFixture, ASixelTerminalGetsThePictureOncePerQuestionAndRedraw) {
    ScriptedTerminal terminal("ab\x7f\x0c\n");
    terminal.replies = "\x1b[6;16;8t\x1b[?63;1;2;4;6c";
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(shell.View().Pictures().kind, PictureKind::Sixel);
    shell.WriteLine("header");
    shell.EndLine();
    shell.Line(0, 24, 639, 24);  // row 1
    shell.Write("> ");
    shell.ReadLine(80);
    // Shown at the start, not for the three keys, once again for Ctrl-L.
    const std::string& bytes = terminal.Output();
    std::size_t images = 0;
    for (std::size_t at = bytes.find("\x1bP0;1;0q"); at != std::string::npos;
         at = bytes.find("\x1bP0;1;0q", at + 1))
        ++images;
    EXPECT_EQ(images, 2u);
    // The picture row has no text of its own: no braille anywhere.
    EXPECT_FALSE(Contains(bytes, "\u2800"));
    EXPECT_FALSE(Contains(bytes, "\xe2\xa0"));
}

TEST_F(ShellFixture, ResizeWhileReadingRedrawsTheWholeScreen) {
    ScriptedTerminal terminal(std::string(1, ScriptedTerminal::kResizeMark) + "\n");
    terminal.resizeTo = {100, 40};
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("header");
    shell.Write("> ");
    terminal.ClearOutput();
    shell.ReadLine(80);
    const std::string& bytes = terminal.Output();
    const std::size_t first = bytes.find("\x1b[1;1Hheader");
    ASSERT_NE(first, std::string::npos);
    const std::size_t clear = bytes.find("\x1b[H\x1b[2J", first);
    ASSERT_NE(clear, std::string::npos);
    EXPECT_NE(bytes.find("\x1b[1;1Hheader", clear), std::string::npos);
}

TEST_F(ShellFixture, ContinuingAfterAStopRedrawsEverything) {
    ScriptedTerminal terminal(std::string(1, ScriptedTerminal::kContinueMark) + "\n");
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(terminal.ResumeBytes(), "\x1b[?1049h\x1b[?1007h\x1b[H\x1b[2J");
    shell.WriteLine("header");
    shell.Write("> ");
    terminal.ClearOutput();
    shell.ReadLine(80);
    // First frame, then the stop and the continuation, then the same rows
    // again on a cleared screen with the cursor state said afresh.
    EXPECT_EQ(terminal.Output(),
              "\x1b[H\x1b[2J\x1b[1;1Hheader\x1b[K\x1b[2;1H>\x1b[K\x1b[2;3H\x1b[?25h"
              "\x1b[?1007l\x1b[?25h\x1b[?1049l\x1b[?1049h\x1b[?1007h\x1b[H\x1b[2J"
              "\x1b[H\x1b[2J\x1b[1;1Hheader\x1b[K\x1b[2;1H>\x1b[K\x1b[2;3H\x1b[?25h");
}

// Esc followed by a string's introducer (Alt+Shift+X and the like) once the
// terminal has answered: a key that types nothing, and the answer is read.
class ShellStringKey : public ShellFixture, public ::testing::WithParamInterface<char> {};

TEST_P(ShellStringKey, IsSkippedOnceTheTerminalHasAnswered) {
    ScriptedTerminal terminal(std::string("\x1b") + GetParam() + "5\n");
    terminal.replies = "\x1b[?1;2c";
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(shell.ReadLine(80), "5");
}

INSTANTIATE_TEST_SUITE_P(Introducers, ShellStringKey, ::testing::Values('X', 'P', ']', '_', '^'),
                         [](const ::testing::TestParamInfo<char>& p) {
                             return std::to_string(static_cast<int>(p.param));
                         });

struct AwaitedCase {
    const char* name;
    std::string replies;  // what came in while the terminal was asked
    std::string keys;
    std::string line;
};

void PrintTo(const AwaitedCase& c, std::ostream* out) {
    *out << c.name << ": replies " << ::testing::PrintToString(c.replies) << ", keys "
         << ::testing::PrintToString(c.keys);
}

class ShellAwaitingAnswers : public ShellFixture,
                             public ::testing::WithParamInterface<AwaitedCase> {};

// The terminal did not answer within the wait: a string that ends is its
// late answer and is dropped; one that does not end within a while gives
// its keys back.
TEST_P(ShellAwaitingAnswers, TakesStringsForAnswersUntilTheyEnd) {
    ScriptedTerminal terminal(GetParam().keys);
    terminal.replies = GetParam().replies;
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    EXPECT_EQ(shell.ReadLine(80), GetParam().line);
}

constexpr char kPause = ScriptedTerminal::kPauseMark;

INSTANTIATE_TEST_SUITE_P(
    Strings, ShellAwaitingAnswers,
    ::testing::Values(AwaitedCase{"LateKittyAnswerThenAltShiftX", "",
                                  "a\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c\x1bXb\n", "ab"},
                      AwaitedCase{"OscEndedByBel", "",
                                  "\x1b]11;rgb:0/0/0\x07"
                                  "7\n",
                                  "7"},
                      // The wait ended in the middle of the kitty answer; its rest comes.
                      AwaitedCase{"AnswerCutByTheWait", "\x1b_Gi=31;O", "K\x1b\\9\n", "9"},
                      AwaitedCase{"NeverEndsThenAPause", "", std::string("\x1bX5") + kPause + "6\n",
                                  "56"},
                      AwaitedCase{"NeverEndsEnterIncluded", "", "\x1b^5\n", "5"}),
    [](const ::testing::TestParamInfo<AwaitedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace screen

namespace screen {
namespace {

// A question on a terminal without the graphics screen: a line of text,
// three band rows holding a scheme (a line in the upper half of row 1, a
// line down the right half of the first cell of row 2, a label in row 3),
// then the prompt.
void TextFormQuestion(TerminalShell& shell) {
    ASSERT_TRUE(shell.EnterGraphics());
    shell.WriteLine("  Вопрос 10");
    for (int i = 0; i < 3; ++i) shell.EndLine();
    shell.Write("  Ответ:  ");
    shell.Line(0, 20, 15, 20);
    shell.Line(4, 32, 4, 47);
    shell.OutTextXY(32, 52, "R", HJustify::Left, VJustify::Top, 1);
}

TEST_F(ShellFixture, TheLinuxConsoleShowsTheSchemeInBlockElements) {
    ScriptedTerminal terminal("", /*canShow=*/false);
    terminal.textForm = TextForm::Blocks;
    TerminalShell shell(terminal, in, out);
    TextFormQuestion(shell);
    EXPECT_EQ(out.str(), "");  // gathered until the answer is read
    EXPECT_EQ(shell.ReadLine(80), "plain answer");
    EXPECT_EQ(out.str(), "  Вопрос 10\n▀▀\n▐\n    R\n  Ответ:  ");
    // The rest of the question is plain text.
    shell.WriteLine("  Верно.");
    shell.LeaveGraphics();
    EXPECT_EQ(out.str(), "  Вопрос 10\n▀▀\n▐\n    R\n  Ответ:    Верно.\n");
    EXPECT_EQ(terminal.Output(), "");
    EXPECT_FALSE(terminal.Raw());
}

TEST_F(ShellFixture, ATerminalWithoutBlockElementsSaysTheSchemeIsNotShown) {
    ScriptedTerminal terminal("", /*canShow=*/false);
    terminal.textForm = TextForm::Notice;
    TerminalShell shell(terminal, in, out);
    TextFormQuestion(shell);
    // A question left without an answer read is written out as it ends.
    shell.LeaveGraphics();
    EXPECT_EQ(out.str(),
              "  Вопрос 10\n" + textio::Encode(TerminalShell::kSchemeNotShown) + "\n  Ответ:  ");
    EXPECT_LE(TerminalShell::kSchemeNotShown.size(), 80u);
    // The next question starts anew.
    out.str("");
    TextFormQuestion(shell);
    EXPECT_EQ(shell.ReadLine(80), "plain answer");
    EXPECT_EQ(out.str(),
              "  Вопрос 10\n" + textio::Encode(TerminalShell::kSchemeNotShown) + "\n  Ответ:  ");
    EXPECT_EQ(terminal.Output(), "");
}

TEST(BlockCellTest, EachQuadrantStandsForAFourByEightBlock) {
    Raster raster;
    raster.EnterGraphics();
    EXPECT_EQ(BlockCell(raster, 0, 0), U' ');
    const struct {
        int x, y;
        char32_t expected;
    } cases[] = {{0, 0, U'▘'}, {7, 7, U'▀'}, {3, 8, U'▛'}, {4, 15, U'█'}};
    for (const auto& c : cases) {
        raster.Plot(c.x, c.y);
        EXPECT_EQ(BlockCell(raster, 0, 0), c.expected) << c.x << "," << c.y;
    }
    raster.Plot(12, 20);  // cell (1, 1): lower right is y 8..15 of the cell
    EXPECT_EQ(BlockCell(raster, 1, 1), U'▝');
    raster.Plot(8, 31);
    EXPECT_EQ(BlockCell(raster, 1, 1), U'▞');
    EXPECT_EQ(BlockCell(raster, 30, 0), U' ');
}

}  // namespace
}  // namespace screen
