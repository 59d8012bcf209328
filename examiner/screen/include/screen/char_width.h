#pragma once
// How many terminal columns a character takes, as terminals count them
// (wcwidth): 0 for combining marks and other zero-width characters, 2 for
// East Asian wide and full-width characters and emoji, 1 otherwise.
namespace screen {

int CharWidth(char32_t code);

}  // namespace screen
