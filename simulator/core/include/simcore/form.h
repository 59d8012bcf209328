#pragma once
// The simulator's one window (the lab's form class TProgr1): its controls as plain
// records, the program state, and the handlers of its events. The window works on a drawing surface
// and a run platform given to it, so it runs without any window toolkit; a binding creates one
// widget per control (Controls()) and forwards paints and clicks.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simcore/derivation.h"
#include "simcore/platform.h"
#include "simcore/surface.h"

namespace simcore {

enum class ControlKind { PaintBox, Label, Edit, ComboBox, Button };

// Which field of a control a setter changed.
enum class ControlProperty { Text, Visible, Enabled, Colour };

// One control of the window. Place is in client pixels; a label's width and height
// are 0 (the label sizes itself to its text). Change a control only through the
// setters of WindowModel, which tell the binding (OnControlChanged).
struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;                // caption of a label or button, text of an edit box or list
    std::vector<std::string> items;  // drop-down items (lists only)
    bool visible = true;
    bool enabled = true;
    Colour colour = Colour::ButtonFace;  // background colour (labels)
    int fontPx = 11;                     // "MS Sans Serif" at this pixel height
};

// Font of every control, at the control's fontPx.
constexpr const char* kFontName = "MS Sans Serif";

// The window caption: "ЗОВЕЛУ, каф ВЛМ,   " and the title in double quotes.
extern const char* const kWindowCaption;
constexpr int kWindowOuterWidth = 763;
constexpr int kWindowOuterHeight = 550;

// The picture surface PaintBox1 reaches above the client area (its top is negative)
// and ends at these right and bottom edges; the client area beyond them is the
// window's own click area.
constexpr int kPictureTop = -56, kPictureRight = 750, kPictureBottom = 497;

// Values of one experiment run (recomputed in every run).
struct RunValues {
    double Ra = 0;   // repeated earth electrode (TN) or consumers' electrode (TT, IT), ohm
    double Rn = 0;   // transformer neutral's earth electrode, ohm
    double Ik = 0;   // short-circuit current, A
    double Upe = 0;  // voltage drop along PE, V
    double Uch = 0;  // touch voltage, V
    double Un = 0;   // neutral-to-earth voltage, V
    double Uph = 0;  // healthy-phase voltage, V
    double I = 0;    // earth fault current (TT, IT), A
    double L = 0;    // total cable length (IT), m
    double Xc = 0;   // capacitive reactance to earth (IT), ohm
    double Z = 0;    // loop impedance (IT), ohm
};

// Touch voltages above this are dangerous: the person is drawn red.
constexpr double TouchLimit = 50.0;

// The load current of each phase in normal operation, A.
constexpr double kLoadCurrent = 4;

// sqrt((0.866 u + 190)^2 + (110 - 0.5 u)^2): voltage to earth of a healthy phase.
double HealthyPhaseVoltage(double u);
Calc HealthyPhaseVoltage(const Calc& u);

// round(220 / (sqrt(0.093^2 + 0.018^2) + 0.029)) = 1778 A, the bolted-fault current.
double FaultLoopCurrent();
Calc BoltedFaultCurrent();  // the same, named Iк

// The inputs of a run and the lab's given values as the derivations name them.
Calc RaInput(const RunValues& v);  // Ra, ohm
Calc RnInput(const RunValues& v);  // Rn, ohm
Calc PhaseVoltage();               // Uф = 220 V
Calc LoadCurrent();                // Iн = 4 A, each phase in normal operation
// A value that the mode itself sets, with what it means: Fixed(0, "ЭП2 отключён").
Calc Fixed(double value, const char* meaning);

class WindowModel;
struct NetworkType;

// The number an experiment code stands for ("3", or "12" for an item chosen from a
// long list), or nothing when the code is no whole number.
std::optional<std::size_t> ExperimentNumber(const std::string& code);

// A value written into a result box, with its derivation.
struct BoxValue {
    Control WindowModel::*box;
    Calc value;
};
// The values an experiment's fault mode writes, in the order it writes them.
using FaultValues = std::vector<BoxValue>;

// One experiment of a network type: its text in the type's list, its script and,
// for an experiment whose fault mode computes its values from the inputs, the
// function that computes them from the run's inputs (the script writes what it
// gives, and the plot draws it over an input's range); it sets the run values it
// computes (Uch for the touch test).
struct Experiment {
    const char* item;
    void (*run)(WindowModel&);
    FaultValues (*values)(RunValues&);
};

// A result box with the unit of its value ("В" or "А"); the heading names the value.
struct ResultBox {
    Control WindowModel::*box;
    const char* heading;
    const char* unit;
};

