/*
 * Prompts for a student name until CheckStudentName accepts one, explaining each rejection.
 */
#include "gradefile/name_prompt.h"

#include "gradefile/gradefile.h"

namespace gradefile {

std::optional<std::string> ReadStudentName(textio::Console& console, const NamePromptTexts& texts) {
    for (;;) {
        console.WriteLine(texts.prompt);
        auto name = console.ReadLine(MaxNameChars);
        // Nothing was read: stop asking, since *name below needs a value.
        if (!name) return std::nullopt;
        switch (CheckStudentName(*name)) {
            case NameCheck::Ok: return name;
            // This break leaves only the switch, so the prompt is shown again.
            case NameCheck::Empty: console.WriteLine(texts.empty); break;
            case NameCheck::Unsafe: console.WriteLine(texts.unsafe); break;
        }
    }
}

}  // namespace gradefile
