// The pixel rules of the shapes shared by every raster surface.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "simcore/pixel_surface.h"
#include "simcore/raster_surface.h"

namespace simcore {
namespace {

using Pixel = std::pair<int, int>;

std::set<Pixel> EllipsePixels(const Rect& box, bool outline) {
    std::set<Pixel> pixels;
    ForEachEllipseRun(box, [&](const PixelRun& run, bool edge) {
        EXPECT_EQ(run.height, 1);
        EXPECT_GT(run.width, 0);
        if (edge != outline) return;
        for (int x = run.x; x < run.x + run.width; ++x) pixels.insert({x, run.y});
    });
    return pixels;
}

std::vector<Pixel> ArcPixels(const Rect& box, Point from, Point to,
                             PenStyle style = PenStyle::Solid) {
    std::vector<Pixel> pixels;
    ForEachArcPixel(box, from, to, style, [&](const PixelRun& run) {
        EXPECT_EQ(run.width, 1);
        EXPECT_EQ(run.height, 1);
        pixels.push_back({run.x, run.y});
    });
    return pixels;
}

// Boxes of the scheme's ellipses and a few of odd and even sizes.
const Rect kBoxes[] = {
    {{118, 68}, {122, 72}},    // a node ring
    {{26, 30}, {106, 110}},    // the primary winding
    {{167, 20}, {227, 60}},    // a head-sized oval, wider than high
    {{240, 285}, {120, 205}},  // the TT earth path's box, corners swapped
    {{10, 10}, {13, 30}},      // narrow
    {{0, 0}, {1, 1}},          // one pixel
};

TEST(EllipsePixels, SymmetricInscribedAndTouchingEverySide) {
    for (const Rect& box : kBoxes) {
        SCOPED_TRACE(testing::Message()
                     << box.p1.x << "," << box.p1.y << " " << box.p2.x << "," << box.p2.y);
        const int l = std::min(box.p1.x, box.p2.x), r = std::max(box.p1.x, box.p2.x) - 1;
        const int t = std::min(box.p1.y, box.p2.y), b = std::max(box.p1.y, box.p2.y) - 1;
        const std::set<Pixel> edge = EllipsePixels(box, true), inner = EllipsePixels(box, false);
        ASSERT_FALSE(edge.empty());
        int minX = r, maxX = l, minY = b, maxY = t;
        for (const auto& [x, y] : edge) {
            EXPECT_TRUE(edge.contains({l + r - x, y})) << x << "," << y;  // left-right
            EXPECT_TRUE(edge.contains({x, t + b - y})) << x << "," << y;  // top-bottom
            EXPECT_FALSE(inner.contains({x, y}));
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, l);
        EXPECT_EQ(maxX, r);
        EXPECT_EQ(minY, t);
        EXPECT_EQ(maxY, b);
        // The outline closes around the inside: every inner pixel's four neighbours are
        // inner or outline pixels, and every outline pixel has two outline pixels among
        // its eight neighbours at least (no stray dot, no break) where the box is four
        // pixels across or more (a narrower one ends in spikes of single pixels).
        for (const auto& [x, y] : inner)
            for (const Pixel& n :
                 {Pixel{x - 1, y}, Pixel{x + 1, y}, Pixel{x, y - 1}, Pixel{x, y + 1}})
                EXPECT_TRUE(inner.contains(n) || edge.contains(n)) << x << "," << y;
        if (r - l < 3 || b - t < 3) continue;
        for (const auto& [x, y] : edge) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx != 0 || dy != 0) && edge.contains({x + dx, y + dy});
            EXPECT_GE(neighbours, 2) << x << "," << y;
        }
    }
}

