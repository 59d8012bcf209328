#pragma once
// The keys of a Windows console in its virtual-terminal input mode, turned
// into the bytes a POSIX terminal would send: UTF-8 of the characters typed
// (the terminal's own sequences for arrows and the like, and its answers to
// queries, arrive as such characters), a character outside the basic plane
// from its two halves, Ctrl+Z as the end of input (Ctrl+D on POSIX). Plain
// data in, so that it is tested on every system (windows_terminal.cpp feeds
// it the console's key records).
#include <string>

namespace screen {

struct ConsoleKey {
    bool down = true;     // pressed (a release types nothing)
    char16_t unit = 0;    // the UTF-16 unit typed, 0 for a key without one (Shift)
    unsigned repeat = 1;  // how many times (held down)
};

class ConsoleKeyDecoder {
public:
    // Appends the bytes of the key to `bytes`.
    void Key(const ConsoleKey& key, std::string& bytes);

private:
    char16_t highHalf_ = 0;  // the first half of a pair, waiting for the second
};

}  // namespace screen
