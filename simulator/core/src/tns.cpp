// TN-S: the neutral N and the protective conductor PE run separately from the
// transformer on; the PE is earthed again at the consumers.
#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "simcore/shared_experiments.h"

namespace simcore {

namespace {

// Experiment 1: a bolted phase C to enclosure fault at ЭП2, cleared by the breaker.
void BoltedFault(WindowModel& f) {
    TnBoltedFault(f, {.normalSeconds = 5,
                      .neutralShowsTouch = false,
                      .flashEndsYellow = true,
                      .beepAtTrip = true,
                      .faultLoop = DrawTnsFaultLoop,
                      .tripped = DrawTnsTripped});
}

// Experiment 5: the PE between the repeated earth and ЭП2 is broken.
void BrokenPe(WindowModel& f) {
    Surface& s = f.Canvas;
    f.SetText(f.Regi, "Обрыв РЕ, к.з. через переходн. сопротивл.");
    f.Pen(Colour::ButtonFace);
    DrawPeBreakMend(s);
    f.Pen(Colour::Red);
    DrawPeBreakCross(s);
    f.DrawPerson(kHandOnEnclosure);
    DrawResistiveFault(s);
    f.WriteNumber(f.Upri, PhaseVoltage());
}

// Experiment 6: back to the network choice with every breaker drawn open.
void Return(WindowModel& f) {
    f.ReturnToNetworkChoice(f.IspTNS, f.OkTNS, [&f] { DrawQAndQ2Open(f); });
}

// The experiment list of this network type: each item's text and its script.
const Experiment kTnsExperiments[] = {
    {"1) Однофазное металлическое к.з., защита - МТЗ (автоматич. выключатель).", BoltedFault,
     [](RunValues& v) { return TnBoltedFaultValues(v, false); }},
    {"2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.", ResistiveFault,
     ResistiveFaultValues},
    {"3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
     ResistiveFaultWithRcd, ResistiveFaultValues},
    {"4) Прямое прикосновение.", DirectTouch, nullptr},
    {"5) Обрыв проводника РЕ.", BrokenPe, nullptr},
    {"6) Назад к выбору типа сети.", Return, nullptr},
};

// The base scheme: N and PE apart, the PE earthed at the transformer and again.
void SetUpTns(WindowModel& f) {
    Surface& s = f.Canvas;
    DrawEp1NBranch(s);
    DrawPeBus(s);
    DrawNBus(s);
    DrawNeutralEarthing(s);
    DrawInputPoleOpen(s, rows::kAll);
    f.SetText(f.TNS, "TNS");
    f.Show({&f.IspTNS, &f.OkTNS});
    f.SetText(f.Raa, "4");
    f.Show({&f.Raa, &f.RaOm, &f.Ra});
}

// The preparation of every TN-S run (the first part of OkTNSClick).
void PrepareTnsRun(WindowModel& f) {
    Surface& s = f.Canvas;
    f.PrepareRun();
    f.SetEnabled(f.OkTNS, false);
    // Q closed on the N row too; the PE mended where experiment 5 breaks it.
    f.Pen(Colour::ButtonFace);
    DrawInputPoleOpen(s, rows::N);
    f.Pen(Colour::Black);
    DrawInputPoleClosed(s, rows::N);
    DrawPeBreakMend(s);
}

}  // namespace

extern const NetworkType kTnsNetwork{
    .item = "TNS",
    .listName = "IspTNS",
    .listPlace = {24, 368, 433, 21},
    .listText = "1) Однофазное к.з. металлическое, защита - МТЗ (автоматич. выключатель).",
    .okName = "OkTNS",
    .okPlace = {456, 368, 33, 25},
    .setUp = SetUpTns,
    .prepare = PrepareTnsRun,
    .experiments = kTnsExperiments,
    .inputs = kTnInputs,
};

}  // namespace simcore
