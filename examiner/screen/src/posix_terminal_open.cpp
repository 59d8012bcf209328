/*
 * Opens the system terminal by handing out a new PosixTerminal.
 */
#include "screen/posix_terminal.h"
#include "screen/system_terminal.h"

namespace screen {

std::unique_ptr<TerminalDevice> OpenSystemTerminal() { return std::make_unique<PosixTerminal>(); }

}  // namespace screen
