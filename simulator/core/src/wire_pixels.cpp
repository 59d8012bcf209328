// The pixels of a wire.
#include "simcore/wire_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace simcore {

// Turns a wire into pixel runs handed to the callback: one run for a solid horizontal or vertical
// wire, single pixels from a Bresenham walk otherwise. The start pixel is drawn and the end pixel
// is not, so a wire with equal ends draws nothing.
void ForEachWireRun(Point from, Point to, PenStyle style,
                    const std::function<void(const PixelRun&)>& fill) {
    const auto [x1, y1] = from;
    const auto [x2, y2] = to;
    if (from == to) return;
    const bool dotted = style == PenStyle::Dotted;
    if (!dotted && y1 == y2) {
        const int length = std::abs(x2 - x1);
        // Going left from 10 to 4 starts at 5: the six pixels 5 to 10 leave out the end, 4.
        fill({x1 < x2 ? x1 : x2 + 1, y1, length, 1});
        return;
    }
    if (!dotted && x1 == x2) {
        const int length = std::abs(y2 - y1);
        fill({x1, y1 < y2 ? y1 : y2 + 1, 1, length});
        return;
    }
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    for (int x = x1, y = y1; x != x2 || y != y2; ++step) {
        if (!dotted || step % 2 == 0) fill({x, y, 1, 1});
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace simcore
