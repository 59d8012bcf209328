#pragma once
// The projector's contrast scheme: the blinking of a tripping device is drawn in dark
// amber instead of yellow, which all but vanishes on the light-grey face (about
// 1.07 : 1), and its thin lines widened, so that it stands out at least 3 : 1. It is
// a way of showing the same picture: what is drawn, and the picture's colours, stay.
#include <cstdint>
#include <span>

#include "simcore/surface.h"

namespace simcore {

// The screen colour of a pen colour in the contrast scheme (Yellow: dark amber; the
// others as DefaultRgb).
Rgb ContrastRgb(Colour colour);

// The contrast ratio of two colours as the web's accessibility guidelines define it,
// from 1 (the same) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// How far, in client pixels, the highlight reaches out from its lines.
constexpr int kHighlightWidening = 1;

// One row of a picture of colour numbers (one byte a pixel, Colour's values) with the
// Yellow highlight widened by `radius` pixels: a ButtonFace pixel within that
// distance (across, down or aslant) of a Yellow one becomes Yellow. rows holds the
// rows from `radius` above to `radius` below, nullptr where the picture has none.
void WidenHighlight(std::span<const std::uint8_t* const> rows, int width, int radius,
                    std::uint8_t* out);

}  // namespace simcore
