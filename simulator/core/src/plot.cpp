// The plot of an experiment's values over one input: its curves, its axes, its
// picture and the picture as SVG.
#include "simcore/plot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "simcore/markup.h"
#include "simcore/numtext.h"
#include "simcore/value_fit.h"

namespace simcore {

namespace {

// The boxes a plot draws, with their colours, in the order of the legend: the touch
// voltage, the fault current, the conductors' voltages (the load currents of Ia and
// Ib are left out). Boxes of equal values share the curve of the first.
struct CurveStyle {
    // A pointer to member names the box on no particular form, so styles, curves and written
    // values are matched by comparing these pointers.
    Control WindowModel::*box;
    PlotColour colour;
};
// The order also decides merging in ComputePlot: when two boxes have equal values, the earlier
// entry gives the shared curve its colour and the start of its name.
const CurveStyle kCurveStyles[] = {
    {&WindowModel::Upri, {210, 0, 0}}, {&WindowModel::Ic, {0, 70, 200}},
    {&WindowModel::U1, {0, 130, 0}},   {&WindowModel::U2, {120, 0, 170}},
    {&WindowModel::U3, {210, 120, 0}}, {&WindowModel::U4, {0, 130, 140}},
};

// A box that kResultBoxes lacks gets the table's first entry, so the caller receives a valid
// reference but another box's heading and unit.
const ResultBox& BoxOf(Control WindowModel::*box) {
    for (const ResultBox& r : kResultBoxes)
        if (r.box == box) return r;
    return kResultBoxes[0];
}

// Goes by the first box alone, so a curve shared by several boxes keeps one colour; a box without
// a style is drawn black.
PlotColour ColourOf(const PlotCurve& c) {
    for (const CurveStyle& s : kCurveStyles)
        if (s.box == c.boxes.front()) return s.colour;
    return {0, 0, 0};
}

// A value for the reader: four significant digits.
std::string Readable(double v) {
    const RoundedTexts t = RoundedTo(v, 4);
    return t.plain.empty() ? t.exponent : t.plain;
}

// A number of the picture: two decimals, the point as separator.
std::string Coordinate(double v) { return FormatGeneral15(std::round(v * 100) / 100); }

std::string SvgColour(PlotColour c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

constexpr PlotColour kInk{0, 0, 0};
constexpr PlotColour kGrid{215, 215, 215};
constexpr PlotColour kMark{90, 90, 90};

}  // namespace

// Recomputes the experiment's values at evenly spaced inputs and at the student's own, then turns
// the rows into curves. The result keeps a pointer to input, which must outlive it.
std::optional<PlotData> ComputePlot(const NetworkType& type, std::size_t experiment,
                                    const RunInput& input, const RunValues& run, int samples) {
    // Experiments are numbered from one; zero stands for none and is refused here.
    if (experiment < 1 || experiment > type.experiments.size()) return std::nullopt;
    FaultValues (*values)(RunValues&) = type.experiments[experiment - 1].values;
    // Two samples at least, since the spacing below divides by samples - 1.
    if (values == nullptr || samples < 2) return std::nullopt;
    PlotData plot;
    plot.input = &input;
    const double student = run.*(input.value);
    // The range stretches to take in the student's value: limits of 1 and 100 with a value of 150
    // give 1 to 150.
    const double least = std::min(input.least, student), most = std::max(input.most, student);
    for (int i = 0; i < samples; ++i) plot.xs.push_back(least + (most - least) * i / (samples - 1));
    // The xs ascend, as the search requires. With 0, 2.5, 5, 7.5, 10 and a student's 6 it stops at
    // 7.5, index 3; inserting 6 there keeps the index right. A value already among the samples is
    // not inserted twice, and its index serves as it is.
    const auto at = std::lower_bound(plot.xs.begin(), plot.xs.end(), student);
    plot.student = static_cast<std::size_t>(at - plot.xs.begin());
    if (at == plot.xs.end() || *at != student) plot.xs.insert(at, student);

    // One row of values per x; a box's curve is its column.
    std::vector<PlotCurve> curves;
    for (std::size_t k = 0; k < plot.xs.size(); ++k) {
        // A fresh copy for each x: the values function takes a non-const reference, so whatever it
        // changes must not reach the next sample or the caller's run.
        RunValues v = run;
        v.*(input.value) = plot.xs[k];
        for (const BoxValue& written : values(v)) {
            const auto drawn =
                std::find_if(std::begin(kCurveStyles), std::end(kCurveStyles),
                             [&](const CurveStyle& s) { return s.box == written.box; });
            // Boxes without a style, such as Ia and Ib, are dropped here.
            if (drawn == std::end(kCurveStyles)) continue;
            // While values are being collected a curve has exactly one box, so the first
            // identifies it; sharing starts only in the merge below.
            auto curve = std::find_if(curves.begin(), curves.end(), [&](const PlotCurve& c) {
                return c.boxes.front() == written.box;
            });
            if (curve == curves.end()) {
                // The heading becomes the curve's name and the unit later picks its panel in
                // LayOutPlot.
                const ResultBox& r = BoxOf(written.box);
                curves.push_back({{written.box}, r.heading, r.unit, {}});
                curve = curves.end() - 1;
            }
            // A box written twice in the mode shows its last value.
            if (curve->ys.size() == k + 1)
                curve->ys.back() = written.value.Value();
            else
                curve->ys.push_back(written.value.Value());
        }
    }
    // In the order of the styles; boxes of equal values share a curve.
    for (const CurveStyle& s : kCurveStyles) {
        // The collected curves stand in the order the experiment wrote them; the outer loop brings
        // them into the order of the styles.
        for (PlotCurve& c : curves) {
            if (c.boxes.front() != s.box) continue;
            const auto same =
                std::find_if(plot.curves.begin(), plot.curves.end(),
                             [&](const PlotCurve& p) { return p.ys == c.ys && p.unit == c.unit; });
            // Sharing needs the same unit and exactly equal values at every x, so nearly equal
            // curves stay apart, and a curve holding a NaN joins no other. Headings A and B become
            // the name "A = B".
            if (same != plot.curves.end()) {
                same->boxes.push_back(c.boxes.front());
                same->name += " = " + c.name;
            } else {
                plot.curves.push_back(c);
            }
        }
    }
    // The unit is added after merging, so that it appears once at the end: "A = B, В" and not "A,
    // В = B, В".
    for (PlotCurve& c : plot.curves) c.name += ", " + c.unit;
    return plot;
}

std::vector<const RunInput*> PlotInputs(const NetworkType& type, std::size_t experiment,
                                        const RunValues& run) {
    std::vector<const RunInput*> inputs;
    if (experiment < 1 || experiment > type.experiments.size()) return inputs;
    FaultValues (*values)(RunValues&) = type.experiments[experiment - 1].values;
    if (values == nullptr) return inputs;
    // The values function may write to its argument, so it works on a copy.
    RunValues v = run;
    std::set<std::string> named;
    for (const BoxValue& written : values(v))
        for (const Calc& input : written.value.Inputs()) named.insert(input.Symbol());
    // Walking the type's own list, not the set, gives the chooser the type's order; the set only
    // removes repeats.
    for (const RunInput& input : type.inputs)
        if (named.count(input.symbol)) inputs.push_back(&input);
    return inputs;
}

// Widens a range to whole multiples of a step of 1, 2 or 5 times a power of ten. For 0 to 230 with
// 7 ticks there may be 6 intervals: step 10 needs 23, step 20 needs 12, step 50 needs 5, so the
// axis runs from 0 to 250.
Axis NiceAxis(double low, double high, int maxTicks) {
    // Written as a negation so that a NaN at either end also comes here, and not into the search
    // below.
    if (!(high > low)) {
        // One value: a range around it from zero.
        const double v = std::fabs(low);
        // A single 50 gives 0 to 60, a single -50 gives -50 to 10, and a single 0 gives 0 to 1.
        // The size v is taken first because low changes here.
        low = std::min(0.0, low);
        high = v > 0 ? std::max(0.0, high) + v * 0.2 : 1;
        if (high <= low) high = low + 1;
    }
    // A number of ticks bounds one interval fewer; at least one interval keeps the division below
    // valid.
    const int intervals = std::max(1, maxTicks - 1);
    double step = 0;
    // Starts at the largest power of ten not above the ideal interval. A smaller step would need
    // too many intervals, so the first step that fits is the finest one.
    for (double power = std::pow(10.0, std::floor(std::log10((high - low) / intervals)));;
         power *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double s = m * power;
            // The small tolerance absorbs rounding: an end at 3.0000000001 steps counts as 3 and
            // does not add an empty interval. The returned ends use the same tolerance, so they
            // agree with this count.
            if (std::ceil(high / s - 1e-9) - std::floor(low / s + 1e-9) <= intervals) {
                step = s;
                break;
            }
        }
        // The break above leaves only the loop over 1, 2 and 5.
        if (step > 0) break;
    }
    return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step, step};
}

