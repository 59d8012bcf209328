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
// Volts; ResistiveFaultValues splits this drop between the two electrodes, so with Ra = Rn = 4
// both U4 and Upri get 0.13685.
constexpr double kResistiveFaultPeDrop = 0.2737;

// The values after a breaker or device has disconnected ЭП2.
Calc Off(const char* what) { return Fixed(0, what); }

// The fault current and the voltages of a fault through a transition resistance.
void WriteResistiveFaultValues(WindowModel& f) { f.WriteValues(ResistiveFaultValues(f.Values)); }

}  // namespace

// Shared by the TN-S and TN-C network types. The fault formulas divide by Ra as well as by Rn, so
// the lower bound of a range has to stay above zero.
const RunInput kTnInputs[2] = {
    {"Ra", "Ом", &RunValues::Ra, 0.5, 100},
    {"Rn", "Ом", &RunValues::Rn, 0.5, 100},
};

// Divides the PE drop in proportion to the electrodes: U4 gets Rn's share and Upri gets Ra's. With
// Ra = 4 and Rn = 1, U4 is 0.2737 / 5 = 0.05474 and Upri is 0.2737 / 1.25 = 0.21896. The results
// go only into the returned list, not into the run values.
FaultValues ResistiveFaultValues(RunValues& v) {
    const Calc one = Calc::Number(1);
    const Calc upe =
        Calc::Given("Upe", kResistiveFaultPeDrop, "В",
                    "падение напряжения на PE при к.з. через переходное сопротивление");
    return {{&WindowModel::Ic, Calc::Given("Iз", kResistiveFaultCurrent, "А",
                                           "ток к.з. через переходное сопротивление")},
            {&WindowModel::U4, upe / (RaInput(v) / RnInput(v) + one)},
            {&WindowModel::Upri, upe / (RnInput(v) / RaInput(v) + one)}};
}

// Besides returning the box values, this stores Ik, Upe, Un, Uph and Uch in the run values. The
// experiment lists call it too, so the flag they pass has to match neutralShowsTouch of the same
// network's scene: true for TN-C, false for TN-S.
FaultValues TnBoltedFaultValues(RunValues& v, bool neutralShowsTouch) {
    const Calc one = Calc::Number(1);
    const Calc ik = BoltedFaultCurrent();
    const Calc upe = Calc::Named(
        "Upe", "В",
        ik * Calc::Given("Rpe", kPeResistance, "Ом", "сопротивление проводника PE до ЭП2"));
    // Un and Uч are the two shares of Upe and add up to it: with Ra = 4 and Rn = 1, Un is a fifth
    // of Upe and Uч four fifths. Un comes first because the healthy-phase voltage is derived from
    // it.
    const Calc un = Calc::Named("Un", "В", upe / (RaInput(v) / RnInput(v) + one));
    const Calc uph = Calc::Named("Uф.зд", "В", HealthyPhaseVoltage(un));
    const Calc uch = Calc::Named("Uч", "В", upe / (RnInput(v) / RaInput(v) + one));
    v.Ik = ik.Value();
    v.Upe = upe.Value();
    v.Un = un.Value();
    v.Uph = uph.Value();
    v.Uch = uch.Value();
    return {{&WindowModel::U1, uph},           {&WindowModel::U2, uph},
            {&WindowModel::U3, uch},           {&WindowModel::U4, neutralShowsTouch ? uch : un},
            {&WindowModel::Upri, uch},         {&WindowModel::Ia, LoadCurrent()},
            {&WindowModel::Ib, LoadCurrent()}, {&WindowModel::Ic, ik}};
}

// Plays normal mode, fault, flashing and trip in that order; the scene supplies what differs
// between TN-S and TN-C. Its faultLoop is called twice with different pens, first to draw and
// later to erase, so it must draw the same shape both times and leave the pen colour alone.
void TnBoltedFault(WindowModel& f, const TnBoltedFaultScene& scene) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.DrawPerson(kHandOnEnclosure);
    f.Platform.Pump();
    f.SetText(f.Regi, "Режим нормальный");
    f.Platform.Pump();
    f.PauseSeconds(scene.normalSeconds);
    f.SetText(f.Regi, "Режим к.з.");

    f.WriteValues(TnBoltedFaultValues(v, scene.neutralShowsTouch));

    f.TouchTest(kHandOnEnclosure);
    scene.faultLoop(s);

    // The phase C poles of Q and Q2 flash.
    const Colour first = scene.flashEndsYellow ? Colour::Black : Colour::Yellow;
    const Colour last = scene.flashEndsYellow ? Colour::Yellow : Colour::Black;
    // Four cycles of two colours take 8 seconds of script time. Each pause precedes its colour, so
    // the final colour is followed at once by the trip.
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
    f.WriteNumber(f.Upri, Off("выключатель отключил ЭП2"));
    if (scene.beepAtTrip) f.Platform.Beep();
    f.WriteNumber(f.U3, PhaseVoltage());
    f.WriteNumber(f.U4, Off("тока замыкания нет"));
    f.WriteNumber(f.Ia, Off("выключатель отключил ЭП2"));
    f.WriteNumber(f.Ib, Off("выключатель отключил ЭП2"));
    f.WriteNumber(f.Ic, Off("выключатель отключил ЭП2"));
    f.WriteNumber(f.U1, PhaseVoltage());
    f.WriteNumber(f.U2, PhaseVoltage());

    // Drawing the same shapes again in the background colour removes them. The person is redrawn
    // in black afterwards, and scene.tripped runs last, on the cleaned picture.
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
    // The closed poles are erased before the open ones are drawn, otherwise the erasing could cut
    // into the new lines.
    DrawResistiveFault(s);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
    // U1, U2 and U3 are left out because the fault values did not change them either.
    for (Control* c : {&f.U4, &f.Upri, &f.Ia, &f.Ib, &f.Ic}) {
        f.WriteNumber(*c, Off("УЗО отключило ЭП2"));
    }
}

// Experiment 4: a person touches phase A of ЭП2.
void DirectTouch(WindowModel& f) {
    f.SetText(f.Regi, "Прямое прикосновение");
    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnPhaseA);
    f.WriteNumber(f.Upri, PhaseVoltage());
}

void DrawQAndQ2Open(WindowModel& f) {
    RedrawBreakersOpen(f, rows::kAll, {cols::kEp2Phases}, {cols::kEp2Phases});
}

// Erases all closed poles first, then draws the open ones, and ends with the black pen. The input
// rows serve both passes, while the branch groups are given separately for each, so a group
// missing from the closed list is drawn open without being erased.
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
