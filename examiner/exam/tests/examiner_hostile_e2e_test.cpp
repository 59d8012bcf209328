// The real examiner binary against what a hostile or unlucky user does:
// links and FIFOs in place of grade files, unreadable input, unwritable
// output, control characters in names, signals at every stage, a file-size
// limit and kills around the append.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "testsupport/process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProcessSetup;

const std::string kNamePrompt =
    "  Введите Ваше имя (максимум 8 символов), отличное от других студентов.\n";
const std::string kNameRefused =
    " Имя не должно содержать \"/\", управляющих и невидимых символов, повторим.\n";
// Every answer prompt: a line of 30 hyphens, then five blanks.
const std::string kAnswerPrompt = "------------------------------\n     ";
const std::string kExitInput = "Ivanov\nвыход\n\n\n";
const std::string kGradeOne("\x01\0", 2);
const std::string kSorry = "   Очень жаль. Продолжим.\n";

std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(piece); pos != std::string::npos;
         pos = text.find(piece, pos + 1))
        ++n;
    return n;
}

using testsupport::FileNames;

TEST(ExaminerHostile, GradeFileThatIsNoRegularFileIsRefused) {
    for (const auto& c : testsupport::GradeFileImpostors()) {
        testsupport::TempFolder folder;
        c.make(folder, "Ivanov.DOC");
        const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), kExitInput,
                                                    std::chrono::seconds(10));
        ASSERT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.exitCode, 5) << c.label;
        EXPECT_EQ(result.err, "Ошибка 5: оценка не записана в файл Ivanov.DOC\n") << c.label;
        if (fs::exists(folder.File("target"))) {
            EXPECT_EQ(folder.Read("target"), "abc") << c.label << ": the target is untouched";
        }
        if (std::string(c.label) == "dangling symbolic link") {
            EXPECT_FALSE(fs::exists(folder.File("target"))) << "the link's target is not created";
        }
    }
}

TEST(ExaminerHostile, UnreadableInputIsTheEndOfInputWithOneLine) {
    const struct {
        const char* label;
        ProcessSetup::Input input;
        int error;
    } cases[] = {{"stdin a directory", ProcessSetup::Input::Directory, EISDIR},
                 {"stdin closed", ProcessSetup::Input::Closed, EBADF}};
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        ProcessSetup setup;
        setup.inputKind = c.input;
        const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), setup);
        EXPECT_EQ(result.signal, 0) << c.label;
        EXPECT_EQ(result.exitCode, 1) << c.label << ": no name was given";
        EXPECT_EQ(result.err, std::string("Ошибка чтения ввода: ") + std::strerror(c.error) + "\n")
            << c.label;
        EXPECT_EQ(Count(result.out, kNamePrompt), 1u) << c.label;
        EXPECT_TRUE(FileNames(folder.Path()).empty()) << c.label;
    }
}

TEST(ExaminerHostile, NamesWithControlCharactersAreRefused) {
    const struct {
        const char* label;
        std::string name;
    } cases[] = {
        {"ESC sequence erasing the screen", "\x1b[2J"},
        {"window title sequence", "\x1b]0;x\x07"},
        {"BEL", "ab\x07"},
        {"tab", "a\tb"},
        {"DEL", "ab\x7f"},
        {"C1 CSI U+009B",
         "\xC2\x9B"
         "2J"},
        {"C1 NEL U+0085", "a\xC2\x85"},
        {"right-to-left override U+202E",
         "\xE2\x80\xAE"
         "COD"},
        {"left-to-right isolate U+2066",
         "\xE2\x81\xA6"
         "a"},
        {"right-to-left mark U+200F", "a\xE2\x80\x8F"},
        {"Arabic letter mark U+061C", "a\xD8\x9C"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        const auto result =
            testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), c.name + "\n" + kExitInput);
        EXPECT_EQ(result.exitCode, 0) << c.label;
        EXPECT_NE(result.out.find(kNamePrompt + kNameRefused + kNamePrompt), std::string::npos)
            << c.label;
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Ivanov.DOC"}) << c.label;
        EXPECT_EQ(folder.Read("Ivanov.DOC"), kGradeOne) << c.label;
    }
}

