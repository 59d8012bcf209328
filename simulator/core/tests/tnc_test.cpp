// TN-C runs: the values each experiment writes, the poles it leaves, its pauses and
// its red and yellow drawing; the preparation, the broken PEN and its mending, and
// the inputs read before the button is disabled.
#include "run_fixture.h"

namespace simcore::testing {
namespace {

// Only the preparation writes: the normal-mode values.
const std::vector<BoxWrites> kPrepared = {
    {"U1", {"220"}}, {"U2", {"220"}}, {"U3", {"220"}}, {"U4", {"0"}}, {"Upri", {"0"}},
    {"Ia", {"4"}},   {"Ib", {"4"}},   {"Ic", {"4"}},   {"Regi", {}},
};

// The first entry is the normal mode held for 3000 ms. The eight entries of 1000 ms are four
// blinks of two colours each, so the sum is 3000 + 8 * 1000 = 11000, the pausedMs of the two rows
// that use this list. A change in the number of blinks has to change this list, that sum and the
// Repeat(4, ...) of the yellow drawing together.
const std::vector<int> kThreeThenBlink = {3000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

// Ra = 10 (Raa), Rn = 4.
const RunCase kCases[] = {
    {.code = "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).",
     .writes =
         With(kPrepared, {{"Regi", {"Режим нормальный", "Режим к.з.", "Режим послеаварийный"}},
                          {"U1", {"220", "~234.6602", "220"}},
                          {"U2", {"220", "~234.6602", "220"}},
                          {"U3", {"220", "69.5198", "220"}},
                          {"U4", {"0", "69.5198", "0"}},
                          {"Upri", {"0", "69.5198", "0"}},
                          {"Ia", {"4", "4", "0"}},
                          {"Ib", {"4", "4", "0"}},
                          {"Ic", {"4", "1778", "0"}}}),
     .poles = "Q CCC- Q1 -CCC Q2 OOO",
     .pauses = kThreeThenBlink,
     .pausedMs = 11000,
     .red = Cat({Person(620, 260), TncFaultLoop()}),
     .yellow = Repeat(4, Cat({InputClosed(100), BranchClosed(530)})),
     .headAt620 = "clBtnFace clBlack clRed clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.",
     .writes = With(kPrepared, {{"Regi", {"К.з. через переходное сопротивление"}},
                                {"U4", {"0", "0.0782"}},
                                {"Upri", {"0", "0.1955"}},
                                {"Ic", {"4", "9"}}}),
     .poles = "Q CCC- Q1 -CCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = ResistiveFault(),
     .yellow = {},
     .headAt620 = "clBtnFace clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "3) Однофазное к.з. через переходное сопротвление, защита - МТЗ + УЗО.",
     .writes = With(kPrepared, {{"Regi",
                                 {"Нормальный режим", "К.з. через переходное сопротивление",
                                  "Режим послеаварийный"}},
                                {"U4", {"0", "0.0782", "0"}},
                                {"Upri", {"0", "0.1955", "0"}},
                                {"Ia", {"4", "0"}},
                                {"Ib", {"4", "0"}},
                                {"Ic", {"4", "9", "0"}}}),
     .poles = "Q CCC- Q1 -CCC Q2 OOO",
     .pauses = kThreeThenBlink,
     .pausedMs = 11000,
     .red = ResistiveFault(),
     .yellow = Repeat(4, Ep2Rcd()),
     .headAt620 = "clBtnFace clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "4) Прямое прикосновение.",
     .writes = With(kPrepared, {{"Regi", {"Прямое прикосновение"}}, {"Upri", {"0", "220"}}}),
     .poles = "Q CCC- Q1 -CCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Person(590, 227),
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace clRed"},
    {.code = "5) Обрыв проводника PEN, к.з. через переходное сопротивление.",
     .writes = With(kPrepared, {{"Regi", {"Обрыв РЕN, к.з. через переходн. сопротивл."}},
                                {"Upri", {"0", "90"}},
                                {"U4", {"0", "90"}},
                                {"Ia", {"4", "4"}},
                                {"Ib", {"4", "4"}},
                                {"Ic", {"4", "11.0454545454545"}}}),
     .poles = "Q CCC- Q1 -CCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Cat({PenCross(), Person(620, 260), ResistiveFault()}),
     .yellow = {},
     .headAt620 = "clBtnFace clRed",
     .headAt590 = "clBtnFace"},
    {.code = "6) Назад к выбору типа сети.",
     .writes = With(kPrepared, {{"U1", {"220", "0"}},
                                {"U2", {"220", "0"}},
                                {"U3", {"220", "0"}},
                                {"Ia", {"4", "0"}},
                                {"Ib", {"4", "0"}},
                                {"Ic", {"4", "0"}}}),
     .poles = "Q OOO- Q1 -OOO Q2 OOO",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
    {.code = "9",
     .writes = kPrepared,
     .poles = "Q CCC- Q1 -CCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
};

// GoogleTest builds a new fixture object, and so a new window, for each row of kCases. No row
// depends on what an earlier one left drawn or written.
class TncExperiment : public RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TncExperiment, WritesItsValuesAndLeavesItsPoles) {
    // The inputs decide the voltages of row 1. The loop voltage is 1778 * 0.05474 = 97.32772, and
    // the part on Ra is 97.32772 * 10 / (10 + 4) = 69.5198. Other inputs here would need new
    // numbers in the table.
    RunWith("TNC", form.IspTNC, form.OkTNC, GetParam().code, {{&form.Raa, "10"}, {&form.Rn, "4"}});
    Check(GetParam());
    EXPECT_EQ(platform.beeps, 0);  // unlike TN-S, the trip makes no sound
    EXPECT_TRUE(platform.errors.empty());
    // This holds for every row, also for code 6, which hides the button, and for code 9, which
    // selects no experiment. A path that ended without enabling the button again would fail here.
    EXPECT_TRUE(form.OkTNC.enabled);
}

// The cases are numbered by their position in kCases, so a row inserted in the middle renames the
// tests after it. New rows at the end keep the existing names.
INSTANTIATE_TEST_SUITE_P(Table, TncExperiment, ::testing::ValuesIn(kCases));

using TncRun = RunTest;

// The empty code selects no experiment, so the whole log of the run is the preparation and can be
// compared line by line.
TEST_F(TncRun, PreparationClosesQ1AndRestoresThePenEarth) {
    RunWith("TNC", form.IspTNC, form.OkTNC, "", {});
    // The order matters in the Q1 part: the open poles are first erased in the background colour,
    // then the closed ones are drawn in black. Erasing last could wipe pixels that both positions
    // share. The button is disabled before the first TN-C drawing and enabled as the very last
    // step.
    const Lines expected =
        Cat({PrepareRunLog(),
             {"OkTNC.enabled = 0"},
             RepeatedEarth(130, 245),
             {"Ra.visible = 1", "Raa.visible = 1", "RaOm.visible = 1", "pen clBtnFace"},
             Each(BranchOpen, {350, 380, 410}),
             {"pen clBlack"},
             Each(BranchClosed, {350, 380, 410}),
             {"OkTNC.enabled = 1"}});
    EXPECT_EQ(log.lines, expected);
    // The preparation gives no chance to serve queued events, so no paint can come between its
    // steps.
    EXPECT_EQ(platform.pumps, 0);
}

// Equal electrodes halve the loop voltage: 97.32772 * 4 / (4 + 4) = 48.66386. The second run
// changes only Ra to 10 and so separates the two shares, which equal inputs cannot tell apart.
TEST_F(TncRun, BoltedFaultShowsTheTouchVoltageInTheNeutralBox) {
    // Ra = Rn: the same value in U3, U4 and Upri, and the person stays black.
    RunWith("TNC", form.IspTNC, form.OkTNC, "1", {{&form.Raa, "4"}, {&form.Rn, "4"}});
    // Index 0 is the value written by the preparation and index 1 the one written during the
    // fault. The at() call throws when the second write is missing, which fails the test instead
    // of reading past the end.
    for (const char* box : {"U3", "U4", "Upri"}) EXPECT_EQ(Writes(box).at(1), "48.66386") << box;
    // The head is erased, drawn black before the fault and drawn black again after the trip. With
    // Ra = 10 the table has an additional clRed between the two blacks, so its absence here shows
    // that 48.66386 does not turn the person red.
    EXPECT_EQ(HeadColours(620, 260), "clBtnFace clBlack clBlack");
    EXPECT_DOUBLE_EQ(form.Values.Upe, 1778 * 0.05474);
    // Un is the share of Rn and comes from a calculation, so it is compared with a tolerance and
    // not bit by bit with the decimal number.
    EXPECT_NEAR(form.Values.Un, 48.66386, 1e-9);

    // Ra != Rn: U4 still equals Upri, and Un enters only the healthy-phase voltage.
    Again(form.IspTNC, form.OkTNC, "1", {{&form.Raa, "10"}});
    // In TN-S the neutral box shows the share of Rn instead, 27.80792 for these inputs. The
    // equality with Upri is what sets TN-C apart.
    EXPECT_EQ(Writes("U4").at(1), Writes("Upri").at(1));
    // Rn still holds 4 from the first run, as only Raa was typed again: 97.32772 * 4 / 14 =
    // 27.80792.
    EXPECT_NEAR(form.Values.Un, 27.80792, 1e-9);
    EXPECT_EQ(Writes("U1").at(1), "234.660191562157");

    // The exact scene: three seconds of normal mode, the flash yellow first, no beep.
    const Lines poles = Cat({InputClosed(100), BranchClosed(530)});
    // After the blinking, the fault loop and the closed Q2 poles are erased in the background
    // colour, which also wipes any line lying under them. That is why the PEN bus, the neutral
    // earthing and the wires of the row at y = 100 are drawn again in black after the erasing, not
    // before it.
    const Lines scene = Cat({
        {"Regi.text = Режим нормальный", "pump", "pause 3000", "Regi.text = Режим к.з."},
        {"U1.text = 234.660191562157", "U2.text = 234.660191562157", "U3.text = 69.5198",
         "U4.text = 69.5198", "Upri.text = 69.5198", "Ia.text = 4", "Ib.text = 4",
         "Ic.text = 1778"},
        {"pump", "pen clRed"},
        PersonShown(620, 260),
        TncFaultLoop(),
        Repeat(4, Cat({{"pump", "pause 1000", "pen clYellow"},
                       poles,
                       {"pump", "pause 1000", "pen clBlack"},
                       poles})),
        {"Regi.text = Режим послеаварийный", "Upri.text = 0", "U3.text = 220", "U4.text = 0",
         "Ia.text = 0", "Ib.text = 0", "Ic.text = 0", "U1.text = 220", "U2.text = 220",
         "pen clBtnFace"},
        TncFaultLoop(),
        Each(BranchClosed, {530, 560, 590}),
        {"pen clBlack"},
        PersonShown(620, 260),
        PenBus(),
        NeutralEarthing(),
        Each(BranchOpen, {530, 560, 590}),
        InputClosed(100),
        {W(148, 100, 170, 100), W(190, 100, 530, 100), W(530, 100, 530, 170),
         W(530, 190, 530, 275)},
        {"OkTNC.enabled = 1"},
    });
    EXPECT_EQ(LogFrom("Regi.text"), scene);
    // Ten of the pumps stand in the scene above: one before the long pause, one before the red
    // drawing and eight in the blinks. The eleventh comes before the first Regi line, where the
    // compared part of the log begins.
    EXPECT_EQ(platform.pumps, 11);
}

// The pairs go from equal electrodes to the extremes 0 with 300 and 999 with 0.001. A formula that
// still used Ra or Rn would give different texts for at least one of them.
TEST_F(TncRun, BrokenPenValuesDoNotDependOnTheElectrodes) {
    const struct {
        const char* raa;
        const char* rn;
    } inputs[] = {{"4", "4"}, {"10", "4"}, {"0", "300"}, {"999", "0.001"}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(std::string(in.raa) + " " + in.rn);
        // A fresh window for each pair makes sure that the values read at the end were written by
        // this run and are not left over from the pair before.
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("TNC");
        f.TypeText(f.Raa, in.raa);
        f.TypeText(f.Rn, in.rn);
        sim.Choose(f.IspTNC, f.OkTNC, "5");
        EXPECT_EQ(f.Upri.text, "90");
        EXPECT_EQ(f.U4.text, "90");
        // The boxes hold text with up to 15 significant digits, so the comparison is with the
        // exact string and a change of number format fails here too.
        EXPECT_EQ(f.Ic.text, "11.0454545454545");
        // The three phase voltages are still those of the preparation. The experiment raises only
        // the current of the faulty phase, from 4 to 11.0454545454545.
        EXPECT_EQ((std::vector<std::string>{f.U1.text, f.U2.text, f.U3.text, f.Ia.text, f.Ib.text}),
                  (Lines{"220", "220", "220", "4", "4"}));
    }
}

// Two runs on one window are needed: the first leaves the cut and its red cross on the surface,
// and the second can only be seen to mend them if they are there.
TEST_F(TncRun, BrokenPenIsCutAndTheNextRunMendsIt) {
    RunWith("TNC", form.IspTNC, form.OkTNC, "5", {});
    // The controls that belong to the repeated earth disappear together with its drawing. The
    // preparation of the next run makes them visible again.
    EXPECT_EQ(VisibleOf({&form.Ra, &form.Raa, &form.RaOm}), Lines{});
    EXPECT_EQ(LastPen(W(260, 130, 285, 130)), "clBtnFace");  // the PEN cut
    EXPECT_EQ(LastPen(W(465, 130, 465, 245)), "clBtnFace");  // the repeated earth removed
    EXPECT_EQ(LastPen(PenCross()[0]), "clRed");
    // The cut and the removed earth in background colour, then the red marks.
    const Lines erased = Drawn(Colour::ButtonFace);
    // The tail is one line for the cut plus as many lines as the earth glyph draws. The list of
    // erased lines must be at least that long for this iterator arithmetic to be valid, and the
    // cast keeps the subtraction signed.
    const Lines tail(erased.end() - 1 - static_cast<long>(RepeatedEarth(130, 245).size()),
                     erased.end());
    // Being the tail, these are the last things erased in the run: the cut first, then the earth.
    // Nothing in the background colour follows them.
    EXPECT_EQ(tail, Cat({{W(260, 130, 285, 130)}, RepeatedEarth(130, 245)}));

    // Experiment 2 draws no broken PEN of its own, so the black wire and the erased cross checked
    // below come from its preparation.
    Again(form.IspTNC, form.OkTNC, "2");
    EXPECT_EQ(VisibleOf({&form.Ra, &form.Raa, &form.RaOm}), (Lines{"Ra", "Raa", "RaOm"}));
    EXPECT_EQ(LastPen(W(260, 130, 285, 130)), "clBlack");
    EXPECT_EQ(LastPen(W(465, 130, 465, 245)), "clBlack");
    // Both strokes of the cross are checked, as erasing only one would leave a red line on the
    // mended PEN.
    EXPECT_EQ(LastPen(PenCross()[0]), "clBtnFace");
    EXPECT_EQ(LastPen(PenCross()[1]), "clBtnFace");
}

// Each case has one bad input, twice in Raa and twice in Rn, so both boxes are shown to be read
// before the button is touched. An empty text and a decimal comma count as unreadable too.
TEST_F(TncRun, UnreadableInputsStopTheRunBeforeTheButtonIsDisabled) {
    const struct {
        const char* raa;
        const char* rn;
        const char* message;
    } cases[] = {
        {"abc", "4", "\"abc\" — не число"},
        {"10", "", "\"\" — не число"},
        {"1,5", "4", "\"1,5\" — не число"},
        {"10", "4x7", "\"4x7\" — не число"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("TNC");
        f.TypeText(f.Raa, c.raa);
        f.TypeText(f.Rn, c.rn);
        // Clearing after the typing leaves only the run in the log and in the list of errors, so
        // the checks below cannot match anything from the start or the confirmation.
        sim.Reset();
        sim.Choose(f.IspTNC, f.OkTNC, "1");
        // Comparing the whole list demands exactly one message, with the typed text quoted in it.
        EXPECT_EQ(sim.platform.errors, Lines{c.message});
        EXPECT_TRUE(sim.LogFiltered({"OkTNC.enabled = 0"}).empty());  // never disabled
        EXPECT_TRUE(f.OkTNC.enabled);
        // No status text was written, which shows that the experiment itself did not begin.
        EXPECT_EQ(f.Regi.text, "");
        EXPECT_EQ(sim.platform.pausedMs, 0);
        const std::string earth = W(465, 130, 465, 245);
        EXPECT_TRUE(sim.LogFiltered({earth.c_str()}).empty());  // no TN-C preparation drawn
        EXPECT_EQ(f.U1.text, "220");  // what the common preparation wrote stays
        f.TypeText(f.Raa, "10");
        f.TypeText(f.Rn, "4");
        sim.Choose(f.IspTNC, f.OkTNC, "1");
        EXPECT_EQ(f.Regi.text, "Режим послеаварийный");
        // The recorder is not reset between the two runs, so the count of one is still the first
        // message and the good run added none.
        EXPECT_EQ(sim.platform.errors.size(), 1u);
    }
}

// Code 6 leads back to the choice of the network type. The typed Ra, the PEN label and the PEN
// wire survive it, since only controls, poles and result boxes change.
TEST_F(TncRun, ReturnShowsTheNetworkChoiceAndKeepsTheScheme) {
    RunWith("TNC", form.IspTNC, form.OkTNC, "6", {{&form.Raa, "10"}});
    // VisibleOf keeps the order of its arguments, so the expected names have to follow the order
    // of this list.
    EXPECT_EQ(VisibleOf({&form.VybSeti, &form.TyS, &form.Ok1, &form.VispTNS, &form.IspTNC,
                         &form.OkTNC, &form.Regi}),
              (Lines{"VybSeti", "TyS", "Ok1"}));
    EXPECT_EQ(form.Raa.text, "10");
    EXPECT_EQ(form.Fn.text, "PEN");
    EXPECT_EQ(LastPen(W(120, 130, 660, 130)), "clBlack");  // the PEN stays drawn
}

TEST_F(TncRun, ExperimentsWriteTheBoxesInTheirOrder) {
    // The boxes are listed in the order of their writes, with Upri after the currents. This order
    // is shared by all cases and is put in front of each one's own writes.
    const std::vector<std::pair<std::string, std::string>> prep = {
        {"U1", "220"}, {"U2", "220"}, {"U3", "220"}, {"U4", "0"},
        {"Ia", "4"},   {"Ib", "4"},   {"Ic", "4"},   {"Upri", "0"}};
    // Experiment 1 is left out because its writes are already compared in order within the exact
    // scene above. In experiment 3 the last Regi text comes before the zeros.
    const struct {
        const char* code;
        std::vector<std::pair<std::string, std::string>> writes;
    } cases[] = {
        {"2",
         {{"Regi", "К.з. через переходное сопротивление"},
          {"Ic", "9"},
          {"U4", "0.0782"},
          {"Upri", "0.1955"}}},
        {"3",
         {{"Regi", "Нормальный режим"},
          {"Regi", "К.з. через переходное сопротивление"},
          {"Ic", "9"},
          {"U4", "0.0782"},
          {"Upri", "0.1955"},
          {"Regi", "Режим послеаварийный"},
          {"U4", "0"},
          {"Upri", "0"},
          {"Ia", "0"},
          {"Ib", "0"},
          {"Ic", "0"}}},
        {"4", {{"Regi", "Прямое прикосновение"}, {"Upri", "220"}}},
        {"5",
         {{"Regi", "Обрыв РЕN, к.з. через переходн. сопротивл."},
          {"Upri", "90"},
          {"U4", "90"},
          {"Ia", "4"},
          {"Ib", "4"},
          {"Ic", "11.0454545454545"}}},
        {"6", {{"U1", "0"}, {"U2", "0"}, {"U3", "0"}, {"Ia", "0"}, {"Ib", "0"}, {"Ic", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RunWith("TNC", form.IspTNC, form.OkTNC, c.code, {{&form.Raa, "10"}, {&form.Rn, "4"}});
        // A copy is extended for each case, so prep itself stays unchanged for the next one.
        auto want = prep;
        want.insert(want.end(), c.writes.begin(), c.writes.end());
        EXPECT_TRUE(WroteInOrder(want));
    }
}

}  // namespace
}  // namespace simcore::testing