std::vector<double> Axis::Ticks() const {
    std::vector<double> ticks;
    // Each tick is a whole number times the step, so rounding errors do not add up along the axis,
    // and both ends are included: 0 to 250 by 50 gives six ticks.
    const long long first = std::llround(low / step), last = std::llround(high / step);
    for (long long k = first; k <= last; ++k) ticks.push_back(static_cast<double>(k) * step);
    return ticks;
}

// Places everything in picture coordinates with y growing downwards, one panel under another on
// the same x axis. Without curves or xs the picture holds the title alone.
PlotPicture LayOutPlot(const PlotData& plot, const std::string& title, int width, int height) {
    PlotPicture p;
    p.width = width;
    p.height = height;
    // The gap between panels has to hold the tick numbers at 16 and the input's name at 32 below
    // one panel, and the quantity at 8 above the next.
    constexpr double kLeft = 70, kRight = 24, kTop = 44, kBottom = 44, kGap = 48;
    constexpr double kFont = 12;
    p.texts.push_back({width / 2.0, 24, title, 0, 14});

    // The panels: voltages, then currents.
    std::vector<std::vector<const PlotCurve*>> panels;
    // Units are compared as exact text, so a curve in any other unit gets no panel. An empty panel
    // is left out and the other takes the full height.
    for (const char* unit : {"В", "А"}) {
        std::vector<const PlotCurve*> panel;
        for (const PlotCurve& c : plot.curves)
            if (c.unit == unit) panel.push_back(&c);
        if (!panel.empty()) panels.push_back(panel);
    }
    // Must precede the layout: xs.front() needs an element, and panels.size() - 1 would wrap
    // around at zero.
    if (panels.empty() || plot.xs.empty()) return p;
    const RunInput& input = *plot.input;
    const Axis xAxis = NiceAxis(plot.xs.front(), plot.xs.back(), 9);
    const double plotW = width - kLeft - kRight;
    // At a height of 500 two panels get (500 - 88 - 48) / 2 = 182 each, and a single one gets 412.
    const double panelH =
        (height - kTop - kBottom - kGap * static_cast<double>(panels.size() - 1)) /
        static_cast<double>(panels.size());
    const auto px = [&](double x) {
        return kLeft + (x - xAxis.low) / (xAxis.high - xAxis.low) * plotW;
    };
    const double studentX = plot.xs[plot.student];

    for (std::size_t n = 0; n < panels.size(); ++n) {
        const double top = kTop + static_cast<double>(n) * (panelH + kGap);
        const double bottom = top + panelH;
        double low = 0, high = 0;
        bool first = true;
        for (const PlotCurve* c : panels[n])
            for (double y : c->ys) {
                // An infinity or NaN would spoil the scale for all curves of the panel. If no
                // finite value is found, low and high stay 0 and the axis becomes 0 to 1.
                if (!std::isfinite(y)) continue;
                low = first ? y : std::min(low, y);
                high = first ? y : std::max(high, y);
                first = false;
            }
        // Zero is kept on the axis, so values between 210 and 230 are shown on 0 to 250 and small
        // differences are not magnified.
        const Axis yAxis = NiceAxis(std::min(0.0, low), high, 7);
        // Subtracts from the bottom because y grows downwards: the axis's low end falls on bottom
        // and its high end on top.
        const auto py = [&](double y) {
            return bottom - (y - yAxis.low) / (yAxis.high - yAxis.low) * panelH;
        };
        // Grid, ticks and their numbers.
        for (double t : yAxis.Ticks()) {
            p.lines.push_back({kLeft, py(t), kLeft + plotW, py(t), kGrid, 1, false});
            p.texts.push_back({kLeft - 6, py(t) + 4, FormatGeneral15(t), 1, kFont});
        }
        for (double t : xAxis.Ticks()) {
            p.lines.push_back({px(t), top, px(t), bottom, kGrid, 1, false});
            p.texts.push_back({px(t), bottom + 16, FormatGeneral15(t), 0, kFont});
        }
        // Added after the grid: the grid's own lines at the low ends lie in the same places, and
        // the later line covers them.
        p.lines.push_back({kLeft, bottom, kLeft + plotW, bottom, kInk, 1, false});
        p.lines.push_back({kLeft, top, kLeft, bottom, kInk, 1, false});
        const std::string quantity = panels[n].front()->unit == "В" ? "U, В" : "I, А";
        p.texts.push_back({kLeft, top - 8, quantity, 1, kFont});
        p.texts.push_back(
            {kLeft + plotW, bottom + 32, std::string(input.symbol) + ", " + input.unit, 1, kFont});
        // The student's value.
        p.lines.push_back({px(studentX), top, px(studentX), bottom, kMark, 1, true});
        p.texts.push_back(
            {px(studentX) + 4, top + 12,
             std::string(input.symbol) + " = " + FormatGeneral15(studentX) + " " + input.unit, -1,
             kFont});
        // The curves, their dots at the student's value, the legend.
        for (std::size_t i = 0; i < panels[n].size(); ++i) {
            const PlotCurve& c = *panels[n][i];
            PlotPicture::Path path{{}, ColourOf(c), 2};
            // Points are paired by index, so the path stops at the shorter of the two lists.
            for (std::size_t k = 0; k < plot.xs.size() && k < c.ys.size(); ++k)
                path.points.emplace_back(px(plot.xs[k]), py(c.ys[k]));
            p.paths.push_back(std::move(path));
            if (plot.student < c.ys.size())
                p.dots.push_back({px(studentX), py(c.ys[plot.student]), 4, ColourOf(c)});
            // The legend's first line lies below the student's label, which stands at top + 12;
            // the lines follow 18 apart.
            const double ly = top + 30 + 18 * static_cast<double>(i);
            const double lx = kLeft + plotW - 250;
            p.lines.push_back({lx, ly - 4, lx + 24, ly - 4, ColourOf(c), 2, false});
            const std::string value =
                plot.student < c.ys.size() ? Readable(c.ys[plot.student]) : "";
            p.texts.push_back({lx + 30, ly, c.name + ": " + value, -1, kFont});
        }
    }
    return p;
}

