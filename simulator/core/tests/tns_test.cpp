// TN-S runs: the computed values as written, and each experiment's exact sequence of
// drawing, pens, writes, pumps and pauses.
#include <cmath>

#include "run_fixture.h"
#include "simcore/glyphs.h"

namespace simcore::testing {
namespace {

// The values are checked here without a window, so a wrong number in the runs below can be traced
// either to the formula or to the way it is used. HealthyPhaseVoltage(0) is about 219.54, not the
// 220 that the preparation writes as text.
TEST(RunFormulas, FaultLoopCurrentAndHealthyPhaseVoltage) {
    EXPECT_EQ(FaultLoopCurrent(), 1778);
    EXPECT_DOUBLE_EQ(HealthyPhaseVoltage(0), std::sqrt(190.0 * 190 + 110.0 * 110));
    // The argument is the share of Rn for equal electrodes, 48.66386. The next line uses the share
    // for Ra = 10 and Rn = 4, which is 97.32772 * 4 / 14 = 27.80792.
    EXPECT_EQ(FormatGeneral15(HealthyPhaseVoltage(97.32772 / 2)), "247.445641544489");
    EXPECT_EQ(FormatGeneral15(HealthyPhaseVoltage(27.80792)), "234.660191562157");
}

// PrepareRun, the disabled button and the TN-S further preparation.
Lines TnsPreparation() {
    // The glyphs are added through Calls, which leaves out pen and style changes. The pen lines
    // have to be written here by hand, and a glyph that began to change the pen itself would make
    // every exact log below differ.
    return Cat({PrepareRunLog(),
                {"OkTNS.enabled = 0", "pen clBtnFace"},
                InputOpen(130),
                {"pen clBlack"},
                InputClosed(130),
                Calls(DrawPeBreakMend)});
}

// The TN-S scheme confirmed, inputs typed, experiment text typed; the log then holds the run only.
class TnsRun : public SimTest {
protected:
    // The defaults of 4 and 4 split the loop voltage in halves. The function may be called again
    // on the same window, as the tables below do, because it paints, confirms and types everything
    // anew.
    void RunWith(const std::string& code, const std::string& ra = "4",
                 const std::string& rn = "4") {
        Start();
        Confirm("TNS");
        form.TypeText(form.Raa, ra);
        form.TypeText(form.Rn, rn);
        form.TypeText(form.IspTNS, code);
        // The reset stands between the typing and the click, so the first line of the log belongs
        // to the run, and the counts of pumps, beeps and pauses start at zero.
        Reset();
        form.Click(form.OkTNS);
    }
    // The value written into the box at the n-th write (0-based) of the run.
    std::string Written(const char* box, std::size_t n = 0) const {
        // The ".text = " in the prefix keeps one box from matching another whose name only begins
        // the same way, such as Ra and Raa.
        const std::string prefix = std::string(box) + ".text = ";
        // The counter goes down only on a matching line, because the prefix is tested first. With
        // n = 1 the first match lowers it to 0 and the second is returned.
        for (const std::string& l : log.lines)
            if (l.rfind(prefix, 0) == 0 && n-- == 0) return l.substr(prefix.size());
        // Too few writes give this marker, which no expected value equals, so the comparison in
        // the test fails with a readable text.
        return "<none>";
    }
};

// Here the touch voltage is 1778 * 0.05474 / 2 = 48.66386, and the log has no second drawing of
// the person before the fault loop. The blink starts with black and ends with yellow, the reverse
// of TN-C.
TEST_F(TnsRun, BoltedFaultWithDefaultsKeepsThePersonBlack) {
    RunWith("1) Однофазное металлическое к.з., защита - МТЗ (автоматич. выключатель).");
    const Lines poles = Cat({InputClosed(100), BranchClosed(530)});
    const Lines expected = Cat({
        TnsPreparation(),
        PersonShown(620, 260),
        {"pump", "Regi.text = Режим нормальный", "pump", "pause 5000", "Regi.text = Режим к.з."},
        {"U1.text = 247.445641544489", "U2.text = 247.445641544489", "U3.text = 48.66386",
         "U4.text = 48.66386", "Upri.text = 48.66386", "Ia.text = 4", "Ib.text = 4",
         "Ic.text = 1778"},
        {"pump", "pen clRed"},
        TnsFaultLoop(),
        Repeat(4, Cat({{"pump", "pause 1000", "pen clBlack"},
                       poles,
                       {"pump", "pause 1000", "pen clYellow"},
                       poles})),
        {"Regi.text = Режим послеаварийный", "Upri.text = 0", "beep", "U3.text = 220",
         "U4.text = 0", "Ia.text = 0", "Ib.text = 0", "Ic.text = 0", "U1.text = 220",
         "U2.text = 220", "pen clBtnFace"},
        TnsFaultLoop(),
        Each(BranchClosed, {530, 560, 590}),
        {"pen clBlack"},
        PersonShown(620, 260),
        TnsTripped(),
        {"OkTNS.enabled = 1"},
    });
    EXPECT_EQ(log.lines, expected);
    // The normal mode is held for 5000 ms, and four blinks with two pauses of 1000 ms add 8000.
    EXPECT_EQ(platform.pausedMs, 13000);
    // Three pumps come before the red drawing and eight belong to the blinks.
    EXPECT_EQ(platform.pumps, 11);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_DOUBLE_EQ(form.Values.Upe, 1778 * 0.05474);
}

// The electrodes split 97.32772 unevenly: 69.5198 on Ra goes to U3 and Upri, and 27.80792 on Rn
// goes to U4. The two shares add up to the whole again.
TEST_F(TnsRun, BoltedFaultWithAHighRepeatedEarthTurnsThePersonRed) {
    RunWith("1", "10", "4");
    EXPECT_EQ(Written("U3", 1), "69.5198");    // after the preparation's "220"
    EXPECT_EQ(Written("Upri", 1), "69.5198");  // the first write is the preparation's "0"
    EXPECT_EQ(Written("U4", 1), "27.80792");
    EXPECT_EQ(Written("U1", 1), "234.660191562157");
    EXPECT_EQ(Written("Ic", 1), "1778");
    // The touch test draws the person again in red before the fault loop.
    const Lines red = [&] {
        Lines out;
        // With true, each line starts with its pen colour. The six characters cut off are "clRed "
        // with its blank, which leaves the plain call to compare with the glyphs.
        for (const std::string& l : surface.Lines(true))
            if (l.rfind("clRed ", 0) == 0) out.push_back(l.substr(6));
        return out;
    }();
    // The equality also rules out any other red drawing in the run.
    EXPECT_EQ(red, Cat({Person(620, 260), TnsFaultLoop()}));
}

// The lower limit keeps the division defined when both inputs are 0: each becomes 0.001 and the
// voltage is halved to 48.66386. With 4 and 0 the result is 97.32772 * 4 / 4.001 =
// 97.3033941514621.
TEST_F(TnsRun, InputsBelowAThousandthAreTakenAsAThousandth) {
    const struct {
        const char* ra;
        const char* rn;
        double wantRa, wantRn;
        const char* upri;
    } cases[] = {
        {"4", "0", 4, 0.001, "97.3033941514621"},        {"4", "-5", 4, 0.001, "97.3033941514621"},
        {"0.0001", "4", 0.001, 4, "0.0243258485378655"},  // read as "0.0"
        {"0.001", "4", 0.001, 4, "0.0243258485378655"},  {"0", "0", 0.001, 0.001, "48.66386"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ra) + " " + c.rn);
        RunWith("1", c.ra, c.rn);
        EXPECT_DOUBLE_EQ(form.Values.Ra, c.wantRa);
        EXPECT_DOUBLE_EQ(form.Values.Rn, c.wantRn);
        EXPECT_EQ(Written("Upri", 1), c.upri);
        // The limit applies to the values used in the calculation and is not written back into the
        // boxes.
        EXPECT_EQ(form.Raa.text, c.ra);  // the boxes keep the typed text
        EXPECT_EQ(form.Rn.text, c.rn);
    }
}

// The two voltages add up to 0.2737 and are split like those of the bolted fault: 0.2737 * 10 / 14
// = 0.1955 on Ra and 0.2737 * 4 / 14 = 0.0782 on Rn.
TEST_F(TnsRun, ResistiveFaultWritesTheSmallVoltagesAndNoPause) {
    RunWith("2", "10", "4");
    const Lines expected = Cat({
        TnsPreparation(),
        PersonShown(620, 260),
        {"Regi.text = К.з. через переходное сопротивление", "Ic.text = 9", "U4.text = 0.0782",
         "Upri.text = 0.1955", "pump", "pen clRed"},
        ResistiveFault(),
        {"OkTNS.enabled = 1"},
    });
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(platform.pausedMs, 0);
    // The experiment does not write these boxes, so they still show the preparation's values.
    EXPECT_EQ(form.U1.text, "220");
    EXPECT_EQ(form.Ia.text, "4");
}

// With 4 and 4 both boxes show half of 0.2737, which is 0.13685. Each blink ends in black, so the
// device is left in its normal colour before the fault is erased and the Q2 poles are drawn open.
TEST_F(TnsRun, ResistiveFaultWithRcdBlinksTheDeviceAndOpensQ2) {
    RunWith("3");
    const Lines expected = Cat({
        TnsPreparation(),
        PersonShown(620, 260),
        Ep2Rcd(),
        {"Regi.text = Нормальный режим", "pump", "pause 3000",
         "Regi.text = К.з. через переходное сопротивление", "Ic.text = 9", "U4.text = 0.13685",
         "Upri.text = 0.13685", "pump", "pen clRed"},
        ResistiveFault(),
        Repeat(4, Cat({{"pump", "pause 1000", "pen clYellow"},
                       Ep2Rcd(),
                       {"pump", "pause 1000", "pen clBlack"},
                       Ep2Rcd()})),
        {"Regi.text = Режим послеаварийный", "pen clBtnFace"},
        ResistiveFault(),
        Each(BranchClosed, {530, 560, 590}),
        {"pen clBlack"},
        Each(BranchOpen, {530, 560, 590}),
        {"U4.text = 0", "Upri.text = 0", "Ia.text = 0", "Ib.text = 0", "Ic.text = 0",
         "OkTNS.enabled = 1"},
    });
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(platform.pausedMs, 11000);
}

TEST_F(TnsRun, DirectTouch) {
    RunWith("4");
    // The person is drawn directly in red and there is no touch test, pump or pause. Upri is
    // written only after the drawing.
    EXPECT_EQ(log.lines, Cat({TnsPreparation(),
                              {"Regi.text = Прямое прикосновение", "pen clRed"},
                              PersonShown(590, 227),
                              {"Upri.text = 220", "OkTNS.enabled = 1"}}));
}

// A piece of the PE is erased before the red cross is drawn over the gap. No current is written,
// so Ic keeps the 4 of the preparation.
TEST_F(TnsRun, BrokenPe) {
    RunWith("5");
    EXPECT_EQ(log.lines, Cat({TnsPreparation(),
                              {"Regi.text = Обрыв РЕ, к.з. через переходн. сопротивл.",
                               "pen clBtnFace", W(470, 160, 495, 160), "pen clRed"},
                              PeCross(),
                              PersonShown(620, 260),
                              ResistiveFault(),
                              {"Upri.text = 220", "OkTNS.enabled = 1"}}));
}

// The closed poles are erased before the open ones are drawn in black. U4 and Upri get no write,
// as the preparation has already set them to 0.
TEST_F(TnsRun, ReturnToTheNetworkChoice) {
    RunWith("6");
    EXPECT_EQ(log.lines, Cat({TnsPreparation(),
                              {"VispTNS.visible = 0", "IspTNS.visible = 0", "OkTNS.visible = 0",
                               "TyS.visible = 1", "Ok1.visible = 1", "VybSeti.visible = 1",
                               "Regi.visible = 0", "pen clBtnFace"},
                              Each(InputClosed, {40, 70, 100, 130}),
                              Each(BranchClosed, {530, 560, 590}),
                              {"pen clBlack"},
                              Each(InputOpen, {40, 70, 100, 130}),
                              Each(BranchOpen, {530, 560, 590}),
                              {"U1.text = 0", "U2.text = 0", "U3.text = 0", "Ia.text = 0",
                               "Ib.text = 0", "Ic.text = 0", "OkTNS.enabled = 1"}}));
}

// Experiment 3 waits 3000 + 8 * 1000 = 11000 and pumps twice before its eight blink pumps. The
// codes "7" and "" select nothing and so show that the preparation alone neither pumps, waits nor
// beeps.
TEST_F(TnsRun, PauseTotalsAndPumpsOfEveryExperiment) {
    const struct {
        const char* code;
        long long pausedMs;
        int pumps, beeps;
    } cases[] = {{"1", 13000, 11, 1}, {"2", 0, 1, 0}, {"3", 11000, 10, 0}, {"4", 0, 0, 0},
                 {"5", 0, 0, 0},      {"6", 0, 0, 0}, {"7", 0, 0, 0},      {"", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RunWith(c.code);
        EXPECT_EQ(platform.pausedMs, c.pausedMs);
        EXPECT_EQ(platform.pumps, c.pumps);
        EXPECT_EQ(platform.beeps, c.beeps);
        EXPECT_TRUE(form.OkTNS.enabled);
    }
}

// A paint selects pens of its own, so the run has to choose red after a pump and not before it.
// Otherwise the person or the loop would be drawn in whatever colour the paint left.
TEST_F(TnsRun, APaintServedAtAPumpPointDoesNotSpoilTheColours) {
    Start();
    Confirm("TNS");
    form.TypeText(form.Raa, "10");
    form.TypeText(form.IspTNS, "1");
    Reset();
    // Reset does not remove this hook. It lasts until the fixture is destroyed at the end of the
    // test.
    platform.onPump = [this] { form.Paint(); };  // every pump serves a queued paint
    form.Click(form.OkTNS);
    // The person is red after the touch test's pump, the fault loop too.
    const Lines coloured = surface.Lines(true);
    const Lines want = Cat({Person(620, 260), TnsFaultLoop()});
    // The paints add lines of their own around the run's drawing, so the test looks for an
    // unbroken sequence and not for equality. The predicate gets the recorded line first and the
    // expected call second, and only the recorded one carries the colour.
    auto at =
        std::search(coloured.begin(), coloured.end(), want.begin(), want.end(),
                    [](const std::string& a, const std::string& b) { return a == "clRed " + b; });
    EXPECT_NE(at, coloured.end());
    EXPECT_EQ(form.Regi.text, "Режим послеаварийный");
}

// A repaint and a new confirmation of the network type both happen after the run, and neither may
// clear or rewrite the results.
TEST_F(TnsRun, ResultBoxesKeepTheirValuesUntilTheNextRun) {
    RunWith("2", "10", "4");
    EXPECT_EQ(form.U4.text, "0.0782");
    form.Paint();
    form.ClickFreeArea();  // confirming again does not touch the result boxes
    EXPECT_EQ(form.U4.text, "0.0782");
    EXPECT_EQ(form.Upri.text, "0.1955");
    EXPECT_EQ(form.Regi.text, "К.з. через переходное сопротивление");
    EXPECT_TRUE(form.Regi.visible);
}

using TnsCodes = RunTest;

// The last two codes are an empty text and a letter, so the selection must also cope with input
// that is not a number.
TEST_F(TnsCodes, ACodeOfNoExperimentRunsOnlyThePreparation) {
    // Q closed on all four rows, Q2 closed, Q1 left open, the boxes at normal mode.
    for (const char* code : {"7", "9", "", "x"}) {
        SCOPED_TRACE(code);
        RunWith("TNS", form.IspTNS, form.OkTNS, code, {{&form.Raa, "10"}, {&form.Rn, "4"}});
        // Unlike TN-C, which shows a dash where a row has no pole, TN-S has a pole in all four
        // rows of Q and Q1.
        EXPECT_EQ(Poles(), "Q CCCC Q1 OOOO Q2 CCC");
        EXPECT_EQ((Lines{form.U1.text, form.U2.text, form.U3.text, form.U4.text, form.Ia.text,
                         form.Ib.text, form.Ic.text, form.Upri.text}),
                  (Lines{"220", "220", "220", "0", "4", "4", "4", "0"}));
        EXPECT_EQ(Drawn(Colour::Red), Lines{});
        EXPECT_TRUE(form.OkTNS.enabled);
        // The status line is shown but empty, because its text is written by the experiments and
        // not by the preparation.
        EXPECT_EQ(form.Regi.text, "");
        EXPECT_TRUE(form.Regi.visible);
    }
}

}  // namespace
}  // namespace simcore::testing
