// The grade keeper on Windows. What signals are on POSIX, console control
// events are here: Ctrl+C, Ctrl+Break, closing the console window, logoff and
// shutdown. Once armed, each of them stores grade 1 of the abandoned exam and
// then lets the program end as that event does. The events arrive on a thread
// of their own, so the keeper's lock makes sure that one exam leaves one
// record: whichever of Store and the event comes first writes, the other
// finds the keeper disarmed.
#include <windows.h>

#include <mutex>
#include <string>

#include "exam/system.h"
#include "gradefile/gradefile.h"
#include "textio/path.h"

namespace exam {
namespace {

constexpr std::int16_t kAbandonedGrade = 1;

struct AbandonedExam {
    std::mutex lock;
    bool armed = false;
    std::string folder;
    std::string fileName;
};

AbandonedExam& Abandoned() {
    static AbandonedExam* exam = new AbandonedExam;  // lives until the very end
    return *exam;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: {
            AbandonedExam& exam = Abandoned();
            const std::lock_guard<std::mutex> hold(exam.lock);
            if (exam.armed) {
                exam.armed = false;
                gradefile::AppendGradeIn(exam.folder.c_str(), exam.fileName.c_str(),
                                         kAbandonedGrade);
            }
            break;
        }
        default: break;
    }
    // The next handler, and in the end the system's: the program ends as the
    // event has it end.
    return FALSE;
}

}  // namespace

SignalGradeKeeper::SignalGradeKeeper() {}

void SignalGradeKeeper::Arm(const std::filesystem::path& folder, const std::string& fileName) {
    AbandonedExam& exam = Abandoned();
    {
        const std::lock_guard<std::mutex> hold(exam.lock);
        exam.folder = folder.empty() ? std::string(".") : textio::Utf8FromPath(folder);
        exam.fileName = fileName;
        exam.armed = true;
    }
    static bool registered = false;
    if (!registered) registered = ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
}

int SignalGradeKeeper::Store(std::int16_t grade) {
    AbandonedExam& exam = Abandoned();
    const std::lock_guard<std::mutex> hold(exam.lock);
    // An event that came first has stored grade 1 already and ends the program.
    if (!exam.armed) return 0;
    exam.armed = false;
    return gradefile::AppendGradeIn(exam.folder.c_str(), exam.fileName.c_str(), grade);
}

}  // namespace exam
