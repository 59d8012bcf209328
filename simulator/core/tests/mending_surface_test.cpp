// The mending surface on the plain raster: what an erase removes, what it gives back,
// and what a cut leaves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "simcore/mending_surface.h"
#include "simcore/pixel_surface.h"

namespace simcore {
namespace {

constexpr Colour K = Colour::Black, F = Colour::ButtonFace, R = Colour::Red;

struct Probe {
    int x, y;
    Colour expected;
};

// The draw functions set no pen before their first element, so they rely on a new surface starting
// with black.
struct Case {
    const char* what;
    std::function<void(Surface&)> draw;
    std::vector<Probe> probes;
};

void Pen(Surface& s, Colour c) { s.SetPenColour(c); }

// A black row y = 5 from x = 0 to 19 and a black column x = 10 from y = 0 to 9 meet in
// every case that needs them.
const std::vector<Case> kCases = {
    {"erasing a red wire across a row gives the row back",
     [](Surface& s) {
         // Wire leaves out its end point: {20, 5} ends the row at x = 19. The erase repeats the
         // points of the red wire, which is how it names the element to remove.
         s.Wire({0, 5}, {20, 5});
         Pen(s, R);
         s.Wire({10, 0}, {10, 10});
         Pen(s, F);
         s.Wire({10, 0}, {10, 10});
     },
     {{10, 5, K}, {10, 3, F}, {10, 8, F}}},
    {"a cut along the column takes its pixels, not those of the row it crosses",
     [](Surface& s) {
         // The cut covers y = 0 to 5. At (10, 5) the column goes but the row still owns the pixel,
         // so it stays black; (10, 6) is already past the cut.
         s.Wire({0, 5}, {20, 5});
         s.Wire({10, 0}, {10, 10});
         Pen(s, F);
         s.Wire({10, 0}, {10, 6});
     },
     {{10, 3, F}, {10, 5, K}, {10, 6, K}, {10, 8, K}, {4, 5, K}}},
    {"erasing what was never drawn changes nothing",
     [](Surface& s) {
         s.Wire({0, 5}, {20, 5});
         Pen(s, F);
         s.Ellipse({{8, 3}, {13, 8}});
         s.Wire({3, 0}, {17, 10});
     },
     {{10, 5, K}, {8, 5, K}, {12, 5, K}}},
    {"a node drawn on the row keeps its inside when a crossing erase is mended",
     [](Surface& s) {
         // (10, 5) lies on the row, inside the node and on the diagonal. What comes back must
         // follow the drawing order: the node covered the row, so the pixel returns to background,
         // not to black.
         s.Wire({0, 5}, {20, 5});
         s.Ellipse({{8, 3}, {12, 7}});
         Pen(s, R);
         s.Wire({0, 0}, {20, 10});
         Pen(s, F);
         s.Wire({0, 0}, {20, 10});
     },
     {{9, 5, F}, {10, 5, F}, {8, 5, K}, {11, 5, K}, {14, 5, K}, {4, 2, F}}},
    {"a black mend on the row counts as the row: erasing it cuts the row",
     [](Surface& s) {
         // The mend covers x = 5 to 9, and erasing it opens the row there. Colour makes the
         // difference: the same calls with a red pen, in the next case, leave the row whole.
         s.Wire({0, 5}, {20, 5});
         s.Wire({5, 5}, {10, 5});
         Pen(s, F);
         s.Wire({5, 5}, {10, 5});
     },
     {{4, 5, K}, {5, 5, F}, {9, 5, F}, {10, 5, K}}},
    {"a red highlight on the row does not: erasing it leaves the row black",
     [](Surface& s) {
         s.Wire({0, 5}, {20, 5});
         Pen(s, R);
         s.Wire({5, 5}, {10, 5});
         Pen(s, F);
         s.Wire({5, 5}, {10, 5});
     },
     {{5, 5, K}, {9, 5, K}}},
    {"a cut row erased as a whole goes, pieces and all",
     [](Surface& s) {
         // The first erase leaves x = 0 to 4 and 10 to 19. The second, with the row's own end
         // points, must still find both pieces.
         s.Wire({0, 5}, {20, 5});
         Pen(s, F);
         s.Wire({5, 5}, {10, 5});
         s.Wire({0, 5}, {20, 5});
     },
     {{2, 5, F}, {15, 5, F}}},
    {"a cut row drawn again is whole again",
     [](Surface& s) {
         s.Wire({0, 5}, {20, 5});
         Pen(s, F);
         s.Wire({5, 5}, {10, 5});
         Pen(s, K);
         s.Wire({0, 5}, {20, 5});
     },
     {{7, 5, K}, {19, 5, K}}},
    {"a filled box erased gives back the wire it hid",
     [](Surface& s) {
         // The box is filled, so its inside hides the row. Erasing it must bring back the row's
         // pixels there and not simply leave background.
         s.Wire({0, 5}, {20, 5});
         s.Rectangle({{6, 2}, {14, 9}});
         Pen(s, F);
         s.Rectangle({{6, 2}, {14, 9}});
     },
     {{7, 5, K}, {10, 5, K}, {10, 2, F}}},
    {"erasing the row takes along a black mend lying on it",
     [](Surface& s) {
         s.Wire({0, 5}, {20, 5});
         s.Wire({5, 5}, {10, 5});
         Pen(s, F);
         s.Wire({0, 5}, {20, 5});
     },
     {{5, 5, F}, {9, 5, F}, {15, 5, F}}},
    {"erasing the row leaves a red highlight lying on it",
     [](Surface& s) {
         // The opposite of the black mend above: a red element lives on by itself when the wire
         // under it goes.
         s.Wire({0, 5}, {20, 5});
         Pen(s, R);
         s.Wire({5, 5}, {10, 5});
         Pen(s, F);
         s.Wire({0, 5}, {20, 5});
     },
     {{5, 5, R}, {9, 5, R}, {15, 5, F}}},
    {"erasing a wire takes its pixels out of a longer black wire that shares them",
     [](Surface& s) {
         // The short wire covers y = 0 to 4 and the long one, drawn upwards, y = 10 to 3. They
         // share 3 and 4, which go with the short wire, while 5 to 10 stay.
         s.Wire({10, 0}, {10, 5});
         s.Wire({10, 10}, {10, 2});
         Pen(s, F);
         s.Wire({10, 0}, {10, 5});
     },
     {{10, 3, F}, {10, 4, F}, {10, 5, K}, {10, 9, K}}},
    {"erasing a node takes along the end of a black wire left inside it",
     [](Surface& s) {
         // The two short erases take y = 0 to 4 and 6 to 9 out of the long wire as well. What
         // remains of it is (10, 5), inside the node, and it must not survive as a lone black dot
         // when the node is erased.
         s.Ellipse({{8, 3}, {13, 8}});
         s.Wire({10, 0}, {10, 5});
         s.Wire({10, 6}, {10, 10});
         s.Wire({10, 0}, {10, 10});
         Pen(s, F);
         s.Wire({10, 0}, {10, 5});
         s.Wire({10, 6}, {10, 10});
         s.Ellipse({{8, 3}, {13, 8}});
     },
     {{10, 2, F}, {10, 5, F}, {10, 8, F}}},
};

TEST(MendingSurfaceTest, ErasesTakeTheirElementAndGiveBackWhatTheyCrossed) {
    for (const Case& c : kCases) {
        // New pixels and a new list for each case. Drawing goes through the mending surface, while
        // the probes read the raster beneath it.
        PixelSurface pixels(30, 20);
        MendingSurface mending(pixels);
        c.draw(mending);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(pixels.At(p.x, p.y), p.expected) << c.what << " at " << p.x << "," << p.y;
        }
    }
}

// The same corners are drawn five times in alternating colours, as a flash does. Each drawing
// takes the place of the one before, so Standing stays at 1 and the last colour shows; otherwise
// the list would grow with each flash.
TEST(MendingSurfaceTest, DrawingTheSameElementAgainKeepsOneCopy) {
    PixelSurface pixels(30, 20);
    MendingSurface mending(pixels);
    for (Colour c : {K, Colour::Yellow, K, Colour::Yellow, K}) {
        mending.SetPenColour(c);
        mending.Rectangle({{6, 2}, {14, 9}});
    }
    EXPECT_EQ(mending.Standing(), 1u);
    EXPECT_EQ(pixels.At(6, 2), K);
}

}  // namespace
}  // namespace simcore
