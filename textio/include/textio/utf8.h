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

}  // namespace textio
