// Drives the real examiner in a real terminal: a tmux session of 80x30 (or
// another size), keys sent with send-keys, the screen read back with
// capture-pane, the bytes the program wrote with pipe-pane. The
// draw is random, so every question is answered "не знаю" whatever it is;
// graphic questions are recognised by their header on the alternate screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "answers/question.h"
#include "bank/bank.h"
#include "testsupport/process.h"

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string RightTrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool HasBraille(const std::string& line) {
    // U+2801..U+28FF in UTF-8: E2 A0 81 .. E2 A3 BF.
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        const auto a = static_cast<unsigned char>(line[i]);
        const auto b = static_cast<unsigned char>(line[i + 1]);
        if (a == 0xE2 && b >= 0xA0 && b <= 0xA3) return true;
    }
    return false;
}

// One tmux server of its own, killed at the end.
class Tmux {
public:
    Tmux()
        : tmux_("tmux -u -L examiner-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(next_++)) {}
    ~Tmux() { Shell(tmux_ + " kill-server"); }

    void Start(const std::string& folder, const std::string& command, int rows = 30) {
        Shell(tmux_ + " -f /dev/null new-session -d -x 80 -y " + std::to_string(rows) +
              " -s exam -c " + Quote(folder) + " " + Quote(command));
    }
    // Everything the pane's program writes from now on goes to the file.
    void Record(const std::string& file) {
        Shell(tmux_ + " pipe-pane -o -t exam " + Quote("cat >> " + file));
    }
    std::string Screen() { return Shell(tmux_ + " capture-pane -p -t exam"); }
    std::string Format(const std::string& f) {
        return RightTrim(Lines(Shell(tmux_ + " display -p -t exam " + Quote(f))).empty()
                             ? ""
                             : Lines(Shell(tmux_ + " display -p -t exam " + Quote(f)))[0]);
    }
    bool Alternate() { return Format("#{alternate_on}") == "1"; }
    void Type(const std::string& text) {
        if (!text.empty()) Shell(tmux_ + " send-keys -t exam -l " + Quote(text));
        Shell(tmux_ + " send-keys -t exam Enter");
    }
    void Key(const std::string& key) { Shell(tmux_ + " send-keys -t exam " + key); }
    // Polls the screen until the condition holds (at most about 10 s).
    bool WaitFor(const std::function<bool(const std::string&)>& condition) {
        for (int i = 0; i < 200; ++i) {
            if (condition(Screen())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    static inline int next_ = 0;
    std::string tmux_;
};

bool Available() { return Shell("tmux -V").rfind("tmux", 0) == 0; }

// The wrapper keeps the pane alive after the examiner ends and shows the
// terminal settings it left behind; SIGINT is ignored by the wrapper only.
std::string Command(
    const std::string& environment = "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color") {
    return "trap '' INT; env " + environment + " " + EXAMINER_BINARY +
           "; echo \"ended $?\"; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo; "
           "sleep 60";
}

const std::regex kHeader(R"(^ *Осталось \d+ минут\. +Вопрос ?\d+$)");

bool AtAnswerPrompt(const std::string& screen) {
    // The prompt "  Напишите Ваш ответ ..." or a theory question's own, then the
    // cursor waits; a line of dashes stands above the answer in every question.
    return screen.find("------------------------------\n") != std::string::npos;
}

bool Fixed(const std::string& line) {
    return !RightTrim(line).empty() && line.find('{') == std::string::npos;
}

// Checks one captured graphic question screen against its bank question:
// every line that holds no drawn value in its place (a screen longer than
// 30 rows has scrolled up by the time the answer is read), the header where
// it is still in view, braille in the rows of the band and the bus labels
// as letters at their right end.
void CheckGraphicScreen(const std::string& screen) {
    std::vector<std::string> rows = Lines(screen);
    rows.resize(30);
    for (const int number : bank::AvailableNumbers()) {
        const answers::Question* q = bank::FindQuestion(number);
        if (q == nullptr || !q->Graphic) continue;
        std::vector<std::string> lines = q->LinesAbove;
        lines.resize(lines.size() + static_cast<std::size_t>(q->BandLines));
        lines.insert(lines.end(), q->LinesBelow.begin(), q->LinesBelow.end());
        const std::size_t bandStart = q->LinesAbove.size();
        const std::size_t bandEnd = bandStart + static_cast<std::size_t>(q->BandLines);
        // The first fixed line below the band gives the scroll.
        std::size_t anchor = bandEnd;
        while (anchor < lines.size() && !Fixed(lines[anchor])) ++anchor;
        if (anchor == lines.size()) continue;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row] != RightTrim(lines[anchor]) || row > anchor) continue;
            const std::size_t scroll = anchor - row;
            bool all = true;
            for (std::size_t i = scroll; i < lines.size() && i - scroll < rows.size(); ++i)
                if (Fixed(lines[i])) all = all && rows[i - scroll] == RightTrim(lines[i]);
            if (!all) continue;
            // This is the question: the rest must hold.
            if (scroll == 0) {
                const std::size_t header = lines[0].empty() || RightTrim(lines[0]).empty() ? 1 : 0;
                EXPECT_TRUE(std::regex_match(rows[header], kHeader)) << screen;
            }
            int braille = 0;
            int labels = 0;
            for (std::size_t i = std::max(bandStart, scroll); i < bandEnd; ++i) {
                const std::string& r = rows[i - scroll];
                if (HasBraille(r)) ++braille;
                for (const std::string label : {"A", "B", "C", "N", "PE", "PEN"})
                    if (r.size() > label.size() &&
                        r.compare(r.size() - label.size(), label.size(), label) == 0 &&
                        HasBraille(r))
                        ++labels;
            }
            const int visibleBand = static_cast<int>(bandEnd - std::max(bandStart, scroll));
            EXPECT_GE(braille, visibleBand - 2) << screen;
            EXPECT_GE(labels, 4) << screen;
            return;
        }
    }
    ADD_FAILURE() << "no graphic question of the bank matches\n" << screen;
}

TEST(ExaminerInTerminal, GraphicQuestionShowsAndTheTerminalIsRestored) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    bool sawGraphic = false;
    // The three questions are drawn at random; a few exams make a graphic one
    // all but certain (17 of the 29 questions are graphic).
    for (int attempt = 0; attempt < 6 && !sawGraphic; ++attempt) {
        testsupport::TempFolder folder;
        Tmux tmux;
        tmux.Start(folder.Path(), Command());
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Введите Ваше имя") != std::string::npos; }));
        tmux.Type("Tmux");
        for (int question = 0; question < 3; ++question) {
            ASSERT_TRUE(tmux.WaitFor(AtAnswerPrompt)) << tmux.Screen();
            const std::string screen = tmux.Screen();
            if (tmux.Alternate()) {
                sawGraphic = true;
                CheckGraphicScreen(screen);
                EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
            }
            tmux.Type("не знаю");
            ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
                return s.find("Очень жаль") != std::string::npos;
            })) << tmux.Screen();
            const std::string answered = tmux.Screen();
            tmux.Type("");  // the closing Enter
            // The next screen (the next question may be graphic again at once).
            ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s != answered; }))
                << tmux.Screen();
        }
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("Зачет") != std::string::npos;
        })) << tmux.Screen();
        tmux.Type("");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("ended 0") != std::string::npos;
        })) << tmux.Screen();
        EXPECT_FALSE(tmux.Alternate());
        EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
        const std::string end = tmux.Screen();
        EXPECT_NE(end.find("\nicanon\n"), std::string::npos) << end;
        EXPECT_NE(end.find("\necho\n"), std::string::npos) << end;
    }
    EXPECT_TRUE(sawGraphic) << "no graphic question in six exams";
}

