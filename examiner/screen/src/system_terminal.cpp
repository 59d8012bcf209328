/*
 * Hands the caller sole ownership of a new SystemTerminal, typed as TerminalDevice.
 */
#include "screen/system_terminal.h"

#include "system_terminal_device.h"

namespace screen {

std::unique_ptr<TerminalDevice> OpenSystemTerminal() { return std::make_unique<SystemTerminal>(); }

}  // namespace screen
