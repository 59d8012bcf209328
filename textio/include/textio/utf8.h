#pragma once
// UTF-8 helpers: the console programs count characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace textio {

// Length in bytes of the UTF-8 sequence that starts at text[pos]. A byte that
// does not start a well-formed sequence counts as a character of its own.
std::size_t SequenceLength(std::string_view text, std::size_t pos);

// Number of characters in the text.
std::size_t CharCount(std::string_view text);

// The first maxChars characters of the text.
std::string_view TakeChars(std::string_view text, std::size_t maxChars);

// Code points of the text; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);

// UTF-8 text of the code points.
std::string Encode(std::u32string_view text);

// UTF-16 text of the UTF-8 text (a malformed byte becomes U+FFFD), and back
// (an unpaired surrogate becomes U+FFFD): what the Windows console and file
// calls take and give.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

// Characters that act on a terminal or reorder the text around them: the C0
// controls, DEL, the C1 controls (U+0080 to U+009F) and the bidirectional
// formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069).
bool IsControlOrBidi(char32_t c);

// Characters that show nothing of their own, so that a text holding one
// looks like a text without it: the format characters (general category Cf),
// the default-ignorable ones (U+00AD, U+034F, U+115F, U+1160, U+17B4, U+17B5,
// U+180B to U+180F, U+200B to U+200F, U+2060 to U+206F, U+3164, the
// variation selectors, U+FEFF, U+FFA0, U+FFF0 to U+FFF8, U+E0000 to U+E0FFF
// and others) and the line and paragraph separators U+2028 and U+2029.
bool IsInvisible(char32_t c);

// The text with every such character and every invisible one written as an
// escape ("\x1B" below U+0080, "\u202E" above, "\U000E0041" beyond U+FFFF)
// and every byte that starts no well-formed sequence
// as "\xFF", so that a message can quote it safely on a terminal.
std::string EscapeControls(std::string_view text);

}  // namespace textio