// A fixed line below the band of a graphic question of the bank, when the
// screen shows one.
bool ShowsGraphicQuestionText(const std::string& screen) {
    const std::vector<std::string> rows = Lines(screen);
    for (const int number : bank::AvailableNumbers()) {
        const answers::Question* q = bank::FindQuestion(number);
        if (q == nullptr || !q->Graphic) continue;
        for (const std::string& line : q->LinesBelow) {
            if (!Fixed(line)) continue;
            for (const std::string& row : rows)
                if (row == RightTrim(line)) return true;
        }
    }
    return false;
}

struct TextTerminal {
    const char* name;
    const char* environment;
    bool noControlSequences;  // not one escape sequence is written
};

void PrintTo(const TextTerminal& c, std::ostream* out) { *out << c.name << ": " << c.environment; }

class ExaminerWithoutGraphics : public ::testing::TestWithParam<TextTerminal> {};

// Where the terminal cannot show graphics the graphic questions go on in
// text alone: no alternate screen, no braille.
TEST_P(ExaminerWithoutGraphics, GraphicQuestionsStayInText) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    bool sawGraphic = false;
    for (int attempt = 0; attempt < 6 && !sawGraphic; ++attempt) {
        testsupport::TempFolder folder;
        Tmux tmux;
        const std::string recording = folder.Path() + "/bytes";
        tmux.Start(folder.Path(), "sleep 0.3; " + Command(GetParam().environment));
        tmux.Record(recording);
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Введите Ваше имя") != std::string::npos; }));
        tmux.Type("Tmux");
        for (int question = 0; question < 3; ++question) {
            ASSERT_TRUE(tmux.WaitFor(AtAnswerPrompt)) << tmux.Screen();
            const std::string screen = tmux.Screen();
            EXPECT_FALSE(tmux.Alternate());
            EXPECT_FALSE(HasBraille(screen)) << screen;
            sawGraphic = sawGraphic || ShowsGraphicQuestionText(screen);
            tmux.Type("не знаю");
            ASSERT_TRUE(tmux.WaitFor(
                [](const std::string& s) { return s.find("Очень жаль") != std::string::npos; }));
            const std::string answered = tmux.Screen();
            tmux.Type("");
            ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s != answered; }));
        }
        tmux.Type("");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("ended 0") != std::string::npos;
        })) << tmux.Screen();
        std::ifstream file(recording, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find("Введите Ваше имя"), std::string::npos);
        if (GetParam().noControlSequences) {
            EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
        }
        EXPECT_EQ(bytes.find("\x1b[?1049h"), std::string::npos);
    }
    EXPECT_TRUE(sawGraphic) << "no graphic question in six exams";
}

