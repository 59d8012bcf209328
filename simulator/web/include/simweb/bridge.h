#pragma once
// What the browser page and the window model say to each other, in plain text that
// crosses the border between the compiled core and the page's script: the controls
// as JSON, the picture as RGBA bytes, the student's input as short lines. Nothing
// here needs a browser, so it is tested natively.
#include <cstdint>
#include <string>
#include <vector>

#include "simcore/form.h"
#include "simcore/journal.h"
#include "simcore/pixel_surface.h"
#include "simcore/plot.h"
#include "simcore/report.h"
#include "simcore/run_clock.h"
#include "simcore/surface.h"

namespace simweb {

// The screen colour of a pen colour, as the desktop window shows it (its button face
// is the light palette's (239, 239, 239), also the page's background).
simcore::Rgb ScreenColour(simcore::Colour colour);
// The same as a CSS colour: "rgb(239,239,239)".
std::string CssColour(simcore::Colour colour);

// The core's raster of the client area, which notes that it changed so that the page
// shows it again.
class PictureSurface : public simcore::ClipSurface {
public:
    void SetPenColour(simcore::Colour colour) override { raster_.SetPenColour(colour); }
    void SetPenStyle(simcore::PenStyle style) override { raster_.SetPenStyle(style); }
    void Wire(simcore::Point from, simcore::Point to) override;
    void Rectangle(const simcore::Rect& box) override;
    void Ellipse(const simcore::Rect& box) override;
    void Arc(const simcore::Rect& box, simcore::Point from, simcore::Point to) override;
    void Clip(const simcore::Rect& box) override { raster_.Clip(box); }
    void Unclip() override { raster_.Unclip(); }

    int Width() const { return raster_.Width(); }
    int Height() const { return raster_.Height(); }
    // Something was drawn since the last TakeChanged.
    bool TakeChanged();
    // The picture as RGBA bytes, row by row from the top, in the screen colours.
    const std::vector<std::uint8_t>& Rgba();

private:
    simcore::PixelSurface raster_;
    bool changed_ = true;
    std::vector<std::uint8_t> rgba_;
};

// A JSON string literal of UTF-8 text (quotes included).
std::string JsonString(const std::string& text);

// One control as the page needs it to create or update its element: name, kind,
// place, text, items, shown, enabled, font size, background colour, and for a
// result box its unit and the text it shows (`shown`: the value fitted to the box;
// its text when not given), for an Ok button the name of its list, for a control of
// the Tab chain its place in it, for a list a choice is made in its place among them.
std::string ControlJson(simcore::WindowModel& form, const simcore::Control& c,
                        const std::string* shown = nullptr);
// The result box that c is, or nullptr.
const simcore::ResultBox* ResultBoxOf(simcore::WindowModel& form, const simcore::Control& c);
// The journal's headings and rows with its tab-separated and CSV forms and the text
// it is kept in between two sessions (MeasurementJournal::Kept), as JSON.
std::string JournalJson(const simcore::MeasurementJournal& journal);

// The plot of the experiment last run over its input number `chosen` (from 0), as the
// page's plot panel shows it (simcore::SheetOfLastRun at the desktop's size), as JSON:
// the panel's caption and the label of its list, the list's items and the one chosen,
// the picture's size, and its title and SVG document, or the message in its place.
std::string PlotJson(const simcore::WindowModel& form, std::size_t chosen);

// The report as a page of its own (simcore::ReportPage). `request` holds the student's
// name, the group and the date, a line each, then a line "RUN\tFAULT\tEND" for each
// run with pictures (their addresses: data URLs); a line of another form is left out.
std::string ReportOf(const simcore::MeasurementJournal& journal, const std::string& request);

// Hands one input line of the page to the window model:
//   "click\nNAME"          the button NAME was pressed
//   "type\nNAME\nTEXT"     the student changed the text of NAME to TEXT (any text)
//   "free\nX\nY"           a click at X, Y on the picture surface: on the window's
//                          own click area it confirms the network type
//   "replay"               the last experiment again with its inputs (Ctrl+R)
// Returns false for a line of another form.
bool ApplyInput(simcore::WindowModel& form, const std::string& line);

// A key pressed during a run, by its place on the keyboard (the browser's
// KeyboardEvent.code, the same in every layout): "Space" pauses and continues,
// "BracketRight" and "BracketLeft" make the run faster and slower, "Period" skips the
// rest of the pause under way. True when it was one of them and a run is under way
// (the key is then done with); false otherwise, and the clock is left as it was.
bool RunKey(const simcore::WindowModel& form, simcore::RunClock& clock, const std::string& code);

}  // namespace simweb
