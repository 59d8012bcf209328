// TT experiments: the transformer neutral and the consumers' PE have separate earth
// electrodes (Rn and Ra), so a phase-to-enclosure fault current is small and the
// residual-current devices, not the breaker, clear it.

#include <algorithm>
#include <string>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "simcore/shared_experiments.h"
#include "textio/utf8.h"

namespace simcore {

namespace {

// Range of both electrode resistances, ohm.
constexpr double kMinElectrode = 4;
constexpr double kMaxElectrode = 300;
// Phase C and PE conductor resistances of the bolted-fault loop, ohm.
constexpr double kPhaseConductor = 0.054;
constexpr double kPeConductor = 0.039;
// Transition resistance of the fault of experiment 3, ohm.
constexpr double kTransitionResistance = 44;

// The touch voltage, the neutral's voltage and the healthy phases' voltage of a fault.
struct FaultVoltages {
    Calc uch, un, uph;
};

// The voltages named, kept in the run values.
FaultVoltages Keep(RunValues& v, const Calc& uch, const Calc& un) {
    const Calc named = Calc::Named("Un", "В", un);
    const FaultVoltages u{.uch = Calc::Named("Uч", "В", uch),
                          .un = named,
                          .uph = Calc::Named("Uф.зд", "В", HealthyPhaseVoltage(named))};
    v.Uch = u.uch.Value();
    v.Un = u.un.Value();
    v.Uph = u.uph.Value();
    return u;
}

// U3 as given, then U4 Un, Upri Uch, U1 and U2 the healthy-phase voltage.
FaultValues FaultVoltageValues(const FaultVoltages& u, const Calc& u3) {
    return {{&WindowModel::U3, u3},
            {&WindowModel::U4, u.un},
            {&WindowModel::Upri, u.uch},
            {&WindowModel::U1, u.uph},
            {&WindowModel::U2, u.uph}};
}

// A bolted fault whose current runs through the two electrodes alone: the phase
// voltage divides between Ra (touch voltage) and Rn (neutral voltage).
FaultVoltages ComputeElectrodeDivider(RunValues& v) {
    const Calc one = Calc::Number(1);
    return Keep(v, PhaseVoltage() / (RnInput(v) / RaInput(v) + one),
                PhaseVoltage() / (RaInput(v) / RnInput(v) + one));
}

// The mode after the residual-current devices tripped.
void WriteAfterTrip(WindowModel& f) {
    const Calc off = Fixed(0, "УЗО отключили ЭП2");
    f.SetText(f.Regi, "Режим послеаварийный");
    f.WriteNumber(f.Upri, off);
    for (Control* c : {&f.U1, &f.U2, &f.U3}) f.WriteNumber(*c, PhaseVoltage());
    f.WriteNumber(f.U4, Fixed(0, "тока замыкания нет"));
    for (Control* c : {&f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, off);
}

// The resistances of the bolted-fault loop and the transition resistance.
Calc PhaseConductor() {
    return Calc::Given("Rф", kPhaseConductor, "Ом", "сопротивление фазного проводника");
}
Calc PeConductor() { return Calc::Given("Rpe", kPeConductor, "Ом", "сопротивление проводника PE"); }
Calc TransitionResistance() {
    return Calc::Given("Rп", kTransitionResistance, "Ом", "переходное сопротивление");
}

// Experiment 1: the bolted fault's current through both electrodes and the loop.
FaultValues BoltedFaultBreakerOnlyValues(RunValues& v) {
    const Calc i = Calc::Named(
        "I", "А", PhaseVoltage() / (RaInput(v) + RnInput(v) + PhaseConductor() + PeConductor()));
    v.I = i.Value();
    const FaultVoltages u = Keep(v, (RaInput(v) + PhaseConductor()) * i, i * RnInput(v));
    FaultValues values = FaultVoltageValues(u, u.uch);
    values.push_back({&WindowModel::Ic, i + LoadCurrent()});
    return values;
}

// Experiment 2: the electrodes divide the phase voltage.
FaultValues BoltedFaultWithRcdsValues(RunValues& v) {
    const FaultVoltages u = ComputeElectrodeDivider(v);
    FaultValues values = FaultVoltageValues(u, u.uch);
    values.push_back({&WindowModel::Ia, LoadCurrent()});
    values.push_back({&WindowModel::Ib, LoadCurrent()});
    values.push_back(
        {&WindowModel::Ic, PhaseVoltage() / (RaInput(v) + RnInput(v)) + LoadCurrent()});
    return values;
}

// Experiment 3: the fault current through the transition resistance and the electrodes.
FaultValues ResistiveFaultWithRcdsValues(RunValues& v) {
    const Calc i =
        Calc::Named("I", "А", PhaseVoltage() / (TransitionResistance() + RnInput(v) + RaInput(v)));
    v.I = i.Value();
    const FaultVoltages u = Keep(v, RaInput(v) * i, i * RnInput(v));
    FaultValues values = FaultVoltageValues(u, TransitionResistance() * i + u.uch);
    values.push_back({&WindowModel::Ia, LoadCurrent()});
    values.push_back({&WindowModel::Ib, LoadCurrent()});
    values.push_back({&WindowModel::Ic, i + LoadCurrent()});
    return values;
}

// Experiment 6: the electrodes divide the phase voltage; no current is written.
FaultValues FaultAboveRcdValues(RunValues& v) {
    const FaultVoltages u = ComputeElectrodeDivider(v);
    return FaultVoltageValues(u, u.uch);
}

// The normal mode for three seconds, then the fault.
void NormalThenFault(WindowModel& f, const char* normal) {
    f.SetText(f.Regi, normal);
    f.Platform.Pump();
    f.PauseSeconds(3);
    f.SetText(f.Regi, "Режим к.з.");
}

// Experiment 1: a bolted fault in a scheme without residual-current devices; the
// breaker does not trip on so small a current.
void BoltedFaultBreakerOnly(WindowModel& f) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.SetText(f.Regi, "Металлическое к.з., защита: МТЗ");
    f.DrawPerson(kHandOnEnclosure);
    f.Pen(Colour::ButtonFace);
    DrawInputRcd(s);
    DrawEp1Rcd(s);
    DrawEp2Rcd(s);
    f.Pen(Colour::Black);
    f.Hide(f.Uz);

    f.WriteValues(BoltedFaultBreakerOnlyValues(v));

    f.TouchTest(kHandOnEnclosure);
    DrawTtFaultLoop(s);
}

// Experiment 2: the same fault, cleared by the residual-current devices.
void BoltedFaultWithRcds(WindowModel& f) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.DrawPerson(kHandOnEnclosure);
    f.Show(f.Uz);
    NormalThenFault(f, "Режим нормальный");

