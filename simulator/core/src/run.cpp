// The run frame that the experiment handlers share.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "textio/utf8.h"

namespace simcore {

// Holds the formulas, drawing steps and run sequence that the experiments have in common.
// RunExperimentOf records the typed inputs, lets the network type prepare the form, takes the
// experiment's code from the list and calls the experiment of that number. PrepareRun restores the
// normal picture and fills Values, which TouchTest and the experiments then share. Quantities are
// built as Calc, which carries symbol, unit and meaning along with the number.
Calc HealthyPhaseVoltage(const Calc& u) {
    using N = Calc;
    // At u = 0 the parts are 190 and 110, giving about 219.5; at u = 220 they are 380.52 and 0,
    // giving 380.52.
    const Calc x = N::Number(0.866) * u + N::Number(190);
    const Calc y = N::Number(110) - N::Number(0.5) * u;
    return Sqrt(Square(x) + Square(y));
}

double HealthyPhaseVoltage(double u) { return HealthyPhaseVoltage(Calc::Number(u)).Value(); }

Calc BoltedFaultCurrent() {
    using N = Calc;
    // The root is about 0.0947, the sum 0.1237 and the current about 1778.1 before rounding.
    return Calc::Named(
        "Iк", "А",
        Round(PhaseVoltage() /
              (Sqrt(Square(N::Number(0.093)) + Square(N::Number(0.018))) + N::Number(0.029))));
}

double FaultLoopCurrent() { return BoltedFaultCurrent().Value(); }

Calc RaInput(const RunValues& v) { return Calc::Input("Ra", v.Ra, "Ом"); }
Calc RnInput(const RunValues& v) { return Calc::Input("Rn", v.Rn, "Ом"); }

Calc PhaseVoltage() { return Calc::Given("Uф", 220, "В", "фазное напряжение сети"); }

Calc LoadCurrent() {
    return Calc::Given("Iн", kLoadCurrent, "А", "ток нагрузки фазы в нормальном режиме");
}

Calc Fixed(double value, const char* meaning) { return Calc::Given("", value, "", meaning); }

void WindowModel::DrawPerson(Point hand) {
    DrawPersonFigure(Canvas, hand);
    Show({&Upri, &Upr, &Vp});
}

void WindowModel::PrepareRun() {
    Show(Regi);
    // Remove the persons, faults, devices and break marks of the last run.
    Pen(Colour::ButtonFace);
    // Drawing a figure again in the background colour erases it. All erasing comes before the
    // black drawing below, which would otherwise lose pixels that the figures share.
    DrawInputPoleOpen(Canvas, rows::kPhases);
    DrawPerson(kHandOnEnclosure);
    DrawPerson(kHandOnPhaseA);
    DrawResistiveFault(Canvas);
    DrawEp2Rcd(Canvas);
    // Has to follow the two DrawPerson calls, because DrawPerson shows these boxes even when it is
    // used to erase.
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
    for (Control* c : {&U1, &U2, &U3}) WriteNumber(*c, PhaseVoltage());
    WriteNumber(U4, Fixed(0, "нейтраль под потенциалом земли"));
    for (Control* c : {&Ia, &Ib, &Ic}) WriteNumber(*c, LoadCurrent());
    WriteNumber(Upri, Fixed(0, "прикосновения нет"));
    // The electrodes; values below 0.001 ohm are taken as 0.001.
    Values = RunValues{};
    // std::fmax returns its other argument for a NaN, so that too becomes 0.001.
    Values.Ra = std::fmax(ReadInput(Raa, 3), 0.001);
    Values.Rn = std::fmax(ReadInput(Rn, 3), 0.001);
}

void WindowModel::TakeExperimentCode(const Control& list) {
    // An item chosen from the list gives its number, so a list may hold more than
    // nine; a typed text gives its first character, a digit or not.
    const auto item = std::find(list.items.begin(), list.items.end(), list.text);
    // The third item gives "3" and the twelfth "12", while a typed "12" that is not in the list
    // gives "1".
    ExperimentCode = item != list.items.end() ? std::to_string(item - list.items.begin() + 1)
                                              : std::string(textio::TakeChars(list.text, 1));
}

std::optional<std::size_t> ExperimentNumber(const std::string& code) {
    // At most four digits, so the number cannot overflow. "0" passes as a number and is left to
    // the callers' range checks.
    if (code.empty() || code.size() > 4) return std::nullopt;
    std::size_t n = 0;
    for (char ch : code) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(ch - '0');
    }
    return n;
}

namespace {
// Four cycles of [pump; pause 1 s; yellow; pump; pause 1 s; black], ending black.
template <typename DrawDevice>
void Blink(WindowModel& f, DrawDevice draw) {
    // Two pauses a cycle make eight seconds in all.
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

void WindowModel::RunExperimentOf(const NetworkType& type) {
    lastRun_.type = &type;
    // The texts are saved before anything runs, so ReplayLastRun can type in what this run started
    // from even if the fields change later.
    lastRun_.texts.clear();
    for (Control* c : {&ListOf(type), &Rn, &Raa, &Ratt, &Lka})
        lastRun_.texts.emplace_back(c, c->text);
    type.prepare(*this);
    TakeExperimentCode(ListOf(type));
    RunExperiment(type.experiments);
    // ReportMoments::Watch takes the enabling of an experiment button as the end of the run, so
    // this stays last, after the experiment has done its work.
    SetEnabled(OkOf(type), true);
}

// Types the saved texts back and clicks the button, so a replay takes the same path as a user's
// run. It refuses during a run, before the first one, and when the button is hidden or disabled.
bool WindowModel::ReplayLastRun() {
    if (Running() || lastRun_.type == nullptr) return false;
    Control& ok = OkOf(*lastRun_.type);
    if (!ok.visible || !ok.enabled) return false;
    for (const auto& [control, text] : lastRun_.texts) TypeText(*control, text);
    Click(ok);
    return true;
}

void WindowModel::RunExperiment(std::span<const Experiment> experiments) {
    const std::optional<std::size_t> n = ExperimentNumber(ExperimentCode);
    // A code that is no number or out of range runs nothing; RunExperimentOf still enables the
    // button afterwards.
    if (n && *n >= 1 && *n <= experiments.size()) experiments[*n - 1].run(*this);
}

void WindowModel::TouchTest(Point hand) {
    Platform.Pump();
    Pen(Colour::Red);
    // Values.Uch must be set before the call. A voltage equal to the limit draws no person, but
    // the pen stays red either way.
    if (Values.Uch > TouchLimit) DrawPerson(hand);
}

void WindowModel::ReturnToNetworkChoice(Control& list, Control& okButton,
                                        const std::function<void()>& redrawBreakers) {
    Hide({&VispTNS, &list, &okButton});
    Show({&TyS, &Ok1, &VybSeti});
    Hide(Regi);
    // Calling an empty std::function would throw, so a network without breakers to redraw may pass
    // none.
    if (redrawBreakers) redrawBreakers();
    for (Control* c : {&U1, &U2, &U3, &Ia, &Ib, &Ic}) WriteNumber(*c, Fixed(0, "сеть отключена"));
}

}  // namespace simcore
