// The name rule that both systems share: no way out of the folder, no
// characters that act on a terminal or hide, and a name is taken only where
// it makes a valid file name on Linux and on Windows alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "gradefile/gradefile.h"

namespace gradefile {
namespace {

// The basic outcomes, one call each: an empty name has its own result, apart from Unsafe, and a
// good name gets ".DOC" added to make the file name.
TEST(StudentNameTest, Checks) {
    EXPECT_EQ(CheckStudentName(""), NameCheck::Empty);
    // UTF-8 has to be judged by whole characters here. "И" is the bytes D0 98, and 0x98 taken
    // alone would fall among the C1 controls (0x80 to 0x9F) that the next test wants refused.
    EXPECT_EQ(CheckStudentName("Иванов"), NameCheck::Ok);
    // A blank in front or inside is allowed; only one at the end is refused, as "Иванов " below
    // shows.
    EXPECT_EQ(CheckStudentName(" a b"), NameCheck::Ok);
    EXPECT_EQ(CheckStudentName("..a"), NameCheck::Ok);  // "..a.DOC" stays in this folder
    // A slash is refused wherever it stands: inside, it would name a subfolder, and in front, it
    // would make the path absolute.
    EXPECT_EQ(CheckStudentName("a/b"), NameCheck::Unsafe);
    EXPECT_EQ(CheckStudentName("/etc"), NameCheck::Unsafe);
    // The length 3 is given because a view made from the bare literal would stop at the NUL and
    // pass only "a", so the NUL would never reach the check.
    EXPECT_EQ(CheckStudentName(std::string_view("a\0b", 3)), NameCheck::Unsafe);
    EXPECT_EQ(GradeFileName("Петров"), "Петров.DOC");
}

// The accepted cases mark the edges of the refused ranges: U+009F is refused and U+00A0 taken,
// U+2027 is taken and U+2028 refused, U+206A is refused and U+2070 taken. A range that is widened
// or cut short at one of these edges fails here.
TEST(StudentNameTest, ControlAndBidiCharactersAreRefused) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x8E"
    // followed directly by "a" would be read as one escape, \x8Ea, and not as a byte and a letter.
    const struct {
        // Printed on failure in place of the name, whose characters may act on the terminal or not
        // show at all.
        const char* label;
        // Built from a plain literal, so it would end at the first NUL; a case with a NUL needs an
        // explicit length, as in the test above.
        std::string name;
        NameCheck expected;
    } cases[] = {
        {"ESC of a terminal sequence", "\x1b[2J", NameCheck::Unsafe},
        {"BEL", "a\x07", NameCheck::Unsafe},
        {"tab", "a\tb", NameCheck::Unsafe},
        {"CR", "ab\r", NameCheck::Unsafe},
        {"DEL", "a\x7f", NameCheck::Unsafe},
        {"C1 U+0080", "a\xC2\x80", NameCheck::Unsafe},
        {"C1 CSI U+009B",
         "\xC2\x9B"
         "2J",
         NameCheck::Unsafe},
        {"C1 U+009F", "\xC2\x9F", NameCheck::Unsafe},
        {"Arabic letter mark U+061C", "a\xD8\x9C", NameCheck::Unsafe},
        {"left-to-right mark U+200E",
         "\xE2\x80\x8E"
         "a",
         NameCheck::Unsafe},
        {"right-to-left mark U+200F",
         "\xE2\x80\x8F"
         "a",
         NameCheck::Unsafe},
        {"embedding U+202A",
         "\xE2\x80\xAA"
         "a",
         NameCheck::Unsafe},
        {"override U+202E",
         "\xE2\x80\xAE"
         "COD.exe",
         NameCheck::Unsafe},
        {"isolate U+2066",
         "\xE2\x81\xA6"
         "a",
         NameCheck::Unsafe},
        {"pop isolate U+2069",
         "\xE2\x81\xA9"
         "a",
         NameCheck::Unsafe},
        {"U+00A0 no-break space is a character like others",
         "a\xC2\xA0"
         "b",
         NameCheck::Ok},
        {"U+2010 hyphen",
         "a\xE2\x80\x90"
         "b",
         NameCheck::Ok},
        {"U+206A after the isolates, invisible too", "\xE2\x81\xAA", NameCheck::Unsafe},
        {"zero width space U+200B",
         "Iv\xE2\x80\x8B"
         "an",
         NameCheck::Unsafe},
        {"zero width joiner U+200D", "a\xE2\x80\x8D", NameCheck::Unsafe},
        {"soft hyphen U+00AD",
         "Iva\xC2\xAD"
         "nov",
         NameCheck::Unsafe},
        {"byte order mark U+FEFF",
         "\xEF\xBB\xBF"
         "a",
         NameCheck::Unsafe},
        {"word joiner U+2060", "a\xE2\x81\xA0", NameCheck::Unsafe},
        {"line separator U+2028", "a\xE2\x80\xA8", NameCheck::Unsafe},
        {"paragraph separator U+2029", "a\xE2\x80\xA9", NameCheck::Unsafe},
        {"variation selector U+FE0F", "a\xEF\xB8\x8F", NameCheck::Unsafe},
        {"Hangul filler U+3164", "\xE3\x85\xA4", NameCheck::Unsafe},
        {"Mongolian vowel separator U+180E", "a\xE1\xA0\x8E", NameCheck::Unsafe},
        {"tag letter U+E0041", "a\xF3\xA0\x81\x81", NameCheck::Unsafe},
        {"cancel tag U+E007F", "a\xF3\xA0\x81\xBF", NameCheck::Unsafe},
        {"Arabic number sign U+0600",
         "\xD8\x80"
         "1",
         NameCheck::Unsafe},
        {"U+2070 after the invisible block", "\xE2\x81\xB0", NameCheck::Ok},
        {"U+2027 before the separators", "\xE2\x80\xA7", NameCheck::Ok},
        {"U+FE10 after the variation selectors", "\xEF\xB8\x90", NameCheck::Ok},
        {"U+E1000 after the tags", "\xF3\xA1\x80\x80", NameCheck::Ok},
        {"equals sign, a spreadsheet formula's start, is a character like others", "=2+2",
         NameCheck::Ok},
        {"U+202F next to the overrides", "\xE2\x80\xAF", NameCheck::Ok},
        {"Cyrillic with Ё", "Ёжиков", NameCheck::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckStudentName(c.name), c.expected) << c.label;
    // GradeFileName neither trims nor refuses: the blank at the end stays, though CheckStudentName
    // turns down such an ending. The check is a step of its own.
    EXPECT_EQ(GradeFileName(" ab "), " ab .DOC");
}

// No case depends on the system the test runs on. A device is recognised by the part before the
// first dot, without blanks at its end and in any case: "NUL .a" gives "NUL" and is refused, while
// "a.CON" gives "a" and is taken. COM and LPT need exactly one digit from 1 to 9, so "COM0" and
// "COM10" pass; a superscript digit counts too.
TEST(StudentNameTest, NamesWindowsCannotHaveAreRefusedEverywhere) {
    // The bare name is judged, before ".DOC" is added: "Иванов." is refused although "Иванов..DOC"
    // would not end in a dot. A name of blanks alone is Unsafe, not Empty.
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
