/*
 * Draws lines, circles, ellipses and text into a monochrome picture in memory, one bit per pixel.
 * Shapes go through Plot into one plane and glyphs through PlotText into another, so each can be
 * read apart, while Pixel joins the two. Points outside the picture are dropped one by one, so
 * shapes may cross its edges. Text is also kept as labels with their final position, and ScrollUp
 * moves planes and labels together.
 */
#include "screen/raster.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "font8x8.h"
#include "textio/utf8.h"

namespace screen {
namespace {

std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * Raster::kRowBytes + static_cast<std::size_t>(x / 8);
}

// The leftmost pixel of a byte is its highest bit: x = 10 lies in byte 1 of its row with mask
// 0x20. Inside must hold first, since Index and Mask do not check their arguments.
std::uint8_t Mask(int x) { return static_cast<std::uint8_t>(0x80u >> (x % 8)); }

bool Inside(int x, int y) { return x >= 0 && x < Raster::kWidth && y >= 0 && y < Raster::kHeight; }

// Angle of the point (dx, dy) on an ellipse with radii rx, ry, in degrees
// counter-clockwise from the positive x axis, measured on the ellipse's own
// parameter (the point is (rx cos t, -ry sin t)); 0 <= t < 360.
double ParameterAngle(int dx, int dy, int rx, int ry) {
    // dy is negated because y grows downwards: the topmost point (0, -ry) gives 90 degrees.
    // Neither radius may be 0 here.
    double t = std::atan2(-static_cast<double>(dy) / ry, static_cast<double>(dx) / rx) * 180.0 /
               std::numbers::pi;
    if (t < 0) t += 360.0;
    return t;
}

// True when angle t (0..360) lies on the arc from start to end, both ends
// included; the arc runs counter-clockwise and may pass 0 degrees.
bool OnArc(double t, int start, int end) {
    double s = std::fmod(static_cast<double>(start), 360.0);
    if (s < 0) s += 360.0;
    double span = static_cast<double>(end - start);
    if (span >= 360.0 || span <= -360.0) return true;
    // An arc from 350 to 10 has span -340, which becomes 20. For t = 5, rel is -345 and becomes
    // 15, so the point is on the arc; t = 30 gives 40 and is not.
    if (span < 0) span += 360.0;
    double rel = t - s;
    if (rel < 0) rel += 360.0;
    const double eps = 1e-9;
    // The second test catches a t that rounding left a hair below the start, where rel comes out
    // just under 360. Equal start and end keep that single angle.
    return rel <= span + eps || rel >= 360.0 - eps;
}

}  // namespace

// Counts code points, not bytes, at 8 pixels each: three characters at magnification 2 are 48
// wide.
int TextWidth(std::u32string_view text, int magnification) {
    return static_cast<int>(text.size()) * 8 * magnification;
}

int TextHeight(int magnification) { return 8 * magnification; }

Raster::Raster() : art_(kRowBytes * kHeight, 0), text_(kRowBytes * kHeight, 0) {}

bool Raster::EnterGraphics() {
    Clear();
    inGraphics_ = true;
    return true;
}

void Raster::LeaveGraphics() { inGraphics_ = false; }

void Raster::Clear() {
    std::fill(art_.begin(), art_.end(), 0);
    std::fill(text_.begin(), text_.end(), 0);
    labels_.clear();
    curX_ = 0;
    curY_ = 0;
    ++revision_;
}

void Raster::Plot(int x, int y) {
    if (Inside(x, y)) art_[Index(x, y)] |= Mask(x);
    // Steps even when the point is outside or already set, so a new revision does not prove that a
    // pixel changed.
    ++revision_;
}

void Raster::PlotText(int x, int y) {
    if (Inside(x, y)) text_[Index(x, y)] |= Mask(x);
    ++revision_;
}

