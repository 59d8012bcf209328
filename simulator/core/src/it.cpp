// IT experiments: the transformer neutral is earthed only through the insulation
// monitor, so the network's leakage to earth is the capacitance of its cables. A
// first earth fault only raises the monitor's alarm; a second one trips or endangers.

#include <algorithm>
#include <cmath>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "simcore/shared_experiments.h"

namespace simcore {

namespace {

// Ranges of the cable length (m) and of the consumers' electrode (ohm).
constexpr double kMinLength = 0.8;
constexpr double kMaxLength = 2000;
constexpr double kMinElectrode = 2;
constexpr double kMaxElectrode = 100;
// Body resistance of a touching person, ohm.
constexpr double kBodyResistance = 2500;
// Current of a double earth fault, A.
constexpr double kDoubleFaultCurrent = 1900;

// The inputs and given values of the IT runs as the derivations name them.
Calc LengthInput(const RunValues& v) { return Calc::Input("L", v.L, "м"); }
Calc BodyResistance() {
    return Calc::Given("Rч", kBodyResistance, "Ом", "сопротивление тела человека");
}
// Capacitive reactance of the network to earth, which falls as the cables grow.
Calc CapacitiveReactance(const RunValues& v) {
    return Calc::Named("Xc", "Ом", Calc::Number(1e9) / (Calc::Number(439.6) * LengthInput(v)));
}

// Voltage to earth of a healthy phase while one phase is earthed through Ra.
Calc FirstFaultPhaseVoltage(const Calc& un) {
    return Calc::Named("Uф.зд", "В", Calc::Number(0.866) * un + Calc::Number(190));
}

// The fault current, touch voltage and neutral voltage of the first fault.
struct FirstFault {
    Calc i, uch, un;
};

// Phase C earthed at ЭП2 through Ra: the fault current closes over the cables'
// capacitance.
FirstFault ComputeFirstFault(RunValues& v) {
    const Calc xc = CapacitiveReactance(v);
    const Calc z = Calc::Named("Z", "Ом", Sqrt(Square(RaInput(v)) + Square(xc)));
    const Calc i = Calc::Named("I", "А", PhaseVoltage() / z);
    const FirstFault fault{.i = i,
                           .uch = Calc::Named("Uч", "В", RaInput(v) * i),
                           .un = Calc::Named("Un", "В", i * xc)};
    v.Z = z.Value();
    v.I = i.Value();
    v.Uch = fault.uch.Value();
    v.Un = fault.un.Value();
    return fault;
}

// Phase C current: the fault current on top of the load current.
Calc FaultedPhaseCurrent(const Calc& i) { return Sqrt(Square(i) + Square(LoadCurrent())); }

// The values of an IT mode that are no computation.
Calc Earthed(const char* what) { return Fixed(0, what); }

// U3, U4, Upri, U1, U2 in this order, then Ic.
FaultValues FirstFaultValues(const FirstFault& fault, const Calc& u3, const Calc& upri,
                             const Calc& u12) {
    return {{&WindowModel::U3, u3},     {&WindowModel::U4, fault.un},
            {&WindowModel::Upri, upri}, {&WindowModel::U1, u12},
            {&WindowModel::U2, u12},    {&WindowModel::Ic, FaultedPhaseCurrent(fault.i)}};
}

// Experiment 1: phase C earthed at ЭП2's enclosure through Ra.
FaultValues FirstEarthFaultValues(RunValues& v) {
    const FirstFault fault = ComputeFirstFault(v);
    const Calc u = FirstFaultPhaseVoltage(fault.un);
    return FirstFaultValues(fault, fault.uch, fault.uch, u);
}

// Experiment 2: the body current of a touch closes over the cables' capacitance.
FaultValues DirectTouchHealthyValues(RunValues& v) {
    using N = Calc;
    const Calc xc = CapacitiveReactance(v);
    const Calc z = Calc::Named("Z", "Ом", Sqrt(Square(xc) + Square(BodyResistance())));
    const Calc i = Calc::Named("I", "А", PhaseVoltage() / z);
    const Calc uch = Calc::Named("Uч", "В", BodyResistance() * i);
    const Calc un = Calc::Named("Un", "В", i * xc);
    v.Z = z.Value();
    v.I = i.Value();
    v.Uch = uch.Value();
    v.Un = un.Value();
    const Calc m = Calc::Named("m", "В", un * Sqrt(N::Number(1) - Square(un / PhaseVoltage())));
    const Calc k = Calc::Named("k", "В", Square(un) / PhaseVoltage());
    return {{&WindowModel::U1, Sqrt(Square(PhaseVoltage() - k) + Square(m))},
            {&WindowModel::U2, Sqrt(Square(N::Number(190) - m) + Square(N::Number(110) + k))},
            {&WindowModel::U3, Sqrt(Square(N::Number(190) + m) + Square(N::Number(110) + k))},
            {&WindowModel::U4, un},
            {&WindowModel::Upri, uch}};
}

// Experiment 3: the touch of phase A with phase C earthed.
FaultValues DirectTouchFirstFaultValues(RunValues& v) {
    const FirstFault fault = ComputeFirstFault(v);
    const Calc u = FirstFaultPhaseVoltage(fault.un);
    return FirstFaultValues(fault, fault.uch, u, u);
}

// The insulation monitor reports an earth fault.
void RaiseAlarm(WindowModel& f, Colour colour) {
    f.SetText(f.Uki, "Земля");
    f.SetColour(f.Uki, colour);
}

// U3, U4, Upri, U1, U2 in this order.
void WriteVoltages(WindowModel& f, const Calc& u3, const Calc& u4, const Calc& upri, const Calc& u1,
                   const Calc& u2) {
    f.WriteNumber(f.U3, u3);
    f.WriteNumber(f.U4, u4);
    f.WriteNumber(f.Upri, upri);
    f.WriteNumber(f.U1, u1);
    f.WriteNumber(f.U2, u2);
}

// The second fault takes phase C's voltage to earth down to 0.
void WriteSecondFaultVoltages(WindowModel& f) {
    f.WriteNumber(f.U3, Earthed("фаза C замкнута на землю"));
    f.WriteNumber(f.U1, PhaseVoltage());
    f.WriteNumber(f.U2, PhaseVoltage());
    f.WriteNumber(f.U4, Earthed("нейтраль под потенциалом земли"));
    f.WriteNumber(f.Upri, Earthed("корпус под потенциалом земли"));
}

// The first fault mode for three seconds, then the second fault.
void FirstThenSecondFault(WindowModel& f, const char* first, const char* second) {
    const Calc zero = Earthed("первое замыкание через PE на землю");
    WriteVoltages(f, PhaseVoltage(), zero, zero, PhaseVoltage(), PhaseVoltage());
    f.Platform.Pump();
    f.SetText(f.Regi, first);
    f.Platform.Pump();
    f.PauseSeconds(3);
    f.SetText(f.Regi, second);
}

// Experiment 1: phase C faults to ЭП2's enclosure; the network keeps running and
// the monitor's label blinks.
void FirstEarthFault(WindowModel& f) {
    RunValues& v = f.Values;
    f.SetText(f.Regi, "Нормальный режим");
    f.DrawPerson(kHandOnEnclosure);
    f.WriteNumber(f.Upri, Earthed("замыкания нет"));
    f.Platform.Pump();
    f.PauseSeconds(3);
    f.SetText(f.Regi, "Первое замыкание");
    f.Pen(Colour::Red);
    DrawBoltedFault(f.Canvas, 0);
    f.Pen(Colour::Black);

    f.WriteValues(FirstEarthFaultValues(v));

    f.Platform.Pump();
    f.SetText(f.Uki, "Земля");
    for (int cycle = 0; cycle < 2; ++cycle) {
        f.Platform.Pump();
        f.PauseSeconds(1);
        f.SetColour(f.Uki, Colour::Red);
        f.Platform.Pump();
        f.PauseSeconds(1);
        f.SetColour(f.Uki, Colour::Yellow);
    }
}

// Experiment 2: a person touches phase A in a healthy network; the body current
// closes over the cables' capacitance.
void DirectTouchHealthy(WindowModel& f) {
    RunValues& v = f.Values;
    f.SetText(f.Regi, "Прямое прикосновение в исправной сети");
    f.DrawPerson(kHandOnPhaseA);

    f.WriteValues(DirectTouchHealthyValues(v));

    f.Pen(Colour::Red);
    if (v.Uch > TouchLimit) f.DrawPerson(kHandOnPhaseA);
}

// Experiment 3: the same touch with phase C already earthed: the person is under
// nearly the line voltage.
void DirectTouchFirstFault(WindowModel& f) {
    RunValues& v = f.Values;
    f.SetText(f.Regi, "Прямое прикосновение в сети c первым замык.");
    f.DrawPerson(kHandOnPhaseA);
    f.Pen(Colour::Red);
    DrawBoltedFault(f.Canvas, 0);
    f.Pen(Colour::Black);
    RaiseAlarm(f, Colour::Yellow);

    f.WriteValues(DirectTouchFirstFaultValues(v));

    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnPhaseA);
}

// Experiment 4: a first fault at ЭП1, then a second on phase C at ЭП2; the PE joins
// the enclosures, the double fault is a short circuit and Q2 trips.
void DoubleFaultJoinedEnclosures(WindowModel& f) {
    Surface& s = f.Canvas;
    f.DrawPerson(kHandOnEnclosure);
    f.Pen(Colour::Red);
    DrawEp1Fault(s);
    RaiseAlarm(f, Colour::Yellow);
    FirstThenSecondFault(f, "Первое замыкание, сеть работает", "Режим двойного замыкания");
    WriteSecondFaultVoltages(f);
    f.WriteNumber(f.Ic, Calc::Given("Iк", kDoubleFaultCurrent, "А", "ток двойного замыкания"));

    f.Platform.Pump();
    f.Pen(Colour::Red);
    DrawItDoubleFaultLoop(s);
    DrawBoltedFault(s, kFaultAtEp2);

    const auto poles = [&s] {
        DrawInputPoleClosed(s, {rows::C, rows::N});
        DrawBranchPoleClosed(s, {cols::Ep1N, cols::Ep2C});
    };
    for (int cycle = 0; cycle < 4; ++cycle) {
        f.Platform.Pump();
        f.Pen(Colour::Yellow);
        poles();
        f.Platform.Pump();
        f.PauseSeconds(1);
        f.Pen(Colour::Black);
        poles();
        f.PauseSeconds(1);
    }

    f.SetText(f.Regi, "Режим послеаварийный");
    const Calc off = Fixed(0, "выключатель Q2 отключил ЭП2");
    f.WriteNumber(f.Upri, off);
    f.WriteNumber(f.U3, PhaseVoltage());
    f.WriteNumber(f.U4, Earthed("нейтраль под потенциалом земли"));
    for (Control* c : {&f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, off);

    f.Pen(Colour::ButtonFace);
    DrawBoltedFault(s, kFaultAtEp2);
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    f.Pen(Colour::Black);
    DrawItDoubleFaultLoop(s);
    DrawBranchPoleOpen(s, cols::kEp2Phases);
}

// Experiment 5: the same double fault with the PE cut between the consumers: no
// short circuit, nothing trips, and ЭП2's enclosure is under the phase voltage.
void DoubleFaultBrokenPe(WindowModel& f) {
    Surface& s = f.Canvas;
    f.DrawPerson(kHandOnEnclosure);
    f.Pen(Colour::ButtonFace);
    DrawItPeBreakMend(s);
    f.Pen(Colour::Red);
    DrawEp1Fault(s);
    DrawItPeBreakCross(s);
    RaiseAlarm(f, Colour::Yellow);
    FirstThenSecondFault(f, "Первое замыкание, обрыв РЕ, сеть работает", "Второе замыкание");
    f.Pen(Colour::Red);
    f.DrawPerson(kHandOnEnclosure);
    WriteSecondFaultVoltages(f);

    f.Pen(Colour::Red);
    DrawBoltedFault(s, kFaultAtEp2);
    f.WriteNumber(f.Upri, PhaseVoltage());
    f.WriteNumber(f.U3, PhaseVoltage());
    f.WriteNumber(f.U4, Earthed("нейтраль под потенциалом земли"));
}

// Experiment 6: back to the network choice with every breaker drawn open.
void Return(WindowModel& f) {
    f.Hide({&f.Lka, &f.Lkab, &f.M, &f.Uki});
    f.ReturnToNetworkChoice(f.IspIT, f.OkIT, [&f] {
        RedrawBreakersOpen(f, rows::kAll, {cols::kEp2Phases, cols::kEp1All},
                           {cols::kEp1All, cols::kEp2Phases});
    });
}

// The experiment list of this network type: each item's text and its script.
// The cable length and the consumers' electrode, clamped to their ranges.
const RunInput kItInputs[] = {
    {"L", "м", &RunValues::L, kMinLength, kMaxLength},
    {"Ra", "Ом", &RunValues::Ra, kMinElectrode, kMaxElectrode},
};

const Experiment kItExperiments[] = {
    {"1) Первое замыкание на землю.", FirstEarthFault, FirstEarthFaultValues},
    {"2) Прямое прикосновение в исправной сети.", DirectTouchHealthy, DirectTouchHealthyValues},
    {"3) Прямое прикосновение в сети с первым замыканием.", DirectTouchFirstFault,
     DirectTouchFirstFaultValues},
    {"4) Двойное замыкание, корпуса соединены проводником РЕ.", DoubleFaultJoinedEnclosures,
     nullptr},
    {"5) Двойное замыкание , обрыв проводника РЕ.  ", DoubleFaultBrokenPe, nullptr},
    {"6) Выход, возврат к выбору типа сети.", Return, nullptr},
};

// The base scheme: the neutral earthed only through the insulation monitor, the
// consumers' PE on an electrode of its own.
void SetUpIt(WindowModel& f) {
    Surface& s = f.Canvas;
    DrawItNeutral(s);
    DrawLocalPeBus(s);
    DrawEp1NBranch(s);
    DrawNBus(s);
    f.SetText(f.TNS, "IT");
    f.Show({&f.M, &f.Lkab, &f.Lka, &f.IspIT, &f.OkIT, &f.Ratt, &f.Rat});
    f.Hide({&f.Raa, &f.RaOm, &f.Ra});
    f.Show(f.Uki);
}

// The preparation of every IT run (the first part of OkITClick), its own one. Both inputs are read
// after the button is disabled; a conversion error stops the run there and the click entry enables
// it again.
void PrepareItRun(WindowModel& f) {
    Surface& s = f.Canvas;
    RunValues& v = f.Values;
    f.SetEnabled(f.OkIT, false);
    v = RunValues{};
    v.L = std::clamp(f.ReadInput(f.Lka, 4), kMinLength, kMaxLength);
    f.WriteNumber(f.Lka, v.L);
    v.Ra = std::clamp(f.ReadInput(f.Ratt, 3), kMinElectrode, kMaxElectrode);
    f.WriteNumber(f.Ratt, v.Ra);
    // Capacitive reactance of the network to earth, which falls as the cables grow.
    v.Xc = 1e9 / (439.6 * v.L);

    f.WriteNumber(f.U4, Earthed("замыкания нет"));
    f.WriteNumber(f.Upri, Earthed("прикосновения нет"));
    f.Show(f.Regi);
    for (Control* c : {&f.Ia, &f.Ib, &f.Ic}) f.WriteNumber(*c, LoadCurrent());
    f.SetText(f.Uki, " УКИ");
    f.SetColour(f.Uki, Colour::ButtonFace);

    // Remove the persons, the faults and the PE cut of the last run.
    f.Pen(Colour::ButtonFace);
    f.DrawPerson(kHandOnEnclosure);
    f.DrawPerson(kHandOnPhaseA);
    f.Hide({&f.Upri, &f.Upr, &f.Vp});
    DrawItPeBreakCross(s);
    DrawEp1Fault(s);
    DrawBoltedFault(s, kFaultAtEp2);
    DrawInputPoleOpen(s, rows::kAll);
    DrawBranchPoleOpen(s, cols::kEp1All);
    DrawBranchPoleOpen(s, cols::kEp2Phases);

    // Every breaker closed, ЭП1's four poles and the input pole of N included; the PE mended.
    f.Pen(Colour::Black);
    for (std::size_t i = 0; i < rows::kAll.size(); ++i) {
        DrawInputPoleClosed(s, rows::kAll.begin()[i]);
        DrawBranchPoleClosed(s, cols::kEp1All.begin()[i]);
    }
    DrawBranchPoleClosed(s, cols::kEp2Phases);
    DrawItPeBreakMend(s);

    f.WriteNumber(f.U4, Earthed("замыкания нет"));
    f.WriteNumber(f.Upri, Earthed("прикосновения нет"));
    for (Control* c : {&f.U1, &f.U2, &f.U3}) f.WriteNumber(*c, PhaseVoltage());
}

}  // namespace

extern const NetworkType kItNetwork{
    .item = "IT",
    .listName = "IspIT",
    .listPlace = {24, 368, 433, 21},
    .listText = "1) Первое замыкание на землю.",
    .okName = "OkIT",
    .okPlace = {456, 368, 25, 25},
    .setUp = SetUpIt,
    .prepare = PrepareItRun,
    .experiments = kItExperiments,
    .inputs = kItInputs,
    .journalsCableLength = true,
};

}  // namespace simcore
