#pragma once
// The examiner's command line: --help and --version; without arguments the
// exam runs.
#include <optional>
#include <ostream>

namespace exam {

// Answers --help, --version or a command line that cannot be understood and
// returns the exit code; returns nothing when the exam should run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors);

}  // namespace exam
