// The real terminal on Windows: the process's console, in its
// virtual-terminal mode (Windows 10 and later, Windows Terminal). A console
// without that mode, or standard streams that are no console, leave the exam
// in its text form.
#include "screen/system_terminal.h"

#include "screen/console_keys.h"
#include "system_terminal_device.h"

#include <windows.h>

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

struct SystemTerminal::State {
    // Waits at most the time for input; appends what came to pending.
    // Returns kResized when the window changed size instead, kEndOfInput
    // when the console cannot be read, 0 otherwise.
    int Fill(unsigned long milliseconds);
    std::string pending;   // bytes read and not yet handed out
    bool resized = false;  // a size change not yet reported
    ConsoleKeyDecoder keys;
};

SystemTerminal::SystemTerminal() : state_(std::make_unique<State>()) {}

SystemTerminal::~SystemTerminal() { EndGraphics(); }

TerminalCapabilities SystemTerminal::Capabilities() {
    // A console in virtual-terminal mode takes an xterm's sequences; there
    // is no terminfo to ask.
    if (!VirtualTerminalOutput()) return TerminalCapabilities{};
    return TerminalCapabilities::Xterm();
}

bool SystemTerminal::CanShowGraphics() {
    DWORD mode = 0;
    if (!ModeOf(Input(), mode) || !VirtualTerminalOutput()) return false;
    // The input must take the virtual-terminal mode too (keys as sequences).
    if (!::SetConsoleMode(Input(), mode | ENABLE_VIRTUAL_TERMINAL_INPUT)) return false;
    ::SetConsoleMode(Input(), mode);
    return true;
}

TextForm SystemTerminal::TextFormOfSchemes() {
    // A console has no block-element font to count on: it is told that the
    // scheme cannot be shown there; a pipe or a file gets plain text.
    DWORD mode = 0;
    if (!ModeOf(Input(), mode) || !ModeOf(Output(), mode)) return TextForm::Plain;
    return TextForm::Notice;
}

TerminalSize SystemTerminal::Size() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(Output(), &info)) return TerminalSize{80, 30};
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns <= 0 || rows <= 0) return TerminalSize{80, 30};
    return TerminalSize{columns, rows};
}

void SystemTerminal::BeginGraphics(std::string restoreBytes, std::string) {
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

void SystemTerminal::EndGraphics() {
    RestoreState& state = Restore();
    const std::lock_guard<std::mutex> hold(state.lock);
    if (!state.graphics) return;
    state.graphics = false;
    ::SetConsoleMode(Input(), state.inputMode);
}

void SystemTerminal::Write(std::string_view bytes) { WriteConsoleText(bytes); }

int SystemTerminal::State::Fill(unsigned long milliseconds) {
    const DWORD waited = ::WaitForSingleObject(Input(), milliseconds);
    if (waited == WAIT_TIMEOUT) return 0;
    if (waited != WAIT_OBJECT_0) return kEndOfInput;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!::ReadConsoleInputW(Input(), records, 64, &count)) return kEndOfInput;
    for (DWORD i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            resized = true;
            continue;
        }
        if (record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        keys.Key(
            {key.bKeyDown != 0, static_cast<char16_t>(key.uChar.UnicodeChar), key.wRepeatCount},
            pending);
    }
    return 0;
}

int SystemTerminal::ReadByte() {
    for (;;) {
        if (!state_->pending.empty()) {
            const auto byte = static_cast<unsigned char>(state_->pending.front());
            state_->pending.erase(0, 1);
            return byte;
        }
        if (state_->resized) {
            state_->resized = false;
            return kResized;
        }
        if (state_->Fill(INFINITE) == kEndOfInput) return kEndOfInput;
    }
}

bool SystemTerminal::WaitForResize(int milliseconds) {
    const Deadline deadline(milliseconds);
    while (!state_->resized) {
        const long long left = deadline.Left();
        if (left <= 0 || state_->Fill(static_cast<unsigned long>(left)) == kEndOfInput) break;
    }
    const bool changed = state_->resized;
    state_->resized = false;
    return changed;
}

std::string SystemTerminal::Exchange(std::string_view request, int milliseconds,
                                     const std::function<bool(std::string_view)>& complete) {
    std::string answer = std::move(state_->pending);
    state_->pending.clear();
    Write(request);
    const Deadline deadline(milliseconds);
    while (!complete(answer)) {
        const long long left = deadline.Left();
        if (left <= 0) break;
        if (state_->Fill(static_cast<unsigned long>(left)) == kEndOfInput) break;
        answer += state_->pending;
        state_->pending.clear();
    }
    return answer;
}

void RestoreTerminalNow() { RestoreEverything(); }

}  // namespace screen
