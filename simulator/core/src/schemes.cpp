// The paint handler's supply frame and the confirmation erase (each network type's
// set-up stands in its own file).
#include "simcore/form.h"
#include "simcore/glyphs.h"

namespace simcore {

void WindowModel::FormCreate() {
    ClientWidth = kClientWidth;
    ClientHeight = kClientHeight;
    OriginX = kSchemeOrigin.x;
    OriginY = kSchemeOrigin.y;
    Pen(Colour::Black);
    DrawTransformer(Canvas);
    DrawPhaseRows(Canvas);
    DrawConsumers(Canvas);
    if (FirstPaintDone) return;
    FirstPaintDone = true;
    // The first start shows the TN-S scheme with every breaker open.
    DrawEp1NBranch(Canvas);
    DrawPeBus(Canvas);
    DrawNBus(Canvas);
    DrawNeutralEarthing(Canvas);
    Show(TNS);
    DrawBranchPoleOpen(Canvas, cols::kEp2Phases);
    DrawBranchPoleOpen(Canvas, cols::kEp1Phases);
    DrawInputPoleOpen(Canvas, rows::kAll);
}

void WindowModel::EraseNetworkParts() {
    Pen(Colour::ButtonFace);
    DrawNeutralEarthing(Canvas);
    DrawPeBus(Canvas);
    DrawNBus(Canvas);
    DrawEp1NBranch(Canvas);
    DrawPenBus(Canvas);
    DrawLocalPeBus(Canvas);
    DrawItNeutral(Canvas);
    DrawEp1PenLink(Canvas);
    DrawInputRcd(Canvas);
    DrawEp1Rcd(Canvas);
    DrawEp2Rcd(Canvas);
    Pen(Colour::Black);
}

}  // namespace simcore
