// Drives the real examiner on a pseudo-terminal of its own, the test playing
// the terminal: it reads every byte the examiner writes and answers the
// question about pixels itself, as a broken or hostile terminal might; keys
// are typed when the examiner waits for one. The
// draw is random, so every question is answered "не знаю"; in a graphic
// question Esc X (Alt+Shift+X) comes before the answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/terminal_shell.h"
#include "testsupport/process.h"
#include "textio/utf8.h"

namespace {

using Clock = std::chrono::steady_clock;

// The end of the question about pixels: the device attributes request.
constexpr std::string_view kQueryStart = "\x1b_Gi=31,";
constexpr std::string_view kQueryEnd = "\x1b[c";
constexpr std::string_view kSixel = "\x1bP0;1;0q";
constexpr std::string_view kKittyImage = "\x1b_Ga=T";

class PtyExam {
public:
    // Starts the examiner in folder on a new 80x30 terminal of the given
    // type that answers the question about pixels with reply (nothing when
    // empty).
    PtyExam(const std::string& folder, std::string reply, const char* term = "xterm-256color")
        : reply_(std::move(reply)) {
        winsize size{};
        size.ws_row = 30;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("TERM", term, 1);
            ::execl(EXAMINER_BINARY, EXAMINER_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyExam() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    PtyExam(const PtyExam&) = delete;
    PtyExam& operator=(const PtyExam&) = delete;

    bool Started() const { return pid_ > 0 && master_ >= 0; }

    // Reads until text comes after what earlier waits consumed; false when
    // the time runs out or the examiner closes the terminal first.
    bool WaitFor(std::string_view text,
                 std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            const std::size_t at = output_.find(text, consumed_);
            if (at != std::string::npos) {
                consumed_ = at + text.size();
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || !Read(static_cast<int>(left.count()))) return false;
        }
    }
    // Reads until the examiner waits for a key: blocked in a read of its
    // standard input, or in a poll without end (Linux's /proc tells which
    // system call a process waits in).
    bool WaitForKeyRead(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            while (Read(10)) {}
            if (WaitsForKey()) {
                while (Read(0)) {}
                return true;
            }
        }
        return false;
    }
    // The alternate screen is on.
    bool InGraphics() const {
        const std::size_t on = output_.rfind("\x1b[?1049h");
        const std::size_t off = output_.rfind("\x1b[?1049l");
        return on != std::string::npos && (off == std::string::npos || off < on);
    }
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t n = ::write(master_, keys.data(), keys.size());
            if (n <= 0) return;
            keys.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // The terminal's line settings as the examiner left them.
    bool LineInputWithEcho() const {
        termios settings{};
        if (::tcgetattr(master_, &settings) != 0) return false;
        return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
    }
    // Waits for the end; the exit status (-1 when killed) and the peak
    // resident memory in KiB.
    int Finish(long& peakKiB) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        int status = 0;
        rusage usage{};
        while (Clock::now() < deadline) {
            Read(50);  // the terminal drained, so that the examiner can end
            const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
            if (done == pid_) {
                ended_ = true;
                while (Read(0)) {}
                peakKiB = usage.ru_maxrss;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -2;
    }
    bool QueryAnswered() const { return answered_; }
    const std::string& Output() const { return output_; }
    // The last bytes written, for a failure's message.
    std::string Tail() const {
        return output_.substr(output_.size() - std::min<std::size_t>(2000, output_.size()));
    }

private:
    bool WaitsForKey() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
        std::string call, fd, count, timeout;
        file >> call >> fd >> count >> timeout;
        if (call == "0") return fd == "0x0";                          // read(0, ...)
        if (call == "7") return timeout.rfind("0xffffffff", 0) == 0;  // poll(..., -1)
        return false;
    }
    bool Read(int timeoutMs) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;  // EIO: the examiner closed the terminal
        output_.append(buffer, static_cast<std::size_t>(n));
        AnswerTheQuery();
        return true;
    }
    void AnswerTheQuery() {
        if (answered_) return;
        const std::size_t start = output_.find(kQueryStart);
        if (start == std::string::npos || output_.find(kQueryEnd, start) == std::string::npos)
            return;
        answered_ = true;
        Type(reply_);
    }
    std::string reply_;
    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    bool answered_ = false;
    std::string output_;
    std::size_t consumed_ = 0;
};

struct ReplyCase {
    const char* name;
    std::string reply;
    std::string_view picture;  // how pictures begin, empty: none (braille)
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name << ": replies " << ::testing::PrintToString(c.reply);
}

class ExaminerRepliedTo : public ::testing::TestWithParam<ReplyCase> {};

