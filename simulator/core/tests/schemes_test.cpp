// The paint handler, the confirmation erase and the four network set-ups, as recorded drawing.
#include "sim_fixture.h"
#include "simcore/pixel_surface.h"

namespace simcore::testing {
namespace {

// What the first paint adds after the supply frame. Unlike the set-up run by a confirmation, it
// also opens the six branch poles. The order counts, because the recorded calls are compared as
// one list.
Lines FirstStartTns() {
    return Cat({Ep1NBranch(), PeBus(), NBus(), NeutralEarthing(),
                Each(BranchOpen, {530, 560, 590, 350, 380, 410}),
                Each(InputOpen, {40, 70, 100, 130})});
}

// The erase is the same whichever type was confirmed or stood before: it covers the elements of
// all four networks. No breaker pole is in it, so a set-up that must lose a pole erases it itself,
// as TN-C does with InputOpen(130).
Lines ConfirmationErase() {
    return Cat({NeutralEarthing(), PeBus(), NBus(), Ep1NBranch(), PenBus(), LocalPeBus(),
                ItNeutral(), Ep1PenLink(), InputRcd(), Ep1Rcd(), Ep2Rcd()});
}

using SchemeTest = SimTest;

TEST_F(SchemeTest, FirstPaintDrawsTheSupplyFrameAndTheTnsSchemeWithEveryBreakerOpen) {
    EXPECT_FALSE(form.FirstPaintDone);
    form.Paint();
    EXPECT_TRUE(form.FirstPaintDone);
    EXPECT_EQ(surface.Lines(), Cat({SupplyFrame(), FirstStartTns()}));
    EXPECT_EQ(form.OriginX, 20);
    EXPECT_EQ(form.OriginY, 70);
    EXPECT_EQ(form.ClientWidth, 755);
    EXPECT_EQ(form.ClientHeight, 523);
    EXPECT_TRUE(form.TNS.visible);
    // Colours: the enclosures blue, the trimmed start of each phase C branch erased, the rest
    // black.
    const Lines coloured = surface.Lines(true);
    EXPECT_EQ(std::count(coloured.begin(), coloured.end(), "clBlue " + W(280, 260, 440, 260)), 1);
    EXPECT_EQ(std::count(coloured.begin(), coloured.end(), "clBtnFace " + W(350, 70, 350, 100)), 1);
    EXPECT_EQ(std::count(coloured.begin(), coloured.end(), "clBtnFace " + W(530, 70, 530, 100)), 1);
    int black = 0;
    for (const DrawCall& c : surface.calls) black += c.pen == Colour::Black ? 1 : 0;
    // All calls but ten are black: 8 blue ones for the enclosures and the 2 erased branch starts
    // counted above.
    EXPECT_EQ(black, static_cast<int>(surface.calls.size()) - 8 - 2);
}

TEST_F(SchemeTest, RepaintDrawsOnlyTheSupplyFrameInBlack) {
    Start();
    Confirm("TT");
    // A red pen is left behind on purpose, so the paint passes only if it sets black itself before
    // its first call.
    surface.SetPenColour(Colour::Red);
    surface.Clear();
    form.Paint();
    EXPECT_EQ(surface.Lines(), SupplyFrame());
    EXPECT_EQ(surface.calls.front().pen, Colour::Black);
    EXPECT_EQ(surface.PenColour(), Colour::Black);
}

// A call after the erase whose index lies past the end of firstPens is expected in black, so an
// empty list means a set-up drawn wholly in black.
struct SetUpCase {
    const char* type;
    Lines drawing;                  // after the erase
    std::vector<Colour> firstPens;  // pens of the first calls, where not black
    const char* title;
    const char* fn;
    std::vector<std::string> shown;  // of the type-dependent controls
};

TEST(Schemes, ConfirmationErasesThenRunsTheSetUpOfTheType) {
    const SetUpCase cases[] = {
        {"TNS",
         Cat({Ep1NBranch(), PeBus(), NBus(), NeutralEarthing(),
              Each(InputOpen, {40, 70, 100, 130})}),
         {},
         "TNS",
         "N",
         {"IspTNS", "OkTNS", "Raa", "Ra", "RaOm", "Fpe"}},
        {"TNC",
         Cat({{W(320, 200, 320, 230)}, InputOpen(130), Ep1PenLink(), NeutralEarthing(), PenBus()}),
         std::vector<Colour>(1 + InputOpen(130).size(), Colour::ButtonFace),
         "TNC",
         "PEN",
         {"IspTNC", "OkTNC", "Raa", "Ra", "RaOm"}},
        {"TT",
         Cat({Ep1NBranch(), NeutralEarthing(), LocalPeBus(), NBus(), InputRcd(), Ep1Rcd(), Ep2Rcd(),
              InputOpen(130)}),
         {},
         "TT",
         "N",
         {"IspTT", "OkTT", "Ratt", "Rat", "Uz", "Fpe"}},
        {"IT",
         Cat({ItNeutral(), LocalPeBus(), Ep1NBranch(), NBus()}),
         {},
         "IT",
         "N",
         {"IspIT", "OkIT", "Ratt", "Rat", "Lka", "Lkab", "M", "Uki", "Fpe"}},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh window for each type, so no case sees what another one drew or showed.
        Sim sim;
        auto& form = sim.form;
        auto& surface = sim.surface;
        sim.Start();
        sim.Confirm(c.type);
        const Lines erase = ConfirmationErase();
        EXPECT_EQ(surface.Lines(), Cat({erase, c.drawing}));
        // The index runs through three stretches: the erase in the face colour, then firstPens,
        // then black. For TN-C the second stretch is the short wire at x = 320 and the N pole, so
        // black is expected from Ep1PenLink on.
        for (std::size_t i = 0; i < surface.calls.size(); ++i) {
            Colour want = Colour::Black;
            if (i < erase.size())
                want = Colour::ButtonFace;
            else if (i - erase.size() < c.firstPens.size())
                want = c.firstPens[i - erase.size()];
            EXPECT_EQ(surface.calls[i].pen, want) << i << " " << Describe(surface.calls[i]);
        }
        // TN-C begins its set-up with the erasing pen, so this holds only if the set-up switches
        // back to black.
        EXPECT_EQ(surface.PenColour(), Colour::Black);
        // The control named TNS carries the title of whichever type is confirmed.
        EXPECT_EQ(form.TNS.text, c.title);
        EXPECT_EQ(form.Fn.text, c.fn);
        // The result is compared as a list, so the names in `shown` must keep the order of the
        // controls given here, and one control too many fails as well.
        EXPECT_EQ(sim.VisibleOf({&form.IspTNS, &form.OkTNS, &form.IspTNC, &form.OkTNC, &form.IspTT,
                                 &form.OkTT, &form.IspIT, &form.OkIT, &form.Raa, &form.Ra,
                                 &form.RaOm, &form.Ratt, &form.Rat, &form.Lka, &form.Lkab, &form.M,
                                 &form.Uz, &form.Uki, &form.Fpe}),
                  c.shown);
    }
}

TEST_F(SchemeTest, TncAfterTnsLeavesAThreePoleInputBreaker) {
    Start();
    Confirm("TNS");
    // From here the record holds the second confirmation only, so the counts below are not mixed
    // with the TN-S drawing.
    surface.Clear();
    // Back to the network choice is not needed: a click on the free area confirms again.
    form.TypeText(form.TyS, "TNC");
    form.ClickFreeArea();
    const Lines coloured = surface.Lines(true);
    const Lines nPole = InputOpen(130);
    // The N pole of Q is erased after the erase pass and never drawn again.
    auto first = std::search(
        coloured.begin(), coloured.end(), nPole.begin(), nPole.end(),
        [](const std::string& a, const std::string& b) { return a == "clBtnFace " + b; });
    EXPECT_NE(first, coloured.end());
    for (const std::string& l : nPole) {
        EXPECT_EQ(std::count(coloured.begin(), coloured.end(), "clBlack " + l), 0) << l;
    }
    // One unbroken wire at the height of the N pole takes the place of the pole and the row on
    // both sides of it.
    EXPECT_EQ(std::count(coloured.begin(), coloured.end(), "clBlack " + W(120, 130, 660, 130)), 1);
}

TEST_F(SchemeTest, ItDrawsNoInputPoles) {
    Start();
    Confirm("IT");
    for (const DrawCall& c : surface.calls) {
        if (c.pen != Colour::Black) continue;
        // An open pole is known by its blade, a wire from x = 190 to x = 170. The height is not
        // checked, so a black blade in any row fails.
        EXPECT_FALSE(c.op == DrawCall::Op::Wire && c.c[0] == 190 && c.c[2] == 170) << Describe(c);
    }
}

// The window drawn on a raster, for what the picture shows after several steps.
struct PixelSim {
    // The surface and the platform must stay declared before the form, which is built with
    // references to both.
    PixelSurface surface;
    TestPlatform platform;
    WindowModel form{surface, platform};
    void Confirm(const char* type) {
        form.TypeText(form.TyS, type);
        form.Click(form.Ok1);
    }
};

TEST(SchemePixels, ARepaintOfTheTtSchemeRedrawsTheFrameOnly) {
    PixelSim p;
    p.form.Paint();
    EXPECT_EQ(p.surface.At(130, 160), Colour::Black);  // the TN-S PE of the first start
    p.Confirm("TT");
    EXPECT_EQ(p.surface.At(130, 160), Colour::ButtonFace);
    EXPECT_EQ(p.surface.At(240, 200), Colour::Black);  // the consumers' own electrode
    // The second paint must leave the erased PE erased and the electrode standing, since it draws
    // the frame alone.
    p.form.Paint();
    EXPECT_EQ(p.surface.At(130, 160), Colour::ButtonFace);  // no TN-S set drawn again
    EXPECT_EQ(p.surface.At(240, 200), Colour::Black);
    EXPECT_EQ(p.surface.At(215, 32), Colour::Black);  // the input device's lever stays
}

TEST(SchemePixels, ErasedRingsLeaveGapsInTheRowsUntilTheNextPaint) {
    PixelSim p;
    p.form.Paint();
    p.Confirm("TT");
    p.form.TypeText(p.form.TyS, "TNS");
    p.form.ClickFreeArea();
    // Row A is cut where the input device's ring crossed it, ЭП2's phase A branch where its ring
    // did.
    std::vector<int> gaps;
    // The scan starts just right of x = 190, where the pole's blade ends, so the gap of the open
    // breaker itself is not counted.
    for (int x = 191; x < 240; ++x)
        if (p.surface.At(x, 40) == Colour::ButtonFace) gaps.push_back(x);
    std::vector<int> branchGaps;
    for (int y = 191; y < 240; ++y)
        if (p.surface.At(590, y) == Colour::ButtonFace) branchGaps.push_back(y);
    EXPECT_FALSE(gaps.empty());
    // The upper bound tells a ring's crossing, a few pixels wide, from a row that is missing
    // altogether.
    EXPECT_LT(gaps.size(), 8u);
    EXPECT_FALSE(branchGaps.empty());
    // The rows and branches belong to the supply frame, so painting it again closes the recorded
    // gaps.
    p.form.Paint();
    for (int x : gaps) EXPECT_EQ(p.surface.At(x, 40), Colour::Black) << x;
    for (int y : branchGaps) EXPECT_EQ(p.surface.At(590, y), Colour::Black) << y;
}

TEST(SchemePixels, TncLetsThePenWirePassWhereTheNPoleOfQWas) {
    PixelSim p;
    p.form.Paint();
    EXPECT_GT(p.surface.Count(Colour::Black, 173, 119, 188, 128),
              0);                                           // the lifted blade of the N pole
    EXPECT_EQ(p.surface.At(180, 130), Colour::ButtonFace);  // the gap under it
    p.Confirm("TNC");
    EXPECT_EQ(p.surface.Count(Colour::Black, 173, 119, 188, 128), 0);
    // The right and bottom bounds are exclusive: this is the single row y = 130 with x from 173 to
    // 187, and all 15 pixels must be black.
    EXPECT_EQ(p.surface.Count(Colour::Black, 173, 130, 188, 131),
              188 - 173);  // the PEN runs through
}

// DrawPerson draws with the pen it finds and shows the three voltage controls whatever the colour.
// A caller that erases a person therefore has to hide them afterwards.
TEST_F(SimTest, DrawPersonShowsTheTouchVoltageEvenWhenErasing) {
    Start();
    form.Pen(Colour::ButtonFace);
    form.DrawPerson({620, 260});
    EXPECT_TRUE(form.Upri.visible);
    EXPECT_TRUE(form.Upr.visible);
    EXPECT_TRUE(form.Vp.visible);
    EXPECT_EQ(surface.Lines(), Person(620, 260));
    for (const DrawCall& c : surface.calls) EXPECT_EQ(c.pen, Colour::ButtonFace);
}

}  // namespace
}  // namespace simcore::testing
