#pragma once
// The program's own terminal: the POSIX terminal (posix_terminal.h) or the
// Windows console (windows_terminal.h), whichever the build is for.
#include <memory>

#include "screen/terminal_device.h"

namespace screen {

std::unique_ptr<TerminalDevice> OpenSystemTerminal();

}  // namespace screen