// U1 to U4, Ia to Ic, Upri, in this order.
extern const ResultBox kResultBoxes[8];

class WindowModel {
    // The experiment list and Ok button of every network type, made from the network
    // table in its order (first of all members: the names below refer to them).
    struct NetworkControls {
        Control list, ok;
    };
    std::vector<NetworkControls> networkControls_;

public:
    WindowModel(Surface& canvas, RunPlatform& platform);
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // The controls, named as the lab's window names them (transliterated Russian
    // abbreviations). Kind, place, text and visibility of each: its row in the table
    // of controls.cpp.
    Control PaintBox1;  // the picture surface
    // Network choice: VybSeti "выбор сети" (its label), TyS "тип сети" (the list), Ok1.
    Control VybSeti, TyS, Ok1;
    // Experiment choice: VispTNS "выбор испытания" (the label of every type), IspX
    // "испытания" (the experiment list of type X) and OkX (its Ok button); the lists
    // and buttons are made from the network table (networks.h).
    Control VispTNS;
    Control &IspTNS, &OkTNS, &IspTNC, &OkTNC, &IspTT, &OkTT, &IspIT, &OkIT;
    // Inputs: Rn the neutral's earth electrode (Rnn, Om its labels); Raa the repeated
    // earth (Ra, RaOm); Ratt the consumers' own electrode (Rat); Lka "длина кабеля",
    // the total cable length (Lkab, M).
    Control Rn, Rnn, Om, Raa, Ra, RaOm, Ratt, Rat, Lka, Lkab, M;
    // Results: U1 to U4 the voltages to earth of A, B, C and N (Ua to Un, B1 to B4
    // their labels); Ic, Ib, Ia the phase currents (A); Upri "U прикосновения", the
    // touch voltage (Upr, Vp).
    Control U1, Ua, B1, U2, Ub, B2, U3, Uc, B3, U4, Un, B4;
    Control Ic, Ib, Ia, A, Upri, Upr, Vp;
    // Labels of the scheme: TNS the title, Regi "режим" (the running mode), Uz "УЗО",
    // Uki "УКИ" (the insulation monitor), Q, Q1, Q2 the breakers, EP1 and EP2 the
    // consumers, FA to Fpe the conductors' names.
    Control TNS, Regi, Uz, Uki, Q, Q1, Q2, EP1, EP2;
    Control FA, FB, FC, Fn, Fpe;

    // All controls in creation order (for the binding).
    std::vector<Control*> Controls();
    // The experiment list whose Ok button this is, or nullptr (Ok1: TyS).
    Control* ListOf(const Control& button);
    // The Ok button of this list, or nullptr (TyS: Ok1).
    Control* OkOfList(const Control& list);
    // The experiment list and the Ok button of a network type.
    Control& ListOf(const NetworkType& type);
    Control& OkOf(const NetworkType& type);
    // The network type whose Ok button this is, or nullptr.
    const NetworkType* NetworkOf(const Control& button) const;
    // The Ok button of a network type: the button that runs an experiment.
    bool IsExperimentButton(const Control& c) const { return NetworkOf(c) != nullptr; }
    // The control of that name, or nullptr.
    Control* Find(std::string_view name);
    // The order of Tab for a binding: the inputs Rn, Raa, Ratt, Lka, then TyS and Ok1,
    // then each network type's list and Ok button.
    std::vector<Control*> TabOrder();
    // The lists a choice is made in: TyS, then each network type's list (the binding
    // puts the focus on the one shown).
    std::vector<Control*> Lists();

    Surface& Canvas;
    RunPlatform& Platform;

    // Called after every setter call below (also when the value stays the same).
    std::function<void(const Control&, ControlProperty)> OnControlChanged;
    // Called after OnControlChanged, for a watcher that only looks (the journal).
    std::function<void(const Control&, ControlProperty)> OnControlWatched;

    // Program state.
    std::string NetworkTypeCode;  // first three characters of the TyS text
    std::string ExperimentCode;   // the experiment number the current list's text chooses
    std::string InputPrefix;      // leading characters of the input last converted
    bool FirstPaintDone = false;
    int OriginX = 0, OriginY = 0;  // scheme origin, set by every paint
    int ClientWidth = kClientWidth, ClientHeight = kClientHeight;  // set by every paint
    RunValues Values;

