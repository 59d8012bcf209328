#pragma once
// The real terminal behind the shell on Windows: the process's console, in
// its virtual-terminal mode (Windows 10 and later, Windows Terminal), which
// takes the same escape sequences as an xterm and answers the same queries.
// A console without that mode, or standard streams that are no console,
// leave the exam in its text form.
#include <string>

#include "screen/console_keys.h"
#include "screen/terminal_device.h"

namespace screen {

class WindowsTerminal final : public TerminalDevice {
public:
    WindowsTerminal() = default;
    ~WindowsTerminal() override;
    WindowsTerminal(const WindowsTerminal&) = delete;
    WindowsTerminal& operator=(const WindowsTerminal&) = delete;

    bool CanShowGraphics() override;
    TerminalCapabilities Capabilities() override;
    TerminalSize Size() override;
    void BeginGraphics(std::string restoreBytes, std::string resumeBytes) override;
    void EndGraphics() override;
    void Write(std::string_view bytes) override;
    int ReadByte() override;
    bool WaitForResize(int milliseconds) override;
    std::string Exchange(std::string_view request, int milliseconds,
                         const std::function<bool(std::string_view)>& complete) override;

private:
    // Waits at most the time for input; appends what came to pending_.
    // Returns kResized when the window changed size instead, kEndOfInput
    // when the console cannot be read, 0 otherwise.
    int Fill(unsigned long milliseconds);
    std::string pending_;   // bytes read and not yet handed out
    bool resized_ = false;  // a size change not yet reported
    ConsoleKeyDecoder keys_;
};

}  // namespace screen
