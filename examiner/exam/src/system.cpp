#include "exam/system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>

#include "gradefile/gradefile.h"
#include "textio/standard_streams.h"

namespace exam {

TimeOfDay SystemClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void SystemRandom::Reseed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(
        static_cast<unsigned long long>(ticks) ^ (static_cast<unsigned long long>(ticks) >> 32)));
}

int SystemRandom::Uniform(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

namespace {

// What the signal handler stores: plain data, written before it is armed.
struct AbandonedExam {
    volatile sig_atomic_t armed = 0;
    char folder[PATH_MAX] = {};
    char fileName[NAME_MAX + 1] = {};
};
AbandonedExam g_abandoned;

// The signals whose usual effect ends the program (SIGKILL cannot be
// caught). The four that a terminal or a user sends are taken over even where
// they were ignored at start, as graphics has always done; the others keep
// being ignored then.
struct LeavingSignal {
    int number;
    bool evenIfIgnored;
};
constexpr LeavingSignal kLeavingSignals[] = {
    {SIGHUP, true},   {SIGINT, true},   {SIGQUIT, true},    {SIGTERM, true},  {SIGALRM, false},
    {SIGUSR1, false}, {SIGUSR2, false}, {SIGVTALRM, false}, {SIGPROF, false}, {SIGXCPU, false},
};
constexpr std::int16_t kAbandonedGrade = 1;

// Async-signal-safe: the append uses system calls only.
void OnLeavingSignal(int signal) {
    const int saved = errno;
    if (g_abandoned.armed) {
        g_abandoned.armed = 0;
        gradefile::AppendGradeIn(g_abandoned.folder, g_abandoned.fileName, kAbandonedGrade);
    }
    // The signal is held until this handler returns, then acts as usual.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = saved;
}

sigset_t LeavingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const LeavingSignal& s : kLeavingSignals) sigaddset(&set, s.number);
    return set;
}

bool CopyText(char* to, std::size_t size, const std::string& text) {
    if (text.size() + 1 > size) return false;
    std::memcpy(to, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

SignalGradeKeeper::SignalGradeKeeper() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

void SignalGradeKeeper::Arm(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string where = folder.empty() ? std::string(".") : folder.string();
    if (!CopyText(g_abandoned.folder, sizeof g_abandoned.folder, where) ||
        !CopyText(g_abandoned.fileName, sizeof g_abandoned.fileName, fileName))
        return;  // a name no file can have: nothing could be stored anyway
    struct sigaction leaving {};
    leaving.sa_handler = OnLeavingSignal;
    leaving.sa_mask = LeavingSignals();
    leaving.sa_flags = SA_RESTART;
    for (const LeavingSignal& s : kLeavingSignals) {
        struct sigaction current {};
        ::sigaction(s.number, nullptr, &current);
        if (current.sa_handler == SIG_IGN && !s.evenIfIgnored) continue;
        ::sigaction(s.number, &leaving, nullptr);
    }
    g_abandoned.armed = 1;
}

int SignalGradeKeeper::Store(std::int16_t grade) {
    const sigset_t leaving = LeavingSignals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &leaving, &before);
    g_abandoned.armed = 0;
    const int result = gradefile::AppendGradeIn(g_abandoned.folder, g_abandoned.fileName, grade);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return result;
}

void ReportInputError(std::ostream& errors, int errnoValue) {
    textio::ReportErrno(errors, "Ошибка чтения ввода: ", errnoValue);
}

int FinishWithOutputCheck(std::ostream& errors, int outputErrno, int code) {
    return textio::ExitCodeAfterOutput(errors, "Ошибка вывода: ", outputErrno, code,
                                       gradefile::ErrorDiskWrite);
}

}  // namespace exam
