// The real terminal on POSIX: standard input and output of the process, their
// terminal settings, window size and signals, and the terminal's description
// from terminfo.
#include "screen/system_terminal.h"
#include "system_terminal_device.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "terminfo.h"

namespace screen {
namespace {

// What must be undone on any way out while graphics is on, and redone when
// the program is continued after a stop. Signal handlers read it, so it is
// plain data set before the handlers are armed.
struct RestoreState {
    volatile sig_atomic_t active = 0;    // graphics is on
    volatile sig_atomic_t restored = 1;  // the terminal has its own settings back
    termios saved{};
    termios keys{};  // the settings for reading key by key
    char bytes[128] = {};
    std::size_t length = 0;
    char resume[128] = {};
    std::size_t resumeLength = 0;
    // Woken with kWakeResize on a window size change, kWakeRedraw after a stop.
    int wake[2] = {-1, -1};
};
constexpr char kWakeResize = 1;
constexpr char kWakeRedraw = 2;
RestoreState g_restore;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[sizeof(kFatalSignals) / sizeof(kFatalSignals[0])];
struct sigaction g_previousWinch;
struct sigaction g_previousStop;
struct sigaction g_previousContinue;

void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: only write and tcsetattr.
void RestoreTerminal() {
    if (!g_restore.active || g_restore.restored) return;
    g_restore.restored = 1;
    WriteAll(STDOUT_FILENO, g_restore.bytes, g_restore.length);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.saved);
}

// The terminal first, then the program's own handler that was there before
// graphics, or else the signal's usual effect (also where it was ignored):
// the signal is held until this handler returns and then meets that.
void OnFatalSignal(int signal) {
    const int saved = errno;
    RestoreTerminal();
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        if (kFatalSignals[i] != signal) continue;
        struct sigaction next = g_previous[i];
        if (next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
        ::sigaction(signal, &next, nullptr);
    }
    ::raise(signal);
    errno = saved;
}

void Wake(char why) {
    if (g_restore.wake[1] >= 0) {
        [[maybe_unused]] ssize_t n = ::write(g_restore.wake[1], &why, 1);
    }
}

void OnWindowChange(int) {
    const int saved = errno;
    Wake(kWakeResize);
    errno = saved;
}

// Ctrl-Z: the terminal is given back, the process stops as usual.
void OnStop(int) {
    const int saved = errno;
    RestoreTerminal();
    struct sigaction stopAsUsual {};
    stopAsUsual.sa_handler = SIG_DFL;
    sigemptyset(&stopAsUsual.sa_mask);
    struct sigaction mine {};
    ::sigaction(SIGTSTP, &stopAsUsual, &mine);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::raise(SIGTSTP);
    sigset_t before;
    ::sigprocmask(SIG_UNBLOCK, &stop, &before);  // stops here until continued
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGTSTP, &mine, nullptr);
    errno = saved;
}

// Continued after any stop (Ctrl-Z, SIGSTOP), whatever the shell did to the
// terminal meanwhile (stty sane, reset): keys one by one again, the
// alternate screen back and a redraw.
void OnContinue(int) {
    const int saved = errno;
    if (g_restore.active) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.keys);
        WriteAll(STDOUT_FILENO, g_restore.resume, g_restore.resumeLength);
        g_restore.restored = 0;
        Wake(kWakeRedraw);
    }
    errno = saved;
}

// Empties the wake pipe; tells whether a redraw was asked for.
bool DrainWake() {
    bool redraw = false;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(g_restore.wake[0], buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; ++i) redraw = redraw || buffer[i] == kWakeRedraw;
    }
    return redraw;
}

bool LocaleIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = ::nl_langinfo(CODESET);
        utf8 = codeset != nullptr &&
               (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

// A Linux virtual console (its fonts have no braille), whatever TERM says.
bool IsLinuxConsole() {
    char type = 0;
    return ::ioctl(STDOUT_FILENO, KDGKBTYPE, &type) == 0;
}

void Keep(char* into, std::size_t capacity, std::size_t& length, const std::string& bytes) {
    length = std::min(bytes.size(), capacity);
    std::memcpy(into, bytes.data(), length);
}

}  // namespace

void RestoreTerminalNow() { RestoreTerminal(); }

struct SystemTerminal::State {
    std::optional<TerminalCapabilities> capabilities;
    bool cursorMoves = false;  // the terminfo entry has cup
};

SystemTerminal::SystemTerminal() : state_(std::make_unique<State>()) {}

SystemTerminal::~SystemTerminal() { EndGraphics(); }