TEST(EllipsePixels, TheNodeRingAndNothingForABoxWithoutPixels) {
    // The ring of DrawNode (x - 2, y - 2)-(x + 2, y + 2): four pixels across, its
    // corners cut, the four pixels inside filled.
    EXPECT_EQ(EllipsePixels({{0, 0}, {4, 4}}, true),
              (std::set<Pixel>{{1, 0}, {2, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(EllipsePixels({{0, 0}, {4, 4}}, false),
              (std::set<Pixel>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(EllipsePixels({{5, 5}, {5, 30}}, true).empty());
    EXPECT_TRUE(ArcPixels({{5, 5}, {30, 5}}, {5, 5}, {5, 5}).empty());
}

TEST(ArcPixels, RunCounterClockwiseFromRayToRay) {
    const Rect box{{120, 205}, {240, 285}};  // centre 179.5, 244.5
    const std::set<Pixel> outline = EllipsePixels(box, true);
    const std::vector<Pixel> whole = ArcPixels(box, {120, 245}, {120, 245});
    EXPECT_EQ(std::set<Pixel>(whole.begin(), whole.end()), outline);
    EXPECT_EQ(whole.size(), outline.size());  // each pixel once
    // Left to right the other way round the centre: the lower half on the screen, and
    // back: the upper half; together the whole outline.
    const std::vector<Pixel> lower = ArcPixels(box, {120, 245}, {240, 245});
    const std::vector<Pixel> upper = ArcPixels(box, {240, 244}, {120, 244});
    for (const auto& [x, y] : lower) EXPECT_GE(y, 245) << x;
    for (const auto& [x, y] : upper) EXPECT_LE(y, 244) << x;
    std::set<Pixel> both(lower.begin(), lower.end());
    both.insert(upper.begin(), upper.end());
    EXPECT_EQ(both, outline);
    // In order along the way: from the left end down, round the bottom, up to the right.
    ASSERT_FALSE(lower.empty());
    EXPECT_EQ(lower.front(), (Pixel{120, 245}));
    EXPECT_EQ(lower.back(), (Pixel{239, 245}));
    for (std::size_t i = 1; i < lower.size(); ++i) {
        EXPECT_LE(std::abs(lower[i].first - lower[i - 1].first), 1) << i;
        EXPECT_LE(std::abs(lower[i].second - lower[i - 1].second), 1) << i;
    }
    // A quarter: the rays to the right and straight up.
    for (const auto& [x, y] : ArcPixels(box, {300, 244}, {179, 100})) {
        EXPECT_GE(x, 179);
        EXPECT_LE(y, 244);
    }
    // A dotted pen: every other pixel along the way, the first included.
    const std::vector<Pixel> dotted = ArcPixels(box, {120, 245}, {240, 245}, PenStyle::Dotted);
    ASSERT_EQ(dotted.size(), (lower.size() + 1) / 2);
    for (std::size_t i = 0; i < dotted.size(); ++i) EXPECT_EQ(dotted[i], lower[2 * i]) << i;
}

TEST(RasterSurface, ClosedShapesFilledOutlinedAndClipped) {
    PixelSurface s(40, 40);
    s.SetPenColour(Colour::Red);
    for (int y = 0; y < 40; ++y) s.Wire({0, y}, {40, y});  // all red first
    s.SetPenColour(Colour::Black);
    s.SetPenStyle(PenStyle::Dotted);  // closed shapes stay outlined solid
    s.Rectangle({{12, 14}, {2, 4}});  // pixels 2..11 x 4..13
    EXPECT_EQ(s.Count(Colour::Black, 0, 0, 40, 40), 2 * 10 + 2 * 8);
    EXPECT_EQ(s.Count(Colour::ButtonFace, 3, 5, 11, 13), 8 * 8);
    EXPECT_EQ(s.At(12, 4), Colour::Red);
    EXPECT_EQ(s.At(2, 14), Colour::Red);
    // A clip box takes both its corners and nothing beyond.
    std::vector<Colour> before;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) before.push_back(s.At(x, y));
    s.SetPenStyle(PenStyle::Solid);
    s.SetPenColour(Colour::Blue);
    s.Clip({{20, 20}, {25, 22}});
    s.Ellipse({{0, 0}, {40, 40}});  // its inside covers the clip box
    s.Wire({0, 21}, {40, 21});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 20 && x <= 25 && y >= 20 && y <= 22;
            const Colour want = !inside   ? before[static_cast<std::size_t>(y * 40 + x)]
                                : y == 21 ? Colour::Blue
                                          : Colour::ButtonFace;
            EXPECT_EQ(s.At(x, y), want) << x << "," << y;
        }
    s.Unclip();
    s.Wire({0, 30}, {40, 30});
    EXPECT_EQ(s.Count(Colour::Blue, 0, 30, 40, 31), 40);
}

}  // namespace
}  // namespace simcore
