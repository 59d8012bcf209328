// The contrast scheme's colours and the widened highlight.
#include "simcore/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace simcore {

// Supplies the pen colours of the contrast scheme, measures the contrast of two colours and widens
// the yellow highlight in rows of pixels. Yellow alone leaves the default palette. The ratio is
// taken from linear light, but the widening compares Colour numbers and never sees RGB.
Rgb ContrastRgb(Colour colour) {
    if (colour == Colour::Yellow) return {176, 96, 0};  // dark amber
    return DefaultRgb(colour);
}

namespace {
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void WidenHighlight(std::span<const std::uint8_t* const> rows, int width, int radius,
                    std::uint8_t* out) {
    const auto yellow = static_cast<std::uint8_t>(Colour::Yellow);
    const auto face = static_cast<std::uint8_t>(Colour::ButtonFace);
    const std::uint8_t* middle = rows[static_cast<std::size_t>(radius)];
    std::memcpy(out, middle, static_cast<std::size_t>(width));
    for (const std::uint8_t* row : rows) {
        // A null row adds nothing, but rows[radius] must be a real row because it is copied to the
        // output first.
        if (row == nullptr) continue;
        for (int x = 0; x < width; ++x) {
            if (row[x] != yellow) continue;
            // The test reads the middle row, so yellow fills background and never covers another
            // pen colour. The reach stops at the row's ends: x = 1 with radius 2 covers 0 to 3.
            for (int i = std::max(0, x - radius); i <= std::min(width - 1, x + radius); ++i)
                if (middle[i] == face) out[i] = yellow;
        }
    }
}

}  // namespace simcore