    // ---- Entries for the binding ----
    // Paint event of PaintBox1.
    void Paint() { FormCreate(); }
    // Click of a button (ignored when hidden or disabled); runs its handler. A
    // conversion error is shown and the button is usable again; an aborted run stops
    // (a click served at a pump point of a run passes RunAborted on to that run).
    void Click(Control& button);
    bool Click(std::string_view name);
    // Click on the window's own client area where no control lies; ignored while a
    // run is going (it would erase and redraw the scheme in the middle of the run).
    void ClickFreeArea();
    // A handler is running (a click at one of its pump points would nest in it).
    bool Running() const { return handlerDepth_ > 0; }
    // True where the window's own click area is: below the picture surface or right of it.
    static bool IsFreeArea(int x, int y);
    // The student typed into an edit box or a list's edit part.
    void TypeText(Control& box, const std::string& text) { SetText(box, text); }

    // ---- Handlers (the Ok buttons of the network types: NetworkType::run) ----
    void FormCreate();
    void Ok1Click();

    // ---- Setters (each tells OnControlChanged) ----
    void SetText(Control& c, const std::string& text);
    void SetVisible(Control& c, bool visible);
    void Show(Control& c) { SetVisible(c, true); }
    void Hide(Control& c) { SetVisible(c, false); }
    void Show(std::initializer_list<Control*> cs);
    void Hide(std::initializer_list<Control*> cs);
    void SetEnabled(Control& c, bool enabled);
    void SetColour(Control& c, Colour colour);
    // Writes the value with the platform's number-to-text conversion. A result box
    // written so has no derivation.
    void WriteNumber(Control& box, double value);
    // Writes a computed value and keeps how it was computed for the box (kept before
    // the box's change is told, so a watcher sees both).
    void WriteNumber(Control& box, const Calc& value);
    // Writes each value into its box, in order.
    void WriteValues(const FaultValues& values);
    // How the value in the box was computed, or nullptr.
    const Calc* DerivationOf(const Control& box) const;
    // The lines that derive the box's value as the student reads them (none when
    // the box holds no derivation): see DescribeResult.
    std::vector<std::string> DerivationLines(const Control& box) const;

    // Reads an input box: InputPrefix := its first `chars` characters, converted to a
    // number. Throws ConversionError when the prefix is no number.
    double ReadInput(const Control& box, std::size_t chars);

    // ---- Base schemes (each type's set-up: NetworkType::setUp) ----
    void EraseNetworkParts();  // the confirmation erase, pen black afterwards

    // ---- Run frame shared by the experiment handlers ----
    void Pen(Colour colour) { Canvas.SetPenColour(colour); }
    void PauseSeconds(int seconds) { Platform.Pause(seconds * 1000); }
    // The person figure, then Upri, Upr and Vp shown (also when erasing).
    void DrawPerson(Point hand);
    // Common preparation of TN-S, TN-C and TT; reads Raa and Rn into Values.
    void PrepareRun();
    // ExperimentCode := the number of the item when the list's text is one of its
    // items, otherwise the first character of the text (what the student typed).
    void TakeExperimentCode(const Control& list);
    // Four cycles of [pump; pause 1 s; yellow device; pump; pause 1 s; black device].
    void BlinkEp2Rcd();
    void BlinkInputRcd();
    void BlinkBothRcds();
    // The handler of a network type's Ok button: the type's preparation, then the
    // experiment that the list's text chooses (none for a code of no experiment),
    // then the button enabled again.
    void RunExperimentOf(const NetworkType& type);
    // Runs the last experiment again with the inputs and the list text it started
    // with, as a click on its Ok button would; false (and nothing done) during a run,
    // before any run, or when its network type is no longer the one shown.
    bool ReplayLastRun();
    // The network type of the experiment last started, or nullptr.
    const NetworkType* LastRunType() const { return lastRun_.type; }
    // Runs experiments[n - 1] when ExperimentCode is the number n (n from 1 to the
    // number of experiments); any other code runs nothing.
    void RunExperiment(std::span<const Experiment> experiments);
    // Pump; pen red; if Values.Uch > TouchLimit draw the person at `hand` again.
    void TouchTest(Point hand);
    // The return to the network choice (last item of every list): hides VispTNS, the
    // list and its button; shows TyS, Ok1, VybSeti; hides Regi; runs redrawBreakers;
    // writes "0" into U1, U2, U3, Ia, Ib, Ic.
    void ReturnToNetworkChoice(Control& list, Control& okButton,
                               const std::function<void()>& redrawBreakers);

private:
    void Changed(const Control& c, ControlProperty what);
    void RunGuarded(Control* button, const std::function<void()>& handler);
    int handlerDepth_ = 0;  // handlers under way (a click at a pump point nests one)
    std::map<const Control*, Calc> derivations_;
    // The last experiment started: its type, and the texts of its list and of the inputs.
    struct StartedRun {
        const NetworkType* type = nullptr;
        std::vector<std::pair<Control*, std::string>> texts;
    } lastRun_;
};

// The window class under the name the lab's description gives it.
using TProgr1 = WindowModel;

}  // namespace simcore
