// The measurement journal on the window model: its rows after runs, and their text
// forms byte for byte.
#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "simcore/journal.h"

namespace simcore::testing {
namespace {

using Row = MeasurementJournal::Row;

// This text contains a comma, so the CSV test also meets a quoted cell in a data row.
const char* const kTnsTwo = "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.";

// How the values of TN-S experiment 2 with Ra = 10 were computed.
const char* const kTnsTwoDerivation =
    "Ua = Uф = 220 В — фазное напряжение сети; Ub = Uф = 220 В — фазное напряжение сети; "
    "Uc = Uф = 220 В — фазное напряжение сети; Введено: Ra = 10 Ом, Rn = 4 Ом; "
    "Upe = 0.2737 В — падение напряжения на PE при к.з. через переходное сопротивление; "
    "Un = Upe / (Ra / Rn + 1) = 0.2737 / (10 / 4 + 1) = 0.0782 В; "
    "Ia = Iн = 4 А — ток нагрузки фазы в нормальном режиме; "
    "Ib = Iн = 4 А — ток нагрузки фазы в нормальном режиме; "
    "Ic = Iз = 9 А — ток к.з. через переходное сопротивление; "
    "Uч = Upe / (Rn / Ra + 1) = 0.2737 / (4 / 10 + 1) = 0.1955 В";

// The cells before the derivation.
Row Values(const Row& row) { return Row(row.begin(), row.end() - 1); }

// Joins the journal to the window: each change reported through OnControlWatched goes to Watch, so
// rows grow out of what the controls show and no test adds one by hand. The journal takes form
// from the base class, which is built before it.
class JournalTest : public SimTest {
protected:
    void SetUp() override {
        Start();
        // Set after Start, so the changes made while the window starts do not reach the journal.
        form.OnControlWatched = [this](const Control& c, ControlProperty what) {
            journal.Watch(c, what);
        };
    }
    MeasurementJournal journal{form};
};

TEST_F(JournalTest, TnsExperimentTwoGivesOneRowWithItsValuesAsTheBoxesShowThem) {
    Confirm("TNS");
    form.TypeText(form.Raa, "10");
    Choose(form.IspTNS, form.OkTNS, "2");
    ASSERT_EQ(journal.Rows().size(), 1u);
    // The cells follow the headings: network, experiment, item, inputs, mode, values, derivation.
    // L is empty for TN-S. Un and Uч are the two parts of Upe: 0.2737 / 3.5 = 0.0782 and 0.2737 /
    // 1.4 = 0.1955.
    EXPECT_EQ(journal.Rows()[0],
              (Row{"TNS", "2", kTnsTwo, "4", "10", "", "К.з. через переходное сопротивление", "220",
                   "220", "220", "0.0782", "4", "4", "9", "0.1955", kTnsTwoDerivation}));
}

// One run with three modes gives three rows. A row must keep its values when the next mode
// overwrites the boxes: Ic reads 4, then 1778, then 0.
TEST_F(JournalTest, EveryModeOfARunIsARowWithTheValuesItEndedWith) {
    Confirm("TNS");
    Choose(form.IspTNS, form.OkTNS, "1");
    const std::string item = form.IspTNS.items[0];
    ASSERT_EQ(journal.Rows().size(), 3u);
    EXPECT_EQ(Values(journal.Rows()[0]), (Row{"TNS", "1", item, "4", "4", "", "Режим нормальный",
                                              "220", "220", "220", "0", "4", "4", "4", "0"}));
    EXPECT_EQ(Values(journal.Rows()[1]),
              (Row{"TNS", "1", item, "4", "4", "", "Режим к.з.", "247.445641544489",
                   "247.445641544489", "48.66386", "48.66386", "4", "4", "1778", "48.66386"}));
    EXPECT_EQ(Values(journal.Rows()[2]),
              (Row{"TNS", "1", item, "4", "4", "", "Режим послеаварийный", "220", "220", "220", "0",
                   "0", "0", "0", "0"}));
    // Each mode with the derivations of its own values.
    EXPECT_EQ(journal.Rows()[0].back().rfind("Ua = Uф = 220 В — фазное напряжение сети; ", 0), 0u);
    const std::string fault = journal.Rows()[1].back();
    // With position 0, rfind looks at the start of the text alone, so the result 0 means "begins
    // with". During the fault Ua is no longer Uф, and the derivation opens with the inputs
    // instead.
    EXPECT_EQ(fault.rfind("Введено: Ra = 4 Ом, Rn = 4 Ом; ", 0), 0u) << fault;
    // The derivation rounds what the box shows in more digits: 1778 · 0.05474 = 97.33 and 97.33 /
    // 2 = 48.66, against 48.66386 in the row.
    EXPECT_NE(fault.find("; Upe = Iк · Rpe = 1778 · 0.05474 = 97.33 В; "), std::string::npos);
    EXPECT_NE(fault.find("; Uч = Upe / (Rn / Ra + 1) = 97.33 / (4 / 4 + 1) = 48.66 В"),
              std::string::npos);
    EXPECT_NE(journal.Rows()[2].back().find("; Ic = 0 А — выключатель отключил ЭП2; "),
              std::string::npos);
}

TEST_F(JournalTest, TheRowOfTheRunningModeFollowsTheBoxesWhileItShows) {
    Confirm("TNS");
    std::vector<std::string> seen;  // mode and Ua of the last row at every pump point
    // Looks at the journal while the run is still going, which a check after Choose cannot do.
    platform.onPump = [&] {
        // A pump may come before the first row exists, and back() on an empty vector is undefined.
        if (!journal.Rows().empty())
            seen.push_back(journal.Rows().back()[6] + " " + journal.Rows().back()[7]);
    };
    Choose(form.IspTNS, form.OkTNS, "1");
    // An ASSERT, because seen[2] is read below and must exist.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Режим нормальный 220");         // the pump before the 5-s pause
    EXPECT_EQ(seen[2], "Режим к.з. 247.445641544489");  // the touch test's pump, the fault shown
    EXPECT_EQ(journal.Rows().size(), 3u);
}

// A row begins with a mode shown in the window, not with a click, so the preparation alone and the
// return leave the journal empty.
TEST_F(JournalTest, RunsWithoutAModeAddNothingAndItKeepsTheNetworksInputs) {
    Confirm("TNS");
    Choose(form.IspTNS, form.OkTNS, "9");  // the preparation only
    Choose(form.IspTNS, form.OkTNS, "6");  // the return
    EXPECT_TRUE(journal.Rows().empty());
    Confirm("IT");
    Choose(form.IspIT, form.OkIT, "2");
    ASSERT_EQ(journal.Rows().size(), 1u);
    const Row& row = journal.Rows()[0];
    // The first seven cells. For IT the Rn cell is empty and L holds 1000; for TN-S it is the
    // other way round.
    EXPECT_EQ((Row{row.begin(), row.begin() + 7}),
              (Row{"IT", "2", "2) Прямое прикосновение в исправной сети.", "", "10", "1000",
                   "Прямое прикосновение в исправной сети"}));
    // A conversion error stops the run before its mode: no row.
    form.TypeText(form.Lka, "x");
    Choose(form.IspIT, form.OkIT, "1");
    EXPECT_EQ(journal.Rows().size(), 1u);
}

// The tab form leaves commas as they are and ends each line with \n. The empty L gives two tabs in
// a row, which keeps the later cells under their headings.
TEST_F(JournalTest, CopiedTextIsTabSeparatedWithItsHeadingsAndCsvQuotesItsCommas) {
    Confirm("TNS");
    form.TypeText(form.Raa, "10");
    Choose(form.IspTNS, form.OkTNS, "2");
    const std::string headings =
        "Сеть\tОпыт\tИспытание\tRn, Ом\tRa, Ом\tL, м\tРежим\tUa, В\tUb, В\tUc, В\tUn, В\t"
        "Ia, А\tIb, А\tIc, А\tUч, В\tРасчёт\n";
    const std::string row =
        std::string("TNS\t2\t") + kTnsTwo +
        "\t4\t10\t\tК.з. через переходное сопротивление\t220\t220\t220\t0.0782\t4\t4\t9\t0.1955\t" +
        kTnsTwoDerivation + "\n";
    EXPECT_EQ(journal.TabSeparated(), headings + row);
    // With a single row, asking for index 0 must give the same text as asking for no particular
    // rows.
    EXPECT_EQ(journal.TabSeparated({0}), headings + row);
    // The CSV form ends lines with \r\n and puts quotes round the cells that contain a comma;
    // 0.0782 and the empty L stay bare.
    EXPECT_EQ(
        journal.Csv(),
        std::string(
            "Сеть,Опыт,Испытание,\"Rn, Ом\",\"Ra, Ом\",\"L, м\",Режим,\"Ua, В\",\"Ub, В\",\"Uc, В\","
            "\"Un, В\",\"Ia, А\",\"Ib, А\",\"Ic, А\",\"Uч, В\",Расчёт\r\n") +
            "TNS,2,\"" + kTnsTwo +
            "\",4,10,,К.з. через переходное сопротивление,220,220,220,0.0782,4,4,9,0.1955,\"" +
            kTnsTwoDerivation + "\"\r\n");
}

}  // namespace
}  // namespace simcore::testing
