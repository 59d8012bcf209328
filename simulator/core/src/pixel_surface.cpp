// The in-memory raster.
#include "simcore/pixel_surface.h"

#include <algorithm>

namespace simcore {

// Keeps a picture as one array of colours, row after row, that starts out all ButtonFace; Fill
// overwrites runs of it, and At and Count read it back.
PixelSurface::PixelSurface(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Colour::ButtonFace) {}

Colour PixelSurface::At(int x, int y) const {
    // Outside the picture reads as background, so Count may be given an area that reaches past the
    // edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::ButtonFace;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

int PixelSurface::Count(Colour colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    // The far edges are left out: from 0, 0 to 2, 2 looks at four pixels.
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += At(x, y) == colour ? 1 : 0;
    return n;
}

void PixelSurface::Fill(const PixelRun& run, Colour colour) {
    const int left = std::max(run.x, 0), right = std::min(run.x + run.width, width_);
    const int top = std::max(run.y, 0), bottom = std::min(run.y + run.height, height_);
    for (int y = top; y < bottom; ++y)
        std::fill(pixels_.begin() + y * width_ + left, pixels_.begin() + y * width_ + right,
                  colour);
}

}  // namespace simcore
