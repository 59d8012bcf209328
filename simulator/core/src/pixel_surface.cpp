// The in-memory raster with simple integer rules.
#include "simcore/pixel_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simcore/wire_pixels.h"

namespace simcore {

PixelSurface::PixelSurface(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Colour::ButtonFace) {}

Colour PixelSurface::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::ButtonFace;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

int PixelSurface::Count(Colour colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += At(x, y) == colour ? 1 : 0;
    return n;
}

void PixelSurface::Clip(const Rect& box) {
    clipped_ = true;
    clip_ = box;
}

void PixelSurface::Unclip() { clipped_ = false; }

void PixelSurface::Plot(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (clipped_ && (x < clip_.p1.x || x > clip_.p2.x || y < clip_.p1.y || y > clip_.p2.y)) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

void PixelSurface::Wire(Point from, Point to) {
    ForEachWireRun(from, to, style_, [this](const PixelRun& run) {
        for (int y = run.y; y < run.y + run.height; ++y)
            for (int x = run.x; x < run.x + run.width; ++x) Plot(x, y, pen_);
    });
}

void PixelSurface::Rectangle(const Rect& box) {
    const auto [x1, y1] = box.p1;
    const auto [x2, y2] = box.p2;
    const int l = std::min(x1, x2), r = std::max(x1, x2) - 1;
    const int t = std::min(y1, y2), b = std::max(y1, y2) - 1;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            const bool edge = x == l || x == r || y == t || y == b;
            Plot(x, y, edge ? pen_ : Colour::ButtonFace);
        }
}

template <typename Edge, typename Inner>
void PixelSurface::ScanEllipse(const Rect& box, Edge edge, Inner inner) {
    const auto [x1, y1] = box.p1;
    const auto [x2, y2] = box.p2;
    const int l = std::min(x1, x2), r = std::max(x1, x2) - 1;
    const int t = std::min(y1, y2), b = std::max(y1, y2) - 1;
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double ax = (r - l + 1) / 2.0,
                 ay = (b - t + 1) / 2.0;  // pixel centres within the box's area
    auto inside = [&](int x, int y) {
        if (x < l || x > r || y < t || y > b) return false;
        const double u = (x - cx) / ax, v = (y - cy) / ay;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            if (!inside(x, y)) continue;
            const bool isEdge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (isEdge)
                edge(x, y, cx, cy);
            else
                inner(x, y);
        }
}

void PixelSurface::Ellipse(const Rect& box) {
    ScanEllipse(
        box, [this](int x, int y, double, double) { Plot(x, y, pen_); },
        [this](int x, int y) { Plot(x, y, Colour::ButtonFace); });
}

void PixelSurface::Arc(const Rect& box, Point from, Point to) {
    const auto [x1, y1] = box.p1;
    const auto [x2, y2] = box.p2;
    const double cx0 = (x1 + x2) / 2.0, cy0 = (y1 + y2) / 2.0;
    // Angles counter-clockwise on the screen (y grows downwards).
    auto angle = [&](double x, double y) {
        double a = std::atan2(cy0 - y, x - cx0);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    const bool whole = from == to;
    const double start = angle(from.x, from.y), end = angle(to.x, to.y);
    const double span = std::fmod(end - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
    int step = 0;
    ScanEllipse(
        box,
        [&](int x, int y, double, double) {
            const double rel =
                std::fmod(angle(x, y) - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
            if (!whole && rel > span) return;
            if (style_ == PenStyle::Solid || step++ % 2 == 0) Plot(x, y, pen_);
        },
        [](int, int) {});
}

}  // namespace simcore