// The Linux console's description has no alternate screen (and its fonts
// no braille): text form, cleared with its own sequence.
INSTANTIATE_TEST_SUITE_P(
    Terminals, ExaminerWithoutGraphics,
    ::testing::Values(TextTerminal{"Dumb", "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb", true},
                      TextTerminal{"Linux", "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=linux", false},
                      TextTerminal{"NoUtf8Locale", "LANG=C LC_ALL=C TERM=xterm-256color", false}),
    [](const ::testing::TestParamInfo<TextTerminal>& p) { return std::string(p.param.name); });

// How the program is stopped in the middle of a graphic question, and the
// status the wrapper sees: killed by that signal (128 + its number).
struct Stop {
    const char* name;
    const char* key;  // sent as a key, or nullptr: the signal is sent
    int signal;
};

void PrintTo(const Stop& c, std::ostream* out) {
    *out << c.name << ": ";
    if (c.key)
        *out << "key " << c.key;
    else
        *out << "signal " << c.signal;
}

class ExaminerStopped : public ::testing::TestWithParam<Stop> {};

// The examiner is the one child of the wrapper shell of the pane.
pid_t ExaminerPid(Tmux& tmux) {
    const std::string pane = tmux.Format("#{pane_pid}");
    std::ifstream children("/proc/" + pane + "/task/" + pane + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
}

TEST_P(ExaminerStopped, DuringAGraphicQuestionRestoresTheTerminalFirst) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    const Stop& stop = GetParam();
    bool stopped = false;
    for (int attempt = 0; attempt < 6 && !stopped; ++attempt) {
        testsupport::TempFolder folder;
        Tmux tmux;
        tmux.Start(folder.Path(), Command());
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Введите Ваше имя") != std::string::npos; }));
        tmux.Type("Tmux");
        for (int question = 0; question < 3 && !stopped; ++question) {
            ASSERT_TRUE(tmux.WaitFor(AtAnswerPrompt)) << tmux.Screen();
            if (!tmux.Alternate()) {
                tmux.Type("не знаю");
                ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
                    return s.find("Очень жаль") != std::string::npos;
                }));
                const std::string answered = tmux.Screen();
                tmux.Type("");
                ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s != answered; }));
                continue;
            }
            stopped = true;
            if (stop.key != nullptr) {
                tmux.Key(stop.key);
            } else {
                const pid_t pid = ExaminerPid(tmux);
                ASSERT_GT(pid, 0);
                ASSERT_EQ(::kill(pid, stop.signal), 0);
            }
            const std::string ended = "ended " + std::to_string(128 + stop.signal);
            ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
                return s.find(ended) != std::string::npos;
            })) << tmux.Screen();
            EXPECT_FALSE(tmux.Alternate());
            EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
            const std::string end = tmux.Screen();
            EXPECT_NE(end.find("\nicanon\n"), std::string::npos) << end;
            EXPECT_NE(end.find("\necho\n"), std::string::npos) << end;
            EXPECT_EQ(folder.Read("Tmux.DOC"), std::string("\x01\0", 2))
                << "the abandoned exam stores grade 1";
        }
    }
    EXPECT_TRUE(stopped) << "no graphic question in six exams";
}

