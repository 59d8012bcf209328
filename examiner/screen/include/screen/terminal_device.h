#pragma once
// What the terminal shell needs of a real terminal. The POSIX terminal
// (posix_terminal.h) stands behind it in the program; tests use a fake.
#include <string>
#include <string_view>

#include "screen/presenter.h"

namespace screen {

class TerminalDevice {
public:
    static constexpr int kEndOfInput = -1;
    static constexpr int kResized = -2;
    static constexpr int kRedraw = -3;

    virtual ~TerminalDevice() = default;
    // stdin and stdout are terminals, the terminal type is known and not
    // "dumb", and the locale speaks UTF-8.
    virtual bool CanShowGraphics() = 0;
    virtual TerminalSize Size() = 0;
    // Keys are read one by one without echo; from now on any way out of the
    // program (end, signals) first writes restoreBytes and gives the terminal
    // its settings back. A stop (Ctrl-Z) does the same, and on continuing
    // writes resumeBytes, reads keys again and asks for a redraw.
    virtual void BeginGraphics(std::string restoreBytes, std::string resumeBytes) = 0;
    // Line input with echo again; nothing more to restore.
    virtual void EndGraphics() = 0;
    virtual void Write(std::string_view bytes) = 0;
    // One input byte (0..255), kEndOfInput, kResized when the window changed
    // size while waiting, or kRedraw when the screen must be drawn afresh
    // (the program was stopped and continued).
    virtual int ReadByte() = 0;
    // Waits at most the given time for the window to change size; true when
    // it did.
    virtual bool WaitForResize(int milliseconds) = 0;
};

}  // namespace screen
