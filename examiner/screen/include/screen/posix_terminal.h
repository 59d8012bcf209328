#pragma once
// The real terminal behind the shell: standard input and output of the
// process, their terminal settings, window size and signals, and the
// terminal's description from terminfo.
#include <optional>

#include "screen/terminal_device.h"

namespace screen {

// Gives the terminal its own settings and screen back if graphics changed
// them; does nothing otherwise. Safe in a signal handler (for a crash).
void RestoreTerminalNow();

class PosixTerminal final : public TerminalDevice {
public:
    PosixTerminal() = default;
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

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
    std::optional<TerminalCapabilities> capabilities_;
    bool cursorMoves_ = false;  // the description has cup
};

}  // namespace screen
