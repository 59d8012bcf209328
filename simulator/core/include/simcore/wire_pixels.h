#pragma once
// The pixels of a wire: the one rule that every raster surface of the scheme follows
// (the in-memory raster of the tests, the window's image, a browser's canvas), so
// that a wire covers the same pixels on each.
#include <functional>

#include "simcore/surface.h"

namespace simcore {

// The pixels x to x + width - 1 of rows y to y + height - 1: a piece of one row or
// one column.
struct PixelRun {
    int x, y, width, height;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

// Steps from `from`, whose pixel is set, towards `to`, whose pixel is left alone, by
// Bresenham's rule, in whatever direction the wire runs; a dotted pen sets every
// other pixel, the first included. A solid horizontal or vertical wire comes as one
// run, any other wire a pixel at a time. A wire from a point to itself sets nothing.
void ForEachWireRun(Point from, Point to, PenStyle style,
                    const std::function<void(const PixelRun&)>& fill);

}  // namespace simcore