// Whatever the terminal answers, the exam goes on to its grade, pictures
// are sent only for a real terminal's cells, the memory stays that of an
// exam, and the terminal gets its settings back. Alt+Shift+X before an
// answer is a key like any other: the answer is judged.
TEST_P(ExaminerRepliedTo, TheExamEndsGradedAndTheTerminalRestored) {
    const ReplyCase& c = GetParam();
    bool sawGraphic = false;
    for (int attempt = 0; attempt < 6 && !sawGraphic; ++attempt) {
        testsupport::TempFolder folder;
        PtyExam exam(folder.Path(), c.reply);
        ASSERT_TRUE(exam.Started());
        ASSERT_TRUE(exam.WaitForKeyRead());
        ASSERT_TRUE(exam.WaitFor("Введите Ваше имя")) << exam.Tail();
        exam.Type("Pty\r");
        for (int question = 0; question < 3; ++question) {
            ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
            if (exam.InGraphics()) {
                sawGraphic = true;
                exam.Type("\x1bX");
            }
            exam.Type("не знаю\r");
            ASSERT_TRUE(exam.WaitFor("Очень жаль")) << exam.Tail();
            ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
            exam.Type("\r");
        }
        ASSERT_TRUE(exam.WaitFor("Зачет")) << exam.Tail();
        ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
        exam.Type("\r");
        long peakKiB = 0;
        EXPECT_EQ(exam.Finish(peakKiB), 0);
        EXPECT_TRUE(exam.LineInputWithEcho());
        const std::string grades = folder.Read("Pty.DOC");
        ASSERT_EQ(grades.size(), 2u) << "one grade stored";
        EXPECT_LE(static_cast<unsigned char>(grades[0]), 20);
        if (!sawGraphic) continue;
        const std::string& out = exam.Output();
        EXPECT_TRUE(exam.QueryAnswered());
        for (const std::string_view picture : {kSixel, kKittyImage})
            EXPECT_EQ(out.find(picture) != std::string::npos, picture == c.picture) << picture;
        // Out of the alternate screen after the last time in it, cursor shown.
        const std::size_t left = out.rfind("\x1b[?1049l");
        ASSERT_NE(left, std::string::npos);
        EXPECT_GT(left, out.rfind("\x1b[?1049h"));
        EXPECT_NE(out.find("\x1b[?25h", out.rfind("\x1b[?25l")), std::string::npos);
        // An exam's memory, not a picture's: a cell of 800x1600 pixels made a
        // picture of 1.2 GB, one of 2000000000 pixels a request for 17 GB.
        EXPECT_LT(peakKiB, 256 * 1024) << peakKiB << " KiB";
        RecordProperty("peak_resident_kib", static_cast<int>(peakKiB));
    }
    EXPECT_TRUE(sawGraphic) << "no graphic question in six exams";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ExaminerRepliedTo,
    ::testing::Values(ReplyCase{"XtermVt340", "\x1b[6;20;10t\x1b[?63;1;2;4;6c", kSixel},
                      // xterm's stock font, and a light terminal telling its colours.
                      ReplyCase{"XtermStockFont", "\x1b[6;13;6t\x1b[?63;1;2;4;6c", kSixel},
                      ReplyCase{"LightKitty",
                                "\x1b_Gi=31;OK\x1b\\\x1b[6;13;6t\x1b]10;rgb:0000/0000/0000\x1b\\"
                                "\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?62;c",
                                kKittyImage},
                      // The largest cells believed: the largest pictures sent.
                      ReplyCase{"KittyOfTheLargestCells",
                                "\x1b_Gi=31;OK\x1b\\\x1b[6;128;64t\x1b[?62;c", kKittyImage},
                      ReplyCase{
                          "CellOfTwoBillionPixels", "\x1b[6;2000000000;2000000000t\x1b[?62;4c", {}},
                      ReplyCase{"Cell800x1600", "\x1b[6;1600;800t\x1b[?62;4c", {}},
                      ReplyCase{"Kitty400x800", "\x1b_Gi=31;OK\x1b\\\x1b[6;800;400t\x1b[?62;c", {}},
                      ReplyCase{"Cell8x16136", "\x1b[6;16136;8t\x1b[?62;4c", {}},
                      // No answer at all: Esc X then waits a moment for a string's end.
                      ReplyCase{"NoAnswer", "", {}}),
    [](const ::testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

// The rows a terminal of 80 columns shows for the bytes of the text form:
// characters, line ends, and the clear sequences (home, then erase), the
// only control sequences the text form writes.
std::vector<std::u32string> RenderText(std::string_view bytes) {
    std::vector<std::u32string> rows(1);
    std::size_t column = 0;
    const std::u32string text = textio::Decode(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\x1b' && i + 1 < text.size() && text[i + 1] == U'[') {
            std::size_t end = i + 2;
            while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7E)) ++end;
            if (end < text.size() && text[end] == U'J') {
                rows.assign(1, {});
                column = 0;
            }
            i = end;
        } else if (c == U'\r') {
            column = 0;
        } else if (c == U'\n') {
            rows.emplace_back();
            column = 0;
        } else if (c >= 0x20) {
            if (column >= 80) {
                rows.emplace_back();
                column = 0;
            }
            std::u32string& row = rows.back();
            if (row.size() <= column) row.resize(column + 1, U' ');
            row[column++] = c;
        }
    }
    return rows;
}

