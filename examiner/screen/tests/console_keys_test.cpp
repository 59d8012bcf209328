/*
 * Runs lists of console key events through a decoder and compares the bytes that come out with
 * those a POSIX terminal would send, one table row per rule.
 */
#include "screen/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

std::string Typed(const std::vector<ConsoleKey>& keys) {
    ConsoleKeyDecoder decoder;
    std::string bytes;
    // One decoder serves the whole list, since a first surrogate half has to be remembered until
    // the next key; a new one per call keeps a leftover half out of the next case.
    for (const auto& key : keys) decoder.Key(key, bytes);
    return bytes;
}

TEST(ConsoleKeys, BecomeTheBytesOfAPosixTerminal) {
    const struct {
        const char* label;
        // Each key gives pressed or released, a UTF-16 unit and sometimes a repeat count. Halves
        // 0xD83D and 0xDE00 make 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, four bytes in UTF-8.
        std::vector<ConsoleKey> keys;
        std::string bytes;
    } cases[] = {
        {"Cyrillic letters as UTF-8", {{true, u'П'}, {true, u'ё'}}, "Пё"},
        {"a release types nothing", {{false, u'a'}, {true, u'b'}, {false, u'b'}}, "b"},
        {"Shift alone types nothing", {{true, 0}, {true, u'A'}}, "A"},
        {"a key held down repeats", {{true, u'x', 3}}, "xxx"},
        {"a repeat count of 0 is one key", {{true, u'x', 0}}, "x"},
        {"Enter as the terminal sends it", {{true, u'\r'}}, "\r"},
        {"an arrow's sequence", {{true, 0x1B}, {true, u'['}, {true, u'A'}}, "\x1B[A"},
        {"a character from its two halves",
         {{true, char16_t(0xD83D)}, {true, char16_t(0xDE00)}},
         "\xF0\x9F\x98\x80"},
        {"a first half alone is dropped", {{true, char16_t(0xD83D)}, {true, u'a'}}, "a"},
        {"a second half alone is U+FFFD", {{true, char16_t(0xDE00)}}, "\xEF\xBF\xBD"},
        {"Ctrl+Z is the end of input", {{true, 0x1A}}, "\x04"},
        {"the answer to a query",
         {{true, 0x1B}, {true, u'['}, {true, u'?'}, {true, u'6'}, {true, u'2'}, {true, u'c'}},
         "\x1B[?62c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Typed(c.keys), c.bytes) << c.label;
}

}  // namespace
}  // namespace screen
