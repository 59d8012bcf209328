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
        {"\xE2\x82\xAC", 1},          // euro sign, three bytes
        {"\xF0\x9F\x98\x80", 1},      // four-byte character
        {"\xFF\xFE", 2},              // stray bytes count one each
        {"\xD0", 1},                  // cut sequence
        {"\xC0\xAF", 2},              // overlong form is not one character
    };
    for (const auto& c : cases) EXPECT_EQ(CharCount(c.text), c.chars) << c.text;
}

TEST(Utf8Test, TakeCharsKeepsWholeCharacters) {
    EXPECT_EQ(TakeChars("Петров-Водкин", 8), "Петров-В");
    EXPECT_EQ(TakeChars("abc", 8), "abc");
    EXPECT_EQ(TakeChars("abc", 0), "");
    EXPECT_EQ(TakeChars("ж\xE2\x82\xAC" "x", 2), "ж\xE2\x82\xAC");
}

TEST(Utf8Test, DecodeEncodeRoundTrip) {
    const std::string text = "TN-S Ток ЭП1 ё Ё €";
    const std::u32string decoded = Decode(text);
    EXPECT_EQ(decoded.size(), CharCount(text));
    EXPECT_EQ(decoded[5], U'Т');
    EXPECT_EQ(Encode(decoded), text);
    EXPECT_EQ(Decode("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
}

}  // namespace
}  // namespace textio