bool IsBlockElement(char32_t c) { return c >= 0x2580 && c <= 0x259F; }
bool IsBraille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

struct TextFormCase {
    const char* term;
    bool blocks;  // the scheme in block elements, else the notice
};

void PrintTo(const TextFormCase& c, std::ostream* out) { *out << "TERM=" << c.term; }

class ExaminerInTextForm : public ::testing::TestWithParam<TextFormCase> {};

// A terminal without the graphics screen: the question's lines as lines,
// the scheme among them in block elements on the Linux console, else one
// line in its place saying that it cannot be shown here. The screen is read
// back from the bytes by the renderer above.
TEST_P(ExaminerInTextForm, ShowsTheSchemeOrSaysItCannot) {
    const TextFormCase& c = GetParam();
    const std::u32string notice(screen::TerminalShell::kSchemeNotShown);
    bool sawGraphic = false;
    for (int attempt = 0; attempt < 6 && !sawGraphic; ++attempt) {
        testsupport::TempFolder folder;
        PtyExam exam(folder.Path(), "", c.term);
        ASSERT_TRUE(exam.Started());
        ASSERT_TRUE(exam.WaitFor("Введите Ваше имя")) << exam.Tail();
        ASSERT_TRUE(exam.WaitForKeyRead());
        exam.Type("Pty\r");
        for (int question = 0; question < 3; ++question) {
            const std::size_t start = exam.Output().size();
            ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
            const std::vector<std::u32string> screen =
                RenderText(std::string_view(exam.Output()).substr(start));
            int blockRows = 0;
            int notices = 0;
            int blankRun = 0;
            int longestBlankRun = 0;
            for (const std::u32string& row : screen) {
                blockRows += std::any_of(row.begin(), row.end(), IsBlockElement) ? 1 : 0;
                notices += row == notice ? 1 : 0;
                EXPECT_FALSE(std::any_of(row.begin(), row.end(), IsBraille));
                blankRun = row.find_first_not_of(U' ') == std::u32string::npos ? blankRun + 1 : 0;
                longestBlankRun = std::max(longestBlankRun, blankRun);
            }
            // A scheme's place is never left blank (it was 14 blank rows).
            EXPECT_LE(longestBlankRun, 4);
            if (c.blocks) {
                // No notice; a scheme of several rows where there is one.
                EXPECT_EQ(notices, 0);
                if (blockRows > 0) {
                    EXPECT_GE(blockRows, 5);
                }
                sawGraphic = sawGraphic || blockRows > 0;
            } else {
                EXPECT_EQ(blockRows, 0);
                EXPECT_LE(notices, 1);
                sawGraphic = sawGraphic || notices == 1;
            }
            exam.Type("не знаю\r");
            ASSERT_TRUE(exam.WaitFor("Очень жаль")) << exam.Tail();
            ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
            exam.Type("\r");
        }
        ASSERT_TRUE(exam.WaitFor("Зачет")) << exam.Tail();
        ASSERT_TRUE(exam.WaitForKeyRead()) << exam.Tail();
        exam.Type("\r");
        long peakKiB = 0;
        EXPECT_EQ(exam.Finish(peakKiB), 0);
        // Never the alternate screen, never a question about pixels.
        EXPECT_EQ(exam.Output().find("\x1b[?1049h"), std::string::npos);
        EXPECT_FALSE(exam.QueryAnswered());
        EXPECT_EQ(exam.Output().find(kQueryStart), std::string::npos);
    }
    EXPECT_TRUE(sawGraphic) << "no graphic question in six exams";
}

INSTANTIATE_TEST_SUITE_P(Terminals, ExaminerInTextForm,
                         ::testing::Values(TextFormCase{"linux", true}, TextFormCase{"dumb", false},
                                           TextFormCase{"vt100", false}),
                         [](const ::testing::TestParamInfo<TextFormCase>& p) {
                             return std::string(p.param.term);
                         });

}  // namespace