// Elements are written in painting order: lines, then curves, dots and texts, so a dot covers its
// curve and no grid line crosses a text.
std::string PlotSvg(const PlotPicture& p) {
    const std::string w = std::to_string(p.width), h = std::to_string(p.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" +
        kPlotFont + "\">\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"white\"/>\n";
    for (const PlotPicture::Line& l : p.lines) {
        svg += "<line x1=\"" + Coordinate(l.x1) + "\" y1=\"" + Coordinate(l.y1) + "\" x2=\"" +
               Coordinate(l.x2) + "\" y2=\"" + Coordinate(l.y2) + "\" stroke=\"" +
               SvgColour(l.colour) + "\" stroke-width=\"" + Coordinate(l.width) + "\"" +
               (l.dashed ? " stroke-dasharray=\"5,4\"" : "") + "/>\n";
    }
    for (const PlotPicture::Path& path : p.paths) {
        svg += "<polyline fill=\"none\" stroke=\"" + SvgColour(path.colour) + "\" stroke-width=\"" +
               Coordinate(path.width) + "\" points=\"";
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            if (i > 0) svg += ' ';
            svg += Coordinate(path.points[i].first) + "," + Coordinate(path.points[i].second);
        }
        svg += "\"/>\n";
    }
    for (const PlotPicture::Dot& d : p.dots) {
        svg += "<circle cx=\"" + Coordinate(d.x) + "\" cy=\"" + Coordinate(d.y) + "\" r=\"" +
               Coordinate(d.radius) + "\" fill=\"" + SvgColour(d.colour) + "\"/>\n";
    }
    for (const PlotPicture::Text& t : p.texts) {
        // A negative align starts the text at x, a positive one ends it there, and zero centres
        // it.
        const char* anchor = t.align < 0 ? "start" : t.align > 0 ? "end" : "middle";
        svg += "<text x=\"" + Coordinate(t.x) + "\" y=\"" + Coordinate(t.y) + "\" font-size=\"" +
               Coordinate(t.size) + "\" text-anchor=\"" + anchor + "\">" + MarkupEscaped(t.text) +
               "</text>\n";
    }
    return svg + "</svg>\n";
}

