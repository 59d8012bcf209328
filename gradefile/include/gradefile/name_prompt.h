#pragma once
// The name dialogue of both console programs: the prompt until a name that
// CheckStudentName accepts is given, in the program's own language.
#include <optional>
#include <string>
#include <string_view>

#include "textio/console.h"

namespace gradefile {

struct NamePromptTexts {
    std::string_view prompt;  // the line before every reading
    std::string_view empty;   // after an empty line
    std::string_view unsafe;  // after a name with a character that is refused
};

// Asks for the name until one is given: its first MaxNameChars characters.
// Nothing at the end of input.
std::optional<std::string> ReadStudentName(textio::Console& console, const NamePromptTexts& texts);

}  // namespace gradefile
