// IT runs: the values each experiment writes, the insulation monitor's label, the
// poles each run leaves, its pauses and its red and yellow drawing; the preparation
// with the clamps of L and Ra written back, and the inputs read after the button is
// disabled.
#include <cmath>

#include "run_fixture.h"
#include "simcore/glyphs.h"

namespace simcore::testing {
namespace {

// Calls returns the calls of a drawing as log lines, so the expected drawing comes from the
// drawing function itself. These tests therefore check when a drawing appears and with which pen,
// not its coordinates: moving the wires of the fault moves both sides together.
Lines Ep1Fault() { return Calls(DrawEp1Fault); }
Lines ItPeCross() { return Calls(DrawItPeBreakCross); }
// The PE between the consumers drawn whole again.
std::string ItPeMend() { return Calls(DrawItPeBreakMend).front(); }

// Only the preparation writes.
const std::vector<BoxWrites> kPrepared = {
    {"Lka", {"1000"}}, {"Ratt", {"10"}},   {"U1", {"220"}},      {"U2", {"220"}},
    {"U3", {"220"}},   {"U4", {"0", "0"}}, {"Upri", {"0", "0"}}, {"Ia", {"4"}},
    {"Ib", {"4"}},     {"Ic", {"4"}},      {"Uki", {" УКИ"}},    {"Uki.colour", {"clBtnFace"}},
    {"Regi", {}},
};

// The list starts with the label the preparation writes, because an entry given to With stands for
// the whole history of its box. Without the first text the preparation's own write would be
// missing from the expectation.
const BoxWrites kAlarm = {"Uki", {" УКИ", "Земля"}};
// For experiments 3, 4 and 5, where the label turns yellow at once. Experiment 1 spells out its
// own colours, since there the label goes red, yellow, red, yellow with a pause of 1000 ms before
// each change.
const BoxWrites kAlarmYellow = {"Uki.colour", {"clBtnFace", "clYellow"}};
// One yellow pass over the input poles at 100 and 130 and the branch poles at 320 and 530.
// Experiment 4 expects four passes beside eight pauses of 1000 ms; with its opening 3000 ms they
// make the 11000 ms of pausedMs.
const Lines kFlashedPoles =
    Cat({InputClosed(100), InputClosed(130), BranchClosed(320), BranchClosed(530)});

// L = 1000 m (Lka), Ra = 10 (Ratt).
const RunCase kCases[] = {
    {.code = "1) Первое замыкание на землю.",
     .writes =
         With(kPrepared, {{"Regi", {"Нормальный режим", "Первое замыкание"}},
                          {"Upri", {"0", "0", "0", "~0.9671107"}},
                          {"U3", {"220", "~0.9671107"}},
                          {"U4", {"0", "0", "~219.9979"}},
                          {"U1", {"220", "~380.5182"}},
                          {"U2", {"220", "~380.5182"}},
                          {"Ic", {"4", "~4.001169"}},
                          kAlarm,
                          {"Uki.colour", {"clBtnFace", "clRed", "clYellow", "clRed", "clYellow"}}}),
     .poles = "Q CCCC Q1 CCCC Q2 CCC",
     .pauses = {3000, 1000, 1000, 1000, 1000},
     .pausedMs = 7000,
     .red = BoltedFault(0),
     .yellow = {},
     .headAt620 = "clBtnFace clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "2) Прямое прикосновение в исправной сети.",
     .writes = With(kPrepared, {{"Regi", {"Прямое прикосновение в исправной сети"}},
                                {"U1", {"220", "~162.7198"}},
                                {"U2", {"220", "~224.5665"}},
                                {"U3", {"220", "~365.594"}},
                                {"U4", {"0", "0", "~148.0617"}},
                                {"Upri", {"0", "0", "~162.7198"}}}),
     .poles = "Q CCCC Q1 CCCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Person(590, 227),
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace clBlack clRed"},
    {.code = "3) Прямое прикосновение в сети с первым замыканием.",
     .writes = With(kPrepared, {{"Regi", {"Прямое прикосновение в сети c первым замык."}},
                                {"U3", {"220", "~0.9671107"}},
                                {"U4", {"0", "0", "~219.9979"}},
                                {"Upri", {"0", "0", "~380.5182"}},
                                {"U1", {"220", "~380.5182"}},
                                {"U2", {"220", "~380.5182"}},
                                {"Ic", {"4", "~4.001169"}},
                                kAlarm,
                                kAlarmYellow}),
     .poles = "Q CCCC Q1 CCCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = Cat({BoltedFault(0), Person(590, 227)}),
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace clBlack clRed"},
    {.code = "4) Двойное замыкание, корпуса соединены проводником РЕ.",
     .writes = With(kPrepared, {{"Regi",
                                 {"Первое замыкание, сеть работает", "Режим двойного замыкания",
                                  "Режим послеаварийный"}},
                                {"U3", {"220", "220", "0", "220"}},
                                {"U4", {"0", "0", "0", "0", "0"}},
                                {"Upri", {"0", "0", "0", "0", "0"}},
                                {"U1", {"220", "220", "220"}},
                                {"U2", {"220", "220", "220"}},
                                {"Ia", {"4", "0"}},
                                {"Ib", {"4", "0"}},
                                {"Ic", {"4", "1900", "0"}},
                                kAlarm,
                                kAlarmYellow}),
     .poles = "Q CCCC Q1 CCCC Q2 OOO",
     .pauses = {3000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
     .pausedMs = 11000,
     .red = Cat({Ep1Fault(), ItDoubleFaultLoop(), BoltedFault(0)}),
     .yellow = Repeat(4, kFlashedPoles),
     .headAt620 = "clBtnFace clBlack",
     .headAt590 = "clBtnFace"},
    {.code = "5) Двойное замыкание , обрыв проводника РЕ.  ",
     .writes = With(kPrepared,
                    {{"Regi", {"Первое замыкание, обрыв РЕ, сеть работает", "Второе замыкание"}},
                     {"U3", {"220", "220", "0", "220"}},
                     {"U4", {"0", "0", "0", "0", "0"}},
                     {"Upri", {"0", "0", "0", "0", "220"}},
                     {"U1", {"220", "220", "220"}},
                     {"U2", {"220", "220", "220"}},
                     kAlarm,
                     kAlarmYellow}),
     .poles = "Q CCCC Q1 CCCC Q2 CCC",
     .pauses = {3000},
     .pausedMs = 3000,
     .red = Cat({Ep1Fault(), ItPeCross(), Person(620, 260), BoltedFault(0)}),
     .yellow = {},
     .headAt620 = "clBtnFace clBlack clRed",
     .headAt590 = "clBtnFace"},
    {.code = "6) Выход, возврат к выбору типа сети.",
     .writes = With(kPrepared, {{"U1", {"220", "0"}},
                                {"U2", {"220", "0"}},
                                {"U3", {"220", "0"}},
                                {"Ia", {"4", "0"}},
                                {"Ib", {"4", "0"}},
                                {"Ic", {"4", "0"}}}),
     .poles = "Q OOOO Q1 OOOO Q2 OOO",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
    {.code = "7",
     .writes = kPrepared,
     .poles = "Q CCCC Q1 CCCC Q2 CCC",
     .pauses = {},
     .pausedMs = 0,
     .red = {},
     .yellow = {},
     .headAt620 = "clBtnFace",
     .headAt590 = "clBtnFace"},
};

// Makes each row of kCases a separate test with its own fixture, so no row can inherit the labels,
// poles or colours that another one left.
class ItExperiment : public RunTest, public ::testing::WithParamInterface<RunCase> {};

// Check compares the run with its row. The lines after it hold what is the same for the whole
// table: no beep, no error, and the button enabled again, even after experiment 6 has gone back to
// the network choice.
TEST_P(ItExperiment, WritesItsValuesAndLeavesItsPoles) {
    // L and Ra are typed although the boxes have defaults, because the table depends on them: Xc =
    // 1e9 / (439.6 · 1000) ≈ 2274.8, and 220 · 10 / 2274.8 ≈ 0.967, the U3 of experiments 1 and 3.
    // Other inputs would need new numbers in the table.
    RunWith("IT", form.IspIT, form.OkIT, GetParam().code,
            {{&form.Lka, "1000"}, {&form.Ratt, "10"}});
    Check(GetParam());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_TRUE(form.OkIT.enabled);
}

// Code "7" names no experiment, so its row expects kPrepared unchanged and serves as the base for
// reading the other rows.
INSTANTIATE_TEST_SUITE_P(Table, ItExperiment, ::testing::ValuesIn(kCases));

using ItRun = RunTest;

// Compares the complete log of a run that starts no experiment, so a missing, extra or swapped
// step fails even where the final picture would look the same.
TEST_F(ItRun, PreparationClosesEveryBreakerAndMendsThePe) {
    RunWith("IT", form.IspIT, form.OkIT, "", {{&form.Lka, "1000"}, {&form.Ratt, "10"}});
    // The background pen first removes what an earlier run may have left: both persons, the cross
    // on the PE, the faults and the open poles. After that the black pen closes the poles, each
    // input pole followed by its branch pole (40 with 320, 70 with 350), and mends the PE. With
    // the two passes swapped, the erasing could cut into what was just drawn. The button stays
    // disabled from the first line to the last.
    const Lines expected = Cat({
        {"OkIT.enabled = 0", "Lka.text = 1000", "Ratt.text = 10", "U4.text = 0", "Upri.text = 0",
         "Regi.visible = 1", "Ia.text = 4", "Ib.text = 4", "Ic.text = 4", "Uki.text =  УКИ",
         "Uki.colour = clBtnFace", "pen clBtnFace"},
        PersonShown(620, 260),
        PersonShown(590, 227),
        {"Upri.visible = 0", "Upr.visible = 0", "Vp.visible = 0"},
        ItPeCross(),
        Ep1Fault(),
        BoltedFault(0),
        Each(InputOpen, {40, 70, 100, 130}),
        Each(BranchOpen, {320, 350, 380, 410, 530, 560, 590}),
        {"pen clBlack"},
        InputClosed(40),
        BranchClosed(320),
        InputClosed(70),
        BranchClosed(350),
        InputClosed(100),
        BranchClosed(380),
        InputClosed(130),
        BranchClosed(410),
        Each(BranchClosed, {530, 560, 590}),
        {ItPeMend()},
        {"U4.text = 0", "Upri.text = 0", "U1.text = 220", "U2.text = 220", "U3.text = 220",
         "OkIT.enabled = 1"},
    });
    EXPECT_EQ(log.lines, expected);
    // Xc is already set when the preparation ends, so an experiment can compute with it.
    EXPECT_NEAR(form.Values.Xc, 1e9 / 439600, 1e-9);
}

// The length is held between 0.8 and 2000 and Ra between 2 and 100. The text shown and the number
// used must agree after clamping, so that the user sees what the run computed with. Values on a
// limit, such as 2000 and 2, pass unchanged.
TEST_F(ItRun, LengthAndElectrodeAreClampedAndShownClamped) {
    // Each row has the typed texts, the texts expected in the boxes and the numbers used. "12345"
    // is cut to four characters before it is read, so it gives 1234 and not the limit 2000. "1e3"
    // is read as 1000, and "99.9" for Ra comes out as 99, not rounded to 100.
    const struct {
        const char* lka;
        const char* ratt;
        const char* shownLka;
        const char* shownRatt;
        double l, ra;
    } cases[] = {
        {"12345", "10", "1234", "10", 1234, 10}, {"9999", "1", "2000", "2", 2000, 2},
        {"0.5", "500", "0.8", "100", 0.8, 100},  {"0", "1000", "0.8", "100", 0.8, 100},
        {"-1", "-3", "0.8", "2", 0.8, 2},        {"2000", "2", "2000", "2", 2000, 2},
        {"0.79", "1.5", "0.8", "2", 0.8, 2},     {"1e3", "99.9", "1000", "99", 1000, 99},
        {"250", "100", "250", "100", 250, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lka) + " " + c.ratt);
        // A new simulator for each pair: text left by the pair before could hide a write-back that
        // did not happen.
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("IT");
        f.TypeText(f.Lka, c.lka);
        f.TypeText(f.Ratt, c.ratt);
        // No experiment has the code "7", so the boxes and Values are seen as the preparation
        // leaves them.
        sim.Choose(f.IspIT, f.OkIT, "7");
        EXPECT_EQ(f.Lka.text, c.shownLka);
        EXPECT_EQ(f.Ratt.text, c.shownRatt);
        EXPECT_DOUBLE_EQ(f.Values.L, c.l);
        EXPECT_DOUBLE_EQ(f.Values.Ra, c.ra);
        // Xc must come from the clamped length. A typed "0" becomes 0.8, so the divisor is 439.6 ·
        // 0.8 = 351.68 and Xc is about 2.84 million; the raw 0 would be a division by zero.
        EXPECT_DOUBLE_EQ(f.Values.Xc, 1e9 / (439.6 * c.l));
    }
}

// Both inputs lie below their limits and become 0.8 and 2. With Xc ≈ 2843494, 220 · 2 / Xc ≈
// 0.000155, so nearly the whole 220 stays in U4. The leading ~ asks Matches for a near value
// instead of equal text.
TEST_F(ItRun, ShortestCableAndSmallestElectrodeGiveATinyTouchVoltage) {
    RunWith("IT", form.IspIT, form.OkIT, "1", {{&form.Lka, "0.5"}, {&form.Ratt, "1"}});
    EXPECT_EQ(form.Lka.text, "0.8");
    EXPECT_EQ(form.Ratt.text, "2");
    EXPECT_TRUE(Matches("~0.000155", form.U3.text));
    EXPECT_TRUE(Matches("~0.000155", form.Upri.text));
    EXPECT_TRUE(Matches("~220.0000000", form.U4.text));
    EXPECT_NEAR(form.Values.Uch, 0.000155, 5e-7);
}

// Ra goes from 2 to 100, the two ends of its range, and the five boxes must still hold the same
// text to the last digit.
TEST_F(ItRun, DirectTouchInAHealthyNetworkDependsOnTheCableNotOnRa) {
    RunWith("IT", form.IspIT, form.OkIT, "2", {{&form.Lka, "1000"}, {&form.Ratt, "2"}});
    // Copied before Again, because the next run writes the same boxes.
    const Lines withSmallRa = {form.U1.text, form.U2.text, form.U3.text, form.U4.text,
                               form.Upri.text};
    Again(form.IspIT, form.OkIT, "2", {{&form.Ratt, "100"}});
    EXPECT_EQ((Lines{form.U1.text, form.U2.text, form.U3.text, form.U4.text, form.Upri.text}),
              withSmallRa);

    // Starting from 0 makes the first length prove a voltage above zero; after that each longer
    // cable must give a strictly higher one.
    double last = 0;
    for (const char* length : {"1", "100", "1000", "2000"}) {
        SCOPED_TRACE(length);
        // Lka alone is typed here. Ratt keeps the 100 of the run before, which the comparison
        // above has shown to make no difference.
        Again(form.IspIT, form.OkIT, "2", {{&form.Lka, length}});
        EXPECT_GT(form.Values.Uch, last);
        last = form.Values.Uch;
        // Red only above the touch limit; a 1 m network keeps the person black.
        EXPECT_EQ(HeadColours(590, 227),
                  form.Values.Uch > 50 ? "clBtnFace clBlack clRed" : "clBtnFace clBlack");
    }
    EXPECT_EQ(platform.pumps, 0);  // no pump before the touch test here
}

// Experiment 1 ends with the label still in alarm. Setting it back is the work of the next run's
// preparation, so experiment 2, which raises no alarm itself, shows the plain label again.
TEST_F(ItRun, TheAlarmLabelStaysUntilTheNextRun) {
    RunWith("IT", form.IspIT, form.OkIT, "1", {});
    EXPECT_EQ(form.Uki.text, "Земля");
    EXPECT_EQ(form.Uki.colour, Colour::Yellow);
    // The alarm starts after the values are written and a pump.
    EXPECT_EQ(LogFrom("Ic.text = 4.0"),
              (Lines{"Ic.text = 4.00116895796696", "pump", "Uki.text = Земля", "pump", "pause 1000",
                     "Uki.colour = clRed", "pump", "pause 1000", "Uki.colour = clYellow", "pump",
                     "pause 1000", "Uki.colour = clRed", "pump", "pause 1000",
                     "Uki.colour = clYellow", "OkIT.enabled = 1"}));
    Again(form.IspIT, form.OkIT, "2");
    EXPECT_EQ(form.Uki.text, " УКИ");
    EXPECT_EQ(form.Uki.colour, Colour::ButtonFace);
}

TEST_F(ItRun, TheCutPeStaysUntilTheNextRunMendsIt) {
    RunWith("IT", form.IspIT, form.OkIT, "5", {});
    // LastPen gives the colour a call was last drawn with, and so what shows now. The cut is the
    // PE piece last drawn in the background colour.
    EXPECT_EQ(LastPen(ItPeMend()), "clBtnFace");
    EXPECT_EQ(form.Upri.text, "220");
    EXPECT_TRUE(form.Upri.visible);
    // Experiment 4 needs a whole PE, so its preparation must draw the piece black and erase the
    // cross before the double fault is shown.
    Again(form.IspIT, form.OkIT, "4");
    EXPECT_EQ(LastPen(ItPeMend()), "clBlack");
    EXPECT_EQ(LastPen(ItPeCross()[0]), "clBtnFace");
    EXPECT_EQ(LastPen(ItDoubleFaultLoop()[0]),
              "clBlack");                        // the double-fault loop drawn black at its end
    EXPECT_EQ(LastPen(Ep1Fault()[0]), "clRed");  // the first fault at ЭП1 stays red
    // The values after the trip: the 1900 that Ic held during the double fault must be gone, and
    // U3, which fell to 0, must be back at 220.
    EXPECT_EQ((Lines{form.U1.text, form.U2.text, form.U3.text, form.U4.text, form.Upri.text,
                     form.Ic.text}),
              (Lines{"220", "220", "220", "0", "0", "0"}));
}

// The run reads Lka, clamps it and writes it back before it reads Ratt. A bad Ratt therefore
// leaves a typed "9999" shown as 2000, while a bad Lka leaves no box written. The button has to be
// enabled on the failing path too, or the user could not start another run.
TEST_F(ItRun, UnreadableInputsStopTheRunAfterTheButtonIsDisabledAndEnableItAgain) {
    // The message quotes the text as the box holds it, so "12a45" is reported as "12a4". An empty
    // box and a decimal comma are errors as well; they are not read as 0 or 1.5.
    const struct {
        const char* lka;
        const char* ratt;
        const char* message;
        Lines written;  // inputs written back before the failure
    } cases[] = {
        {"x", "10", "\"x\" — не число", {}},
        {"12a45", "10", "\"12a4\" — не число", {}},
        {"", "10", "\"\" — не число", {}},
        {"9999", "", "\"\" — не число", {"Lka.text = 2000"}},
        {"1000", "1,5", "\"1,5\" — не число", {"Lka.text = 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("IT");
        f.TypeText(f.Lka, c.lka);
        f.TypeText(f.Ratt, c.ratt);
        f.TypeText(f.IspIT, "1");
        // The typing comes before the reset and the click after it, so the log starts with the
        // click. Choose does both at once and leaves no place for the reset.
        sim.Reset();
        f.Click(f.OkIT);
        EXPECT_EQ(sim.platform.errors, Lines{c.message});
        // Disabled first; nothing else happened but the inputs read before the failure.
        EXPECT_EQ(sim.log.lines, Cat({{"OkIT.enabled = 0"},
                                      c.written,
                                      {"OkIT.enabled = 1", std::string("error ") + c.message}}));
        EXPECT_TRUE(f.OkIT.enabled);
        // The same window must run normally once the inputs are good. The error count stays at 1,
        // so the second run reports nothing new.
        f.TypeText(f.Lka, "1000");
        f.TypeText(f.Ratt, "10");
        sim.Choose(f.IspIT, f.OkIT, "1");
        EXPECT_EQ(f.Regi.text, "Первое замыкание");
        EXPECT_EQ(sim.platform.errors.size(), 1u);
    }
}

// VisibleOf returns the names of the visible controls in the order asked, so one comparison covers
// both groups: eight controls hidden and five shown. Ratt and Rat stay on while Lka and Lkab go.
TEST_F(ItRun, ReturnHidesTheCableInputAndTheMonitorLabel) {
    RunWith("IT", form.IspIT, form.OkIT, "6", {});
    EXPECT_EQ(
        VisibleOf({&form.Lka, &form.Lkab, &form.M, &form.Uki, &form.Ratt, &form.Rat, &form.IspIT,
                   &form.OkIT, &form.VispTNS, &form.Regi, &form.TyS, &form.Ok1, &form.VybSeti}),
        (Lines{"Ratt", "Rat", "TyS", "Ok1", "VybSeti"}));
}

// The result boxes and Regi in the order each experiment writes them, across the
// boxes (L = 1000 m, Ra = 10), after the preparation's writes.
using OrderedWrites = std::vector<std::pair<std::string, std::string>>;

// Both arguments are in order of time. The result is a new list, so the shared lists below can be
// used in several cases.
OrderedWrites After(const OrderedWrites& prep, const OrderedWrites& run) {
    OrderedWrites out = prep;
    out.insert(out.end(), run.begin(), run.end());
    return out;
}

// U4 and Upri are written twice, before the currents and again before U1 to U3, which matches the
// two "0" entries of each in kPrepared. A change to these writes concerns both tables.
const OrderedWrites kItPrepWrites = {{"U4", "0"},   {"Upri", "0"}, {"Ia", "4"},   {"Ib", "4"},
                                     {"Ic", "4"},   {"U4", "0"},   {"Upri", "0"}, {"U1", "220"},
                                     {"U2", "220"}, {"U3", "220"}};
// The opening that experiments 4 and 5 share: the first fault alone leaves U1 to U3 at 220 and U4
// and Upri at 0.
const OrderedWrites kItFirstFaultOnly = {
    {"U3", "220"}, {"U4", "0"}, {"Upri", "0"}, {"U1", "220"}, {"U2", "220"}};
// Also shared by 4 and 5: the second fault takes U3 to 0. They part after it, as 4 trips and ends
// with zero currents while 5 puts 220 into Upri.
const OrderedWrites kItSecondFault = {
    {"U3", "0"}, {"U1", "220"}, {"U2", "220"}, {"U4", "0"}, {"Upri", "0"}};

// kCases follows each box by itself and cannot notice two boxes changing places. Here the writes
// form one sequence: in experiment 1, for example, Upri is set to 0 between the two Regi texts.
TEST_F(ItRun, EveryExperimentWritesTheBoxesInItsOrder) {
    const struct {
        const char* code;
        OrderedWrites writes;
    } cases[] = {
        {"1",
         {{"Regi", "Нормальный режим"},
          {"Upri", "0"},
          {"Regi", "Первое замыкание"},
          {"U3", "~0.9671107"},
          {"U4", "~219.9979"},
          {"Upri", "~0.9671107"},
          {"U1", "~380.5182"},
          {"U2", "~380.5182"},
          {"Ic", "~4.001169"}}},
        {"2",
         {{"Regi", "Прямое прикосновение в исправной сети"},
          {"U1", "~162.7198"},
          {"U2", "~224.5665"},
          {"U3", "~365.594"},
          {"U4", "~148.0617"},
          {"Upri", "~162.7198"}}},
        {"3",
         {{"Regi", "Прямое прикосновение в сети c первым замык."},
          {"U3", "~0.9671107"},
          {"U4", "~219.9979"},
          {"Upri", "~380.5182"},
          {"U1", "~380.5182"},
          {"U2", "~380.5182"},
          {"Ic", "~4.001169"}}},
        {"4", After(After(kItFirstFaultOnly, {{"Regi", "Первое замыкание, сеть работает"},
                                              {"Regi", "Режим двойного замыкания"}}),
                    After(kItSecondFault, {{"Ic", "1900"},
                                           {"Regi", "Режим послеаварийный"},
                                           {"Upri", "0"},
                                           {"U3", "220"},
                                           {"U4", "0"},
                                           {"Ia", "0"},
                                           {"Ib", "0"},
                                           {"Ic", "0"}}))},
        {"5", After(After(kItFirstFaultOnly, {{"Regi", "Первое замыкание, обрыв РЕ, сеть работает"},
                                              {"Regi", "Второе замыкание"}}),
                    After(kItSecondFault, {{"Upri", "220"}, {"U3", "220"}, {"U4", "0"}}))},
        {"6", {{"U1", "0"}, {"U2", "0"}, {"U3", "0"}, {"Ia", "0"}, {"Ib", "0"}, {"Ic", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The six codes run one after another in the same window, so the preparation's writes must
        // come out the same whatever the previous experiment left in the boxes.
        RunWith("IT", form.IspIT, form.OkIT, c.code, {{&form.Lka, "1000"}, {&form.Ratt, "10"}});
        EXPECT_TRUE(WroteInOrder(After(kItPrepWrites, c.writes)));
    }
}

}  // namespace
}  // namespace simcore::testing
