#pragma once
// The averager's command line: --help, --version and the class overview
// (--class [FOLDER], --csv). Without arguments the program asks for a name.
#include <optional>
#include <ostream>

namespace averager {

// Does what the arguments ask for and returns the exit code, or returns
// nothing when there are none to act on and the report for one student runs.
std::optional<int> RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& errors);

}  // namespace averager
