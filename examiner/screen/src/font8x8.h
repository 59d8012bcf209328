#pragma once
// The 8x8 bitmap font of the graphics screen (Latin letters, digits and a
// few signs). Row 0 is the top; bit 7 of a row byte is the leftmost pixel.
#include <array>
#include <cstdint>

namespace screen {

using Glyph = std::array<std::uint8_t, 8>;

const Glyph& GlyphOf(char32_t code);
bool HasGlyph(char32_t code);

}  // namespace screen
