// The plot: its axes, its curves through the values the runs write, its picture and SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "simcore/networks.h"
#include "simcore/numtext.h"
#include "simcore/plot.h"

namespace simcore {
namespace {

// Follows a plot through its stages: round axis steps, the data computed for one input of an
// experiment, the picture laid out from that data with its SVG text, and the sheet chosen from the
// last run. The second test drives a simulated window and compares the curves with the texts its
// boxes received, which ties the plotted arithmetic to the runs' own. The picture test needs no
// window and works from fixed values. The index of the student's value links the stages: it picks
// the same sample in the xs, in a curve's ys and in the laid-out path.
TEST(Plot, AxesRunInRoundStepsOverTheRangeGiven) {
    struct Case {
        double low, high;
        int ticks;
        Axis want;
    };
    // The tick count is a ceiling. For 0..1778 with at most 7 ticks, a step of 200 would need ten
    // (0 to 1800), so the step is 500 with five ticks. The ends move outward to multiples of the
    // step, so -3..7 becomes -5..10. The positive ranges here start from 0, and a range without
    // width is widened: 9..9 gives 0..12.
    const Case cases[] = {
        {0, 1778, 7, {0, 2000, 500}},   {4, 300, 9, {0, 300, 50}},
        {0.8, 2000, 9, {0, 2000, 500}}, {0.5, 100, 9, {0, 100, 20}},
        {0, 0.1955, 7, {0, 0.2, 0.05}}, {-3, 7, 6, {-5, 10, 5}},
        {9, 9, 7, {0, 12, 2}},          {0, 0, 7, {0, 1, 0.2}},
    };
    for (const Case& c : cases) {
        const Axis a = NiceAxis(c.low, c.high, c.ticks);
        EXPECT_DOUBLE_EQ(a.low, c.want.low) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(a.high, c.want.high) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(a.step, c.want.step) << c.low << ".." << c.high;
        EXPECT_LE(static_cast<int>(a.Ticks().size()), c.ticks);
        EXPECT_LE(a.low, c.low);
        EXPECT_GE(a.high, c.high);
    }
    // The vectors are compared exactly, so the last tick is the double that three steps of 0.1
    // give, not the literal 0.3. The 15-digit format hides that last-bit difference in a label.
    EXPECT_EQ(NiceAxis(0, 0.3, 4).Ticks(), (std::vector<double>{0, 0.1, 0.2, 0.30000000000000004}));
    EXPECT_EQ(FormatGeneral15(NiceAxis(0, 0.3, 4).Ticks().back()), "0.3");
}

struct Inputs {
    const char* box;
    const char* text;
};

// Every computing experiment of every type, with the inputs not at their defaults.
TEST(Plot, EveryCurvePassesThroughTheValueTheRunWroteForTheStudentsInput) {
    const std::map<std::string, std::vector<Inputs>> typed = {
        {"TNS", {{"Raa", "10"}, {"Rn", "3"}}},
        {"TNC", {{"Raa", "7.5"}, {"Rn", "2"}}},
        {"TT", {{"Ratt", "30"}, {"Rn", "12"}}},
        {"IT", {{"Lka", "350"}, {"Ratt", "7"}}},
    };
    int plots = 0;
    for (const NetworkType* type : NetworkTypes()) {
        for (std::size_t n = 1; n <= type->experiments.size(); ++n) {
            // Experiments are numbered from 1 but stored from 0, hence n - 1. A null here marks an
            // experiment that computes nothing from the inputs, so it has no curve to check.
            if (type->experiments[n - 1].values == nullptr) continue;
            SCOPED_TRACE(std::string(type->item) + " experiment " + std::to_string(n));
            // A fresh window for each experiment keeps inputs and box texts from leaking into the
            // next one.
            testing::Sim sim;
            WindowModel& f = sim.form;
            sim.Start();
            sim.Confirm(type->item);
            // at() throws for a type without an entry, so a new network type with a computing
            // experiment needs its inputs added to the table above.
            for (const Inputs& in : typed.at(type->item)) f.TypeText(*f.Find(in.box), in.text);
            std::map<const Control*, std::set<std::string>> written;
            // A box can be rewritten for each mode of a run, so every text it receives is kept;
            // its final text alone would miss the values of an earlier mode. The watcher is
            // attached after the typing, which therefore is not recorded.
            f.OnControlWatched = [&](const Control& c, ControlProperty what) {
                if (what == ControlProperty::Text) written[&c].insert(c.text);
            };
            sim.Choose(f.ListOf(*type), f.OkOf(*type), std::to_string(n));
            // The watcher refers to the local map, which is destroyed before the window is, so it
            // is detached once the run is over.
            f.OnControlWatched = nullptr;
            for (const RunInput* each : PlotInputs(*type, n, f.Values)) {
                const RunInput& input = *each;
                SCOPED_TRACE(input.symbol);
                const std::optional<PlotData> plot = ComputePlot(*type, n, input, f.Values, 50);
                ASSERT_TRUE(plot.has_value());
                ++plots;
                const double student = f.Values.*(input.value);
                ASSERT_LT(plot->student, plot->xs.size());
                // Exact equality holds only if the student's value is itself one of the samples;
                // the nearest point of an even grid would not do.
                EXPECT_EQ(plot->xs[plot->student], student);
                EXPECT_TRUE(std::is_sorted(plot->xs.begin(), plot->xs.end()));
                // An input outside its usual range stretches the plot to reach it, so the marked
                // value is never cut off.
                EXPECT_EQ(plot->xs.front(), std::min(input.least, student));
                EXPECT_EQ(plot->xs.back(), std::max(input.most, student));
                EXPECT_GE(plot->xs.size(), 50u);
                ASSERT_FALSE(plot->curves.empty());
                // One changing curve is enough: some quantities may stay constant while this input
                // moves, but a plot of flat lines alone would mean the input has no effect.
                bool varies = false;
                for (const PlotCurve& c : plot->curves) {
                    ASSERT_EQ(c.ys.size(), plot->xs.size()) << c.name;
                    varies = varies || *std::min_element(c.ys.begin(), c.ys.end()) !=
                                           *std::max_element(c.ys.begin(), c.ys.end());
                    // A curve lists its boxes as pointers to members of the window, and may stand
                    // for several boxes with equal values, so each is checked. The match is on the
                    // formatted text, which requires all fifteen digits to agree.
                    for (auto box : c.boxes) {
                        const Control& shown = f.*box;
                        EXPECT_TRUE(written[&shown].count(FormatGeneral15(c.ys[plot->student])))
                            << c.name << " " << shown.name << " at the student's input "
                            << FormatGeneral15(c.ys[plot->student]);
                    }
                }
                EXPECT_TRUE(varies) << "no curve depends on " << input.symbol;
            }
        }
    }
    // Both inputs of every computing experiment, but the touch of IT's healthy network,
    // which the cable length alone decides.
    EXPECT_EQ(plots, 2 * (3 + 3 + 4 + 3) - 1);
    // The inputs are compared by address, so the result has to point into the network's own table,
    // not at copies.
    const RunValues it{.Ra = 7, .L = 350};
    EXPECT_EQ(PlotInputs(kItNetwork, 2, it), (std::vector<const RunInput*>{&kItNetwork.inputs[0]}));
    // An experiment that computes nothing from the inputs has no plot.
    EXPECT_FALSE(ComputePlot(kTnsNetwork, 4, kTnsNetwork.inputs[0], RunValues{.Ra = 4, .Rn = 4}));
}

TEST(Plot, ThePictureHasBothPanelsItsLegendAndTheStudentsValueMarked) {
    RunValues run;
    run.Ra = 10;
    run.Rn = 4;
    const PlotData plot = *ComputePlot(kTnsNetwork, 1, kTnsNetwork.inputs[0], run, 100);
    // Uc is the touch voltage, Ua and Ub are equal: four curves in all.
    std::vector<std::string> names;
    for (const PlotCurve& c : plot.curves) names.push_back(c.name);
    // The order matters as well as the names, since the legend and the paths are looked up by
    // position.
    EXPECT_EQ(names, (std::vector<std::string>{"Uч = Uc, В", "Ic, А", "Ua = Ub, В", "Un, В"}));
    const PlotPicture p = LayOutPlot(plot, "TN-S, опыт 1", 760, 560);
    // Both sizes are asserted, not just expected, because the loop below indexes the two lists
    // together.
    ASSERT_EQ(p.paths.size(), 4u);
    ASSERT_EQ(p.dots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The dot lies on its curve at the student's value, within the picture.
        EXPECT_DOUBLE_EQ(p.dots[i].x, p.paths[i].points[plot.student].first);
        EXPECT_DOUBLE_EQ(p.dots[i].y, p.paths[i].points[plot.student].second);
        for (const auto& [x, y] : p.paths[i].points) {
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 760);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 560);
        }
    }
    std::vector<std::string> texts;
    for (const PlotPicture::Text& t : p.texts) texts.push_back(t.text);
    // The legend gives values at Ra = 10 rounded to four significant digits. The fault voltage
    // 97.33 divides between Ra and Rn as 10 to 4: 97.33 / 1.4 = 69.52 across Ra and the remaining
    // 27.81 across Rn.
    for (const char* want : {"TN-S, опыт 1", "U, В", "I, А", "Ra, Ом", "Ra = 10 Ом",
                             "Uч = Uc, В: 69.52", "Ic, А: 1778", "Un, В: 27.81"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;

    const std::string svg = PlotSvg(p);
    // rfind with position 0 can match only at the start, so this tests a prefix without searching
    // the whole text.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=", 0), 0u);
    EXPECT_NE(svg.find("width=\"760\" height=\"560\" viewBox=\"0 0 760 560\""), std::string::npos);
    std::size_t polylines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
        ++polylines;
    EXPECT_EQ(polylines, 4u);
    EXPECT_NE(svg.find(">Uч = Uc, В: 69.52</text>"), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// What a plot window shows: before a run, after a computing run over each of its
// inputs, after a run that computes nothing from the inputs.
TEST(Plot, TheSheetOfTheLastRunGivesTheListItsTitleAndItsPictureOrWhyThereIsNone) {
    testing::Sim sim;
    WindowModel& f = sim.form;
    sim.Start();
    const PlotSheet none = SheetOfLastRun(f, 0);
    EXPECT_EQ(none.type, nullptr);
    EXPECT_TRUE(none.items.empty());
    EXPECT_FALSE(none.picture.has_value());
    EXPECT_EQ(none.message, "Проведите опыт: график строится по введённым в нём значениям.");

    sim.Confirm("TNS");
    // Only Ra is typed; Rn keeps its initial 4, which the second case below expects to see marked.
    f.TypeText(f.Raa, "10");
    sim.Choose(f.IspTNS, f.OkTNS, "1");
    struct Case {
        std::size_t chosen;
        const char* title;
        const char* marked;
    };
    const Case cases[] = {
        {0, "TNS, опыт 1: значения режима к.з. в зависимости от Ra", "Ra = 10 Ом"},
        {1, "TNS, опыт 1: значения режима к.з. в зависимости от Rn", "Rn = 4 Ом"},
    };
    for (const Case& c : cases) {
        const PlotSheet sheet = SheetOfLastRun(f, c.chosen, 600, 400);
        EXPECT_EQ(sheet.type, &kTnsNetwork);
        EXPECT_EQ(sheet.experiment, 1u);
        EXPECT_EQ(sheet.items, (std::vector<std::string>{"Ra", "Rn"}));
        EXPECT_EQ(sheet.chosen, c.chosen);
        EXPECT_EQ(sheet.title, c.title);
        // The inputs and the list's items run in parallel, so the chosen index names the same
        // quantity in both.
        EXPECT_EQ(PlotTitle(kTnsNetwork, 1, *sheet.inputs[c.chosen]), c.title);
        ASSERT_TRUE(sheet.picture.has_value());
        EXPECT_EQ(sheet.picture->width, 600);
        EXPECT_EQ(sheet.picture->height, 400);
        ASSERT_FALSE(sheet.picture->texts.empty());
        EXPECT_EQ(sheet.picture->texts[0].text, c.title);
        const auto& texts = sheet.picture->texts;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const PlotPicture::Text& t) {
            return t.text == c.marked;
        })) << c.marked;
        EXPECT_TRUE(sheet.message.empty());
    }
    // A choice past the list's end plots nothing.
    EXPECT_FALSE(SheetOfLastRun(f, 2).picture.has_value());

    // The sheet follows the latest run, so this one replaces experiment 1 although that had a
    // plot. The message differs from the one before any run, because here another run of the same
    // experiment would not help.
    sim.Choose(f.IspTNS, f.OkTNS, "4");
    const PlotSheet direct = SheetOfLastRun(f, 0);
    EXPECT_EQ(direct.experiment, 4u);
    EXPECT_TRUE(direct.items.empty());
    EXPECT_FALSE(direct.picture.has_value());
    EXPECT_EQ(direct.message,
              "Значения этого опыта не зависят от введённых сопротивлений и длины кабеля: "
              "графика нет.");
}

}  // namespace
}  // namespace simcore
