// The pixel rules of the primitives, in integers only, so that every build of the
// core (native or compiled for the browser) sets the same pixels.
#include "simcore/raster_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace simcore {

namespace {

using Wide = std::int64_t;

// The pixels of a box given by its corners: from the smaller coordinates to one less
// than the larger, both included.
struct Pixels {
    int l, t, r, b;
};

Pixels PixelsOf(const Rect& box) {
    return {std::min(box.p1.x, box.p2.x), std::min(box.p1.y, box.p2.y),
            std::max(box.p1.x, box.p2.x) - 1, std::max(box.p1.y, box.p2.y) - 1};
}

Wide SquareRootDown(Wide n) {
    auto m = static_cast<Wide>(std::sqrt(static_cast<double>(n)));
    while (m > 0 && m * m > n) --m;
    while ((m + 1) * (m + 1) <= n) ++m;
    return m;
}

// The first and last pixel of row y inside the ellipse of the box. In units of half a
// pixel from the centre, a pixel (x, y) lies at dx = 2x - l - r, dy = 2y - t - b, and
// inside when (dx / w)^2 + (dy / h)^2 <= 1 for the box's width w and height h.
std::optional<std::pair<int, int>> RowSpan(const Pixels& p, int y) {
    if (y < p.t || y > p.b) return std::nullopt;
    const Wide w = p.r - p.l + 1, h = p.b - p.t + 1;
    const Wide dy = 2 * static_cast<Wide>(y) - p.t - p.b;
    const Wide room = w * w * (h * h - dy * dy);
    if (room < 0) return std::nullopt;
    Wide dx = SquareRootDown(room / (h * h));  // the largest dx with dx^2 h^2 <= room
    if ((dx + p.l + p.r) % 2 != 0) --dx;       // dx has the parity of l + r
    if (dx < 0) return std::nullopt;
    const Wide twiceCentre = static_cast<Wide>(p.l) + p.r;
    return std::pair{static_cast<int>((twiceCentre - dx) / 2),
                     static_cast<int>((twiceCentre + dx) / 2)};
}

// A vector from the centre of the box to the centre of a pixel, in half pixels, with
// y upwards (counter-clockwise on the screen is counter-clockwise here).
struct Ray {
    Wide x, y;
};

Ray RayTo(const Pixels& p, Point to) {
    Ray ray{2 * static_cast<Wide>(to.x) - p.l - p.r, static_cast<Wide>(p.t) + p.b - 2 * to.y};
    if (ray.x == 0 && ray.y == 0) ray.x = 1;  // the centre itself: the ray to the right
    return ray;
}

Wide Cross(const Ray& a, const Ray& b) { return a.x * b.y - a.y * b.x; }
Wide Dot(const Ray& a, const Ray& b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void ForEachEllipseRun(const Rect& box,
                       const std::function<void(const PixelRun&, bool outline)>& fill) {
    const Pixels p = PixelsOf(box);
    if (p.r < p.l || p.b < p.t) return;
    for (int y = p.t; y <= p.b; ++y) {
        const auto span = RowSpan(p, y);
        if (!span) continue;
        const auto [first, last] = *span;
        // The pixels whose four neighbours are all inside: those under the rows above
        // and below, short of the row's own ends.
        int innerFirst = first + 1, innerLast = last - 1;
        const auto above = RowSpan(p, y - 1), below = RowSpan(p, y + 1);
        if (above && below) {
            innerFirst = std::max({innerFirst, above->first, below->first});
            innerLast = std::min({innerLast, above->second, below->second});
        } else {
            innerLast = innerFirst - 1;
        }
        if (innerFirst > innerLast) {
            fill({first, y, last - first + 1, 1}, true);
            continue;
        }
        fill({first, y, innerFirst - first, 1}, true);
        fill({innerFirst, y, innerLast - innerFirst + 1, 1}, false);
        fill({innerLast + 1, y, last - innerLast, 1}, true);
    }
}

void ForEachArcPixel(const Rect& box, Point from, Point to, PenStyle style,
                     const std::function<void(const PixelRun&)>& fill) {
    const Pixels p = PixelsOf(box);
    const Ray a = RayTo(p, from), b = RayTo(p, to);
    const Wide turn = Cross(a, b);
    // Two points on one ray from the centre name the same ray, as one point does.
    const bool whole = from == to || (turn == 0 && Dot(a, b) > 0);
    const auto within = [&](const Ray& v) {
        if (whole) return true;
        if (turn > 0) return Cross(a, v) >= 0 && Cross(v, b) >= 0;   // less than a half turn
        if (turn < 0) return !(Cross(b, v) > 0 && Cross(v, a) > 0);  // more than a half turn
        return Cross(a, v) >= 0;                                     // just a half turn
    };
    std::vector<std::pair<Point, Ray>> pixels;
    ForEachEllipseRun(box, [&](const PixelRun& run, bool outline) {
        if (!outline) return;
        for (int x = run.x; x < run.x + run.width; ++x) {
            const Ray v = RayTo(p, {x, run.y});
            if (within(v)) pixels.push_back({{x, run.y}, v});
        }
    });
    // In the order of their angles counter-clockwise from the first ray: first the half
    // turn that starts at it, then the other.
    const auto half = [&](const Ray& v) {
        const Wide c = Cross(a, v);
        return c > 0 || (c == 0 && Dot(a, v) > 0) ? 0 : 1;
    };
    std::stable_sort(pixels.begin(), pixels.end(), [&](const auto& m, const auto& n) {
        const int hm = half(m.second), hn = half(n.second);
        return hm != hn ? hm < hn : Cross(m.second, n.second) > 0;
    });
    const bool dotted = style == PenStyle::Dotted;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (!dotted || i % 2 == 0) fill({pixels[i].first.x, pixels[i].first.y, 1, 1});
}

void RasterSurface::Put(PixelRun run, Colour colour) {
    if (clipped_) {
        const int left = std::max(run.x, clip_.x), top = std::max(run.y, clip_.y);
        const int right = std::min(run.x + run.width, clip_.x + clip_.width);
        const int bottom = std::min(run.y + run.height, clip_.y + clip_.height);
        if (right <= left || bottom <= top) return;
        run = {left, top, right - left, bottom - top};
    }
    Fill(run, colour);
}

void RasterSurface::Clip(const Rect& box) {
    const Pixels p = PixelsOf(box);  // both corners included: one more each way
    clipped_ = true;
    clip_ = {p.l, p.t, p.r - p.l + 2, p.b - p.t + 2};
}

void RasterSurface::Wire(Point from, Point to) {
    if (from == to) return;
    ForEachWireRun(from, to, style_, [this](const PixelRun& run) { Put(run, pen_); });
    const int l = std::min(from.x, to.x), t = std::min(from.y, to.y);
    Drawn({l, t, std::max(from.x, to.x) - l + 1, std::max(from.y, to.y) - t + 1});
}

void RasterSurface::Rectangle(const Rect& box) {
    const auto [l, t, r, b] = PixelsOf(box);
    if (r < l || b < t) return;
    const int width = r - l + 1;
    for (int y = t; y <= b; ++y) {
        if (y == t || y == b) {
            Put({l, y, width, 1}, pen_);
            continue;
        }
        Put({l, y, 1, 1}, pen_);
        if (width > 2) Put({l + 1, y, width - 2, 1}, Colour::ButtonFace);
        if (width > 1) Put({r, y, 1, 1}, pen_);
    }
    Drawn({l, t, width, b - t + 1});
}

void RasterSurface::Ellipse(const Rect& box) {
    ForEachEllipseRun(box, [this](const PixelRun& run, bool outline) {
        Put(run, outline ? pen_ : Colour::ButtonFace);
    });
    const auto [l, t, r, b] = PixelsOf(box);
    if (r >= l && b >= t) Drawn({l, t, r - l + 1, b - t + 1});
}

void RasterSurface::Arc(const Rect& box, Point from, Point to) {
    ForEachArcPixel(box, from, to, style_, [this](const PixelRun& run) { Put(run, pen_); });
    const auto [l, t, r, b] = PixelsOf(box);
    if (r >= l && b >= t) Drawn({l, t, r - l + 1, b - t + 1});
}

}  // namespace simcore
