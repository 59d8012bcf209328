// The name rule that both systems share: a name is taken only where it makes
// a valid file name on Linux and on Windows alike.
#include <gtest/gtest.h>

#include "gradefile/gradefile.h"

namespace gradefile {
namespace {

TEST(StudentNameTest, NamesWindowsCannotHaveAreRefusedEverywhere) {
    const struct {
        const char* name;
        NameCheck expected;
    } cases[] = {
        // Characters reserved in Windows file names.
        {"..\\esc", NameCheck::Unsafe},
        {"a\\b", NameCheck::Unsafe},
        {"C:x", NameCheck::Unsafe},
        {"a*", NameCheck::Unsafe},
        {"a?b", NameCheck::Unsafe},
        {"\"a\"", NameCheck::Unsafe},
        {"<a", NameCheck::Unsafe},
        {"a>", NameCheck::Unsafe},
        {"a|b", NameCheck::Unsafe},
        // Device names, with or without an extension, in any case.
        {"CON", NameCheck::Unsafe},
        {"con", NameCheck::Unsafe},
        {"Prn", NameCheck::Unsafe},
        {"aux", NameCheck::Unsafe},
        {"NUL", NameCheck::Unsafe},
        {"nul.txt", NameCheck::Unsafe},
        {"NUL .a", NameCheck::Unsafe},
        {"COM1", NameCheck::Unsafe},
        {"com9", NameCheck::Unsafe},
        {"LPT1", NameCheck::Unsafe},
        {"lpt9.x", NameCheck::Unsafe},
        {"COM\xC2\xB9", NameCheck::Unsafe},  // COM¹
        {"CONIN$", NameCheck::Unsafe},
        {"conout$", NameCheck::Unsafe},
        // A dot or a blank at the end.
        {"Иванов.", NameCheck::Unsafe},
        {"Иванов ", NameCheck::Unsafe},
        {"   ", NameCheck::Unsafe},
        {"..", NameCheck::Unsafe},
        // Near misses that are ordinary names.
        {"COM0", NameCheck::Ok},
        {"COM10", NameCheck::Ok},
        {"LPT", NameCheck::Ok},
        {"CONS", NameCheck::Ok},
        {"NULL", NameCheck::Ok},
        {"aux1", NameCheck::Ok},
        {"xCON", NameCheck::Ok},
        {"a.CON", NameCheck::Ok},
        {"СОМ1", NameCheck::Ok},  // Cyrillic С, О, М: no device
        {"И.И.Пё", NameCheck::Ok},
        {" a", NameCheck::Ok},
        {"a-b_c'd", NameCheck::Ok},
        {"a+b=c;d", NameCheck::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckStudentName(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace gradefile
