#pragma once
// Glyphs of the IT experiments, in the scheme's absolute coordinates.
#include "simcore/surface.h"

namespace simcore {

// A bolted fault at ЭП1 from its neutral branch to its enclosure.
void DrawEp1Fault(Surface& s);
// The cross where experiment 5 cuts the PE between the two consumers.
void DrawItPeBreakCross(Surface& s);

}  // namespace simcore