bool Raster::ArtPixel(int x, int y) const {
    return Inside(x, y) && (art_[Index(x, y)] & Mask(x)) != 0;
}
bool Raster::TextPixel(int x, int y) const {
    return Inside(x, y) && (text_[Index(x, y)] & Mask(x)) != 0;
}
bool Raster::Pixel(int x, int y) const { return ArtPixel(x, y) || TextPixel(x, y); }

void Raster::Line(int x1, int y1, int x2, int y2) {
    // Bresenham, stepping along the longer axis from the end with the
    // smaller coordinate, so a line and its reverse have the same pixels; on
    // a tie the minor coordinate does not step yet. Both ends are drawn.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    if (dx >= dy) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int sy = y2 > y1 ? 1 : -1;
        // d holds the doubled error, and y steps only when it is above 0. From (0, 0) to (4, 2) it
        // starts at 0 and alternates with 4, giving (0,0), (1,0), (2,1), (3,1), (4,2).
        int d = 2 * dy - dx;
        for (int x = x1, y = y1; x <= x2; ++x) {
            Plot(x, y);
            if (d > 0) {
                y += sy;
                d -= 2 * dx;
            }
            d += 2 * dy;
        }
    } else {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int sx = x2 > x1 ? 1 : -1;
        int d = 2 * dx - dy;
        for (int y = y1, x = x1; y <= y2; ++y) {
            Plot(x, y);
            if (d > 0) {
                x += sx;
                d -= 2 * dy;
            }
            d += 2 * dx;
        }
    }
}

void Raster::MoveTo(int x, int y) {
    curX_ = x;
    curY_ = y;
}

void Raster::LineTo(int x, int y) {
    Line(curX_, curY_, x, y);
    MoveTo(x, y);
}

// Takes opposite corners in either order and leaves the current point alone, as Line does not use
// it.
void Raster::Rectangle(int x1, int y1, int x2, int y2) {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
}

void Raster::Circle(int cx, int cy, int radius) {
    if (radius < 0) return;
    // Midpoint circle: one octant computed, eight mirrored.
    int x = 0;
    int y = radius;
    // The sign of d chooses whether y steps inwards. Radius 3 gives the octant (0,3), (1,3),
    // (2,2); radius 0 gives the centre pixel alone.
    int d = 1 - radius;
    while (x <= y) {
        Plot(cx + x, cy + y);
        Plot(cx - x, cy + y);
        Plot(cx + x, cy - y);
        Plot(cx - x, cy - y);
        Plot(cx + y, cy + x);
        Plot(cx - y, cy + x);
        Plot(cx + y, cy - x);
        Plot(cx - y, cy - x);
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

void Raster::Ellipse(int cx, int cy, int startAngle, int endAngle, int rx, int ry) {
    if (rx < 0 || ry < 0) return;
    // A zero radius gives a straight stroke; its angles come from the
    // direction alone.
    const int arx = rx == 0 ? 1 : rx;
    const int ary = ry == 0 ? 1 : ry;
    auto plotIf = [&](int dx, int dy) {
        if (OnArc(ParameterAngle(dx, dy, arx, ary), startAngle, endAngle)) Plot(cx + dx, cy + dy);
    };
    // Mirrors one quadrant into four, skipping the copies that fall on an axis twice. Each copy
    // has its own angle, so plotIf tests them one by one.
    auto plot4 = [&](int dx, int dy) {
        plotIf(dx, dy);
        if (dx != 0) plotIf(-dx, dy);
        if (dy != 0) plotIf(dx, -dy);
        if (dx != 0 && dy != 0) plotIf(-dx, -dy);
    };
    if (rx == 0 || ry == 0) {
        for (int i = 0; i <= rx; ++i) plot4(i, 0);
        for (int j = 0; j <= ry; ++j) plot4(0, j);
        return;
    }
    // Midpoint ellipse in two regions, integer arithmetic (scaled by 4).
    const long long a2 = static_cast<long long>(rx) * rx;
    const long long b2 = static_cast<long long>(ry) * ry;
    long long x = 0;
    long long y = ry;
    // Region 1: slope above -1.
    long long d1 = 4 * b2 - 4 * a2 * ry + a2;
    while (b2 * x <= a2 * y) {
        plot4(static_cast<int>(x), static_cast<int>(y));
        if (d1 < 0) {
            d1 += 4 * b2 * (2 * x + 3);
        } else {
            d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
            --y;
        }
        ++x;
    }
    // Region 2: from there down to the x axis.
    long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        plot4(static_cast<int>(x), static_cast<int>(y));
        if (d2 > 0) {
            d2 += 4 * a2 * (-2 * y + 3);
        } else {
            d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
            ++x;
        }
        --y;
    }
}

void Raster::OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                       int magnification) {
    const int m = magnification < 1 ? 1 : magnification;
    std::u32string codes = textio::Decode(text);
    const int width = TextWidth(codes, m);
    const int height = TextHeight(m);
    // left and top become the corner of the whole text after justification: three centred
    // characters at magnification 2 start 24 pixels left of x.
    int left = x;
    if (h == HJustify::Centre) left = x - width / 2;
    if (h == HJustify::Right) left = x - width;
    int top = y;
    if (v == VJustify::Centre) top = y - height / 2;
    if (v == VJustify::Bottom) top = y - height;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Glyph& glyph = GlyphOf(codes[i]);
        const int cellLeft = left + static_cast<int>(i) * 8 * m;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if ((glyph[static_cast<std::size_t>(row)] & (0x80u >> col)) == 0) continue;
                for (int dy = 0; dy < m; ++dy) {
                    for (int dx = 0; dx < m; ++dx) {
                        PlotText(cellLeft + col * m + dx, top + row * m + dy);
                    }
                }
            }
        }
    }
    // Must come after the loop, since codes is moved away here. The label keeps the corner even if
    // the pixels fell outside.
    labels_.push_back(Label{left, top, m, std::move(codes)});
    ++revision_;
}