    f.WriteValues(BoltedFaultWithRcdsValues(v));

    f.TouchTest(kHandOnEnclosure);
    DrawTtFaultLoop(s);
    f.BlinkBothRcds();

    WriteAfterTrip(f);
    f.Pen(Colour::ButtonFace);
    DrawTtFaultLoop(s);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    DrawPhaseCToEp2(s);
    DrawInputPoleClosed(s, rows::C);
    f.DrawPerson(kHandOnEnclosure);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
    DrawLocalPeBus(s);
    DrawNeutralEarthing(s);
}

// Experiment 3: a fault through a transition resistance, cleared by the devices.
void ResistiveFaultWithRcds(WindowModel& f) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.DrawPerson(kHandOnEnclosure);
    DrawEp2Rcd(s);
    NormalThenFault(f, "Нормальный режим");

    f.WriteValues(ResistiveFaultWithRcdsValues(v));

    f.TouchTest(kHandOnEnclosure);
    DrawResistiveFault(s);
    f.BlinkBothRcds();

    WriteAfterTrip(f);
    f.Pen(Colour::ButtonFace);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    DrawResistiveFault(s);
    f.Pen(Colour::Black);
    f.DrawPerson(kHandOnEnclosure);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
}

// Experiment 4: a person touches phase A of ЭП2; a low-sensitivity device does not trip.
void DirectTouchLowSensitivity(WindowModel& f) {
    f.SetText(f.Regi, "Прямое прикосновение, МТЗ + УЗО НЧ");
    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnPhaseA);
    f.Pen(Colour::Black);
    f.WriteNumber(f.Upri, PhaseVoltage());
}