TEST(ExaminerHostile, FullOutputDeviceStillStoresTheGradeAndFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    testsupport::TempFolder folder;
    ProcessSetup setup;
    setup.input = kExitInput;
    setup.outputFile = "/dev/full";
    const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), setup);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(result.err, std::string("Ошибка вывода: ") + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(folder.Read("Ivanov.DOC"), kGradeOne);
}

TEST(ExaminerHostile, ZeroFileSizeLimitIsWriteError101AndLeavesNoFile) {
    testsupport::TempFolder folder;
    ProcessSetup setup;
    setup.input = kExitInput;
    setup.zeroFileSizeLimit = true;
    const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), setup);
    EXPECT_EQ(result.signal, 0) << "no death by SIGXFSZ";
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(result.err, "Ошибка 101: оценка не записана в файл Ivanov.DOC\n");
    EXPECT_TRUE(FileNames(folder.Path()).empty()) << "no empty grade file";
}

TEST(ExaminerHostile, EndOfInputAtTheLastClosingEnterGradesTheExam) {
    testsupport::TempFolder folder;
    const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(),
                                                "Ivanov\nне знаю\n\nне знаю\n\nне знаю\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("          Достигнутые результаты:\n"), std::string::npos);
    EXPECT_NE(result.out.find("       Зачет не сдан, сожалею!\n"), std::string::npos);
    EXPECT_EQ(folder.Read("Ivanov.DOC"), std::string("\0\0", 2)) << "the grade, not 1";
}

// Where the examiner is when the signal comes, and what it leaves.
struct Stage {
    const char* label;
    std::string input;                 // written before waiting
    std::vector<std::string> waitFor;  // output, in order, that shows the stage is reached
    std::string grades;                // the grade file afterwards; "-" for no file
};

TEST(ExaminerHostile, EverySignalAtEveryStage) {
    const Stage stages[] = {
        {"before the name", "", {kNamePrompt}, "-"},
        {"at the first answer", "Ivanov\n", {kAnswerPrompt}, kGradeOne},
        {"at a closing wait", "Ivanov\nне знаю\n", {kSorry}, kGradeOne},
        {"at the third answer",
         "Ivanov\nне знаю\n\nне знаю\n\n",
         {kSorry, kSorry, kAnswerPrompt},
         kGradeOne},
        {"after the grade was stored",
         "Ivanov\nне знаю\n\nне знаю\n\nне знаю\n\n",
         {"       Зачет не сдан, сожалею!\n"},
         std::string("\0\0", 2)},
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
                             SIGPROF, SIGXCPU}) {
        for (const Stage& stage : stages) {
            const std::string label = std::string(::strsignal(signal)) + ", " + stage.label;
            testsupport::TempFolder folder;
            testsupport::Child child(EXAMINER_BINARY, folder.Path());
            child.Write(stage.input);
            for (const std::string& text : stage.waitFor)
                ASSERT_TRUE(child.WaitForOutput(text)) << label;
            // Give the examiner the moment to reach its read.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            child.Signal(signal);
            const auto result = child.Wait(std::chrono::seconds(10));
            EXPECT_FALSE(result.timedOut) << label;
            EXPECT_EQ(result.signal, signal) << label << ": it ends as the signal does";
            if (stage.grades == "-") {
                EXPECT_TRUE(FileNames(folder.Path()).empty()) << label;
            } else {
                EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Ivanov.DOC"})
                    << label;
                EXPECT_EQ(folder.Read("Ivanov.DOC"), stage.grades) << label;
            }
        }
    }
}

// Every other signal that ends a program, sent once the name is accepted:
// the crashes, the rarer ones and each real-time signal store grade 1 as well.
TEST(ExaminerHostile, EveryOtherSignalAfterTheNameStoresGradeOne) {
    std::vector<int> signals = {SIGPWR,  SIGIO,  SIGSTKFLT, SIGSYS, SIGABRT,
                                SIGSEGV, SIGBUS, SIGTRAP,   SIGFPE, SIGILL};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    for (const int signal : signals) {
        const std::string label = std::to_string(signal) + " " + ::strsignal(signal);
        testsupport::TempFolder folder;
        testsupport::Child child(EXAMINER_BINARY, folder.Path());
        child.Write("Ivanov\n");
        ASSERT_TRUE(child.WaitForOutput(kAnswerPrompt)) << label;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        child.Signal(signal);
        const auto result = child.Wait(std::chrono::seconds(10));
        EXPECT_FALSE(result.timedOut) << label;
        EXPECT_EQ(result.signal, signal) << label << ": it ends as the signal does";
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Ivanov.DOC"}) << label;
        EXPECT_EQ(folder.Read("Ivanov.DOC"), kGradeOne) << label;
    }
}

