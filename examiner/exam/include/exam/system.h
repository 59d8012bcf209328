#pragma once
// The real clock, generator and text screen of the exam program.
#include <ostream>
#include <random>

#include "answers/random.h"
#include "exam/exam.h"

namespace exam {

// The local time of day.
class SystemClock : public Clock {
public:
    TimeOfDay Now() override;
};

// A standard generator, seeded from the system clock.
class SystemRandom : public answers::Random {
public:
    SystemRandom() { Reseed(); }
    void Reseed() override;
    int Uniform(int n) override;

private:
    std::mt19937 engine_;
};

// The grade keeper of the program. Writing to a closed pipe and going past
// a file-size limit become write errors instead of ending the program, from
// construction on. Once armed, every signal that can be caught and would end
// the program stores grade 1 of the abandoned exam and then ends the program
// as the signal does: SIGHUP, SIGINT, SIGQUIT and SIGTERM even where they
// were ignored when the program started, the crashes (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) always, on a stack of their own,
// and SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGIO,
// SIGSTKFLT and the real-time signals where they were not ignored. So do an
// exception nobody catches (std::terminate, out of memory among them) and
// exit(). restoreTerminal (safe in a signal handler, or nullptr) gives the
// terminal back after the grade. Store blocks these signals while it writes,
// so that one exam never leaves two records. On Windows the console control
// events stand for the signals (system_windows.cpp): Ctrl+C, Ctrl+Break,
// closing the console window, logoff and shutdown store grade 1 the same way,
// and so does an exception nobody catches.
class SignalGradeKeeper final : public GradeKeeper {
public:
    explicit SignalGradeKeeper(void (*restoreTerminal)() = nullptr);
    void Arm(const std::filesystem::path& folder, const std::string& fileName) override;
    int Store(std::int16_t grade) override;
};

// The line for a read error of standard input (errno value).
void ReportInputError(std::ostream& errors, int errnoValue);
// Reports an output error (errno value, 0 for none) and gives the exit code:
// the program's own when it is not 0, else 101 after an output error.
int FinishWithOutputCheck(std::ostream& errors, int outputErrno, int code);

}  // namespace exam
