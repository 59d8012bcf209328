#pragma once
// Glyphs of the TT experiments, in the scheme's absolute coordinates.
#include "simcore/surface.h"

namespace simcore {

// A fault from phase C to the PE upstream of ЭП2's residual-current device.
void DrawFaultAboveRcd(Surface& s);
// The N conductor joined to the PE inside the protected zone.
void DrawNeutralToPeLink(Surface& s);

}  // namespace simcore
