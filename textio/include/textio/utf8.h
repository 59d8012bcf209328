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

// Characters that act on a terminal or reorder the text around them: the C0
// controls, DEL, the C1 controls (U+0080 to U+009F) and the bidirectional
// formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069).
bool IsControlOrBidi(char32_t c);

// The text with every such character written as an escape ("\x1B" below
// U+0080, "\u202E" above) and every byte that starts no well-formed sequence
// as "\xFF", so that a message can quote it safely on a terminal.
std::string EscapeControls(std::string_view text);

}  // namespace textio