INSTANTIATE_TEST_SUITE_P(Signals, ExaminerStopped,
                         ::testing::Values(Stop{"CtrlC", "C-c", SIGINT},
                                           Stop{"Term", nullptr, SIGTERM},
                                           Stop{"Hangup", nullptr, SIGHUP}),
                         [](const ::testing::TestParamInfo<Stop>& p) {
                             return std::string(p.param.name);
                         });

// Ctrl-Z in a graphic question, under an interactive shell with job
// control: the terminal is given back while the examiner is stopped (line
// input with echo, no alternate screen), and "fg" brings the question's
// screen back as it was.
TEST(ExaminerInTerminal, CtrlZAndFgDuringAGraphicQuestion) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    bool stopped = false;
    for (int attempt = 0; attempt < 6 && !stopped; ++attempt) {
        testsupport::TempFolder folder;
        Tmux tmux;
        tmux.Start(
            folder.Path(),
            "env -i PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color "
            "PS1='$ ' bash --norc --noprofile -i");
        // The prompt "$ " (capture-pane drops its trailing blank).
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return s.rfind("$\n", 0) == 0; }))
            << tmux.Screen();
        tmux.Type(EXAMINER_BINARY);
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Введите Ваше имя") != std::string::npos; }));
        tmux.Type("Tmux");
        for (int question = 0; question < 3; ++question) {
            ASSERT_TRUE(tmux.WaitFor(AtAnswerPrompt)) << tmux.Screen();
            if (tmux.Alternate() && !stopped) {
                stopped = true;
                const std::string shown = tmux.Screen();
                tmux.Key("C-z");
                ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
                    return !tmux.Alternate() && s.find("Stopped") != std::string::npos;
                })) << tmux.Screen();
                EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
                tmux.Type(
                    "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '");
                ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
                    return s.find("icanon echo ") != std::string::npos;
                })) << tmux.Screen();
                tmux.Type("fg");
                ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
                    return tmux.Alternate() && s == shown;
                })) << tmux.Screen();
            }
            tmux.Type("не знаю");
            ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
                return s.find("Очень жаль") != std::string::npos;
            })) << tmux.Screen();
            const std::string answered = tmux.Screen();
            tmux.Type("");
            ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s != answered; }));
        }
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Зачет") != std::string::npos; }));
        tmux.Type("");
        tmux.Type("echo ended $?");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("ended 0") != std::string::npos;
        })) << tmux.Screen();
        EXPECT_FALSE(tmux.Alternate());
    }
    EXPECT_TRUE(stopped) << "no graphic question in six exams";
}

