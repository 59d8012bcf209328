#pragma once
// The real terminal behind the shell, declared once for every system. What
// it keeps between calls (State) and the calls themselves are the system's
// own: termios, signals and terminfo on POSIX (posix_terminal.cpp), the
// console's virtual-terminal mode on Windows (windows_terminal.cpp), which
// takes the same escape sequences as an xterm and answers the same queries.
#include <chrono>
#include <memory>

#include "screen/terminal_device.h"

namespace screen {

class SystemTerminal final : public TerminalDevice {
public:
    SystemTerminal();
    // Gives the terminal its settings back if graphics is still on.
    ~SystemTerminal() override;
    SystemTerminal(const SystemTerminal&) = delete;
    SystemTerminal& operator=(const SystemTerminal&) = delete;

    bool CanShowGraphics() override;
    TextForm TextFormOfSchemes() override;
    TerminalCapabilities Capabilities() override;
    TerminalSize Size() override;
    // Called again while keys are read one by one, it only replaces the bytes.
    void BeginGraphics(std::string restoreBytes, std::string resumeBytes) override;
    void EndGraphics() override;
    void Write(std::string_view bytes) override;
    int ReadByte() override;
    bool WaitForResize(int milliseconds) override;
    std::string Exchange(std::string_view request, int milliseconds,
                         const std::function<bool(std::string_view)>& complete) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The end of a wait of some milliseconds from now.
class Deadline {
public:
    explicit Deadline(int milliseconds)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {}
    // Whole milliseconds still left; 0 or less once the time is up.
    long long Left() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   end_ - std::chrono::steady_clock::now())
            .count();
    }

private:
    std::chrono::steady_clock::time_point end_;
};

}  // namespace screen
