// The journal kept between sessions, and the report made of it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "simcore/journal.h"
#include "simcore/report.h"

namespace simcore::testing {
namespace {

// Records simulated runs in a journal, then checks its saved text, the HTML reports made from it
// and the moments at which a run's pictures are taken. The fixture performs two TNS runs before
// each of its tests, and its journal learns of them only through the window's watcher. Saving and
// restoring must keep the rows and the run numbers, since the report groups its rows and pictures
// by run. The last test uses a window of its own, because it must hook the platform's pauses.
class KeptJournalTest : public SimTest {
protected:
    // The watcher has to be in place before the first choice, or its rows would be lost.
    // Experiment 1 passes through three modes and experiment 2 through one, so every test starts
    // with four rows: indices 0 to 2 belong to run 1 and index 3 to run 2.
    void SetUp() override {
        Start();
        form.OnControlWatched = [this](const Control& c, ControlProperty what) {
            journal.Watch(c, what);
        };
        Confirm("TNS");
        form.TypeText(form.Raa, "10");
        Choose(form.IspTNS, form.OkTNS, "1");
        Choose(form.IspTNS, form.OkTNS, "2");
    }
    // Built from the inherited form, which exists before any member of this class.
    MeasurementJournal journal{form};
};

TEST_F(KeptJournalTest, RowsAndTheirRunsComeBackAsTheyWereAndTheRunsCountOn) {
    ASSERT_EQ(journal.Rows().size(), 4u);
    EXPECT_EQ(journal.RunOf(0), 1u);
    EXPECT_EQ(journal.RunOf(2), 1u);
    EXPECT_EQ(journal.RunOf(3), 2u);
    const std::string kept = journal.Kept();
    // The text opens with a heading line that carries the format number. Each later line starts
    // with the run number, the network and the experiment, separated by tabs.
    EXPECT_EQ(kept.rfind("Журнал измерений 1\tСеть\tОпыт\t", 0), 0u);
    EXPECT_NE(kept.find("\n2\tTNS\t2\t"), std::string::npos);

    Sim next;
    MeasurementJournal restored(next.form);
    ASSERT_TRUE(restored.Restore(kept));
    EXPECT_EQ(restored.Rows(), journal.Rows());
    EXPECT_EQ(restored.RunOf(3), 2u);
    EXPECT_EQ(restored.RunCount(), 2u);
    // Saving again must give the identical text, so repeated sessions do not alter what is kept.
    EXPECT_EQ(restored.Kept(), kept);
    // A new run of the next session is run 3.
    next.form.OnControlWatched = [&](const Control& c, ControlProperty what) {
        restored.Watch(c, what);
    };
    next.Start();
    next.Confirm("TNS");
    next.Choose(next.form.IspTNS, next.form.OkTNS, "4");
    ASSERT_EQ(restored.Rows().size(), 5u);
    // Numbering continues from the restored rows: experiment 4 adds one row at index 4, and it
    // belongs to run 3, not to a new run 1.
    EXPECT_EQ(restored.RunOf(4), 3u);

    bool told = false;
    restored.OnCleared = [&] { told = true; };
    restored.Clear();
    EXPECT_TRUE(told);
    EXPECT_TRUE(restored.Rows().empty());
}

TEST_F(KeptJournalTest, ATextOfOtherHeadingsOrABrokenLineIsRefusedAndChangesNothing) {
    const std::string kept = journal.Kept();
    const std::size_t firstEnd = kept.find('\n');
    // Each case spoils the good text in one way. The first row begins with "1" and a tab, so
    // skipping from firstEnd + 1 to firstEnd + 3 replaces exactly the run number and its tab. The
    // last case appends a copy of that row with its line end, which makes the run numbers go 1, 1,
    // 1, 2, 1.
    const std::string cases[] = {
        "",
        kept.substr(0, kept.size() - 1),                      // the last line cut short
        "Журнал измерений 2" + kept.substr(kept.find('\t')),  // another format
        kept.substr(0, firstEnd) + "\tЛишний столбец" + kept.substr(firstEnd),
        kept.substr(0, firstEnd + 1) + "x\t" + kept.substr(firstEnd + 3),  // no run number
        kept.substr(0, firstEnd + 1) + "1\tTNS\n",                         // too few cells
        kept +
            kept.substr(firstEnd + 1, kept.find('\n', firstEnd + 1) - firstEnd),  // run 1 after 2
    };
    for (const std::string& text : cases) {
        Sim other;
        MeasurementJournal j(other.form);
        EXPECT_FALSE(j.Restore(text)) << text.substr(0, 80);
        // Restoring is all or nothing: in the last case four good rows come before the bad one,
        // and still none may remain.
        EXPECT_TRUE(j.Rows().empty());
    }
    // Only the heading line: an empty journal.
    Sim empty;
    MeasurementJournal j(empty.form);
    EXPECT_TRUE(j.Restore(kept.substr(0, firstEnd + 1)));
    EXPECT_TRUE(j.Rows().empty());
}

TEST_F(KeptJournalTest, TheReportHoldsTheStudentEveryRowItsDerivationAndTheRunsPictures) {
    // Pictures are given by run number, here for run 1 only. The angle brackets in the name show
    // that header text is escaped before it enters the HTML.
    const std::string html = ReportHtml(journal, {"Иванов <Иван>", "ЭС-31", "25.12.2026"},
                                        {{1, {"run-1-fault.png", "run-1-end.png"}}});
    EXPECT_NE(html.find(std::string("<h2>") + "Отчёт о лабораторной работе «Режимы нейтрали в эл. "
                                              "сетях напряжением ниже 1000 В»</h2>"),
              std::string::npos);
    EXPECT_NE(html.find("Студент: Иванов &lt;Иван&gt;<br>Группа: ЭС-31<br>Дата: 25.12.2026"),
              std::string::npos);
    EXPECT_NE(html.find("<h3>Опыт 1. Сеть TNS: 1) Однофазное металлическое к.з."),
              std::string::npos);
    EXPECT_NE(html.find("<h3>Опыт 2. Сеть TNS: 2) Однофазное к.з. через переходное"),
              std::string::npos);
    EXPECT_NE(html.find("<p>Rn = 4 Ом, Ra = 10 Ом</p>"), std::string::npos);
    for (const char* mode : {"Режим нормальный", "Режим к.з.", "Режим послеаварийный",
                             "К.з. через переходное сопротивление"})
        EXPECT_NE(html.find(std::string("<th>") + mode + "</th>"), std::string::npos) << mode;
    // A line for each box, the values of the run's modes in it.
    EXPECT_NE(html.find("<tr><td>Ua, В</td><td>220</td><td>234.660191562157</td><td>220</td></tr>"),
              std::string::npos);
    // Each derivation a line a step.
    EXPECT_NE(html.find("<b>Расчёт, Режим к.з.:</b><br><small>Введено: Ra = 10 Ом, Rn = 4 Ом<br>"),
              std::string::npos);
    // Derivations show four significant digits, so 1778 · 0.05474 = 97.32772 reads 97.33, while
    // the table cells above keep up to fifteen.
    EXPECT_NE(html.find("<br>Upe = Iк · Rpe = 1778 · 0.05474 = 97.33 В<br>"), std::string::npos);
    EXPECT_NE(html.find("Uч = Upe / (Rn / Ra + 1) = 0.2737 / (4 / 10 + 1) = 0.1955 В</small>"),
              std::string::npos);
    EXPECT_NE(html.find("<img src=\"run-1-fault.png\""), std::string::npos);
    EXPECT_NE(html.find("<img src=\"run-1-end.png\""), std::string::npos);
    // The search starts at the second run's heading, so the pictures of run 1 do not count.
    EXPECT_EQ(html.find("<img", html.find("<h3>Опыт 2.")), std::string::npos);  // none given
}

TEST_F(KeptJournalTest, TheReportPageIsADocumentOfItsOwnWithTheSameContent) {
    const std::map<std::size_t, RunPictures> pictures = {{2, {"data:image/png;base64,QUJD", "e"}}};
    const ReportHeader header{"Иванов", "ЭС-31", "25.12.2026"};
    const std::string page = ReportPage(journal, header, pictures);
    const std::string html = ReportHtml(journal, header, pictures);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>"
                         "Отчёт о лабораторной работе «Режимы нейтрали",
                         0),
              0u);
    EXPECT_NE(page.find("@page { size: A4; margin: 15mm; }"), std::string::npos);
    // The body is the report's, from its title to its last picture.
    const std::string body = html.substr(12, html.size() - 12 - 14);
    // Shows that the cut above removed just the wrapper: the two opening tags take 12 characters
    // and the two closing ones 14. If the wrapper changes, both numbers must change with it.
    ASSERT_EQ(html.substr(0, 12) + html.substr(html.size() - 14), "<html><body></body></html>");
    EXPECT_NE(page.find("<body>" + body + "</body></html>\n"), std::string::npos);
    EXPECT_NE(body.find("<img src=\"data:image/png;base64,QUJD\" width=\"300\">"),
              std::string::npos);
}

