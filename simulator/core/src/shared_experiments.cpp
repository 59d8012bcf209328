// The experiments and drawings that several network types run step for step: the
// TN bolted fault, the faults through a transition resistance, the direct touch and
// the breakers drawn open again.
#include "simcore/shared_experiments.h"

#include "simcore/form.h"
#include "simcore/glyphs.h"

namespace simcore {

namespace {

// Current and PE voltage drop of a phase-to-enclosure fault through a transition resistance.
constexpr double kResistiveFaultCurrent = 9;
constexpr double kResistiveFaultPeDrop = 0.2737;

// The fault current and the voltages of a fault through a transition resistance.
void WriteResistiveFaultValues(WindowModel& f) {
    const RunValues& v = f.Values;
    f.WriteNumber(f.Ic, kResistiveFaultCurrent);
    f.WriteNumber(f.U4, kResistiveFaultPeDrop / (v.Ra / v.Rn + 1));
    f.WriteNumber(f.Upri, kResistiveFaultPeDrop / (v.Rn / v.Ra + 1));
}

}  // namespace

void TnBoltedFault(WindowModel& f, const TnBoltedFaultScene& scene) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.DrawPerson(kHandOnEnclosure);
    f.Platform.Pump();
    f.SetText(f.Regi, "Режим нормальный");
    f.Platform.Pump();
    f.PauseSeconds(scene.normalSeconds);
    f.SetText(f.Regi, "Режим к.з.");

    v.Ik = FaultLoopCurrent();
    v.Upe = v.Ik * kPeResistance;
    v.Un = v.Upe / (v.Ra / v.Rn + 1);
    v.Uph = HealthyPhaseVoltage(v.Un);
    v.Uch = v.Upe / (v.Rn / v.Ra + 1);
    f.WriteNumber(f.U1, v.Uph);
    f.WriteNumber(f.U2, v.Uph);
    f.WriteNumber(f.U3, v.Uch);
    f.WriteNumber(f.U4, scene.neutralShowsTouch ? v.Uch : v.Un);
    f.WriteNumber(f.Upri, v.Uch);
    f.WriteNumber(f.Ia, kLoadCurrent);
    f.WriteNumber(f.Ib, kLoadCurrent);
    f.WriteNumber(f.Ic, v.Ik);

    f.TouchTest(kHandOnEnclosure);
    scene.faultLoop(s);

    // The phase C poles of Q and Q2 flash.
    const Colour first = scene.flashEndsYellow ? Colour::Black : Colour::Yellow;
    const Colour last = scene.flashEndsYellow ? Colour::Yellow : Colour::Black;
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (Colour colour : {first, last}) {
            f.Platform.Pump();
            f.PauseSeconds(1);
            f.Pen(colour);
            DrawInputPoleClosed(s, rows::C);
            DrawBranchPoleClosed(s, cols::Ep2C);
        }
    }

    f.SetText(f.Regi, "Режим послеаварийный");
    f.WriteNumber(f.Upri, 0);
    if (scene.beepAtTrip) f.Platform.Beep();
    f.WriteNumber(f.U3, 220);
    f.WriteNumber(f.U4, 0);
    f.WriteNumber(f.Ia, 0);
    f.WriteNumber(f.Ib, 0);
    f.WriteNumber(f.Ic, 0);
    f.WriteNumber(f.U1, 220);
    f.WriteNumber(f.U2, 220);

    f.Pen(Colour::ButtonFace);
    scene.faultLoop(s);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    f.DrawPerson(kHandOnEnclosure);
    scene.tripped(s);
}

// Experiment 2: a fault through a transition resistance; the breaker does not trip.
void ResistiveFault(WindowModel& f) {
    f.DrawPerson(kHandOnEnclosure);
    f.SetText(f.Regi, "К.з. через переходное сопротивление");
    WriteResistiveFaultValues(f);
    f.Platform.Pump();
    f.Pen(Colour::Red);
    DrawResistiveFault(f.Canvas);
}

// Experiment 3: the same fault, cleared by ЭП2's residual-current device.
void ResistiveFaultWithRcd(WindowModel& f) {
    Surface& s = f.Canvas;
    f.DrawPerson(kHandOnEnclosure);
    DrawEp2Rcd(s);
    f.SetText(f.Regi, "Нормальный режим");
    f.Platform.Pump();
    f.PauseSeconds(3);
    f.SetText(f.Regi, "К.з. через переходное сопротивление");
    WriteResistiveFaultValues(f);
    f.Platform.Pump();
    f.Pen(Colour::Red);
    DrawResistiveFault(s);
    f.BlinkEp2Rcd();

    f.SetText(f.Regi, "Режим послеаварийный");
    f.Pen(Colour::ButtonFace);
    DrawResistiveFault(s);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
    for (Control* c : {&f.U4, &f.Upri, &f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, 0);
}

// Experiment 4: a person touches phase A of ЭП2.
void DirectTouch(WindowModel& f) {
    f.SetText(f.Regi, "Прямое прикосновение");
    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnPhaseA);
    f.WriteNumber(f.Upri, 220);
}

void DrawQAndQ2Open(WindowModel& f) {
    RedrawBreakersOpen(f, rows::kAll, {cols::kEp2Phases}, {cols::kEp2Phases});
}

void RedrawBreakersOpen(WindowModel& f, std::initializer_list<int> inputRows,
                        std::initializer_list<std::initializer_list<int>> closed,
                        std::initializer_list<std::initializer_list<int>> open) {
    Surface& s = f.Canvas;
    f.Pen(Colour::ButtonFace);
    DrawInputPoleClosed(s, inputRows);
    for (std::initializer_list<int> columns : closed) DrawBranchPoleClosed(s, columns);
    f.Pen(Colour::Black);
    DrawInputPoleOpen(s, inputRows);
    for (std::initializer_list<int> columns : open) DrawBranchPoleOpen(s, columns);
}

}  // namespace simcore
