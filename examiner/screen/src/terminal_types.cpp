/*
 * Builds the capabilities of an xterm from fixed sequences; scrollRegion takes rows counted from 0
 * and sends them counted from 1, so 0 and 29 become 1 and 30.
 */
#include "screen/terminal_types.h"

#include "screen/terminal_sequences.h"

namespace screen {

TerminalCapabilities TerminalCapabilities::Xterm() {
    TerminalCapabilities caps;
    caps.enterAlternate = kXtermEnterAlternate;
    caps.leaveAlternate = kXtermLeaveAlternate;
    caps.hideCursor = kXtermHideCursor;
    caps.showCursor = kXtermShowCursor;
    caps.clear = kXtermClear;
    caps.scrollRegion = [](int top, int bottom) { return ScrollRegion(top + 1, bottom + 1); };
    return caps;
}

}  // namespace screen
