#include "textio/console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace textio {
namespace {

TEST(StreamConsoleTest, ReadsLinesKeepingAtMostNCharacters) {
    std::istringstream in("Петров-Водкин\nab\r\n\nlast");
    std::ostringstream out;
    StreamConsole console(in, out);
    EXPECT_EQ(console.ReadLine(8), "Петров-В");
    EXPECT_EQ(console.ReadLine(8), "ab");
    EXPECT_EQ(console.ReadLine(8), "");
    EXPECT_EQ(console.ReadLine(8), "last");
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
}

TEST(StreamConsoleTest, VeryLongLineIsCutAndTheRestDiscarded) {
    std::string longLine(100000, 'x');
    longLine += "\nnext\n";
    std::istringstream in(longLine);
    std::ostringstream out;
    StreamConsole console(in, out);
    EXPECT_EQ(console.ReadLine(80), std::string(80, 'x'));
    EXPECT_EQ(console.ReadLine(80), "next");
}

TEST(StreamConsoleTest, LongCyrillicLineKeepsWholeCharacters) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += "ж";
    std::istringstream in(line + "\n");
    std::ostringstream out;
    StreamConsole console(in, out);
    const auto got = console.ReadLine(80);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->size(), 160u);
}

TEST(StreamConsoleTest, WritesTextAndLineEnds) {
    std::istringstream in;
    std::ostringstream out;
    StreamConsole console(in, out);
    console.Write(" Nombre de notes=");
    console.Write("3");
    console.EndLine();
    console.WriteLine("ok");
    EXPECT_EQ(out.str(), " Nombre de notes=3\nok\n");
}

TEST(ScriptedConsoleTest, ReplaysInputAndKeepsTranscript) {
    ScriptedConsole console({"Иванов Пётр", "x"});
    console.WriteLine("prompt");
    EXPECT_EQ(console.ReadLine(8), "Иванов П");
    EXPECT_EQ(console.ReadLine(8), "x");
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
    EXPECT_EQ(console.Output(), "prompt\n");
    EXPECT_EQ(console.LinesRead(), 2u);
}

}  // namespace
}  // namespace textio
