/*
 * Checks character counting, cutting, decoding and escaping on plain, Cyrillic and malformed
 * UTF-8. Malformed bytes are part of the contract: each counts as one character and decodes to
 * U+FFFD. The later tests pin the exact borders of the control and bidi ranges and the escaped
 * forms shown in messages.
 */
#include "textio/utf8.h"

#include <gtest/gtest.h>

namespace textio {
namespace {

struct CountCase {
    const char* text;
    std::size_t chars;
};

TEST(Utf8Test, CountsCharactersNotBytes) {
    const CountCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"Иванов", 6},
        {"Ёж ёж", 5},
        {"\xE2\x82\xAC", 1},      // euro sign, three bytes
        {"\xF0\x9F\x98\x80", 1},  // four-byte character
        {"\xFF\xFE", 2},          // stray bytes count one each
        {"\xD0", 1},              // cut sequence
        {"\xC0\xAF", 2},          // overlong form is not one character
    };
    for (const auto& c : cases) EXPECT_EQ(CharCount(c.text), c.chars) << c.text;
}

TEST(Utf8Test, TakeCharsKeepsWholeCharacters) {
    EXPECT_EQ(TakeChars("Петров-Водкин", 8), "Петров-В");
    EXPECT_EQ(TakeChars("abc", 8), "abc");
    EXPECT_EQ(TakeChars("abc", 0), "");
    // The two characters take two and three bytes, so the cut falls after byte 5, just before the
    // x.
    EXPECT_EQ(TakeChars("ж\xE2\x82\xAC"
                        "x",
                        2),
              "ж\xE2\x82\xAC");
}

TEST(Utf8Test, DecodeEncodeRoundTrip) {
    const std::string text = "TN-S Ток ЭП1 ё Ё €";
    const std::u32string decoded = Decode(text);
    // Decode and CharCount step through the text by the same rule, so their totals must match.
    EXPECT_EQ(decoded.size(), CharCount(text));
    // Five ASCII characters, "TN-S" and a space, come first; index 5 is the Cyrillic letter, not
    // the Latin one.
    EXPECT_EQ(decoded[5], U'Т');
    EXPECT_EQ(Encode(decoded), text);
    EXPECT_EQ(Decode("\xFF"
                     "a"),
              (std::u32string{0xFFFD, U'a'}));
}

}  // namespace
}  // namespace textio

namespace textio {
namespace {

// The ranges join without gaps from 0 to 0x10FFFF, so both sides of each border are tested.
// Zero-width characters such as U+200B count as false here; IsInvisible covers them.
TEST(Utf8Test, ControlAndBidiCharacters) {
    const struct {
        char32_t first, last;
        bool unsafe;
    } ranges[] = {
        {0x00, 0x1F, true},      {0x20, 0x7E, false},     {0x7F, 0x9F, true},
        {0xA0, 0x061B, false},   {0x061C, 0x061C, true},  {0x061D, 0x200D, false},
        {0x200E, 0x200F, true},  {0x2010, 0x2029, false}, {0x202A, 0x202E, true},
        {0x202F, 0x2065, false}, {0x2066, 0x2069, true},  {0x206A, 0x10FFFF, false},
    };
    for (const auto& r : ranges) {
        // Ranges wider than 4096 are sampled at every 97th value to keep the test quick; the
        // others are checked in full.
        for (char32_t c = r.first; c <= r.last; c += (r.last - r.first > 4096 ? 97 : 1))
            ASSERT_EQ(IsControlOrBidi(c), r.unsafe) << std::hex << static_cast<unsigned>(c);
        // Steps of 97 can jump over the end of a range, so the last value is checked separately.
        EXPECT_EQ(IsControlOrBidi(r.last), r.unsafe) << std::hex << static_cast<unsigned>(r.last);
    }
}

TEST(Utf8Test, EscapeControlsForMessages) {
    const struct {
        // The text is a std::string so that the case with a zero byte keeps its full length of 3.
        std::string text, escaped;
    } cases[] = {
        {"Иванов.DOC", "Иванов.DOC"},
        {"\x1b[2J.DOC", "\\x1B[2J.DOC"},
        {"\x1b]0;t\x07", "\\x1B]0;t\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\x7f", "a\\x7F"},
        {"\xC2\x9B"
         "2J",
         "\\u009B2J"},
        {"\xE2\x80\xAE"
         "COD",
         "\\u202ECOD"},
        {"\xD8\x9C", "\\u061C"},
        {"\xFF\xC2", "\\xFF\\xC2"},          // bytes that start no character
        {"a\\b \xC2\xA0", "a\\b \xC2\xA0"},  // backslash and no-break space stay
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.text), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace textio
