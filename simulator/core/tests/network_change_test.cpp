// A change of network type after any experiment leaves the scheme of the new type as
// a fresh start draws it: nothing of the old type's conductors stays behind (a mend
// of the PE drawn by a TN-S run, a fault path drawn black again after a trip).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "simcore/form.h"
#include "simcore/mending_surface.h"
#include "simcore/networks.h"
#include "simcore/pixel_surface.h"
#include "simcore/recording.h"

namespace simcore {
namespace {

// The network types; the last item of each list returns to the network choice.
using Network = NetworkType;
int Experiments(const Network& n) { return static_cast<int>(n.experiments.size()) - 1; }

// The window on the plain raster behind the mending surface, as the program has it.
struct Window {
    PixelSurface pixels;
    MendingSurface mending{pixels};
    TestPlatform platform;
    WindowModel form{mending, platform};

    Window() { form.Paint(); }
    void Confirm(const Network& n) {
        form.TypeText(form.TyS, n.item);
        ASSERT_TRUE(form.TyS.visible);
        form.Click(form.Ok1);
    }
    void Run(const Network& n, int experiment) {
        form.TypeText(form.ListOf(n), std::to_string(experiment));
        form.Click(form.OkOf(n));
    }
    // The list's last item: back to the network choice, every breaker drawn open.
    void Return(const Network& n) { Run(n, Experiments(n) + 1); }
};

// A background pixel closed in on all four sides within two pixels: the inside of a
// node's ring, which a wire drawn later through the node fills (the rows that a
// trip draws black again run through their nodes, in the same network as well).
bool InsideRing(const PixelSurface& p, int x, int y) {
    if (p.At(x, y) != Colour::ButtonFace) return false;
    const auto closed = [&](int dx, int dy) {
        return p.At(x + dx, y + dy) != Colour::ButtonFace ||
               p.At(x + 2 * dx, y + 2 * dy) != Colour::ButtonFace;
    };
    return closed(1, 0) && closed(-1, 0) && closed(0, 1) && closed(0, -1);
}

// The pixels where the picture differs from the fresh one, outside node rings.
std::string Differences(const PixelSurface& fresh, const PixelSurface& changed) {
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            if (fresh.At(x, y) == changed.At(x, y) || InsideRing(fresh, x, y)) continue;
            if (count++ < 8)
                out << " (" << x << ", " << y << ") " << ColourName(changed.At(x, y))
                    << " instead of " << ColourName(fresh.At(x, y)) << ';';
        }
    if (count > 0) out << ' ' << count << " pixels in all";
    return out.str();
}

TEST(NetworkChange, EveryChangeAfterEveryExperimentDrawsTheNewTypeAsAFreshStartDoes) {
    for (const Network* toType : NetworkTypes()) {
        const Network& to = *toType;
        // The fresh start of the new type; its breakers drawn open, as every return
        // leaves them (a set-up keeps the poles as they were).
        Window fresh;
        fresh.Confirm(to);
        fresh.Return(to);
        for (const Network* fromType : NetworkTypes()) {
            const Network& from = *fromType;
            for (int experiment = 1; experiment <= Experiments(from); ++experiment) {
                Window w;
                w.Confirm(from);
                w.Run(from, experiment);
                w.Return(from);
                w.Confirm(to);
                w.Return(to);
                EXPECT_EQ(Differences(fresh.pixels, w.pixels), "")
                    << from.item << " experiment " << experiment << ", then " << to.item;
            }
        }
    }
}

// The picture the fault was first seen in: the piece of the PE between the repeated
// earth and ЭП2 that every TN-S run draws again goes with the PE when TN-C is chosen.
TEST(NetworkChange, TncAfterATnsRunHasNoPieceOfThePe) {
    Window w;
    w.Confirm(kTnsNetwork);
    w.Run(kTnsNetwork, 2);
    w.Return(kTnsNetwork);
    w.Confirm(kTncNetwork);
    EXPECT_EQ(w.pixels.Count(Colour::Black, 470, 160, 495, 161), 0);
    // The PEN row above it stays whole.
    EXPECT_EQ(w.pixels.Count(Colour::Black, 470, 130, 495, 131), 25);
}

// The list that the mending surface keeps is the picture: drawn again from it on a
// blank raster, after every experiment of every type, it gives the same pixels.
TEST(NetworkChange, ThePictureDrawnAgainFromItsListIsThePictureAfterEveryExperiment) {
    for (const Network* type : NetworkTypes())
        for (int experiment = 1; experiment <= Experiments(*type) + 1; ++experiment) {
            const Network& n = *type;
            Window w;
            w.Confirm(n);
            w.Run(n, experiment);
            const PixelSurface before = w.pixels;
            w.pixels.SetPenColour(Colour::Red);
            w.pixels.Rectangle({{0, 0}, {kClientWidth, kClientHeight}});
            w.mending.DrawAgain();
            int differing = 0;
            for (int y = 0; y < kClientHeight; ++y)
                for (int x = 0; x < kClientWidth; ++x)
                    differing += before.At(x, y) != w.pixels.At(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << n.item << " experiment " << experiment;
        }
}

}  // namespace
}  // namespace simcore