void Raster::ScrollUp(int rows) {
    if (rows <= 0) return;
    if (rows >= kHeight) {
        std::fill(art_.begin(), art_.end(), 0);
        std::fill(text_.begin(), text_.end(), 0);
        labels_.clear();
        return;
    }
    const std::size_t shift = static_cast<std::size_t>(rows) * kRowBytes;
    for (auto* plane : {&art_, &text_}) {
        // The forward copy is right for this overlap, as the target lies before the source.
        std::copy(plane->begin() + static_cast<std::ptrdiff_t>(shift), plane->end(),
                  plane->begin());
        std::fill(plane->end() - static_cast<std::ptrdiff_t>(shift), plane->end(), 0);
    }
    std::vector<Label> kept;
    for (auto& label : labels_) {
        label.top -= rows;
        // Keeps a label while part of it is in the picture: at top 10 and magnification 1,
        // scrolling 16 rows leaves its bottom edge at 2, and 18 rows drop it.
        if (label.top + TextHeight(label.magnification) > 0) kept.push_back(std::move(label));
    }
    labels_ = std::move(kept);
    curY_ -= rows;
}

namespace {
// Lists the stretches where get is true, both ends included: 3, 4, 5 and 9 give "3-5 9". No hit
// gives an empty string.
template <typename Get>
std::string Runs(int length, Get get) {
    std::string out;
    int i = 0;
    while (i < length) {
        if (!get(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < length && get(j + 1)) ++j;
        if (!out.empty()) out += ' ';
        out += std::to_string(i);
        if (j > i) {
            out += '-';
            out += std::to_string(j);
        }
        i = j + 1;
    }
    return out;
}
}  // namespace

std::string Raster::RowRuns(int y) const {
    return Runs(kWidth, [&](int x) { return Pixel(x, y); });
}

std::string Raster::ColumnRuns(int x) const {
    return Runs(kHeight, [&](int y) { return Pixel(x, y); });
}

}  // namespace screen
