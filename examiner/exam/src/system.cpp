#include "exam/system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "gradefile/gradefile.h"

namespace exam {

namespace {

// What the signal handler stores: plain data, written before it is armed.
struct AbandonedExam {
    volatile sig_atomic_t armed = 0;
    char folder[PATH_MAX] = {};
    char fileName[NAME_MAX + 1] = {};
    void (*restoreTerminal)() = nullptr;
};
AbandonedExam g_abandoned;

// Every signal that can be caught and whose usual effect ends the program
// (SIGKILL and SIGSTOP cannot be caught; SIGPIPE and SIGXFSZ are ignored
// from the start, so that they become write errors). The four that a terminal
// or a user sends are taken over even where they were ignored at start, as
// graphics has always done, and so are the crashes: the kernel ends a
// program on a fault whether the signal was ignored or not. The others keep
// being ignored then. The real-time signals follow in Arm: their numbers are
// known only when the program runs.
struct LeavingSignal {
    int number;
    bool evenIfIgnored;
};
constexpr LeavingSignal kLeavingSignals[] = {
    {SIGHUP, true},   {SIGINT, true},   {SIGQUIT, true},    {SIGTERM, true},  {SIGALRM, false},
    {SIGUSR1, false}, {SIGUSR2, false}, {SIGVTALRM, false}, {SIGPROF, false}, {SIGXCPU, false},
    {SIGPWR, false},  {SIGIO, false},   {SIGSTKFLT, false}, {SIGSEGV, true},  {SIGBUS, true},
    {SIGILL, true},   {SIGFPE, true},   {SIGABRT, true},    {SIGTRAP, true},  {SIGSYS, true},
};
constexpr std::int16_t kAbandonedGrade = 1;

// A stack of its own for the handler, so that a crash by stack overflow is
// handled too.
alignas(16) char g_handlerStack[64 * 1024];

// Stores grade 1 once, if an exam is under way. Async-signal-safe: the append
// uses system calls only.
void StoreAbandoned() {
    if (g_abandoned.armed) {
        g_abandoned.armed = 0;
        gradefile::AppendGradeIn(g_abandoned.folder, g_abandoned.fileName, kAbandonedGrade);
    }
}

void OnLeavingSignal(int signal) {
    const int saved = errno;
    StoreAbandoned();
    if (g_abandoned.restoreTerminal != nullptr) g_abandoned.restoreTerminal();
    // The signal is held until this handler returns, then acts as usual (a
    // fault comes again from the same instruction and ends the program).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = saved;
}

// An exception nobody caught (out of memory among them) ends the program
// through std::terminate: the grade first, then the terminal, then abort.
[[noreturn]] void OnTerminate() {
    StoreAbandoned();
    if (g_abandoned.restoreTerminal != nullptr) g_abandoned.restoreTerminal();
    std::abort();
}

// exit() while an exam is under way (nothing in the program does that, but a
// library might) stores grade 1 as well.
void OnExit() { StoreAbandoned(); }

template <typename Each>
void ForEachLeavingSignal(Each each) {
    for (const LeavingSignal& s : kLeavingSignals) each(s.number, s.evenIfIgnored);
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) each(number, false);
}

sigset_t LeavingSignals() {
    sigset_t set;
    sigemptyset(&set);
    ForEachLeavingSignal([&set](int number, bool) { sigaddset(&set, number); });
    return set;
}

bool CopyText(char* to, std::size_t size, const std::string& text) {
    if (text.size() + 1 > size) return false;
    std::memcpy(to, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

SignalGradeKeeper::SignalGradeKeeper(void (*restoreTerminal)()) {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    g_abandoned.restoreTerminal = restoreTerminal;
}

void SignalGradeKeeper::Arm(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string where = folder.empty() ? std::string(".") : folder.string();
    if (!CopyText(g_abandoned.folder, sizeof g_abandoned.folder, where) ||
        !CopyText(g_abandoned.fileName, sizeof g_abandoned.fileName, fileName))
        return;  // a name no file can have: nothing could be stored anyway
    stack_t stack{};
    stack.ss_sp = g_handlerStack;
    stack.ss_size = sizeof g_handlerStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction leaving {};
    leaving.sa_handler = OnLeavingSignal;
    leaving.sa_mask = LeavingSignals();
    leaving.sa_flags = SA_RESTART | SA_ONSTACK;
    ForEachLeavingSignal([&leaving](int number, bool evenIfIgnored) {
        struct sigaction current {};
        ::sigaction(number, nullptr, &current);
        if (current.sa_handler == SIG_IGN && !evenIfIgnored) return;
        ::sigaction(number, &leaving, nullptr);
    });
    static bool once = false;
    if (!once) {
        std::set_terminate(OnTerminate);
        std::atexit(OnExit);
        once = true;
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

}  // namespace exam