// Runs exams in a window of the given rows, answering "не знаю", until a
// graphic question waits for its answer; then hands the session over.
// False when six exams brought none.
bool AtAGraphicQuestion(int rows, const std::function<void(Tmux&)>& check) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        testsupport::TempFolder folder;
        Tmux tmux;
        tmux.Start(folder.Path(), Command(), rows);
        if (!tmux.WaitFor([](const std::string& s) {
                return s.find("Введите Ваше имя") != std::string::npos;
            }))
            return false;
        tmux.Type("Tmux");
        for (int question = 0; question < 3; ++question) {
            if (!tmux.WaitFor(AtAnswerPrompt)) return false;
            if (tmux.Alternate()) {
                check(tmux);
                return true;
            }
            tmux.Type("не знаю");
            if (!tmux.WaitFor(
                    [](const std::string& s) { return s.find("Очень жаль") != std::string::npos; }))
                return false;
            const std::string answered = tmux.Screen();
            tmux.Type("");
            if (!tmux.WaitFor([&](const std::string& s) { return s != answered; })) return false;
        }
    }
    return false;
}

bool HeaderInView(const std::string& screen) {
    for (const std::string& row : Lines(screen))
        if (std::regex_match(RightTrim(row), kHeader)) return true;
    return false;
}

// In 40 rows the rows that scrolled off the 30-row screen stay in view
// above it: the header too, also once the verdict is written.
TEST(ExaminerInTerminal, FortyRowsKeepTheHeaderInView) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    EXPECT_TRUE(AtAGraphicQuestion(40, [](Tmux& tmux) {
        const std::string screen = tmux.Screen();
        EXPECT_TRUE(HeaderInView(screen)) << screen;
        EXPECT_FALSE(HasBraille(Lines(screen).back()));
        EXPECT_EQ(screen.find("80x30"), std::string::npos);
        tmux.Type("не знаю");
        ASSERT_TRUE(tmux.WaitFor(
            [](const std::string& s) { return s.find("Очень жаль") != std::string::npos; }));
        EXPECT_TRUE(HeaderInView(tmux.Screen())) << tmux.Screen();
    })) << "no graphic question in six exams";
}

// In 24 rows the view follows the cursor, the last row says how to page,
// and Page Up brings the header into view.
TEST(ExaminerInTerminal, TwentyFourRowsPageUpToTheHeader) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    EXPECT_TRUE(AtAGraphicQuestion(24, [](Tmux& tmux) {
        const std::string notice = "Окно меньше 80x30: PgUp/PgDn листают экран.";
        const std::string screen = tmux.Screen();
        std::vector<std::string> rows = Lines(screen);
        rows.resize(24);
        EXPECT_EQ(RightTrim(rows[23]), notice) << screen;
        tmux.Key("PPage");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            std::vector<std::string> r = Lines(s);
            r.resize(2);
            return std::regex_match(RightTrim(r[0]), kHeader) ||
                   std::regex_match(RightTrim(r[1]), kHeader);
        })) << tmux.Screen();
        tmux.Key("NPage");
        ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s == screen; }))
            << tmux.Screen();
        tmux.Type("не знаю");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("Очень жаль") != std::string::npos;
        })) << tmux.Screen();
    })) << "no graphic question in six exams";
}

std::string TerminalModes(Tmux& tmux) {
    return Shell(
        "stty -a < " + tmux.Format("#{pane_tty}") +
        " | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '");
}

// SIGSTOP cannot be caught: the terminal stays as it was; the shell resets
// it (stty sane) meanwhile. SIGCONT brings key-by-key input and the screen
// back.
TEST(ExaminerInTerminal, StopResetAndContinue) {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    EXPECT_TRUE(AtAGraphicQuestion(30, [](Tmux& tmux) {
        const std::string shown = tmux.Screen();
        EXPECT_EQ(TerminalModes(tmux), "-icanon -echo ");
        const pid_t pid = ExaminerPid(tmux);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        Shell("stty sane < " + tmux.Format("#{pane_tty}") + "; printf '\\033c' > " +
              tmux.Format("#{pane_tty}"));
        ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return s != shown; }))
            << tmux.Screen();
        EXPECT_EQ(TerminalModes(tmux), "icanon echo ");
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) {
            return tmux.Alternate() && s == shown;
        })) << tmux.Screen();
        EXPECT_EQ(TerminalModes(tmux), "-icanon -echo ");
        tmux.Type("не знаю");
        ASSERT_TRUE(tmux.WaitFor([](const std::string& s) {
            return s.find("Очень жаль") != std::string::npos;
        })) << tmux.Screen();
    })) << "no graphic question in six exams";
}

}  // namespace