TerminalCapabilities SystemTerminal::Capabilities() {
    if (state_->capabilities) return *state_->capabilities;
    TerminalCapabilities caps;
    if (::isatty(STDOUT_FILENO) && terminfo::Load(STDOUT_FILENO)) {
        caps.enterAlternate = terminfo::String("smcup").value_or("");
        caps.leaveAlternate = terminfo::String("rmcup").value_or("");
        caps.hideCursor = terminfo::String("civis").value_or("");
        caps.showCursor = terminfo::String("cnorm").value_or("");
        caps.clear = terminfo::String("clear").value_or("");
        state_->cursorMoves = terminfo::String("cup").has_value();
        if (const auto csr = terminfo::String("csr")) {
            caps.scrollRegion = [csr = *csr](int top, int bottom) {
                return terminfo::WithParameters(csr, top, bottom);
            };
        }
    }
    state_->capabilities = caps;
    return caps;
}

bool SystemTerminal::CanShowGraphics() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    if (IsLinuxConsole() || !LocaleIsUtf8()) return false;
    const TerminalCapabilities caps = Capabilities();
    return state_->cursorMoves && !caps.enterAlternate.empty() && !caps.leaveAlternate.empty();
}

TextForm SystemTerminal::TextFormOfSchemes() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return TextForm::Plain;
    const char* term = std::getenv("TERM");
    const bool linuxConsole =
        IsLinuxConsole() || (term != nullptr && std::string_view(term).rfind("linux", 0) == 0);
    return linuxConsole && LocaleIsUtf8() ? TextForm::Blocks : TextForm::Notice;
}

TerminalSize SystemTerminal::Size() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        return TerminalSize{80, 30};
    }
    return TerminalSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

void SystemTerminal::BeginGraphics(std::string restoreBytes, std::string resumeBytes) {
    if (g_restore.active) {
        // Blocked signals while the bytes change under the handlers.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before);
        Keep(g_restore.bytes, sizeof g_restore.bytes, g_restore.length, restoreBytes);
        Keep(g_restore.resume, sizeof g_restore.resume, g_restore.resumeLength, resumeBytes);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        return;
    }
    if (::tcgetattr(STDIN_FILENO, &g_restore.saved) != 0) return;
    Keep(g_restore.bytes, sizeof g_restore.bytes, g_restore.length, restoreBytes);
    Keep(g_restore.resume, sizeof g_restore.resume, g_restore.resumeLength, resumeBytes);
    g_restore.keys = g_restore.saved;
    g_restore.keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_restore.keys.c_cc[VMIN] = 1;
    g_restore.keys.c_cc[VTIME] = 0;
    if (g_restore.wake[0] < 0 && ::pipe(g_restore.wake) == 0) {
        for (int fd : g_restore.wake) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(RestoreTerminal);
        atExitRegistered = true;
    }
    g_restore.restored = 0;
    g_restore.active = 1;

    struct sigaction fatal {};
    fatal.sa_handler = OnFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &fatal, &g_previous[i]);
    }
    struct sigaction winch {};
    winch.sa_handler = OnWindowChange;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = 0;  // no restart: a waiting poll wakes up
    ::sigaction(SIGWINCH, &winch, &g_previousWinch);
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    ::sigaction(SIGTSTP, &stop, &g_previousStop);
    struct sigaction resume {};
    resume.sa_handler = OnContinue;
    sigemptyset(&resume.sa_mask);
    resume.sa_flags = 0;
    ::sigaction(SIGCONT, &resume, &g_previousContinue);

    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.keys);
}

void SystemTerminal::EndGraphics() {
    if (!g_restore.active) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.saved);
    g_restore.active = 0;
    g_restore.restored = 1;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    }
    ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
    ::sigaction(SIGTSTP, &g_previousStop, nullptr);
    ::sigaction(SIGCONT, &g_previousContinue, nullptr);
}

void SystemTerminal::Write(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

int SystemTerminal::ReadByte() {
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_restore.wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, g_restore.wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return kEndOfInput;
        }
        if (g_restore.wake[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
            return DrainWake() ? kRedraw : kResized;
        }
        if (fds[0].revents == 0) continue;
        unsigned char byte = 0;
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return kEndOfInput;
    }
}

bool SystemTerminal::WaitForResize(int milliseconds) {
    if (g_restore.wake[0] < 0) return false;
    pollfd fd{g_restore.wake[0], POLLIN, 0};
    int ready = ::poll(&fd, 1, milliseconds);
    if (ready < 0 && errno == EINTR) ready = ::poll(&fd, 1, 0);
    if (ready > 0) {
        DrainWake();
        return true;
    }
    return false;
}

std::string SystemTerminal::Exchange(std::string_view request, int milliseconds,
                                     const std::function<bool(std::string_view)>& complete) {
    std::string answer;
    Write(request);
    const Deadline deadline(milliseconds);
    while (!complete(answer)) {
        const long long left = deadline.Left();
        if (left <= 0) break;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

}  // namespace screen
