// The run frame that the experiment handlers share.
#include <cmath>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "textio/utf8.h"

namespace simcore {

double HealthyPhaseVoltage(double u) {
    const double x = 0.866 * u + 190;
    const double y = 110 - 0.5 * u;
    return std::sqrt(x * x + y * y);
}

double FaultLoopCurrent() {
    return std::round(220 / (std::sqrt(0.093 * 0.093 + 0.018 * 0.018) + 0.029));
}

void WindowModel::DrawPerson(Point hand) {
    DrawPersonFigure(Canvas, hand);
    Show({&Upri, &Upr, &Vp});
}

void WindowModel::PrepareRun() {
    Show(Regi);
    // Remove the persons, faults, devices and break marks of the last run.
    Pen(Colour::ButtonFace);
    DrawInputPoleOpen(Canvas, rows::kPhases);
    DrawPerson(kHandOnEnclosure);
    DrawPerson(kHandOnPhaseA);
    DrawResistiveFault(Canvas);
    DrawEp2Rcd(Canvas);
    Hide({&Upri, &Upr, &Vp});
    DrawPenBreakCross(Canvas);
    DrawPeBreakCross(Canvas);
    DrawBranchPoleOpen(Canvas, cols::kEp2Phases);
    // The input breaker's phase poles and Q2 closed; the PEN mended.
    Pen(Colour::Black);
    DrawInputPoleClosed(Canvas, rows::kPhases);
    DrawBranchPoleClosed(Canvas, cols::kEp2Phases);
    DrawPenBreakMend(Canvas);
    // Normal-mode values.
    for (Control* c : {&U1, &U2, &U3}) SetText(*c, "220");
    SetText(U4, "0");
    for (Control* c : {&Ia, &Ib, &Ic}) SetText(*c, "4");
    SetText(Upri, "0");
    // The electrodes; values below 0.001 ohm are taken as 0.001.
    Values = RunValues{};
    Values.Ra = std::fmax(ReadInput(Raa, 3), 0.001);
    Values.Rn = std::fmax(ReadInput(Rn, 3), 0.001);
}

void WindowModel::TakeExperimentCode(const Control& list) {
    ExperimentCode = std::string(textio::TakeChars(list.text, 1));
}

namespace {
// Four cycles of [pump; pause 1 s; yellow; pump; pause 1 s; black], ending black.
template <typename DrawDevice>
void Blink(WindowModel& f, DrawDevice draw) {
    for (int cycle = 0; cycle < 4; ++cycle) {
        f.Platform.Pump();
        f.PauseSeconds(1);
        f.Pen(Colour::Yellow);
        draw();
        f.Platform.Pump();
        f.PauseSeconds(1);
        f.Pen(Colour::Black);
        draw();
    }
}
}  // namespace

void WindowModel::BlinkEp2Rcd() {
    Blink(*this, [this] { DrawEp2Rcd(Canvas); });
}

void WindowModel::BlinkInputRcd() {
    Blink(*this, [this] { DrawInputRcd(Canvas); });
}

void WindowModel::BlinkBothRcds() {
    Blink(*this, [this] {
        DrawEp2Rcd(Canvas);
        DrawInputRcd(Canvas);
    });
}

void WindowModel::RunExperiment(std::span<const Experiment> experiments) {
    if (ExperimentCode.size() != 1) return;
    const int n = ExperimentCode[0] - '0';
    if (n >= 1 && static_cast<std::size_t>(n) <= experiments.size()) experiments[n - 1].run(*this);
}

void WindowModel::TouchTest(Point hand) {
    Platform.Pump();
    Pen(Colour::Red);
    if (Values.Uch > TouchLimit) DrawPerson(hand);
}

void WindowModel::ReturnToNetworkChoice(Control& list, Control& okButton,
                                        const std::function<void()>& redrawBreakers) {
    Hide({&VispTNS, &list, &okButton});
    Show({&TyS, &Ok1, &VybSeti});
    Hide(Regi);
    if (redrawBreakers) redrawBreakers();
    for (Control* c : {&U1, &U2, &U3, &Ia, &Ib, &Ic}) SetText(*c, "0");
}

}  // namespace simcore
