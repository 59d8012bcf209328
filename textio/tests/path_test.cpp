/*
 * Checks the UTF-16 conversions in both directions, then uses real files to check that paths built
 * from UTF-8 keep their names. The file test works in its own folder under the temporary directory
 * and removes it at the end.
 */
#include "textio/path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "textio/utf8.h"

namespace textio {
namespace {

TEST(Utf16Test, ConvertsBothWays) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Петров.DOC", u"Петров.DOC"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // outside the basic plane: a pair
        {"ё€", u"ё€"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because the b would otherwise be read as one more digit of the hex
    // escape.
    EXPECT_EQ(Utf16FromUtf8("a\xFF"
                            "b"),
              u"a\xFFFD"
              u"b");
    // A high half without its partner is replaced alone, and the b after it is kept.
    EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8FromUtf16(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

// The path made from UTF-8 names the same file as the UTF-8 name, and gives
// that name back.
TEST(PathTest, CyrillicNamesRoundTripThroughTheFileSystem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / PathFromUtf8("textio-path-test-Иванов");
    // A folder left by an interrupted run would make the listing below find stale files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string file = JoinUtf8(folder, "Петров.DOC");
    { std::ofstream(PathFromUtf8(file), std::ios::binary) << "ab"; }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(Utf8FromPath(entry.path().filename()));
    // The names come from the directory listing, so this checks what the file system stored and
    // that nothing else was created.
    EXPECT_EQ(names, std::vector<std::string>{"Петров.DOC"});
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(file).filename()), "Петров.DOC");
    // The temporary stream was destroyed at the end of its statement, which closed the file, so
    // both bytes are counted.
    EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(file)), 2u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace textio
