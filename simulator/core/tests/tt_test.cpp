// TT runs: the values each experiment writes, the poles it leaves, its pauses and
// its red and yellow drawing; the preparation with the clamps of Ra and Rn written
// back, and the inputs read before and after the button is disabled.
#include "run_fixture.h"
#include "simcore/glyphs.h"
#include "simcore/networks.h"
#include "simcore/numtext.h"

namespace simcore::testing {
namespace {

// Runs TT experiments through the simulated window and compares what they leave: box texts,
// breaker poles, pauses, pen colours and log order. A table of cases drives one parameterised
// test, while the single tests after it cover the preparation, input clamping, unreadable input,
// and faults carried from one run to the next. Expected drawings come from the drawing functions
// themselves through Calls, so the table checks which shapes are drawn in which colour, not their
// coordinates. Nearly all expected numbers assume Ra = 10 and Rn = 4, and a run's expected writes
// begin with those of the preparation.
Lines FaultAboveRcd() { return Calls(DrawFaultAboveRcd); }
// Experiment 7 expects this link and Node(460, 160) in red. Its vertical part, (460, 130) to (460,
// 160), is the wire that TheNextRunRemovesTheFaultsOfTheLast follows from red back to the
// background colour.
Lines NeutralToPeLink() { return Calls(DrawNeutralToPeLink); }
// Phase C behind the input breaker and ЭП2's phase C branch, where the fault loop runs.
Lines PhaseCToEp2() { return Calls(DrawPhaseCToEp2); }

// Only the preparation writes: the normal-mode values, the inputs written back and
// the load currents written once more.
const std::vector<BoxWrites> kPrepared = {
    {"U1", {"220"}},  {"U2", {"220"}},    {"U3", {"220"}},    {"U4", {"0"}},
    {"Upri", {"0"}},  {"Ia", {"4", "4"}}, {"Ib", {"4", "4"}}, {"Ic", {"4", "4"}},
    {"Ratt", {"10"}}, {"Rn", {"4"}},      {"Regi", {}},
};

// One blink takes two pauses: the rows with these eight pauses expect the yellow device drawn four
// times and 8 * 1000 = 8000 ms in total. Changing the number of blinks means changing the pauses,
// pausedMs and Repeat(4, ...) together.
const std::vector<int> kBlink = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
// Experiments 2 and 3 hold for three seconds before the same four blinks, so their total is 3000 +
// 8 * 1000 = 11000 ms.
const std::vector<int> kThreeThenBlink = {3000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

// Ra = 10 (Ratt), Rn = 4.
const RunCase kCases[] = {
    {.code = "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)",
     .writes = With(kPrepared, {{"Regi", {"Металлическое к.з., защита: МТЗ"}},
                                {"U3", {"220", "~156.9488"}},
                                {"U4", {"0", "~62.44235"}},
                                {"Upri", {"0", "~156.9488"}},
                                {"U1", {"220", "~256.4737"}},
                                {"U2", {"220", "~256.4737"}},
                                {"Ic", {"4", "4", "~19.61059"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Cat({Person(620, 260), TtFaultLoop()}),
     .yellow = {},
     .headAt620 = "clBtnFace clBlack clRed",
     .headAt590 = "clBtnFace"},
    {.code = "2) Однофазное металлическое к.з., защита - МТЗ + УЗО.",
     .writes =
         With(kPrepared, {{"Regi", {"Режим нормальный", "Режим к.з.", "Режим послеаварийный"}},
                          {"U3", {"220", "157.142857142857", "220"}},
                          {"U4", {"0", "62.8571428571429", "0"}},
                          {"Upri", {"0", "157.142857142857", "0"}},
                          {"U1", {"220", "~256.752", "220"}},
                          {"U2", {"220", "~256.752", "220"}},
                          {"Ia", {"4", "4", "4", "0"}},
                          {"Ib", {"4", "4", "4", "0"}},
                          {"Ic", {"4", "4", "~19.71429", "0"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 OOO",
     .pauses = kThreeThenBlink,
     .pausedMs = 11000,
     .red = Cat({Person(620, 260), TtFaultLoop()}),
     .yellow = Repeat(4, Cat({Ep2Rcd(), InputRcd()})),
     .headAt620 = "clBtnFace clBlack clRed clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
     .writes =
         With(kPrepared, {{"Regi", {"Нормальный режим", "Режим к.з.", "Режим послеаварийный"}},
                          {"U3", {"220", "~204.8276", "220"}},
                          {"U4", {"0", "~15.17241", "0"}},
                          {"Upri", {"0", "~37.93103", "0"}},
                          {"U1", {"220", "~227.4954", "220"}},
                          {"U2", {"220", "~227.4954", "220"}},
                          {"Ia", {"4", "4", "4", "0"}},
                          {"Ib", {"4", "4", "4", "0"}},
                          {"Ic", {"4", "4", "~7.793103", "0"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 OOO",
     .pauses = kThreeThenBlink,
     .pausedMs = 11000,
     .red = ResistiveFault(),
     .yellow = Repeat(4, Cat({Ep2Rcd(), InputRcd()})),
     .headAt620 = "clBtnFace clBlack clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "4) Прямое прикосновение, УЗО низкой чувствительности.",
     .writes = With(kPrepared,
                    {{"Regi", {"Прямое прикосновение, МТЗ + УЗО НЧ"}}, {"Upri", {"0", "220"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Person(590, 227),
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace clRed"},
    {.code = "5) Прямое прикосновение, УЗО высокой чувствительности.",
     .writes = With(kPrepared, {{"Regi", {"Прямое прикосновение, МТЗ + УЗО ВЧ"}},
                                {"Upri", {"0", "220", "0"}},
                                {"Ia", {"4", "4", "0"}},
                                {"Ib", {"4", "4", "0"}},
                                {"Ic", {"4", "4", "0"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 OOO",
     .pauses = kBlink,
     .pausedMs = 8000,
     .red = Person(590, 227),
     .yellow = Repeat(4, Ep2Rcd()),
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace clRed clBlack"},
    {.code = "6) К.з. фаза - РЕ выше УЗО.",
     .writes = With(kPrepared, {{"Regi", {"Металлическое к.з. выше УЗО"}},
                                {"U3", {"220", "157.142857142857"}},
                                {"U4", {"0", "62.8571428571429"}},
                                {"Upri", {"0", "157.142857142857"}},
                                {"U1", {"220", "~256.752"}},
                                {"U2", {"220", "~256.752"}}}),
     .poles = "Q CCCC Q1 OOOO Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Cat({FaultAboveRcd(), Person(620, 260)}),
     .yellow = {},
     .headAt620 = "clBtnFace clBlack clRed",
     .headAt590 = "clBtnFace"},
    {.code = "7) Нейтраль заземлена в зоне защиты УЗО - ложное срабатывание УЗО.",
     .writes = With(kPrepared,
                    {{"Regi", {"Нормальный режим, N заземлена в зоне УЗО", "Ложное отключение"}},
                     {"U1", {"220", "0"}},
                     {"U2", {"220", "0"}},
                     {"U3", {"220", "0"}},
                     {"U4", {"0", "0"}},
                     {"Ia", {"4", "4", "0"}},
                     {"Ib", {"4", "4", "0"}},
                     {"Ic", {"4", "4", "0"}}}),
     .poles = "Q OOOO Q1 OOOO Q2 CCC",
     .pauses = kBlink,
     .pausedMs = 8000,
     .red = Cat({NeutralToPeLink(), Node(460, 160)}),
     .yellow = Repeat(4, InputRcd()),
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
    {.code = "8) Возврат к выбору типа сети, выход.",
     .writes = With(kPrepared, {{"U1", {"220", "0"}},
                                {"U2", {"220", "0"}},
                                {"U3", {"220", "0"}},
                                {"Ia", {"4", "4", "0"}},
                                {"Ib", {"4", "4", "0"}},
                                {"Ic", {"4", "4", "0"}}}),
     .poles = "Q OOOO Q1 OOOO Q2 OOO",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
    {.code = "0",
     .writes = kPrepared,
     .poles = "Q CCCC Q1 OOOO Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
};

// Joins the run fixture with a row of kCases as parameter. Each row becomes a separate test with a
// fixture of its own, so no row sees the scheme left by another.
class TtExperiment : public RunTest, public ::testing::WithParamInterface<RunCase> {};

// The row's code goes into the experiment box and Check compares the outcome with the row. The
// rows list the writes box by box, so the order between different boxes is left to
// EveryExperimentWritesTheBoxesInItsOrder.
TEST_P(TtExperiment, WritesItsValuesAndLeavesItsPoles) {
    RunWith("TT", form.IspTT, form.OkTT, GetParam().code, {{&form.Ratt, "10"}, {&form.Rn, "4"}});
    Check(GetParam());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.errors.empty());
    // A run disables its button while it works. It must be enabled again at the end in all rows,
    // including those that trip, the return to the network choice and the code of no experiment.
    EXPECT_TRUE(form.OkTT.enabled);
}

// Code "0" is the last row and expects kPrepared unchanged, which makes it the baseline the other
// rows add their writes to.
INSTANTIATE_TEST_SUITE_P(Table, TtExperiment, ::testing::ValuesIn(kCases));

using TtRun = RunTest;

// First checks one bare preparation in detail, then uses its picture as the reference for a
// preparation that follows other experiments.
TEST_F(TtRun, ThePreparationAloneWritesTheNormalModeAndShowsTheSameSchemeAfterAnyRun) {
    // A code of no experiment runs the preparation only: it writes the normal-mode
    // values, the inputs as read and the load currents, pauses nowhere, and leaves
    // the scheme of a TT run about to begin: every device shown, Q and Q2 closed, no
    // person and no fault, whatever the run before it left.
    RunWith("TT", form.IspTT, form.OkTT, "", {{&form.Ratt, "10"}, {&form.Rn, "4"}});
    // Checks the order across boxes. The load currents come twice, before and after Upri, which is
    // why the per-box lists in kPrepared hold "4" two times.
    EXPECT_TRUE(WroteInOrder({{"U1", "220"},
                              {"U2", "220"},
                              {"U3", "220"},
                              {"U4", "0"},
                              {"Ia", "4"},
                              {"Ib", "4"},
                              {"Ic", "4"},
                              {"Upri", "0"},
                              {"Ia", "4"},
                              {"Ib", "4"},
                              {"Ic", "4"}}));
    // The inputs are written back even when clamping changes nothing: a typed "10" still gives one
    // write of "10".
    EXPECT_EQ(Writes("Ratt"), Lines{"10"});
    EXPECT_EQ(Writes("Rn"), Lines{"4"});
    // Exactly one disable followed by one enable. The final state alone could not show that the
    // button was ever disabled.
    EXPECT_EQ(Writes("OkTT.enabled"), (Lines{"0", "1"}));
    EXPECT_TRUE(platform.pauses.empty());
    // A bare preparation does not pump at all, whereas the breaker-only experiment logs a "pump"
    // before it draws its red fault.
    EXPECT_EQ(platform.pumps, 0);
    EXPECT_TRUE(form.Uz.visible);
    EXPECT_EQ(Poles(), "Q CCCC Q1 OOOO Q2 CCC");
    EXPECT_TRUE(Drawn(Colour::Red).empty());
    EXPECT_TRUE(Drawn(Colour::Yellow).empty());
    // The reference must be taken here, before the loop runs any experiment and changes the
    // picture.
    const PixelSurface prepared = Picture();
    // n counts from one and stops below the size, so items[n - 1] covers all entries except the
    // last.
    for (std::size_t n = 1; n < kTtNetwork.experiments.size(); ++n) {
        SCOPED_TRACE(kTtNetwork.experiments[n - 1].item);
        Again(form.IspTT, form.OkTT, form.IspTT.items[n - 1]);
        // The empty code runs the preparation again over whatever the experiment left, such as
        // open poles, erased devices or a red fault.
        Again(form.IspTT, form.OkTT, "");
        // Compares pixels, not the drawing log. A remnant of a fault, or a gap cut into a wire
        // while erasing one, would show here even if the expected calls were all made.
        EXPECT_EQ(DifferingPixels(Picture(), prepared), 0);
        EXPECT_TRUE(form.Uz.visible);
    }
}

// Two rules act together on each input: only the first three characters are read, then the value
// is clamped to 4 to 300. So "1000" is read as "100" and shows 100, not 300, while "301" is
// clamped to 300. "4.25" becomes 4.2 and "1e2" becomes 100. Zero and negative values end at 4,
// which keeps Ra + Rn at 8 or more.
TEST_F(TtRun, BothElectrodesAreClampedAndShownClamped) {
    const struct {
        const char* ratt;
        const char* rn;
        const char* shownRatt;
        const char* shownRn;
        double ra, rnValue;
    } cases[] = {
        {"2", "4", "4", "4", 4, 4},
        {"10", "999", "10", "300", 10, 300},
        {"1000", "4", "100", "4", 100, 4},
        {"0", "0", "4", "4", 4, 4},
        {"-5", "-1", "4", "4", 4, 4},
        {"3.9", "301", "4", "300", 4, 300},
        {"300", "300", "300", "300", 300, 300},
        {"4.25", "1e2", "4.2", "100", 4.2, 100},
        {"12", "45", "12", "45", 12, 45},
    };
    // Each case gets its own Sim, so the Ic writes counted below belong to one run only.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ratt) + " " + c.rn);
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("TT");
        f.TypeText(f.Ratt, c.ratt);
        f.TypeText(f.Rn, c.rn);
        // A bare digit selects the experiment just as the full item text does in kCases.
        // Experiment 2 suits this check because its fault current is simply 220 / (Ra + Rn);
        // experiment 1 divides by slightly more.
        sim.Choose(f.IspTT, f.OkTT, "2");
        EXPECT_EQ(f.Ratt.text, c.shownRatt);
        EXPECT_EQ(f.Rn.text, c.shownRn);
        EXPECT_EQ(f.InputPrefix, std::string(c.ratt).substr(0, 3));  // Ratt is the last input read
        EXPECT_DOUBLE_EQ(f.Values.Ra, c.ra);
        EXPECT_DOUBLE_EQ(f.Values.Rn, c.rnValue);
        // The run computes with the clamped values: Ic = 220 / (Ra + Rn) + 4 at the fault.
        const Lines ic = sim.LogFiltered({"Ic.text"});
        // The four writes are two from the preparation, one at the fault and the zero after the
        // trip. Index 2 is therefore the fault value, and the assertion must stop the test before
        // that index is used on a shorter list.
        ASSERT_EQ(ic.size(), 4u);
        // With "2" and "4" typed, both values become 4 and the text must be 220 / 8 + 4 = 31.5.
        // Using the unclamped 2 would give 40.67 instead.
        EXPECT_EQ(ic[2], "Ic.text = " + FormatGeneral15(220 / (c.ra + c.rnValue) + 4));
    }
}

// Rn is read before the button is disabled and before Ratt, so a failure here leaves both
// untouched. The text "4,5" fails because the comma is not accepted as a decimal point.
TEST_F(TtRun, UnreadableRnStopsTheRunBeforeTheButtonIsDisabled) {
    RunWith("TT", form.IspTT, form.OkTT, "1", {{&form.Ratt, "2"}, {&form.Rn, "4,5"}});
    EXPECT_EQ(platform.errors, Lines{"\"4,5\" — не число"});
    // The log is searched because the enabled flag alone would also be true after a disable and a
    // later enable.
    EXPECT_TRUE(LogFiltered({"OkTT.enabled = 0"}).empty());
    EXPECT_TRUE(form.OkTT.enabled);
    // The typed 2 lies below the lower limit, so it would have turned into 4 if the run had gone
    // on to Ratt.
    EXPECT_EQ(form.Ratt.text, "2");  // not read, not clamped
    EXPECT_EQ(form.Regi.text, "");
    EXPECT_EQ(form.U1.text, "220");  // the common preparation's values stay
}

// Ratt is read after the button is disabled, so this error path has to enable it again, or the
// user could not start another run. The "Ом10" case also shows that the three-character limit
// counts characters, not bytes: its message quotes "Ом1".
TEST_F(TtRun, UnreadableRattStopsTheRunAfterTheButtonIsDisabledAndEnablesItAgain) {
    const struct {
        const char* ratt;
        const char* message;
    } cases[] = {
        {"x", "\"x\" — не число"},
        {"", "\"\" — не число"},
        {"1 0", "\"1 0\" — не число"},
        {"Ом10", "\"Ом1\" — не число"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("TT");
        f.TypeText(f.Ratt, c.ratt);
        f.TypeText(f.Rn, "999");
        sim.Reset();
        sim.Choose(f.IspTT, f.OkTT, "1");
        EXPECT_EQ(sim.platform.errors, Lines{c.message});
        // Fixes the point where the run stops: the button is disabled and Uz shown, then the error
        // leads straight to the enable. No write of Rn or Ratt may appear, since both are written
        // back only after both have been read.
        EXPECT_EQ(sim.LogFiltered({"OkTT.enabled", "Uz.visible", "Rn.text", "Ratt.text"}),
                  (Lines{"OkTT.enabled = 0", "Uz.visible = 1", "OkTT.enabled = 1"}));
        EXPECT_TRUE(f.OkTT.enabled);
        EXPECT_EQ(f.Rn.text, "999");  // the run stopped before Rn was clamped
        EXPECT_EQ(f.Regi.text, "");
        // Corrected, the run goes through.
        f.TypeText(f.Ratt, "10");
        // The same window is used again, which proves that the failed run left nothing behind that
        // blocks the next one.
        sim.Choose(f.IspTT, f.OkTT, "1");
        EXPECT_EQ(f.Regi.text, "Металлическое к.з., защита: МТЗ");
        EXPECT_EQ(f.Rn.text, "300");
        // Still the single error of the first attempt; the corrected run adds none.
        EXPECT_EQ(sim.platform.errors.size(), 1u);
    }
}

TEST_F(TtRun, AnUnreadableHiddenRaaDoesNotBlockTheRuns) {
    // Raa is shown at the start; what is typed there stays when TT hides it.
    form.Paint();
    // Typed before TT is confirmed, while the box is still visible.
    form.TypeText(form.Raa, "abc");
    Confirm("TT");
    EXPECT_FALSE(form.Raa.visible);
    Again(form.IspTT, form.OkTT, "1", {{&form.Ratt, "10"}});
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(form.Regi.text, "Металлическое к.з., защита: МТЗ");
    // The unreadable text has been replaced by 4 without an error message. A readable text is
    // treated differently: the 7 typed below survives the next run.
    EXPECT_EQ(form.Raa.text, "4");
    // The return works too, and a readable Raa is left as typed.
    form.TypeText(form.Raa, "7");
    // Experiment 8 leads back to the choice of network, so TyS is expected to be visible
    // afterwards.
    Again(form.IspTT, form.OkTT, "8");
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_TRUE(form.TyS.visible);
    EXPECT_EQ(form.Raa.text, "7");
}

// Runs 1, 7, 6 and 4 follow each other in one window, so each preparation has to clear what the
// experiment before it drew. LastPen gives the colour a shape was last drawn in; clBtnFace, the
// background colour, means it was erased.
TEST_F(TtRun, TheNextRunRemovesTheFaultsOfTheLast) {
    RunWith("TT", form.IspTT, form.OkTT, "1", {});
    // Experiments 1 and 6 hide Uz, and 7 shows it again, so its visibility must be set anew by
    // each run.
    EXPECT_FALSE(form.Uz.visible);
    EXPECT_EQ(LastPen(Ar(120, 205, 240, 285, 120, 245, 240, 245)), "clRed");
    Again(form.IspTT, form.OkTT, "7");
    // This arc belongs to experiment 1's fault loop. Experiment 7 does not draw it, so the
    // background colour can only come from erasing.
    EXPECT_EQ(LastPen(Ar(120, 205, 240, 285, 120, 245, 240, 245)), "clBtnFace");
    EXPECT_EQ(LastPen(W(190, 100, 530, 100)), "clBlack");  // mended where the loop was erased
    EXPECT_EQ(LastPen(W(460, 130, 460, 160)), "clRed");
    EXPECT_TRUE(form.Uz.visible);
    Again(form.IspTT, form.OkTT, "6");
    EXPECT_EQ(LastPen(W(460, 130, 460, 160)), "clBtnFace");  // the neutral link removed
    EXPECT_FALSE(form.Uz.visible);
    EXPECT_EQ(LastPen(W(500, 120, 460, 160)), "clRed");
    Again(form.IspTT, form.OkTT, "4");
    EXPECT_EQ(LastPen(W(500, 120, 460, 160)), "clBtnFace");  // the fault above the device removed
    EXPECT_EQ(Poles(), "Q CCCC Q1 OOOO Q2 CCC");             // the input breaker closed again
    EXPECT_EQ(LastPen(InputRcd()[3]), "clBlack");            // the devices drawn again
}

// The fault loop runs along phase C, so erasing it in the background colour also wipes black
// wires. They have to be drawn again afterwards, both when a trip removes the loop and when the
// next preparation does.
TEST_F(TtRun, ErasingTheFaultLoopDoesNotCutPhaseCOutOfTheScheme) {
    // After the trip of experiment 2 and after the next preparation once experiment 1
    // left its loop, phase C runs black again from Q into ЭП2's branch.
    RunWith("TT", form.IspTT, form.OkTT, "2", {});
    for (const std::string& wire : PhaseCToEp2()) EXPECT_EQ(LastPen(wire), "clBlack") << wire;
    const Lines black = Drawn(Colour::Black);
    // Takes the last black calls of the run, as many as the expected sequence holds. The count
    // uses three times the size of BranchOpen(530), so the branches at 560 and 590 must draw the
    // same number of lines.
    const Lines tail(
        black.end() - static_cast<long>(PhaseCToEp2().size() + InputClosed(100).size() +
                                        Person(620, 260).size() + 3 * BranchOpen(530).size() +
                                        LocalPeBus().size() + NeutralEarthing().size()),
        black.end());
    // After the trip, phase C is mended first, then the input breaker, the person, the three open
    // branches, the PE bus and the neutral earthing are drawn. A new black drawing step at the end
    // of the trip has to be added to both the count and this list.
    EXPECT_EQ(tail, Cat({PhaseCToEp2(), InputClosed(100), Person(620, 260),
                         Each(BranchOpen, {530, 560, 590}), LocalPeBus(), NeutralEarthing()}));
    // Experiment 1 does not trip, so its red loop stays on the screen and it is the preparation of
    // the next run that must erase it.
    Again(form.IspTT, form.OkTT, "1");
    EXPECT_EQ(LastPen(W(530, 100, 530, 275)), "clRed");
    Again(form.IspTT, form.OkTT, "4");
    for (const std::string& wire : PhaseCToEp2()) EXPECT_EQ(LastPen(wire), "clBlack") << wire;
    // The loop's own long wire was last drawn in the background colour, while the shorter wires of
    // phase C on the same line were drawn black after it.
    EXPECT_EQ(LastPen(W(530, 100, 530, 275)), "clBtnFace");
}

// Checks the complete log from the first write to Regi, which the preparation never makes, so the
// comparison starts at the experiment itself.
TEST_F(TtRun, BreakerOnlyRunRemovesTheDevicesAndEndsInTheFault) {
    RunWith("TT", form.IspTT, form.OkTT, "1", {{&form.Ratt, "10"}, {&form.Rn, "4"}});
    // The order matters: the devices are erased and the pen returned to black before the values
    // are written, and the red person and loop come after the pump so that no erasing touches
    // them. Enabling the button is the last step.
    const Lines expected = Cat({
        {"Regi.text = Металлическое к.з., защита: МТЗ"},
        PersonShown(620, 260),
        {"pen clBtnFace"},
        InputRcd(),
        Ep1Rcd(),
        Ep2Rcd(),
        {"pen clBlack", "Uz.visible = 0", "U3.text = 156.948839849571",
         "U4.text = 62.4423472645994", "Upri.text = 156.948839849571", "U1.text = 256.473672357583",
         "U2.text = 256.473672357583", "Ic.text = 19.6105868161499", "pump", "pen clRed"},
        PersonShown(620, 260),
        TtFaultLoopLog(),
        {"OkTT.enabled = 1"},
    });
    EXPECT_EQ(LogFrom("Regi.text"), expected);
    // The loop holds 0.093 more than Ra + Rn = 14. That gives I = 15.6106, U4 = 4 * I = 62.4423
    // and Ic = I + 4 = 19.6106. U3 and U4 therefore add up to about 219.39 instead of the full 220
    // they reach in experiment 2.
    EXPECT_NEAR(form.Values.I, 220 / 14.093, 1e-12);
}

// The result boxes and Regi in the order each experiment writes them, across the
// boxes (Ra = 10, Rn = 4), after the preparation's writes.
using OrderedWrites = std::vector<std::pair<std::string, std::string>>;

// Appends the second list to a copy of the first, keeping the order of both. It is used at two
// levels: fault writes followed by the trip, and the preparation followed by the whole experiment.
OrderedWrites After(const OrderedWrites& prep, const OrderedWrites& run) {
    OrderedWrites out = prep;
    out.insert(out.end(), run.begin(), run.end());
    return out;
}

// Ratt and Rn are also written by the preparation but are left out, as the ordered lists cover
// only the result boxes and Regi.
const OrderedWrites kTtPrepWrites = {{"U1", "220"}, {"U2", "220"}, {"U3", "220"}, {"U4", "0"},
                                     {"Ia", "4"},   {"Ib", "4"},   {"Ic", "4"},   {"Upri", "0"},
                                     {"Ia", "4"},   {"Ib", "4"},   {"Ic", "4"}};
// Shared by experiments 2 and 3, whose trips end alike: the phase voltages return to 220, while
// Upri, U4 and the load currents fall to 0. Experiment 5 has a shorter list because its voltages
// U1 to U4 never changed.
const OrderedWrites kTtAfterTrip = {{"Regi", "Режим послеаварийный"},
                                    {"Upri", "0"},
                                    {"U1", "220"},
                                    {"U2", "220"},
                                    {"U3", "220"},
                                    {"U4", "0"},
                                    {"Ia", "0"},
                                    {"Ib", "0"},
                                    {"Ic", "0"}};

// Complements kCases, which holds the same values box by box and would not notice two boxes being
// written in swapped order.
TEST_F(TtRun, EveryExperimentWritesTheBoxesInItsOrder) {
    const struct {
        const char* code;
        OrderedWrites writes;
    } cases[] = {
        {"1",
         {{"Regi", "Металлическое к.з., защита: МТЗ"},
          {"U3", "~156.9488"},
          {"U4", "~62.44235"},
          {"Upri", "~156.9488"},
          {"U1", "~256.4737"},
          {"U2", "~256.4737"},
          {"Ic", "~19.61059"}}},
        {"2", After({{"Regi", "Режим нормальный"},
                     {"Regi", "Режим к.з."},
                     {"U3", "157.142857142857"},
                     {"U4", "62.8571428571429"},
                     {"Upri", "157.142857142857"},
                     {"U1", "~256.752"},
                     {"U2", "~256.752"},
                     {"Ia", "4"},
                     {"Ib", "4"},
                     {"Ic", "~19.71429"}},
                    kTtAfterTrip)},
        {"3", After({{"Regi", "Нормальный режим"},
                     {"Regi", "Режим к.з."},
                     {"U3", "~204.8276"},
                     {"U4", "~15.17241"},
                     {"Upri", "~37.93103"},
                     {"U1", "~227.4954"},
                     {"U2", "~227.4954"},
                     {"Ia", "4"},
                     {"Ib", "4"},
                     {"Ic", "~7.793103"}},
                    kTtAfterTrip)},
        {"4", {{"Regi", "Прямое прикосновение, МТЗ + УЗО НЧ"}, {"Upri", "220"}}},
        {"5",
         {{"Regi", "Прямое прикосновение, МТЗ + УЗО ВЧ"},
          {"Upri", "220"},
          {"Upri", "0"},
          {"Ia", "0"},
          {"Ib", "0"},
          {"Ic", "0"}}},
        {"6",
         {{"Regi", "Металлическое к.з. выше УЗО"},
          {"U3", "157.142857142857"},
          {"U4", "62.8571428571429"},
          {"Upri", "157.142857142857"},
          {"U1", "~256.752"},
          {"U2", "~256.752"}}},
        {"7",
         {{"Regi", "Нормальный режим, N заземлена в зоне УЗО"},
          {"Regi", "Ложное отключение"},
          {"U1", "0"},
          {"U2", "0"},
          {"U3", "0"},
          {"U4", "0"},
          {"Ia", "0"},
          {"Ib", "0"},
          {"Ic", "0"}}},
        {"8", {{"U1", "0"}, {"U2", "0"}, {"U3", "0"}, {"Ia", "0"}, {"Ib", "0"}, {"Ic", "0"}}},
    };
    // The cases share one fixture, so each starts with a full RunWith that types both inputs
    // again, and each expected list begins with the preparation's writes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RunWith("TT", form.IspTT, form.OkTT, c.code, {{&form.Ratt, "10"}, {&form.Rn, "4"}});
        EXPECT_TRUE(WroteInOrder(After(kTtPrepWrites, c.writes)));
    }
}

}  // namespace
}  // namespace simcore::testing
