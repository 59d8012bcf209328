// The wire rule shared by every raster surface: which pixels, in which pieces.
#include <gtest/gtest.h>

#include <vector>

#include "simcore/wire_pixels.h"

namespace simcore {
namespace {

std::vector<PixelRun> Runs(Point from, Point to, PenStyle style = PenStyle::Solid) {
    std::vector<PixelRun> runs;
    ForEachWireRun(from, to, style, [&](const PixelRun& r) { runs.push_back(r); });
    return runs;
}

TEST(WirePixels, SolidStraightWiresAreOneRunWithoutTheirEndPixel) {
    const struct {
        Point from, to;
        PixelRun run;
    } cases[] = {
        {{190, 40}, {660, 40}, {190, 40, 470, 1}},   // to the right
        {{660, 40}, {190, 40}, {191, 40, 470, 1}},   // to the left: 190 is the end
        {{120, 70}, {120, 245}, {120, 70, 1, 175}},  // down
        {{120, 160}, {120, 70}, {120, 71, 1, 90}},   // up: 70 is the end
        {{5, 5}, {6, 5}, {5, 5, 1, 1}},              // one pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y);
        EXPECT_EQ(Runs(c.from, c.to), std::vector<PixelRun>{c.run});
    }
}

TEST(WirePixels, SlantedAndDottedWiresComePixelByPixel) {
    // The blade of an open input pole, (190, 40) to (170, 30): two pixels a row.
    const std::vector<PixelRun> blade = Runs({190, 40}, {170, 30});
    ASSERT_EQ(blade.size(), 20u);
    EXPECT_EQ(blade.front(), (PixelRun{190, 40, 1, 1}));
    EXPECT_EQ(blade[1], (PixelRun{189, 39, 1, 1}));
    EXPECT_EQ(blade.back(), (PixelRun{171, 30, 1, 1}));
    // A dotted wire sets every other pixel, from the first on.
    EXPECT_EQ(Runs({10, 3}, {15, 3}, PenStyle::Dotted),
              (std::vector<PixelRun>{{10, 3, 1, 1}, {12, 3, 1, 1}, {14, 3, 1, 1}}));
    EXPECT_EQ(Runs({3, 20}, {3, 16}, PenStyle::Dotted),
              (std::vector<PixelRun>{{3, 20, 1, 1}, {3, 18, 1, 1}}));
}

TEST(WirePixels, APointToItselfSetsNothing) {
    EXPECT_TRUE(Runs({7, 7}, {7, 7}).empty());
    EXPECT_TRUE(Runs({7, 7}, {7, 7}, PenStyle::Dotted).empty());
}

}  // namespace
}  // namespace simcore
