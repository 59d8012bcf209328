// The grade keeper on Windows. What signals are on POSIX, console control
// events are here: Ctrl+C, Ctrl+Break, closing the console window, logoff and
// shutdown. Once armed, each of them stores grade 1 of the abandoned exam and
// then lets the program end as that event does. The events arrive on a thread
// of their own, so the keeper's lock makes sure that one exam leaves one
// record: whichever of Store and the event comes first writes, the other
// finds the keeper disarmed.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "exam/system.h"
#include "gradefile/gradefile.h"
#include "textio/path.h"

namespace exam {
namespace {

constexpr std::int16_t kAbandonedGrade = 1;

struct AbandonedExam {
    std::recursive_mutex lock;  // an exception inside an append may end in OnTerminate
    bool armed = false;
    std::string folder;
    std::string fileName;
    void (*restoreTerminal)() = nullptr;
};

AbandonedExam& Abandoned() {
    static AbandonedExam* exam = new AbandonedExam;  // lives until the very end
    return *exam;
}

// Stores grade 1 once, if an exam is under way.
void StoreAbandoned() {
    AbandonedExam& exam = Abandoned();
    const std::lock_guard<std::recursive_mutex> hold(exam.lock);
    if (!exam.armed) return;
    exam.armed = false;
    gradefile::AppendGradeIn(exam.folder.c_str(), exam.fileName.c_str(), kAbandonedGrade);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: StoreAbandoned(); break;
        default: break;
    }
    // The next handler, and in the end the system's: the program ends as the
    // event has it end.
    return FALSE;
}

// An exception nobody caught (out of memory among them) ends the program
// through std::terminate: the grade first, then the console, then abort.
[[noreturn]] void OnTerminate() {
    StoreAbandoned();
    if (Abandoned().restoreTerminal != nullptr) Abandoned().restoreTerminal();
    std::abort();
}

// exit() while an exam is under way stores grade 1 as well.
void OnExit() { StoreAbandoned(); }

}  // namespace

SignalGradeKeeper::SignalGradeKeeper(void (*restoreTerminal)()) {
    Abandoned().restoreTerminal = restoreTerminal;
}

void SignalGradeKeeper::Arm(const std::filesystem::path& folder, const std::string& fileName) {
    AbandonedExam& exam = Abandoned();
    {
        const std::lock_guard<std::recursive_mutex> hold(exam.lock);
        exam.folder = folder.empty() ? std::string(".") : textio::Utf8FromPath(folder);
        exam.fileName = fileName;
        exam.armed = true;
    }
    static bool registered = false;
    if (!registered) {
        // Handlers run newest first: this one stores the grade, then the
        // terminal's (registered when the screen was set up) gives the
        // console back, then the system ends the program.
        ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
        std::set_terminate(OnTerminate);
        std::atexit(OnExit);
        registered = true;
    }
}

int SignalGradeKeeper::Store(std::int16_t grade) {
    AbandonedExam& exam = Abandoned();
    const std::lock_guard<std::recursive_mutex> hold(exam.lock);
    // An event that came first has stored grade 1 already and ends the program.
    if (!exam.armed) return 0;
    exam.armed = false;
    return gradefile::AppendGradeIn(exam.folder.c_str(), exam.fileName.c_str(), grade);
}

}  // namespace exam
