#pragma once
// The program's own terminal: the POSIX terminal (posix_terminal.cpp) or the
// Windows console (windows_terminal.cpp), whichever the build is for.
#include <memory>

#include "screen/terminal_device.h"

namespace screen {

std::unique_ptr<TerminalDevice> OpenSystemTerminal();

// Gives the terminal its own settings and screen back if graphics changed
// them; does nothing otherwise. Safe in a signal handler (for a crash) and
// in a console event's handler.
void RestoreTerminalNow();

}  // namespace screen
