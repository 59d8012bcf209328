// TN-C experiments: one PEN conductor (row 130) serves as neutral and protective
// conductor. Experiments 2 to 4 are the TN-S ones; 1 differs in its timing, its
// neutral box and its fault loop, 5 breaks the PEN itself.
#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "simcore/shared_experiments.h"

namespace simcore {

namespace {

// The values of the broken-PEN fault do not depend on the electrodes.
constexpr double kBrokenPenTouchVoltage = 90;
constexpr double kBrokenPenNeutralVoltage = 90;
constexpr double kBrokenPenFaultCurrent = 243.0 / 22.0;

// Experiment 1: a bolted phase C to enclosure fault at ЭП2, cleared by the breaker.
// The normal mode shows 3 s; the PEN carries the enclosure's potential, so the
// neutral box shows the touch voltage (Un enters only the healthy-phase voltage);
// the poles flash yellow first, ending black, and nothing beeps.
void BoltedFault(WindowModel& f) {
    TnBoltedFault(f, {.normalSeconds = 3,
                      .neutralShowsTouch = true,
                      .flashEndsYellow = false,
                      .beepAtTrip = false,
                      .faultLoop = DrawTncFaultLoop,
                      .tripped = DrawTncTripped});
}

// Experiment 5: the PEN is broken between the transformer and ЭП1, its repeated
// earth is gone, and phase C faults to ЭП2's enclosure through a transition resistance.
void BrokenPen(WindowModel& f) {
    Surface& s = f.Canvas;
    f.SetText(f.Regi, "Обрыв РЕN, к.з. через переходн. сопротивл.");
    f.Pen(Colour::ButtonFace);
    DrawPenBreakMend(s);
    DrawRepeatedEarth(s, rows::N, kEarthLevel);
    f.Pen(Colour::Black);
    f.Hide({&f.Ra, &f.Raa, &f.RaOm});
    f.Pen(Colour::Red);
    DrawPenBreakCross(s);
    f.DrawPerson(kHandOnEnclosure);
    DrawResistiveFault(s);
    f.WriteNumber(f.Upri, Calc::Given("Uч", kBrokenPenTouchVoltage, "В",
                                      "напряжение прикосновения при обрыве PEN"));
    f.WriteNumber(f.U4, Calc::Given("Un", kBrokenPenNeutralVoltage, "В",
                                    "напряжение нейтрали при обрыве PEN"));
    f.WriteNumber(f.Ia, LoadCurrent());
    f.WriteNumber(f.Ib, LoadCurrent());
    f.WriteNumber(f.Ic, Calc::Given("Iз", kBrokenPenFaultCurrent, "А",
                                    "ток фазы C при обрыве PEN, 243 / 22"));
}

// Experiment 6: back to the network choice with every breaker drawn open. The PEN
// row has no input pole.
void Return(WindowModel& f) {
    f.ReturnToNetworkChoice(f.IspTNC, f.OkTNC, [&f] {
        RedrawBreakersOpen(f, rows::kPhases, {cols::kEp1Phases, cols::kEp2Phases},
                           {cols::kEp2Phases, cols::kEp1Phases});
    });
}

// The experiment list of this network type: each item's text and its script.
const Experiment kTncExperiments[] = {
    {"1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).", BoltedFault,
     [](RunValues& v) { return TnBoltedFaultValues(v, true); }},
    {"2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.", ResistiveFault,
     ResistiveFaultValues},
    {"3) Однофазное к.з. через переходное сопротвление, защита - МТЗ + УЗО.", ResistiveFaultWithRcd,
     ResistiveFaultValues},
    {"4) Прямое прикосновение.", DirectTouch, nullptr},
    {"5) Обрыв проводника PEN, к.з. через переходное сопротивление.", BrokenPen, nullptr},
    {"6) Назад к выбору типа сети.", Return, nullptr},
};

// The base scheme: one PEN conductor from the transformer, ЭП1's neutral branch
// joined to its enclosure, no input pole on the PEN row.
void SetUpTnc(WindowModel& f) {
    Surface& s = f.Canvas;
    f.Pen(Colour::ButtonFace);
    DrawWire(s, {cols::Ep1N, 200}, {cols::Ep1N, 230});
    DrawInputPoleOpen(s, rows::N);
    f.Pen(Colour::Black);
    DrawEp1PenLink(s);
    DrawNeutralEarthing(s);
    DrawPenBus(s);
    f.SetText(f.TNS, "TNC");
    f.Show({&f.IspTNC, &f.OkTNC});
    f.SetText(f.Raa, "4");
    f.Hide(f.Fpe);
    f.SetText(f.Fn, "PEN");
    f.Show({&f.Raa, &f.RaOm, &f.Ra});
}

// The preparation of every TN-C run (the first part of OkTNCClick).
void PrepareTncRun(WindowModel& f) {
    Surface& s = f.Canvas;
    // Raa and Rn are read here, before the button is disabled.
    f.PrepareRun();
    f.SetEnabled(f.OkTNC, false);

    // The PEN's repeated earth and its input, which experiment 5 removes, and Q1
    // closed (TN-C runs feed ЭП1 as well).
    DrawRepeatedEarth(s, rows::N, kEarthLevel);
    f.Show({&f.Ra, &f.Raa, &f.RaOm});
    f.Pen(Colour::ButtonFace);
    DrawBranchPoleOpen(s, cols::kEp1Phases);
    f.Pen(Colour::Black);
    DrawBranchPoleClosed(s, cols::kEp1Phases);
}

}  // namespace

extern const NetworkType kTncNetwork{
    .item = "TNC",
    .listName = "IspTNC",
    .listPlace = {24, 368, 449, 21},
    .listText = "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).",
    .okName = "OkTNC",
    .okPlace = {472, 368, 33, 25},
    .setUp = SetUpTnc,
    .prepare = PrepareTncRun,
    .experiments = kTncExperiments,
    .inputs = kTnInputs,
};

}  // namespace simcore