// A platform that tells of every pause as it begins.
struct PausingPlatform : TestPlatform {
    // The hook runs before the pause itself, while the window still shows the state it is about to
    // hold. It may be left unset, and calling an empty std::function would throw.
    void Pause(int milliseconds) override {
        if (onPause) onPause();
        TestPlatform::Pause(milliseconds);
    }
    std::function<void()> onPause;
};

TEST(ReportMoments, TheFaultIsTheSecondModesFirstPauseTheEndTheRunsLastPicture) {
    RecordingSurface surface;
    PausingPlatform platform;
    WindowModel form{surface, platform};
    MeasurementJournal journal{form};
    ReportMoments moments{form, journal};
    // The journal hears of each change first, so it is already up to date when the moments object,
    // which was given that journal, handles the same change.
    form.OnControlWatched = [&](const Control& c, ControlProperty what) {
        journal.Watch(c, what);
        moments.Watch(c, what);
    };
    std::vector<std::string> taken;
    moments.Take = [&](std::size_t run, ReportMoments::Moment m) {
        // Indexed by the enumerator's number, so this order must match that of
        // ReportMoments::Moment.
        const char* names[] = {"fault", "end", "forget"};
        taken.push_back(std::to_string(run) + " " + names[static_cast<int>(m)] + " " +
                        form.Regi.text);
    };
    platform.onPause = [&] { moments.PauseBegins(); };
    form.Paint();
    form.TypeText(form.TyS, "TNS");
    form.Click(form.Ok1);
    EXPECT_TRUE(taken.empty()) << "a confirmation is no run";
    struct Run {
        const char* experiment;
        std::vector<std::string> taken;
    };
    // The runs share one window, so their order fixes the run numbers. Experiment 6 would be run 3
    // but adds no rows: it yields only a forget under that number, and the mode text is still the
    // one left by experiment 2.
    const Run runs[] = {
        // Three modes: the first mode's picture is replaced by the second's.
        {"1", {"1 fault Режим нормальный", "1 fault Режим к.з.", "1 end Режим послеаварийный"}},
        // One mode: its pause is the fault's.
        {"2",
         {"2 fault К.з. через переходное сопротивление",
          "2 end К.з. через переходное сопротивление"}},
        // The return to the network choice writes no rows.
        {"6", {"3 forget К.з. через переходное сопротивление"}},
    };
    for (const Run& r : runs) {
        // Cleared before each run, so the comparison covers that run's moments alone, in order and
        // with nothing extra.
        taken.clear();
        form.TypeText(form.IspTNS, r.experiment);
        form.Click(form.OkTNS);
        EXPECT_EQ(taken, r.taken) << "experiment " << r.experiment;
    }
}

}  // namespace
}  // namespace simcore::testing
