#pragma once
// The element glyphs of the scheme, in absolute client coordinates for the scheme
// origin (20, 70). Each glyph draws with the pen as the caller left it (the consumer
// box alone sets its own colours); callers draw in clBlack, erase in clBtnFace and
// highlight in clRed or clYellow.
//
// Rows: phase A y = 40, B 70, C 100, N or PEN 130, PE 160.
// Columns: ЭП1 neutral 320, C 350, B 380, A 410; ЭП2 C 530, B 560, A 590.
// Input breaker poles lie between x = 170 and 190, consumer poles between y = 170 and 190.
#include <initializer_list>

#include "simcore/surface.h"

namespace simcore {

namespace rows {
constexpr int A = 40, B = 70, C = 100, N = 130, PE = 160;
}

// Simple glyphs.
void DrawWire(Surface& s, int x1, int y1, int x2, int y2);
void DrawNode(Surface& s, int x, int y);
void DrawEarth(Surface& s, int x, int y);
void DrawArrowTip(Surface& s, int x, int y);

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
void DrawBoltedFault(Surface& s, int dx);  // dx = 0 at ЭП2, -210 at ЭП1
void DrawResistiveFault(Surface& s);
// The figure alone; TProgr1::DrawPerson also shows the touch-voltage box.
void DrawPersonFigure(Surface& s, int x, int y);

// Fault paths and tripped states.
void DrawTnsFaultLoop(Surface& s);
void DrawTncFaultLoop(Surface& s);
void DrawTtFaultLoop(Surface& s);
void DrawItDoubleFaultLoop(Surface& s);
void DrawTnsTripped(Surface& s);
void DrawTncTripped(Surface& s);

// Break crosses: TN-C PEN break, TN-S PE break.
void DrawPenBreakCross(Surface& s);  // wires (266, 136)-(278, 124), (266, 124)-(278, 136)
void DrawPeBreakCross(Surface& s);   // wires (476, 166)-(488, 154), (476, 154)-(488, 166)

// The supply frame: transformer, phase rows and both consumers with their loads.
void DrawTransformer(Surface& s);
void DrawPhaseRows(Surface& s);
void DrawConsumers(Surface& s);

}  // namespace simcore
