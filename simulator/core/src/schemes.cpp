// The paint handler's supply frame, the confirmation erase and the four network set-ups.
#include "simcore/form.h"
#include "simcore/glyphs.h"

namespace simcore {

void WindowModel::FormCreate() {
    ClientWidth = kClientWidth;
    ClientHeight = kClientHeight;
    OriginX = 20;
    OriginY = 70;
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

void WindowModel::SetUpTns() {
    DrawEp1NBranch(Canvas);
    DrawPeBus(Canvas);
    DrawNBus(Canvas);
    DrawNeutralEarthing(Canvas);
    DrawInputPoleOpen(Canvas, rows::kAll);
    SetText(TNS, "TNS");
    Show({&IspTNS, &OkTNS});
    SetText(Raa, "4");
    Show({&Raa, &RaOm, &Ra});
}

void WindowModel::SetUpTnc() {
    Pen(Colour::ButtonFace);
    DrawWire(Canvas, {cols::Ep1N, 200}, {cols::Ep1N, 230});
    DrawInputPoleOpen(Canvas, rows::N);
    Pen(Colour::Black);
    DrawEp1PenLink(Canvas);
    DrawNeutralEarthing(Canvas);
    DrawPenBus(Canvas);
    SetText(TNS, "TNC");
    Show({&IspTNC, &OkTNC});
    SetText(Raa, "4");
    Hide(Fpe);
    SetText(Fn, "PEN");
    Show({&Raa, &RaOm, &Ra});
}

void WindowModel::SetUpTt() {
    DrawEp1NBranch(Canvas);
    DrawNeutralEarthing(Canvas);
    DrawLocalPeBus(Canvas);
    DrawNBus(Canvas);
    DrawInputRcd(Canvas);
    DrawEp1Rcd(Canvas);
    DrawEp2Rcd(Canvas);
    DrawInputPoleOpen(Canvas, rows::N);
    SetText(TNS, "TT");
    Show({&Uz, &IspTT, &OkTT, &Ratt, &Rat});
    Hide({&Raa, &RaOm, &Ra});
}

void WindowModel::SetUpIt() {
    DrawItNeutral(Canvas);
    DrawLocalPeBus(Canvas);
    DrawEp1NBranch(Canvas);
    DrawNBus(Canvas);
    SetText(TNS, "IT");
    Show({&M, &Lkab, &Lka, &IspIT, &OkIT, &Ratt, &Rat});
    Hide({&Raa, &RaOm, &Ra});
    Show(Uki);
}

}  // namespace simcore
