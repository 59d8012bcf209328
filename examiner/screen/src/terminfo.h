#pragma once
// The terminal's description from terminfo, kept apart from everything else
// (and outside namespace screen) because the terminfo headers define macros
// with common names and a struct called screen.
#include <optional>
#include <string>

namespace terminfo {

// Loads the description of $TERM for the terminal on the file descriptor;
// false when there is none.
bool Load(int fd);
// A string capability of the loaded description; nothing when absent.
std::optional<std::string> String(const char* name);
// A capability with two numeric parameters filled in.
std::string WithParameters(const std::string& capability, int first, int second);

}  // namespace terminfo