// Experiment 5: the same touch; ЭП2's high-sensitivity device trips.
void DirectTouchHighSensitivity(WindowModel& f) {
    Surface& s = f.Canvas;
    f.SetText(f.Regi, "Прямое прикосновение, МТЗ + УЗО ВЧ");
    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnPhaseA);
    f.WriteNumber(f.Upri, PhaseVoltage());
    f.Platform.Pump();
    f.BlinkEp2Rcd();

    f.Pen(Colour::ButtonFace);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
    const Calc off = Fixed(0, "УЗО отключило ЭП2");
    f.WriteNumber(f.Upri, off);
    f.DrawPerson(kHandOnPhaseA);
    for (Control* c : {&f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, off);
}

// Experiment 6: a bolted fault from phase C to the PE upstream of ЭП2's device,
// which therefore does not see it; the input device is left out of this scheme.
void FaultAboveRcd(WindowModel& f) {
    Surface& s = f.Canvas;
    f.DrawPerson(kHandOnEnclosure);
    f.SetText(f.Regi, "Металлическое к.з. выше УЗО");
    f.Pen(Colour::ButtonFace);
    DrawInputRcd(s);
    f.Hide(f.Uz);
    f.Pen(Colour::Red);
    DrawFaultAboveRcd(s);
    f.Pen(Colour::Black);

    f.WriteValues(FaultAboveRcdValues(f.Values));
    f.TouchTest(kHandOnEnclosure);
}

// Experiment 7: N joined to the PE inside the protected zone; the load current
// partly returns over the PE and the input device trips with no fault at all.
void NeutralEarthedInZone(WindowModel& f) {
    Surface& s = f.Canvas;
    f.SetText(f.Regi, "Нормальный режим, N заземлена в зоне УЗО");
    f.Pen(Colour::Red);
    DrawNeutralToPeLink(s);
    DrawNode(s, kNeutralToPeJoint);
    f.Platform.Pump();
    f.BlinkInputRcd();

    f.SetText(f.Regi, "Ложное отключение");
    f.Pen(Colour::ButtonFace);
    DrawInputPoleClosed(s, rows::kAll);
    f.Pen(Colour::Black);
    DrawInputPoleOpen(s, rows::kAll);
    for (Control* c : {&f.U1, &f.U2, &f.U3, &f.U4, &f.Ia, &f.Ib, &f.Ic}) {
        f.WriteNumber(*c, Fixed(0, "вводное УЗО отключило сеть"));
    }
}

// Experiment 8: back to the network choice with every breaker drawn open.
void Return(WindowModel& f) {
    f.ReturnToNetworkChoice(f.IspTT, f.OkTT, [&f] { DrawQAndQ2Open(f); });
}

// The experiment list of this network type: each item's text and its script.
// Both electrodes, clamped to their range.
const RunInput kTtInputs[] = {
    {"Ra", "Ом", &RunValues::Ra, kMinElectrode, kMaxElectrode},
    {"Rn", "Ом", &RunValues::Rn, kMinElectrode, kMaxElectrode},
};

