#include "screen/terminal_shell.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
    EXPECT_EQ(terminal.RestoreBytes(), "\x1b[?25h\x1b[?1049l");
    EXPECT_EQ(terminal.Output(), "\x1b[?1049h\x1b[H\x1b[2J\x1b[?25l");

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

    // The first frame before the read: rows, then the cursor after the prompt.
    const std::string& bytes = terminal.Output();
    EXPECT_EQ(bytes.find("\x1b[1;1H Осталось 9 минут.   Вопрос 1\x1b[K"), 0u);
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:\x1b[K"));
    EXPECT_TRUE(Contains(bytes, "\x1b[2;13H\x1b[?25h"));
    // One key, one changed row.
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:     T\x1b[K\x1b[2;14H"));
    EXPECT_TRUE(Contains(bytes, "\x1b[2;1H Ответ:     TN-C\x1b[K\x1b[2;17H"));

    terminal.ClearOutput();
    shell.LeaveGraphics();
    EXPECT_EQ(terminal.Output(), "\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J");
    EXPECT_FALSE(terminal.Raw());
    shell.WriteLine("text mode");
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
    EXPECT_EQ(terminal.Output(), "\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J");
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

TEST_F(ShellFixture, WindowThatStaysSmallGetsTheNoticeOnceAndFollowsTheCursor) {
    ScriptedTerminal terminal("\n\n", true, {80, 24});
    TerminalShell shell(terminal, in, out);
    ASSERT_TRUE(shell.EnterGraphics());
    for (int i = 0; i < 27; ++i) shell.WriteLine("line " + std::to_string(i));
    shell.ReadLine(80);
    const std::string notice = textio::Encode(TerminalShell::kSmallWindowNotice);
    const std::string first = terminal.Output();
    EXPECT_TRUE(Contains(first, "\x1b[1;1H" + notice));
    // 23 screen rows below the notice, ending with the cursor's row 28.
    EXPECT_TRUE(Contains(first, "\x1b[2;1Hline 5\x1b[K"));
    EXPECT_FALSE(Contains(first, "line 4\x1b"));
    EXPECT_TRUE(Contains(first, "\x1b[24;1H"));
    EXPECT_FALSE(Contains(first, "\x1b[25;1H"));
    shell.LeaveGraphics();

    terminal.ClearOutput();
    terminal.AddKeys("\n");
    ASSERT_TRUE(shell.EnterGraphics());
    shell.ReadLine(80);
    EXPECT_FALSE(Contains(terminal.Output(), "\x1b[8;30;80t"));
    EXPECT_FALSE(Contains(terminal.Output(), notice));
    EXPECT_EQ(terminal.ResizeWaits(), 1);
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
    EXPECT_EQ(terminal.ResumeBytes(), "\x1b[?1049h\x1b[H\x1b[2J");
    shell.WriteLine("header");
    shell.Write("> ");
    terminal.ClearOutput();
    shell.ReadLine(80);
    // First frame, then the stop and the continuation, then the same rows
    // again with the cursor state said afresh.
    EXPECT_EQ(terminal.Output(),
              "\x1b[1;1Hheader\x1b[K\x1b[2;1H>\x1b[K\x1b[2;3H\x1b[?25h"
              "\x1b[?25h\x1b[?1049l\x1b[?1049h\x1b[H\x1b[2J"
              "\x1b[1;1Hheader\x1b[K\x1b[2;1H>\x1b[K\x1b[2;3H\x1b[?25h");
}

}  // namespace
}  // namespace screen
