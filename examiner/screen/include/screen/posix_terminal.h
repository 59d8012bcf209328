#pragma once
// The real terminal behind the shell: standard input and output of the
// process, their terminal settings, window size and signals.
#include "screen/terminal_device.h"

namespace screen {

class PosixTerminal final : public TerminalDevice {
public:
    PosixTerminal() = default;
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    bool CanShowGraphics() override;
    TerminalSize Size() override;
    void BeginGraphics(std::string restoreBytes, std::string resumeBytes) override;
    void EndGraphics() override;
    void Write(std::string_view bytes) override;
    int ReadByte() override;
    bool WaitForResize(int milliseconds) override;
};

}  // namespace screen
