/*
 * Checks how console lines are read, cut to a number of characters and written, first through
 * StreamConsole and ScriptedConsole, then through ReadLimitedLine directly. An empty line must
 * stay distinct from the end of input, which is nullopt. The last tests cover a stream buffer that
 * throws and the exit code chosen after an output error.
 */
#include "textio/console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace textio {
namespace {

TEST(StreamConsoleTest, ReadsLinesKeepingAtMostNCharacters) {
    // The limit counts characters: the eight kept from the first line take 15 bytes. The other
    // lines cover CRLF, an empty line and a last line without a line end.
    std::istringstream in("Петров-Водкин\nab\r\n\nlast");
    std::ostringstream out;
    StreamConsole console(in, out);
    EXPECT_EQ(console.ReadLine(8), "Петров-В");
    EXPECT_EQ(console.ReadLine(8), "ab");
    EXPECT_EQ(console.ReadLine(8), "");
    EXPECT_EQ(console.ReadLine(8), "last");
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
    // Reading again past the end must keep giving nullopt.
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
}

TEST(StreamConsoleTest, VeryLongLineIsCutAndTheRestDiscarded) {
    std::string longLine(100000, 'x');
    longLine += "\nnext\n";
    std::istringstream in(longLine);
    std::ostringstream out;
    StreamConsole console(in, out);
    EXPECT_EQ(console.ReadLine(80), std::string(80, 'x'));
    // If the rest of the long line were left in the stream, this read would return more x's.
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
    // Eighty two-byte letters make 160 bytes; a cut by bytes would give another size.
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

// The transcript holds only what was written, not the replayed input, and the read that found no
// more lines is not counted in LinesRead.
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

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "textio/standard_streams.h"

namespace textio {
namespace {

// A CR is dropped only when the LF follows it directly, whether or not the line was cut. With a
// limit of 0 the line is still consumed and gives an empty string, not nullopt.
TEST(StreamConsoleTest, OnlyTheCarriageReturnRightBeforeTheLineEndIsDropped) {
    const std::string padding(40, 'x');  // longer than the bytes kept for 8 characters
    const struct {
        const char* label;
        std::string input;
        std::size_t maxChars;
        std::string line;
    } cases[] = {
        {"CRLF", "ab\r\n", 8, "ab"},
        {"two CRs", "ab\r\r\n", 8, "ab\r"},
        {"CR inside", "a\rb\n", 8, "a\rb"},
        {"CR as the 8th character of a short line", "1234567\rXY\n", 8, "1234567\r"},
        {"CR as the 8th character of a long line", "1234567\r" + padding + "\n", 8, "1234567\r"},
        {"CR after the cut of a long line", padding + "\r\n", 8, "xxxxxxxx"},
        {"CRLF right after 8 characters", "12345678\r\n", 8, "12345678"},
        {"CR at the end of input, no LF", "ab\r", 8, "ab\r"},
        {"CRLF only", "\r\n", 8, ""},
        {"CR then CRLF on a wait for Enter", "\r\r\n", 0, ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(ReadLimitedLine(in, c.maxChars), c.line) << c.label;
    }
}

// A stream buffer whose reading fails the way a file stream's does on a read error.
class FailingBuffer : public std::streambuf {
protected:
    // No get area is ever set up, so the first attempt to read a character lands here and throws.
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

TEST(StreamConsoleTest, StreamThatThrowsEndsTheInput) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
    // The bad state tells a read error from a plain end of input, though both give nullopt.
    EXPECT_TRUE(in.bad());
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
}

TEST(DescriptorStreamsTest, ExitCodeAfterOutput) {
    std::ostringstream errors;
    // Without an output error the given code passes through and nothing is printed. With one, the
    // message is printed and 101 replaces a code of 0, while a code already nonzero, such as 5,
    // stays.
    EXPECT_EQ(ExitCodeAfterOutput(errors, "out: ", 0, 0, 101), 0);
    EXPECT_EQ(ExitCodeAfterOutput(errors, "out: ", 0, 2, 101), 2);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(ExitCodeAfterOutput(errors, "out: ", ENOSPC, 0, 101), 101);
    EXPECT_EQ(ExitCodeAfterOutput(errors, "out: ", EPIPE, 5, 101), 5);
    // One strerror at a time: the text may stand in one static buffer.
    const std::string noSpace = std::strerror(ENOSPC);
    const std::string brokenPipe = std::strerror(EPIPE);
    EXPECT_EQ(errors.str(), "out: " + noSpace + "\nout: " + brokenPipe + "\n");
}

}  // namespace
}  // namespace textio