const char* const kPlotCaption = "График";
const char* const kPlotChooserLabel = "По оси абсцисс:";

std::string PlotTitle(const NetworkType& type, std::size_t experiment, const RunInput& input) {
    return std::string(type.item) + ", опыт " + std::to_string(experiment) +
           ": значения режима к.з. в зависимости от " + input.symbol;
}

// Gathers all that the plot's view shows for the last run. A sheet that could not be plotted has a
// message and no picture; chosen is an index into the sheet's inputs.
PlotSheet SheetOfLastRun(const WindowModel& form, std::size_t chosen, int width, int height) {
    PlotSheet sheet;
    sheet.type = form.LastRunType();
    if (sheet.type == nullptr) {
        sheet.message = "Проведите опыт: график строится по введённым в нём значениям.";
        return sheet;
    }
    // A code that is no number becomes 0, which PlotInputs refuses, so the list of inputs stays
    // empty and the message below is given.
    sheet.experiment = ExperimentNumber(form.ExperimentCode).value_or(0);
    sheet.inputs = PlotInputs(*sheet.type, sheet.experiment, form.Values);
    for (const RunInput* input : sheet.inputs) sheet.items.emplace_back(input->symbol);
    std::optional<PlotData> plot;
    // An index past the list leaves the plot empty and ends in the same message as an experiment
    // without inputs.
    if (chosen < sheet.inputs.size()) {
        sheet.chosen = chosen;
        plot = ComputePlot(*sheet.type, sheet.experiment, *sheet.inputs[chosen], form.Values);
    }
    if (!plot) {
        sheet.message =
            "Значения этого опыта не зависят от введённых сопротивлений и длины кабеля: "
            "графика нет.";
        return sheet;
    }
    sheet.title = PlotTitle(*sheet.type, sheet.experiment, *plot->input);
    sheet.picture = LayOutPlot(*plot, sheet.title, width, height);
    return sheet;
}

}  // namespace simcore
