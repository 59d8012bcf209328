#include "screen/posix_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace screen {
namespace {

// What must be undone on any way out while graphics is on. Signal handlers
// read it, so it is plain data set before the handlers are armed.
struct RestoreState {
    volatile sig_atomic_t armed = 0;
    termios saved{};
    char bytes[64] = {};
    std::size_t length = 0;
    int wake[2] = {-1, -1};  // written on every window size change
};
RestoreState g_restore;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[sizeof(kFatalSignals) / sizeof(kFatalSignals[0])];
struct sigaction g_previousWinch;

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
    if (!g_restore.armed) return;
    g_restore.armed = 0;
    WriteAll(STDOUT_FILENO, g_restore.bytes, g_restore.length);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.saved);
}

// The terminal first, then the signal's usual effect: the handler was
// installed with SA_RESETHAND, so the raised signal meets the default
// action once this handler returns.
void OnFatalSignal(int signal) {
    const int saved = errno;
    RestoreTerminal();
    ::raise(signal);
    errno = saved;
}

void OnWindowChange(int) {
    const int saved = errno;
    if (g_restore.wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(g_restore.wake[1], &byte, 1);
    }
    errno = saved;
}

void DrainWake() {
    char buffer[64];
    while (::read(g_restore.wake[0], buffer, sizeof buffer) > 0) {
    }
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

}  // namespace

PosixTerminal::~PosixTerminal() { EndGraphics(); }

bool PosixTerminal::CanShowGraphics() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return false;
    return LocaleIsUtf8();
}

TerminalSize PosixTerminal::Size() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        return TerminalSize{80, 30};
    }
    return TerminalSize{ws.ws_col, ws.ws_row};
}

void PosixTerminal::BeginGraphics(std::string restoreBytes) {
    if (g_restore.armed) return;
    if (::tcgetattr(STDIN_FILENO, &g_restore.saved) != 0) return;
    const std::size_t length = std::min(restoreBytes.size(), sizeof g_restore.bytes);
    std::memcpy(g_restore.bytes, restoreBytes.data(), length);
    g_restore.length = length;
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
    g_restore.armed = 1;

    struct sigaction fatal {};
    fatal.sa_handler = OnFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &fatal, &g_previous[i]);
    }
    struct sigaction winch {};
    winch.sa_handler = OnWindowChange;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = 0;  // no restart: a waiting poll wakes up
    ::sigaction(SIGWINCH, &winch, &g_previousWinch);

    termios raw = g_restore.saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void PosixTerminal::EndGraphics() {
    if (!g_restore.armed) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.saved);
    g_restore.armed = 0;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    }
    ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
}

void PosixTerminal::Write(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

int PosixTerminal::ReadByte() {
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_restore.wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, g_restore.wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return kEndOfInput;
        }
        if (g_restore.wake[0] >= 0 && (fds[1].revents & POLLIN) != 0) {
            DrainWake();
            return kResized;
        }
        if (fds[0].revents == 0) continue;
        unsigned char byte = 0;
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return kEndOfInput;
    }
}

bool PosixTerminal::WaitForResize(int milliseconds) {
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

}  // namespace screen