// The examiner on a pseudo-terminal of 80x30 columns and rows, started in
// a folder with a TERM of its own as the leader of a new session; the
// terminal is its controlling one where asked, SIGHUP ignored where asked
// (as under nohup).
class PtyExaminer {
public:
    PtyExaminer(const std::string& folder, const char* term, bool controlling, bool nohup) {
        winsize size{30, 80, 0, 0};
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        const std::string termSetting = std::string("TERM=") + term;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            if (controlling) ::ioctl(slave_, TIOCSCTTY, 0);
            if (nohup) ::signal(SIGHUP, SIG_IGN);
            ::dup2(slave_, 0);
            ::dup2(slave_, 1);
            ::dup2(slave_, 2);
            ::close(master_);
            ::close(slave_);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            char lang[] = "LANG=C.UTF-8";
            char* const environment[] = {const_cast<char*>(termSetting.c_str()), lang, nullptr};
            ::execle(EXAMINER_BINARY, EXAMINER_BINARY, nullptr, environment);
            ::_exit(127);
        }
    }
    ~PtyExaminer() {
        CloseTerminal();
        CloseSlave();
    }
    PtyExaminer(const PtyExaminer&) = delete;
    PtyExaminer& operator=(const PtyExaminer&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    int Slave() const { return slave_; }
    // All the examiner wrote so far.
    std::string& Screen() { return screen_; }

    // Reads what the examiner writes until the screen holds text or the time is up.
    bool ReadFor(const std::string& text, int milliseconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (screen_.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            screen_.append(buffer, static_cast<std::size_t>(n));
        }
        return screen_.find(text) != std::string::npos;
    }
    bool Type(const std::string& keys) {
        return ::write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
    // The other side goes away, as when the terminal window is closed.
    void CloseTerminal() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void CloseSlave() {
        if (slave_ >= 0) ::close(slave_);
        slave_ = -1;
    }
    // The examiner's end as waitpid gives it.
    int Wait() {
        int status = 0;
        return ::waitpid(pid_, &status, 0) == pid_ ? status : -1;
    }

private:
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
};

// A crash while a question is shown in graphics, on a pseudo-terminal that
// is an xterm: the grade is stored, then the terminal gets its main screen
// and its own settings back before the program ends by the signal. The
// questions are drawn at random; exams are started until one shows graphics.
TEST(ExaminerHostile, ACrashInGraphicsStoresTheGradeAndGivesTheTerminalBack) {
    bool crashedInGraphics = false;
    for (int attempt = 0; attempt < 10 && !crashedInGraphics; ++attempt) {
        testsupport::TempFolder folder;
        PtyExaminer exam(folder.Path(), "xterm-256color", true, false);
        ASSERT_TRUE(exam.Started());
        termios before{};
        ASSERT_EQ(::tcgetattr(exam.Slave(), &before), 0);
        const std::string enterAlternate = "\x1b[?1049h", leaveAlternate = "\x1b[?1049l";
        ASSERT_TRUE(exam.ReadFor("Введите Ваше имя", 10000));
        ASSERT_TRUE(exam.Type("Ivanov\r"));
        bool graphics = false;
        for (int question = 0; question < 3 && !graphics; ++question) {
            graphics = exam.ReadFor(enterAlternate, 1500);
            if (!graphics) {
                ASSERT_TRUE(exam.Type("не знаю\r"));
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ASSERT_TRUE(exam.Type("\r"));
            }
        }
        if (graphics) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the question drawn
            exam.Screen().clear();
            ::kill(exam.Pid(), SIGSEGV);
        } else {
            ::kill(exam.Pid(), SIGKILL);  // three questions in text: another exam
        }
        const int status = exam.Wait();
        exam.ReadFor(leaveAlternate, 1000);
        if (!graphics) continue;
        crashedInGraphics = true;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
        EXPECT_EQ(folder.Read("Ivanov.DOC"), kGradeOne);
        EXPECT_NE(exam.Screen().find(leaveAlternate), std::string::npos)
            << "the main screen is back";
        termios after{};
        ASSERT_EQ(::tcgetattr(exam.Slave(), &after), 0);
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO))
            << "lines and echo as before";
    }
    EXPECT_TRUE(crashedInGraphics) << "no exam of ten showed a question in graphics";
}

