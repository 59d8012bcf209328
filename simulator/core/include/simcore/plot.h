#pragma once
// The plot of an experiment: the values its fault mode writes (the touch voltage, the
// fault current, the conductors' voltages) as functions of one input over its range,
// computed by the experiment's own value function (the one its script writes with),
// the student's input marked. Laid out as a picture of lines and texts that a shell
// paints, and written as SVG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simcore/networks.h"

namespace simcore {

// A curve: the box it is the value of (several boxes of equal values share one),
// its name with the unit ("Uч, В") and its values at the plot's xs.
struct PlotCurve {
    std::vector<Control WindowModel::*> boxes;
    std::string name;
    std::string unit;
    std::vector<double> ys;
};

struct PlotData {
    const RunInput* input = nullptr;
    std::vector<double> xs;   // ascending, the student's value among them
    std::size_t student = 0;  // the index of the student's value in xs
    std::vector<PlotCurve> curves;
};

// The curves of experiment `experiment` (from 1) of the type over `input`, the other
// inputs as in `run` (the values of the student's run), at `samples` points evenly
// over the input's range and at the student's value. Nothing for an experiment whose
// values do not come from the inputs.
std::optional<PlotData> ComputePlot(const NetworkType& type, std::size_t experiment,
                                    const RunInput& input, const RunValues& run, int samples = 200);

// The inputs of the type that the experiment's values are computed from (their
// derivations name them), in the type's order; none for an experiment without values.
std::vector<const RunInput*> PlotInputs(const NetworkType& type, std::size_t experiment,
                                        const RunValues& run);

// An axis: from `low` to `high` in steps of `step`, each a round number (1, 2 or 5
// times a power of ten), at most `maxTicks` ticks; low and high are ticks and hold
// the range given.
struct Axis {
    double low, high, step;
    std::vector<double> Ticks() const;
};
Axis NiceAxis(double low, double high, int maxTicks);

// The picture of a plot, in pixels from its top left corner.
struct PlotColour {
    std::uint8_t r, g, b;
    bool operator==(const PlotColour&) const = default;
};
struct PlotPicture {
    struct Line {
        double x1, y1, x2, y2;
        PlotColour colour;
        double width;
        bool dashed;
    };
    struct Path {
        std::vector<std::pair<double, double>> points;
        PlotColour colour;
        double width;
    };
    struct Text {
        double x, y;  // the baseline's left end, middle or right end
        std::string text;
        int align;    // -1 left, 0 centre, 1 right
        double size;  // pixels
    };
    struct Dot {
        double x, y, radius;
        PlotColour colour;
    };
    int width = 0, height = 0;
    std::vector<Line> lines;
    std::vector<Path> paths;
    std::vector<Text> texts;
    std::vector<Dot> dots;
};

// The font the picture's texts are measured for and written in.
constexpr const char* kPlotFont = "DejaVu Sans";

// The plot laid out: a panel for the voltages and one for the currents (each where
// there are such curves), axes with units, a legend, the student's value marked with
// a dashed line, a dot on every curve and its number. `title` goes on top.
PlotPicture LayOutPlot(const PlotData& plot, const std::string& title, int width, int height);

// The picture as an SVG document (UTF-8).
std::string PlotSvg(const PlotPicture& picture);

// The plot window: its caption, the label of its list of inputs and the size of its
// picture in pixels.
extern const char* const kPlotCaption;
extern const char* const kPlotChooserLabel;
constexpr int kPlotWidth = 760, kPlotHeight = 560;

// The title of the plot of experiment `experiment` of the type over `input`:
// "TNS, опыт 1: значения режима к.з. в зависимости от Ra".
std::string PlotTitle(const NetworkType& type, std::size_t experiment, const RunInput& input);

// What a plot window shows of the experiment last run in the window: the inputs its
// values are computed from with their items in the window's list, and the plot over
// the input chosen there (its place in `inputs`), laid out at the given size with its
// title; or, where there is no plot, the text shown in its place.
struct PlotSheet {
    const NetworkType* type = nullptr;  // of the experiment last run; none before a run
    std::size_t experiment = 0;         // its number, from 1
    std::vector<const RunInput*> inputs;
    std::vector<std::string> items;      // the list's texts, one an input
    std::size_t chosen = 0;              // the input plotted (0 when the choice is none)
    std::string title;                   // of the plot shown
    std::optional<PlotPicture> picture;  // the plot; none when there is no plot
    std::string message;                 // in place of the plot when there is none
};
PlotSheet SheetOfLastRun(const WindowModel& form, std::size_t chosen, int width = kPlotWidth,
                         int height = kPlotHeight);

}  // namespace simcore
