// Glyph geometry (against the call lists written out from the geometry tables) and
// what the primitives mean on a raster: fills, wire ends, erasing.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "sim_fixture.h"
#include "simcore/glyphs.h"
#include "simcore/pixel_surface.h"

namespace simcore::testing {
namespace {

// One row of the geometry table: `draw` runs on a recording surface, the lines it records must
// equal `expected`, and `name` only labels a failure. Because `draw` is a std::function, a glyph
// that takes nothing but the surface goes in by name, while one that needs coordinates is wrapped
// in a lambda that fixes them.
struct GlyphCase {
  const char* name;
  std::function<void(Surface&)> draw;
  Lines expected;
};

// Compares whole lists, so a missing or additional call fails a row just as a moved one does. A
// deliberate change to a glyph therefore needs the same change in its expected list.
TEST(Glyphs, DrawExactlyTheirGeometry) {
  // Arguments and expectation must agree within a row. Composite glyphs are expected as their
  // parts joined by Cat, plus the wires between them. In the DrawTncTripped row the phase stops at
  // x = 170 and resumes at 190, then stops at y = 170 and resumes at 190, which leaves the gaps
  // where the closed input pole and the open branch pole sit.
  const GlyphCase cases[] = {
      {"DrawWire", [](Surface& s) { DrawWire(s, 1, 2, 3, 4); }, {W(1, 2, 3, 4)}},
      {"DrawNode", [](Surface& s) { DrawNode(s, 465, 130); }, Node(465, 130)},
      {"DrawEarth", [](Surface& s) { DrawEarth(s, 120, 245); }, Earth(120, 245)},
      {"DrawArrowTip", [](Surface& s) { DrawArrowTip(s, 490, 316); }, ArrowTip(490, 316)},
      {"DrawInputPoleOpen", [](Surface& s) { DrawInputPoleOpen(s, 70); }, InputOpen(70)},
      {"DrawInputPoleClosed", [](Surface& s) { DrawInputPoleClosed(s, 100); }, InputClosed(100)},
      {"DrawBranchPoleOpen", [](Surface& s) { DrawBranchPoleOpen(s, 530); }, BranchOpen(530)},
      {"DrawBranchPoleClosed", [](Surface& s) { DrawBranchPoleClosed(s, 410); }, BranchClosed(410)},
      {"DrawBranchPoleOpen list", [](Surface& s) { DrawBranchPoleOpen(s, {530, 560}); },
       Cat({BranchOpen(530), BranchOpen(560)})},
      {"DrawLoadBranch", [](Surface& s) { DrawLoadBranch(s, 380); }, LoadBranch(380)},
      {"DrawConsumerBox", [](Surface& s) { DrawConsumerBox(s, 490, 620); }, ConsumerBox(490, 620)},
      {"DrawNBus", DrawNBus, NBus()},
      {"DrawRepeatedEarth", [](Surface& s) { DrawRepeatedEarth(s, 130, 245); }, RepeatedEarth(130, 245)},
      {"DrawPenBus", DrawPenBus, PenBus()},
      {"DrawPeBus", DrawPeBus, PeBus()},
      {"DrawLocalPeBus", DrawLocalPeBus, LocalPeBus()},
      {"DrawNeutralEarthing", DrawNeutralEarthing, NeutralEarthing()},
      {"DrawItNeutral", DrawItNeutral, ItNeutral()},
      {"DrawEp1NBranch", DrawEp1NBranch, Ep1NBranch()},
      {"DrawEp1PenLink", DrawEp1PenLink, Ep1PenLink()},
      {"DrawInputRcd", DrawInputRcd, InputRcd()},
      {"DrawEp1Rcd", DrawEp1Rcd, Ep1Rcd()},
      {"DrawEp2Rcd", DrawEp2Rcd, Ep2Rcd()},
      {"DrawBoltedFault 0", [](Surface& s) { DrawBoltedFault(s, 0); }, BoltedFault(0)},
      {"DrawBoltedFault -210", [](Surface& s) { DrawBoltedFault(s, -210); }, BoltedFault(-210)},
      {"DrawResistiveFault", DrawResistiveFault, ResistiveFault()},
      {"DrawPersonFigure", [](Surface& s) { DrawPersonFigure(s, 620, 260); }, Person(620, 260)},
      {"DrawTnsFaultLoop", DrawTnsFaultLoop, TnsFaultLoop()},
      {"DrawTncFaultLoop", DrawTncFaultLoop,
       Cat({{W(148, 100, 530, 100), W(530, 100, 530, 275)}, BoltedFault(0),
            {W(500, 260, 500, 130), W(120, 130, 500, 130), W(120, 130, 120, 70)}})},
      {"DrawTtFaultLoop", DrawTtFaultLoop,
       Cat({{W(148, 100, 530, 100), W(530, 100, 530, 275)}, BoltedFault(0),
            {W(500, 260, 500, 160), W(240, 160, 500, 160), W(240, 160, 240, 245), W(120, 70, 120, 245),
             Ar(120, 205, 240, 285, 120, 245, 240, 245)}})},
      {"DrawItDoubleFaultLoop", DrawItDoubleFaultLoop,
       {W(148, 100, 530, 100), W(530, 100, 530, 170), W(530, 190, 530, 275), W(500, 260, 500, 160),
        W(290, 160, 500, 160), W(290, 160, 290, 260), W(320, 275, 320, 130), W(320, 130, 120, 130)}},
      {"DrawTnsTripped", DrawTnsTripped, TnsTripped()},
      {"DrawTncTripped", DrawTncTripped,
       Cat({PenBus(), NeutralEarthing(), Each(BranchOpen, {530, 560, 590}), InputClosed(100),
            {W(148, 100, 170, 100), W(190, 100, 530, 100), W(530, 100, 530, 170), W(530, 190, 530, 275)}})},
      {"DrawPeBreakCross", DrawPeBreakCross, PeCross()},
      {"DrawPenBreakCross", DrawPenBreakCross, PenCross()},
  };
  for (const GlyphCase& c : cases) {
    // A new recorder for each row keeps the calls of earlier glyphs out of this comparison.
    RecordingSurface s;
    c.draw(s);
    EXPECT_EQ(s.Lines(), c.expected) << c.name;
  }
}

// Glyphs take the pen colour they find, and this is what lets a caller erase one by redrawing it
// in the background colour. The consumer box sets its own colours, so that method does not work
// for it.
TEST(Glyphs, DrawWithTheCallersPenExceptTheConsumerBox) {
  RecordingSurface s;
  s.SetPenColour(Colour::Red);
  DrawTnsFaultLoop(s);
  for (const DrawCall& call : s.calls) EXPECT_EQ(call.pen, Colour::Red);

  // Drops the red calls of the fault loop, so that the count of 8 and the indices below refer to
  // the box alone.
  s.Clear();
  s.SetPenColour(Colour::ButtonFace);
  DrawConsumerBox(s, 280, 440);
  // Fatal on purpose: the loops below index up to 7 and would read past the end of a shorter list.
  ASSERT_EQ(s.calls.size(), 8u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.calls[i].pen, Colour::Blue) << i;
  for (int i = 4; i < 8; ++i) EXPECT_EQ(s.calls[i].pen, Colour::Black) << i;
  // The box does not restore the caller's ButtonFace pen. Code that goes on drawing after it must
  // set its colour again.
  EXPECT_EQ(s.PenColour(), Colour::Black);
}

TEST(Glyphs, TtEarthPathIsDottedAndThePenSolidAgain) {
  RecordingSurface s;
  DrawTtFaultLoop(s);
  for (const DrawCall& call : s.calls) {
    // The style is recorded with each call, so this checks both directions: the arc is dotted, and
    // the wires around it are not.
    EXPECT_EQ(call.style, call.op == DrawCall::Op::Arc ? PenStyle::Dotted : PenStyle::Solid) << Describe(call);
  }
  // A style left dotted would carry over into whatever is drawn next on the same surface.
  EXPECT_EQ(s.Style(), PenStyle::Solid);
}

// ---- Primitive meanings on the raster ----

TEST(PixelSurface, WireLeavesItsEndPixel) {
  PixelSurface s;
  s.Wire(10, 10, 20, 10);
  EXPECT_EQ(s.At(10, 10), Colour::Black);
  EXPECT_EQ(s.At(19, 10), Colour::Black);
  // Pixels 10 to 19 are set, ten in all. In a chain of wires the shared corner is painted by the
  // next wire, which starts there.
  EXPECT_EQ(s.At(20, 10), Colour::ButtonFace);
}

TEST(PixelSurface, WireSetsItsFirstPointAndLeavesItsSecondInEveryDirection) {
  // Wires of the scheme run up and to the left too, e.g. (120, 160)-(120, 70) of the
  // TN-S fault loop and the blade (190, y)-(170, y - 10) of an open input pole.
  const struct {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 20, 10}, {60, 60, 50, 60}, {120, 160, 120, 70}, {50, 40, 50, 50},
               {190, 130, 170, 120}, {170, 120, 190, 130}, {30, 300, 40, 290}, {40, 290, 30, 300}};
  for (const auto& c : cases) {
    // The count below covers the whole raster, so each wire needs an empty surface.
    PixelSurface s;
    s.Wire(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(W(c.x1, c.y1, c.x2, c.y2));
    EXPECT_EQ(s.At(c.x1, c.y1), Colour::Black);
    EXPECT_EQ(s.At(c.x2, c.y2), Colour::ButtonFace);
    // A wire sets one pixel per step along its longer axis. For (190, 130)-(170, 120) that is
    // max(20, 10) = 20 pixels, the end excluded. Counting over the full area also catches stray
    // pixels off the line.
    const int length = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(s.Count(Colour::Black, 0, 0, kClientWidth, kClientHeight), length);
  }
}

TEST(PixelSurface, RectangleIsFilledAndEndsOnePixelInside) {
  PixelSurface s;
  s.Wire(0, 15, 40, 15);  // a wire that the rectangle covers
  // The corners are given lower right first, yet the result covers 10 to 19 on both axes: the
  // larger coordinate is the excluded one, whichever corner comes first. The wire has to be drawn
  // before this call, since the fill hides only what is already there.
  s.Rectangle(20, 20, 10, 10);
  EXPECT_EQ(s.At(10, 10), Colour::Black);
  EXPECT_EQ(s.At(19, 19), Colour::Black);
  EXPECT_EQ(s.At(20, 20), Colour::ButtonFace);
  EXPECT_EQ(s.At(15, 15), Colour::ButtonFace);  // the wire is hidden inside
  EXPECT_EQ(s.At(5, 15), Colour::Black);
  EXPECT_EQ(s.At(25, 15), Colour::Black);
}

TEST(PixelSurface, NodeOnAWireShowsTheBackgroundInside) {
  PixelSurface s;
  DrawNBus(s);
  // The bus wire runs along y = 130, so a background pixel here shows that the node's fill covered
  // it. Drawing the wire after the node would strike through the ring.
  EXPECT_EQ(s.At(120, 130), Colour::ButtonFace);  // inside of the ring
  EXPECT_EQ(s.At(118, 130), Colour::Black);    // the ring itself
  EXPECT_EQ(s.At(140, 130), Colour::Black);    // the wire beside it
  PixelSurface pole;
  DrawInputPoleClosed(pole, 40);
  EXPECT_EQ(pole.At(190, 40), Colour::ButtonFace);
  EXPECT_EQ(pole.At(180, 38), Colour::ButtonFace);  // inside of the pole's rectangle
  EXPECT_EQ(pole.At(185, 40), Colour::Black);
}

TEST(PixelSurface, ArcsAreOutlinesWhileTheWindingEllipseIsFilled) {
  PixelSurface s;
  DrawPhaseRows(s);
  DrawInputRcd(s);
  // The ring is drawn after the rows, so a filled shape would have wiped this pixel. It stays
  // black because arcs paint only their outline.
  EXPECT_EQ(s.At(215, 40), Colour::Black);  // row A runs on inside the ring
  EXPECT_EQ(s.At(215, 70), Colour::Black);
  PixelSurface t;
  DrawTransformer(t);
  EXPECT_EQ(t.At(40, 70), Colour::ButtonFace);  // inside the primary, left of the delta
  EXPECT_EQ(t.At(108, 70), Colour::Black);   // the star lead inside the secondary outline
}

// Redrawing with a ButtonFace pen overwrites the outlines, and the insides were background
// already. This holds on an empty surface; wires under a shape would not come back.
TEST(PixelSurface, ErasedClosedShapesLeaveNoTrace) {
  PixelSurface s;
  DrawEp2Rcd(s);
  DrawPersonFigure(s, 620, 260);
  // Without this check the test would also pass if the glyphs had drawn nothing in the first
  // place.
  ASSERT_GT(s.Count(Colour::Black, 0, 0, kClientWidth, kClientHeight), 0);
  s.SetPenColour(Colour::ButtonFace);
  DrawEp2Rcd(s);
  DrawPersonFigure(s, 620, 260);
  // The right and lower bounds of Count are exclusive, so the full client area gives exactly width
  // times height, and a single leftover pixel of another colour fails.
  EXPECT_EQ(s.Count(Colour::ButtonFace, 0, 0, kClientWidth, kClientHeight), kClientWidth * kClientHeight);
}

TEST(PixelSurface, ErasingARingCutsTheWiresItCrossed) {
  PixelSurface s;
  DrawPhaseRows(s);
  DrawInputRcd(s);
  s.SetPenColour(Colour::ButtonFace);
  DrawInputRcd(s);
  // Row A between the breaker and the right edge now has short gaps near x = 200 and 230.
  const int gaps = s.Count(Colour::ButtonFace, 191, 40, 240, 41);
  // The counted strip is row 40 from x = 191 to 239. The ring crosses it twice, and between 1 and
  // 7 background pixels are accepted for both cuts together. A filled ring would blank far more.
  EXPECT_GT(gaps, 0);
  EXPECT_LT(gaps, 8);
  EXPECT_EQ(s.At(215, 40), Colour::Black);  // inside the ring the row is whole
  // Right of the ring, from x = 241 to 659, erasing must not have touched the row.
  EXPECT_EQ(s.Count(Colour::ButtonFace, 241, 40, 660, 41), 0);
}

}  // namespace
}  // namespace simcore::testing
