#include "screen/windows_terminal.h"

#include "screen/system_terminal.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "textio/utf8.h"

namespace screen {
namespace {

HANDLE Input() { return ::GetStdHandle(STD_INPUT_HANDLE); }
HANDLE Output() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

bool ModeOf(HANDLE handle, DWORD& mode) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// What must be undone on any way out: the consoles' own modes, and while
// graphics is on the bytes that leave it. The console's events come on a
// thread of their own, hence the lock.
struct RestoreState {
    std::mutex lock;
    bool outputSaved = false;
    DWORD outputMode = 0;
    bool graphics = false;
    DWORD inputMode = 0;
    std::string bytes;
};

RestoreState& Restore() {
    static RestoreState* state = new RestoreState;  // lives until the very end
    return *state;
}

void WriteConsoleText(std::string_view bytes) {
    const std::u16string units = textio::Utf16FromUtf8(bytes);
    std::size_t done = 0;
    while (done < units.size()) {
        DWORD written = 0;
        if (!::WriteConsoleW(Output(), reinterpret_cast<const wchar_t*>(units.data()) + done,
                             static_cast<DWORD>(units.size() - done), &written, nullptr) ||
            written == 0)
            return;
        done += written;
    }
}

// Leaves graphics: the restoring bytes and the input mode of before.
void LeaveGraphicsLocked(RestoreState& state) {
    if (!state.graphics) return;
    state.graphics = false;
    WriteConsoleText(state.bytes);
    ::SetConsoleMode(Input(), state.inputMode);
}

void RestoreEverything() {
    RestoreState& state = Restore();
    const std::lock_guard<std::mutex> hold(state.lock);
    LeaveGraphicsLocked(state);
    if (state.outputSaved) ::SetConsoleMode(Output(), state.outputMode);
    state.outputSaved = false;
}

// Ctrl+C, Ctrl+Break, closing the window, logoff, shutdown: the console is
// given back first, then the next handler (the grade keeper's) has its turn.
BOOL WINAPI OnConsoleEvent(DWORD) {
    RestoreEverything();
    return FALSE;
}

// Turns on the virtual-terminal mode of the console's output, once; false
// where the console has none (before Windows 10) or the output is no console.
bool VirtualTerminalOutput() {
    static const bool available = [] {
        DWORD mode = 0;
        if (!ModeOf(Output(), mode)) return false;
        if (!::SetConsoleMode(Output(),
                              mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
            return false;
        RestoreState& state = Restore();
        {
            const std::lock_guard<std::mutex> hold(state.lock);
            state.outputSaved = true;
            state.outputMode = mode;
        }
        std::atexit(RestoreEverything);
        ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
        return true;
    }();
    return available;
}

}  // namespace

WindowsTerminal::~WindowsTerminal() { EndGraphics(); }

TerminalCapabilities WindowsTerminal::Capabilities() {
    // A console in virtual-terminal mode takes an xterm's sequences; there
    // is no terminfo to ask.
    if (!VirtualTerminalOutput()) return TerminalCapabilities{};
    return TerminalCapabilities::Xterm();
}

bool WindowsTerminal::CanShowGraphics() {
    DWORD mode = 0;
    if (!ModeOf(Input(), mode) || !VirtualTerminalOutput()) return false;
    // The input must take the virtual-terminal mode too (keys as sequences).
    if (!::SetConsoleMode(Input(), mode | ENABLE_VIRTUAL_TERMINAL_INPUT)) return false;
    ::SetConsoleMode(Input(), mode);
    return true;
}

TerminalSize WindowsTerminal::Size() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(Output(), &info)) return TerminalSize{80, 30};
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns <= 0 || rows <= 0) return TerminalSize{80, 30};
    return TerminalSize{columns, rows};
}

void WindowsTerminal::BeginGraphics(std::string restoreBytes, std::string) {
    RestoreState& state = Restore();
    const std::lock_guard<std::mutex> hold(state.lock);
    state.bytes = std::move(restoreBytes);
    if (state.graphics) return;
    DWORD mode = 0;
    if (!ModeOf(Input(), mode)) return;
    state.inputMode = mode;
    // Keys one by one without echo, as sequences; Ctrl+C stays an event.
    const DWORD keys = ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_PROCESSED_INPUT |
                       ENABLE_WINDOW_INPUT |
                       (mode & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE));
    if (!::SetConsoleMode(Input(), keys)) return;
    state.graphics = true;
}

void WindowsTerminal::EndGraphics() {
    RestoreState& state = Restore();
    const std::lock_guard<std::mutex> hold(state.lock);
    if (!state.graphics) return;
    state.graphics = false;
    ::SetConsoleMode(Input(), state.inputMode);
}

void WindowsTerminal::Write(std::string_view bytes) { WriteConsoleText(bytes); }

int WindowsTerminal::Fill(unsigned long milliseconds) {
    const DWORD waited = ::WaitForSingleObject(Input(), milliseconds);
    if (waited == WAIT_TIMEOUT) return 0;
    if (waited != WAIT_OBJECT_0) return kEndOfInput;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!::ReadConsoleInputW(Input(), records, 64, &count)) return kEndOfInput;
    for (DWORD i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            resized_ = true;
            continue;
        }
        if (record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        keys_.Key(
            {key.bKeyDown != 0, static_cast<char16_t>(key.uChar.UnicodeChar), key.wRepeatCount},
            pending_);
    }
    return 0;
}

int WindowsTerminal::ReadByte() {
    for (;;) {
        if (!pending_.empty()) {
            const auto byte = static_cast<unsigned char>(pending_.front());
            pending_.erase(0, 1);
            return byte;
        }
        if (resized_) {
            resized_ = false;
            return kResized;
        }
        if (Fill(INFINITE) == kEndOfInput) return kEndOfInput;
    }
}

bool WindowsTerminal::WaitForResize(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!resized_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || Fill(static_cast<unsigned long>(left.count())) == kEndOfInput)
            break;
    }
    const bool changed = resized_;
    resized_ = false;
    return changed;
}

std::string WindowsTerminal::Exchange(std::string_view request, int milliseconds,
                                      const std::function<bool(std::string_view)>& complete) {
    std::string answer = std::move(pending_);
    pending_.clear();
    Write(request);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!complete(answer)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (Fill(static_cast<unsigned long>(left.count())) == kEndOfInput) break;
        answer += pending_;
        pending_.clear();
    }
    return answer;
}

}  // namespace screen

namespace screen {

std::unique_ptr<TerminalDevice> OpenSystemTerminal() { return std::make_unique<WindowsTerminal>(); }

void RestoreTerminalNow() { RestoreEverything(); }

}  // namespace screen
