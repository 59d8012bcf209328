// Element glyphs of the scheme with their exact geometry.
#include "simcore/glyphs.h"

#include <array>
#include <iterator>
#include <span>

namespace simcore {

namespace {

// A polyline through the points, as consecutive wires.
void Polyline(Surface& s, std::initializer_list<Point> points) {
    const Point* p = points.begin();
    for (std::size_t i = 1; i < points.size(); ++i) s.Wire(p[i - 1], p[i]);
}

// Wires between the pairs of points, in order.
struct Segment {
    Point from, to;
};
void Wires(Surface& s, std::initializer_list<Segment> segments) {
    for (const Segment& w : segments) s.Wire(w.from, w.to);
}

// The handle of a breaker pole as (along, across) offsets from the pole's first node
// (the left one of an input pole, the top one of a branch pole): along the pole,
// and across it upwards (input) or to the left (branch). Open, a hook; closed, a
// small box on the contact from kHandleFrom to kHandleTo along it.
struct Offset {
    int along, across;
};
constexpr Offset kOpenHandle[] = {{7, -6}, {8, -9}, {13, -7}, {12, -4}};
constexpr int kHandleFrom = 7, kHandleTo = 13, kClosedHandleDepth = -3;

Point InputPolePoint(int y, Offset o) { return {kInputPoleLeft + o.along, y + o.across}; }
Point BranchPolePoint(int x, Offset o) { return {x + o.across, kBranchPoleTop + o.along}; }

// A residual-current device: its box on the conductors, its lead (a wire bent once)
// and the ring around the conductors it watches, a whole outline drawn from ringStart.
struct Rcd {
    Rect box;
    Point lead[3];
    Rect ring;
    Point ringStart;
};
constexpr Rcd kInputRcd{
    {{173, 30}, {187, 16}}, {{187, 23}, {215, 23}, {215, 32}}, {{200, 32}, {230, 138}}, {204, 85}};
constexpr Rcd kEp1Rcd{{{310, 173}, {296, 187}},
                      {{303, 187}, {303, 215}, {312, 215}},
                      {{312, 200}, {418, 230}},
                      {365, 200}};
constexpr Rcd kEp2Rcd{{{520, 173}, {506, 187}},
                      {{513, 187}, {513, 215}, {522, 215}},
                      {{522, 200}, {598, 230}},
                      {560, 200}};

void DrawRcd(Surface& s, const Rcd& d) {
    s.Rectangle(d.box);
    s.Wire(d.lead[0], d.lead[1]);
    s.Wire(d.lead[1], d.lead[2]);
    s.Arc(d.ring, d.ringStart, d.ringStart);
}

// A fault at ЭП2 from the top-left corner of its phase C load to the left side of its
// enclosure: a bent lead, then straight on or through a resistor, and an arrow tip.
constexpr std::array<Point, 3> kFaultLead = {{{520, 275}, {505, 290}, {516, 290}}};
constexpr Point kFaultTip{490, 316};
constexpr std::array<Point, 6> kResistor = {
    {{509, 297}, {507, 295}, {495, 307}, {499, 311}, {511, 299}, {509, 297}}};
constexpr Point kResistorEnd{497, 309};

Point Shifted(Point p, int dx) { return {p.x + dx, p.y}; }

// Consecutive wires through the points, shifted to the right by dx.
void Path(Surface& s, std::span<const Point> points, int dx = 0) {
    for (std::size_t i = 1; i < points.size(); ++i)
        s.Wire(Shifted(points[i - 1], dx), Shifted(points[i], dx));
}

// Wire from x down to y = 260 with nodes at both ends: a consumer's enclosure bond.
void EnclosureDrop(Surface& s, int x, int y) {
    s.Wire({x, y}, {x, kEnclosureTop});
    DrawNode(s, {x, y});
    DrawNode(s, {x, kEnclosureTop});
}

// Phase C from behind the breaker into ЭП2's phase C branch and through the fault.
void PhaseCToEp2Fault(Surface& s) {
    s.Wire({148, rows::C}, {cols::Ep2C, rows::C});
    s.Wire({cols::Ep2C, rows::C}, {cols::Ep2C, 275});
    DrawBoltedFault(s, kFaultAtEp2);
}

}  // namespace

void DrawWire(Surface& s, Point from, Point to) { s.Wire(from, to); }

void DrawNode(Surface& s, Point at) {
    const auto [x, y] = at;
    s.Ellipse({{x - 2, y - 2}, {x + 2, y + 2}});
}

void DrawEarth(Surface& s, Point at) {
    const auto [x, y] = at;
    Wires(s, {
                 {{x - 20, y}, {x + 20, y}},
                 {{x - 10, y + 5}, {x + 10, y + 5}},
                 {{x - 2, y + 10}, {x + 2, y + 10}},
             });
}

void DrawArrowTip(Surface& s, Point at) {
    const auto [x, y] = at;
    s.Wire({x + 3, y - 6}, {x, y});
    s.Wire({x + 6, y - 3}, {x, y});
}

void DrawInputPoleOpen(Surface& s, int y) {
    DrawNode(s, {kInputPoleLeft, y});
    s.Wire({kInputPoleRight, y}, {kInputPoleLeft, y - 10});
    for (std::size_t i = 1; i < std::size(kOpenHandle); ++i)
        s.Wire(InputPolePoint(y, kOpenHandle[i - 1]), InputPolePoint(y, kOpenHandle[i]));
    DrawNode(s, {kInputPoleRight, y});
}

void DrawInputPoleClosed(Surface& s, int y) {
    DrawNode(s, {kInputPoleLeft, y});
    s.Wire({kInputPoleRight, y}, {kInputPoleLeft, y});
    s.Rectangle(
        {InputPolePoint(y, {kHandleFrom, 0}), InputPolePoint(y, {kHandleTo, kClosedHandleDepth})});
    DrawNode(s, {kInputPoleRight, y});
}

void DrawBranchPoleOpen(Surface& s, int x) {
    s.Wire({x, kBranchPoleBottom}, {x - 10, kBranchPoleTop});
    DrawNode(s, {x, kBranchPoleTop});
    for (std::size_t i = 1; i < std::size(kOpenHandle); ++i)
        s.Wire(BranchPolePoint(x, kOpenHandle[i - 1]), BranchPolePoint(x, kOpenHandle[i]));
    DrawNode(s, {x, kBranchPoleBottom});
}

void DrawBranchPoleClosed(Surface& s, int x) {
    s.Wire({x, kBranchPoleBottom}, {x, kBranchPoleTop});
    DrawNode(s, {x, kBranchPoleTop});
    s.Rectangle({BranchPolePoint(x, {kHandleFrom, 0}),
                 BranchPolePoint(x, {kHandleTo, kClosedHandleDepth})});
    DrawNode(s, {x, kBranchPoleBottom});
}

void DrawInputPoleOpen(Surface& s, std::initializer_list<int> ys) {
    for (int y : ys) DrawInputPoleOpen(s, y);
}
void DrawInputPoleClosed(Surface& s, std::initializer_list<int> ys) {
    for (int y : ys) DrawInputPoleClosed(s, y);
}
void DrawBranchPoleOpen(Surface& s, std::initializer_list<int> xs) {
    for (int x : xs) DrawBranchPoleOpen(s, x);
}
void DrawBranchPoleClosed(Surface& s, std::initializer_list<int> xs) {
    for (int x : xs) DrawBranchPoleClosed(s, x);
}

void DrawLoadBranch(Surface& s, int x) {
    s.Wire({x, rows::B}, {x, kBranchPoleTop});
    s.Wire({x, kBranchPoleBottom}, {x, 275});
    s.Rectangle({{x - 10, 275}, {x + 10, 315}});
}

void DrawConsumerBox(Surface& s, int left, int right) {
    s.SetPenColour(Colour::Blue);
    Polyline(s, {{left, kEnclosureTop},
                 {right, kEnclosureTop},
                 {right, 345},
                 {left, 345},
                 {left, kEnclosureTop}});
    s.SetPenColour(Colour::Black);
    for (int dx : {90, 60, 30}) s.Wire({right - dx, 315}, {right - dx, 330});
    s.Wire({right - 90, 330}, {right - 30, 330});
}

void DrawNBus(Surface& s) {
    s.Wire({cols::Neutral, rows::N}, {kInputPoleLeft, rows::N});
    DrawNode(s, {cols::Neutral, rows::N});
    s.Wire({kInputPoleRight, rows::N}, {cols::RightEnd, rows::N});
}

void DrawRepeatedEarth(Surface& s, int y0, int y1) {
    s.Wire({cols::RepeatedEarth, y0}, {cols::RepeatedEarth, y1});
    DrawNode(s, {cols::RepeatedEarth, y0});
    DrawNode(s, {cols::RepeatedEarth, y1});
    DrawEarth(s, {cols::RepeatedEarth, y1});
}

namespace {
// A protective conductor along row y from the neutral, bonded to both enclosures
// and earthed again: the PEN of TN-C (row N) and the PE of TN-S (row PE).
void DrawProtectiveBus(Surface& s, int y) {
    s.Wire({cols::Neutral, y}, {cols::RightEnd, y});
    DrawNode(s, {cols::Neutral, y});
    for (int x : {cols::Ep1Bond, cols::Ep2Bond}) EnclosureDrop(s, x, y);
    DrawRepeatedEarth(s, y, kEarthLevel);
}
}  // namespace

void DrawPenBus(Surface& s) { DrawProtectiveBus(s, rows::N); }

void DrawPeBus(Surface& s) { DrawProtectiveBus(s, rows::PE); }

void DrawLocalPeBus(Surface& s) {
    s.Wire({cols::LocalEarth, rows::PE}, {cols::RightEnd, rows::PE});
    for (int x : {cols::Ep1Bond, cols::Ep2Bond}) EnclosureDrop(s, x, rows::PE);
    s.Wire({cols::LocalEarth, rows::PE}, {cols::LocalEarth, kEarthLevel});
    DrawNode(s, {cols::LocalEarth, kEarthLevel});
    DrawEarth(s, {cols::LocalEarth, kEarthLevel});
}

void DrawNeutralEarthing(Surface& s) {
    s.Wire({cols::Neutral, rows::B}, {cols::Neutral, kEarthLevel});
    DrawNode(s, {cols::Neutral, kEarthLevel});
    DrawEarth(s, {cols::Neutral, kEarthLevel});
}

void DrawItNeutral(Surface& s) {
    s.Wire({120, 70}, {120, 160});
    s.Rectangle({{100, 160}, {140, 200}});
    s.Wire({120, 200}, {120, 245});
    DrawNode(s, {120, 145});
    Wires(s, {{{120, 145}, {150, 145}},
              {{150, 145}, {150, 178}},
              {{150, 178}, {148, 171}},
              {{150, 178}, {152, 171}},
              {{150, 182}, {148, 189}},
              {{150, 182}, {152, 189}},
              {{150, 182}, {150, 215}},
              {{120, 215}, {150, 215}}});
    DrawNode(s, {120, 215});
    DrawNode(s, {120, 245});
    DrawEarth(s, {120, 245});
}

void DrawEp1NBranch(Surface& s) {
    constexpr int x = cols::Ep1N;
    s.Wire({x, rows::N}, {x, kBranchPoleTop});
    DrawBranchPoleOpen(s, x);
    DrawNode(s, {x, kBranchPoleTop});
    DrawNode(s, {x, kBranchPoleBottom});
    s.Wire({x, kBranchPoleBottom}, {x, 330});
    DrawNode(s, {x, rows::N});
    s.Wire({x, 330}, {cols::Ep1C, 330});
}

void DrawEp1PenLink(Surface& s) {
    Polyline(
        s,
        {{cols::Ep1Bond, kEnclosureTop}, {cols::Ep1N, 230}, {cols::Ep1N, 330}, {cols::Ep1C, 330}});
}

void DrawInputRcd(Surface& s) { DrawRcd(s, kInputRcd); }
void DrawEp1Rcd(Surface& s) { DrawRcd(s, kEp1Rcd); }
void DrawEp2Rcd(Surface& s) { DrawRcd(s, kEp2Rcd); }

void DrawBoltedFault(Surface& s, int dx) {
    Path(s, kFaultLead, dx);
    s.Wire(Shifted(kFaultLead.back(), dx), Shifted(kFaultTip, dx));
    DrawArrowTip(s, Shifted(kFaultTip, dx));
}

void DrawResistiveFault(Surface& s) {
    Path(s, kFaultLead);
    s.Wire(kFaultLead.back(), kResistor.front());
    Path(s, kResistor);
    s.Wire(kResistorEnd, kFaultTip);
    DrawArrowTip(s, kFaultTip);
}

void DrawPersonFigure(Surface& s, Point hand) {
    const auto [x, y] = hand;
    s.Ellipse({{x + 47, y - 35}, {x + 63, y - 51}});
    Wires(s, {{{x, y}, {x + 55, y - 30}},
              {{x + 55, y - 35}, {x + 55, y + 15}},
              {{x + 55, y - 30}, {x + 95, y + 15}},
              {{x + 55, y + 15}, {x + 40, y + 80}},
              {{x + 55, y + 15}, {x + 70, y + 80}}});
    DrawEarth(s, {x + 55, y + 80});
}

namespace {
// The TN fault loop: phase C into ЭП2, through the fault to the enclosure, back
// along the protective conductor of row y to the transformer neutral.
void DrawTnFaultLoop(Surface& s, int y) {
    PhaseCToEp2Fault(s);
    Wires(s, {{{cols::Ep2Bond, kEnclosureTop}, {cols::Ep2Bond, y}},
              {{cols::Neutral, y}, {cols::Ep2Bond, y}},
              {{cols::Neutral, y}, {cols::Neutral, rows::B}}});
}
}  // namespace

void DrawTnsFaultLoop(Surface& s) { DrawTnFaultLoop(s, rows::PE); }

void DrawTncFaultLoop(Surface& s) { DrawTnFaultLoop(s, rows::N); }

void DrawTtFaultLoop(Surface& s) {
    PhaseCToEp2Fault(s);
    Wires(s, {{{cols::Ep2Bond, kEnclosureTop}, {cols::Ep2Bond, rows::PE}},
              {{cols::LocalEarth, rows::PE}, {cols::Ep2Bond, rows::PE}},
              {{cols::LocalEarth, rows::PE}, {cols::LocalEarth, kEarthLevel}},
              {{cols::Neutral, rows::B}, {cols::Neutral, kEarthLevel}}});
    s.SetPenStyle(PenStyle::Dotted);
    s.Arc({{cols::Neutral, 205}, {cols::LocalEarth, 285}}, {cols::Neutral, kEarthLevel},
          {cols::LocalEarth, kEarthLevel});
    s.SetPenStyle(PenStyle::Solid);
}

void DrawItDoubleFaultLoop(Surface& s) {
    Wires(s, {{{148, rows::C}, {cols::Ep2C, rows::C}},
              {{cols::Ep2C, rows::C}, {cols::Ep2C, kBranchPoleTop}},
              {{cols::Ep2C, kBranchPoleBottom}, {cols::Ep2C, 275}},
              {{cols::Ep2Bond, kEnclosureTop}, {cols::Ep2Bond, rows::PE}},
              {{cols::Ep1Bond, rows::PE}, {cols::Ep2Bond, rows::PE}},
              {{cols::Ep1Bond, rows::PE}, {cols::Ep1Bond, kEnclosureTop}},
              {{cols::Ep1N, 275}, {cols::Ep1N, rows::N}},
              {{cols::Ep1N, rows::N}, {cols::Neutral, rows::N}}});
}

namespace {
// After a TN trip: the black scheme again where the red loop was, with Q2 open.
void DrawTripped(Surface& s, void (*bus)(Surface&)) {
    bus(s);
    DrawNeutralEarthing(s);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
    DrawInputPoleClosed(s, rows::C);
    DrawPhaseCToEp2(s);
}
}  // namespace

void DrawTnsTripped(Surface& s) { DrawTripped(s, DrawPeBus); }
void DrawTncTripped(Surface& s) { DrawTripped(s, DrawPenBus); }

void DrawPhaseCToEp2(Surface& s) {
    Wires(s, {{{148, rows::C}, {kInputPoleLeft, rows::C}},
              {{kInputPoleRight, rows::C}, {cols::Ep2C, rows::C}},
              {{cols::Ep2C, rows::C}, {cols::Ep2C, kBranchPoleTop}},
              {{cols::Ep2C, kBranchPoleBottom}, {cols::Ep2C, 275}}});
}

void DrawFaultAboveRcd(Surface& s) {
    DrawNode(s, {490, 100});
    Wires(s, {{{490, 100}, {470, 120}}, {{470, 120}, {500, 120}}, {{500, 120}, kNeutralToPeJoint}});
    DrawArrowTip(s, kNeutralToPeJoint);
    DrawNode(s, kNeutralToPeJoint);
}

void DrawNeutralToPeLink(Surface& s) {
    s.Wire({kNeutralToPeLinkX, rows::N}, kNeutralToPeJoint);
    DrawNode(s, {kNeutralToPeLinkX, rows::N});
}

void DrawEp1Fault(Surface& s) {
    DrawBoltedFault(s, kFaultAtEp1);
    s.Wire({310, 275}, {cols::Ep1N, 265});
    DrawNode(s, {cols::Ep1N, 265});
}

void DrawItPeBreakCross(Surface& s) {
    s.Wire({439, 166}, {451, 154});
    s.Wire({439, 154}, {451, 166});
}

void DrawPenBreakMend(Surface& s) { s.Wire({260, rows::N}, {285, rows::N}); }
void DrawPeBreakMend(Surface& s) { s.Wire({470, rows::PE}, {495, rows::PE}); }
void DrawItPeBreakMend(Surface& s) { s.Wire({435, rows::PE}, {455, rows::PE}); }

void DrawPenBreakCross(Surface& s) {
    s.Wire({266, 136}, {278, 124});
    s.Wire({266, 124}, {278, 136});
}

void DrawPeBreakCross(Surface& s) {
    s.Wire({476, 166}, {488, 154});
    s.Wire({476, 154}, {488, 166});
}

void DrawTransformer(Surface& s) {
    s.Wire({20, 70}, {28, 70});
    s.Ellipse({{26, 30}, {106, 110}});
    s.Arc({{80, 30}, {160, 110}}, {120, 30}, {120, 30});
    Wires(s, {{{107, 70}, {120, 70}},
              {{120, 70}, {129, 56}},
              {{120, 70}, {129, 84}},
              {{70, 60}, {70, 80}},
              {{70, 60}, {59, 70}},
              {{70, 80}, {59, 70}}});
}

void DrawPhaseRows(Surface& s) {
    s.Wire({160, rows::B}, {kInputPoleLeft, rows::B});
    s.Wire({kInputPoleRight, rows::B}, {cols::RightEnd, rows::B});
    for (int y : {rows::A, rows::C}) {
        Wires(s, {{{20, y}, {40, y}},
                  {{148, y}, {kInputPoleLeft, y}},
                  {{kInputPoleRight, y}, {cols::RightEnd, y}}});
    }
}

namespace {
// One consumer: its box and its three phase branches (B from row B, C trimmed to
// start at row C, A extended up to row A).
void DrawConsumer(Surface& s, const Consumer& c) {
    DrawConsumerBox(s, c.left, c.right);
    DrawNode(s, {c.b, rows::B});
    DrawLoadBranch(s, c.b);
    DrawLoadBranch(s, c.c);
    s.SetPenColour(Colour::ButtonFace);
    s.Wire({c.c, rows::B}, {c.c, rows::C});
    s.SetPenColour(Colour::Black);
    DrawNode(s, {c.c, rows::C});
    DrawLoadBranch(s, c.a);
    s.Wire({c.a, rows::B}, {c.a, rows::A});
    DrawNode(s, {c.a, rows::A});
}
}  // namespace

void DrawConsumers(Surface& s) {
    for (const Consumer& c : {kEp1, kEp2}) DrawConsumer(s, c);
}

}  // namespace simcore