const Experiment kTtExperiments[] = {
    {"1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)",
     BoltedFaultBreakerOnly, BoltedFaultBreakerOnlyValues},
    {"2) Однофазное металлическое к.з., защита - МТЗ + УЗО.", BoltedFaultWithRcds,
     BoltedFaultWithRcdsValues},
    {"3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
     ResistiveFaultWithRcds, ResistiveFaultWithRcdsValues},
    {"4) Прямое прикосновение, УЗО низкой чувствительности.", DirectTouchLowSensitivity, nullptr},
    {"5) Прямое прикосновение, УЗО высокой чувствительности.", DirectTouchHighSensitivity, nullptr},
    {"6) К.з. фаза - РЕ выше УЗО.", FaultAboveRcd, FaultAboveRcdValues},
    {"7) Нейтраль заземлена в зоне защиты УЗО - ложное срабатывание УЗО.", NeutralEarthedInZone,
     nullptr},
    {"8) Возврат к выбору типа сети, выход.", Return, nullptr},
};

// The base scheme: the neutral earthed at the transformer, the consumers' PE on an
// electrode of its own, the three residual-current devices.
void SetUpTt(WindowModel& f) {
    Surface& s = f.Canvas;
    DrawEp1NBranch(s);
    DrawNeutralEarthing(s);
    DrawLocalPeBus(s);
    DrawNBus(s);
    DrawInputRcd(s);
    DrawEp1Rcd(s);
    DrawEp2Rcd(s);
    DrawInputPoleOpen(s, rows::N);
    f.SetText(f.TNS, "TT");
    f.Show({&f.Uz, &f.IspTT, &f.OkTT, &f.Ratt, &f.Rat});
    f.Hide({&f.Raa, &f.RaOm, &f.Ra});
}

// The preparation of every TT run (the first part of OkTTClick).
void PrepareTtRun(WindowModel& f) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    // Remove the fault loop and the resistive fault of the last run and draw again
    // what the erased loop ran along.
    f.Pen(Colour::ButtonFace);
    DrawTtFaultLoop(s);
    DrawResistiveFault(s);
    f.Pen(Colour::Black);
    DrawLocalPeBus(s);
    DrawNeutralEarthing(s);
    DrawPhaseCToEp2(s);

    // The common preparation reads Raa as well, although TT neither shows nor uses
    // it. A text there that reads as no number (typed while the box was still shown,
    // before TT was chosen) would stop every TT run, the return included, with no box
    // left to correct it; so it is replaced by the "4" that the TN set-ups write.
    if (!f.Platform.TextToNumber(std::string(textio::TakeChars(f.Raa.text, 3))))
        f.SetText(f.Raa, "4");
    // Raa and Rn are read here, before the button is disabled.
    f.PrepareRun();
    DrawInputRcd(s);
    DrawEp1Rcd(s);
    DrawEp2Rcd(s);
    f.SetEnabled(f.OkTT, false);

    f.Pen(Colour::ButtonFace);
    DrawInputPoleOpen(s, rows::N);
    DrawFaultAboveRcd(s);
    DrawNeutralToPeLink(s);
    f.Pen(Colour::Black);
    DrawInputPoleClosed(s, rows::N);
    f.Show(f.Uz);

    // Ratt is read after the button is disabled; a conversion error stops the run
    // here and the click entry enables the button again. Both electrodes are clamped
    // and shown clamped.
    v.Ra = std::clamp(f.ReadInput(f.Ratt, 3), kMinElectrode, kMaxElectrode);
    f.WriteNumber(f.Ratt, v.Ra);
    v.Rn = std::clamp(v.Rn, kMinElectrode, kMaxElectrode);
    f.WriteNumber(f.Rn, v.Rn);
    for (Control* c : {&f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, LoadCurrent());
}

}  // namespace

extern const NetworkType kTtNetwork{
    .item = "TT",
    .listName = "IspTT",
    .listPlace = {24, 368, 449, 21},
    .listText = "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)",
    .okName = "OkTT",
    .okPlace = {472, 368, 33, 25},
    .setUp = SetUpTt,
    .prepare = PrepareTtRun,
    .experiments = kTtExperiments,
    .inputs = kTtInputs,
};

}  // namespace simcore
