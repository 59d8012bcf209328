#pragma once
// What the terminal shell needs of a real terminal. The POSIX terminal
// (posix_terminal.cpp) stands behind it in the program; tests use a fake.
#include <functional>
#include <string>
#include <string_view>

#include "screen/terminal_types.h"

namespace screen {

class TerminalDevice {
public:
    static constexpr int kEndOfInput = -1;
    static constexpr int kResized = -2;
    static constexpr int kRedraw = -3;

    virtual ~TerminalDevice() = default;
    // stdin and stdout are terminals, the locale speaks UTF-8 and the
    // terminal's description has an alternate screen and absolute cursor
    // moves; a text console whose fonts have no braille never qualifies.
    virtual bool CanShowGraphics() = 0;
    // Where graphics cannot be shown: how the scheme is shown in the text
    // form. Plain unless stdin and stdout are terminals; Blocks on a Linux
    // console (or TERM=linux) in a UTF-8 locale; Notice on any other.
    virtual TextForm TextFormOfSchemes() = 0;
    // What the terminal's description says it can do; all empty when stdout
    // is no terminal or the terminal can do none of it (TERM=dumb).
    virtual TerminalCapabilities Capabilities() = 0;
    virtual TerminalSize Size() = 0;
    // Keys are read one by one without echo; from now on any way out of the
    // program (end, signals) first writes restoreBytes and gives the terminal
    // its settings back. A stop (Ctrl-Z or SIGSTOP) may leave the terminal to
    // others: on continuing, keys are read one by one again, resumeBytes are
    // written and a redraw is asked for.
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
    // Writes a request (an empty one: only waits for more input) and
    // collects what comes in until complete() holds for everything read so
    // far or the time is up; returns all bytes read (the caller keeps what is
    // not an answer as keys). Only while keys are read one by one.
    virtual std::string Exchange(std::string_view request, int milliseconds,
                                 const std::function<bool(std::string_view)>& complete) = 0;
};

}  // namespace screen