// The examiner on a pseudo-terminal whose other side goes away in the first
// question. As the controlling terminal it brings SIGHUP (caught even where
// it was ignored); as a terminal that is no controlling one it makes every
// read fail. Either way the exam leaves grade 1.
TEST(ExaminerHostile, HungUpTerminalStoresGradeOne) {
    for (const bool controlling : {true, false}) {
        const char* label = controlling ? "controlling terminal" : "no controlling terminal";
        testsupport::TempFolder folder;
        PtyExaminer exam(folder.Path(), "dumb", controlling, true);
        ASSERT_TRUE(exam.Started()) << label;
        exam.CloseSlave();
        EXPECT_TRUE(exam.ReadFor("Введите Ваше имя", 10000)) << label;
        ASSERT_TRUE(exam.Type("Ivanov\n"));
        EXPECT_TRUE(exam.ReadFor("------------------------------\r\n     ", 10000))
            << label << exam.Screen();
        exam.CloseTerminal();  // the terminal window is closed
        const int status = exam.Wait();
        if (controlling) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP)
                << label << " " << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << label << " " << status;
        }
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Ivanov.DOC"}) << label;
        EXPECT_EQ(folder.Read("Ivanov.DOC"), kGradeOne) << label;
    }
}

// SIGKILL at random moments of short exams, most of them around the append:
// the grade file is missing or holds whole records, the old ones unchanged
// and at most one new; nothing else is ever left in the folder.
TEST(ExaminerHostile, KillsAroundTheAppendLeaveNoEmptyTornOrStrayFile) {
    constexpr int kKills = 300;
    // How long one exam takes here, to spread the kills over its end.
    testsupport::TempFolder probe;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) testsupport::RunProcess(EXAMINER_BINARY, probe.Path(), kExitInput);
    const auto each = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started) /
                      5;
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(each.count() / 3, each.count() * 6 / 5);
    int stored = 0, none = 0;
    // The first kKills kills spread over the exam's end. On a loaded machine
    // the exams take longer or shorter than the probe said, so where one side
    // of the append got too few kills, more follow on that side: early kills
    // where the file was made too often, late ones where it rarely was.
    constexpr int kEnough = 10;
    constexpr int kMostKills = 2000;
    std::uniform_int_distribution<long> early(0, each.count() / 3);
    std::uniform_int_distribution<long> late(each.count(), each.count() * 2);
    int i = 0;
    for (; i < kKills || ((stored <= kEnough || none <= kEnough) && i < kMostKills); ++i) {
        long wait = 0;
        if (i < kKills)
            wait = delay(random);
        else if (none <= kEnough)
            wait = early(random);
        else
            wait = late(random);
        testsupport::TempFolder folder;
        const bool existing = i % 3 == 0;  // every third student has a grade already
        if (existing) folder.Write("Ivanov.DOC", std::string("\x10\0", 2));
        testsupport::Child child(EXAMINER_BINARY, folder.Path());
        child.Write(kExitInput);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        child.Signal(SIGKILL);
        child.Wait(std::chrono::seconds(10));
        const auto names = FileNames(folder.Path());
        if (names.empty()) {
            ASSERT_FALSE(existing) << i;
            ++none;
            continue;
        }
        ASSERT_EQ(names, std::vector<std::string>{"Ivanov.DOC"}) << "kill " << i;
        const std::string bytes = folder.Read("Ivanov.DOC");
        const std::string before = existing ? std::string("\x10\0", 2) : "";
        ASSERT_TRUE(bytes == before || bytes == before + kGradeOne)
            << "kill " << i << ": " << bytes.size() << " bytes";
        ASSERT_FALSE(bytes.empty()) << "kill " << i;
        if (bytes != before) ++stored;
    }
    // The kills must really have fallen on both sides of the append.
    EXPECT_GT(stored, kEnough);
    EXPECT_GT(none, kEnough);
    std::cout << "kills: " << i << ", grade stored in " << stored << ", new file never made in "
              << none << "\n";
}

}  // namespace
