#pragma once
// The simulator's command line: --help and --version are answered before any
// window exists (so they work without a display); every other argument is
// left to Qt, and what Qt does not take is refused.
#include <optional>
#include <ostream>
#include <string_view>

namespace simqt {

// Before the application object: --help or --version, with the exit code.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors);

// After it: reports the first argument Qt left over and returns the exit code.
int RefuseArgument(std::string_view argument, std::ostream& errors);

}  // namespace simqt
