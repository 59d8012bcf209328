#pragma once
// The element glyphs of the scheme, in absolute client coordinates for the scheme
// origin (20, 70). Each glyph draws with the pen as the caller left it (the consumer
// box alone sets its own colours); callers draw in Black, erase in ButtonFace and
// highlight in Red or Yellow.
//
// Rows: phase A y = 40, B 70, C 100, N or PEN 130, PE 160.
// Columns: ЭП1 neutral 320, C 350, B 380, A 410; ЭП2 C 530, B 560, A 590.
// Input breaker poles lie between x = 170 and 190, consumer poles between y = 170 and 190.
#include <initializer_list>

#include "simcore/surface.h"

namespace simcore {

// The scheme origin: the left end of the transformer's primary lead.
constexpr Point kSchemeOrigin{20, 70};

// Rows of the conductors (y).
namespace rows {
constexpr int A = 40, B = 70, C = 100, N = 130, PE = 160;
// The rows of the input breaker's poles: the three phases, and with N.
inline constexpr std::initializer_list<int> kPhases = {A, B, C};
inline constexpr std::initializer_list<int> kAll = {A, B, C, N};
}  // namespace rows

// Columns of the consumers' branches (x).
namespace cols {
constexpr int Ep1N = 320, Ep1C = 350, Ep1B = 380, Ep1A = 410;
constexpr int Ep2C = 530, Ep2B = 560, Ep2A = 590;
// The columns of Q1's and Q2's poles.
inline constexpr std::initializer_list<int> kEp1Phases = {Ep1C, Ep1B, Ep1A};
inline constexpr std::initializer_list<int> kEp1All = {Ep1N, Ep1C, Ep1B, Ep1A};
inline constexpr std::initializer_list<int> kEp2Phases = {Ep2C, Ep2B, Ep2A};
// The transformer neutral, the consumers' own electrode (TT, IT), the repeated
// earth, the enclosure bonds of ЭП1 and ЭП2, and the right end of every row.
constexpr int Neutral = 120, LocalEarth = 240, RepeatedEarth = 465;
constexpr int Ep1Bond = 290, Ep2Bond = 500, RightEnd = 660;
}  // namespace cols

// The input breaker's poles lie between these x, the consumers' between these y.
constexpr int kInputPoleLeft = 170, kInputPoleRight = 190;
constexpr int kBranchPoleTop = 170, kBranchPoleBottom = 190;
// The top of the consumers' enclosures and the level of the earth electrodes.
constexpr int kEnclosureTop = 260, kEarthLevel = 245;

// A consumer: its enclosure's left and right, its phase branches.
struct Consumer {
    int left, right;
    int c, b, a;
};
constexpr Consumer kEp1{280, 440, cols::Ep1C, cols::Ep1B, cols::Ep1A};
constexpr Consumer kEp2{490, 620, cols::Ep2C, cols::Ep2B, cols::Ep2A};

// Where the person's hand is: the top-right corner of ЭП2's enclosure (indirect
// touch) and ЭП2's phase A branch (direct touch).
constexpr Point kHandOnEnclosure{620, 260};
constexpr Point kHandOnPhaseA{590, 227};

// Simple glyphs.
void DrawWire(Surface& s, Point from, Point to);
void DrawNode(Surface& s, Point at);
void DrawEarth(Surface& s, Point at);
void DrawArrowTip(Surface& s, Point at);

// Breaker poles; the list forms draw one pole per row or column, in the given order.
void DrawInputPoleOpen(Surface& s, int y);
void DrawInputPoleClosed(Surface& s, int y);
void DrawBranchPoleOpen(Surface& s, int x);
void DrawBranchPoleClosed(Surface& s, int x);
void DrawInputPoleOpen(Surface& s, std::initializer_list<int> ys);
void DrawInputPoleClosed(Surface& s, std::initializer_list<int> ys);
void DrawBranchPoleOpen(Surface& s, std::initializer_list<int> xs);
void DrawBranchPoleClosed(Surface& s, std::initializer_list<int> xs);

// Consumers.
void DrawLoadBranch(Surface& s, int x);
void DrawConsumerBox(Surface& s, int left, int right);  // leaves the pen black

// Conductors and earthing.
void DrawNBus(Surface& s);
void DrawRepeatedEarth(Surface& s, int y0, int y1);
void DrawPenBus(Surface& s);
void DrawPeBus(Surface& s);
void DrawLocalPeBus(Surface& s);
void DrawNeutralEarthing(Surface& s);
void DrawItNeutral(Surface& s);
void DrawEp1NBranch(Surface& s);
void DrawEp1PenLink(Surface& s);

// Residual-current devices.
void DrawInputRcd(Surface& s);
void DrawEp1Rcd(Surface& s);
void DrawEp2Rcd(Surface& s);

// Faults and people.
// The shift dx of the bolted fault at each consumer.
constexpr int kFaultAtEp2 = 0, kFaultAtEp1 = -210;
void DrawBoltedFault(Surface& s, int dx);
void DrawResistiveFault(Surface& s);
// The figure alone; WindowModel::DrawPerson also shows the touch-voltage box.
void DrawPersonFigure(Surface& s, Point hand);

// Fault paths and tripped states.
void DrawTnsFaultLoop(Surface& s);
void DrawTncFaultLoop(Surface& s);
void DrawTtFaultLoop(Surface& s);
void DrawItDoubleFaultLoop(Surface& s);
void DrawTnsTripped(Surface& s);
void DrawTncTripped(Surface& s);

// Phase C from behind the input breaker into ЭП2's branch, the way the fault loops
// run: erasing a loop takes these conductors out of the scheme, so they are drawn
// again wherever a loop is erased.
void DrawPhaseCToEp2(Surface& s);
// TT: a fault from phase C to the PE upstream of ЭП2's residual-current device.
void DrawFaultAboveRcd(Surface& s);
// TT: the N conductor joined to the PE inside the protected zone, down the column
// where the fault above ЭП2's device reaches the PE.
constexpr int kNeutralToPeLinkX = 460;
constexpr Point kNeutralToPeJoint{kNeutralToPeLinkX, rows::PE};
void DrawNeutralToPeLink(Surface& s);
// IT: a bolted fault at ЭП1 from its neutral branch to its enclosure.
void DrawEp1Fault(Surface& s);

// Break crosses: TN-C PEN break, TN-S PE break, IT PE break between the consumers;
// each mend draws the conductor again where its cross cuts it.
void DrawPenBreakCross(Surface& s);  // wires (266, 136)-(278, 124), (266, 124)-(278, 136)
void DrawPeBreakCross(Surface& s);   // wires (476, 166)-(488, 154), (476, 154)-(488, 166)
void DrawItPeBreakCross(Surface& s);
void DrawPenBreakMend(Surface& s);
void DrawPeBreakMend(Surface& s);
void DrawItPeBreakMend(Surface& s);

// The supply frame: transformer, phase rows and both consumers with their loads.
void DrawTransformer(Surface& s);
void DrawPhaseRows(Surface& s);
void DrawConsumers(Surface& s);

}  // namespace simcore
