// Controls as JSON, the picture as RGBA, input lines to the window model.
#include "simweb/bridge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace simweb {

using simcore::Colour;
using simcore::Control;

simcore::Rgb ScreenColour(Colour colour) {
    if (colour == Colour::ButtonFace) return {239, 239, 239};
    return simcore::DefaultRgb(colour);
}

std::string CssColour(Colour colour) {
    const simcore::Rgb c = ScreenColour(colour);
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

void PictureSurface::Wire(simcore::Point from, simcore::Point to) {
    raster_.Wire(from, to);
    changed_ = true;
}

void PictureSurface::Rectangle(const simcore::Rect& box) {
    raster_.Rectangle(box);
    changed_ = true;
}

void PictureSurface::Ellipse(const simcore::Rect& box) {
    raster_.Ellipse(box);
    changed_ = true;
}

void PictureSurface::Arc(const simcore::Rect& box, simcore::Point from, simcore::Point to) {
    raster_.Arc(box, from, to);
    changed_ = true;
}

bool PictureSurface::TakeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

const std::vector<std::uint8_t>& PictureSurface::Rgba() {
    const int w = raster_.Width(), h = raster_.Height();
    rgba_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const simcore::Rgb c = ScreenColour(raster_.At(x, y));
            rgba_[i++] = c.r;
            rgba_[i++] = c.g;
            rgba_[i++] = c.b;
            rgba_[i++] = 255;
        }
    }
    return rgba_;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += ch;  // UTF-8 passes as it is
        }
    }
    return out + "\"";
}

namespace {

const char* KindName(simcore::ControlKind kind) {
    switch (kind) {
        case simcore::ControlKind::PaintBox: return "paintbox";
        case simcore::ControlKind::Label: return "label";
        case simcore::ControlKind::Edit: return "edit";
        case simcore::ControlKind::ComboBox: return "list";
        case simcore::ControlKind::Button: return "button";
    }
    return "?";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Array(const std::vector<std::string>& cells) {
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "," : "") + JsonString(cells[i]);
    return out + "]";
}

}  // namespace

const simcore::ResultBox* ResultBoxOf(simcore::WindowModel& form, const Control& c) {
    for (const simcore::ResultBox& r : simcore::kResultBoxes) {
        if (&(form.*(r.box)) == &c) return &r;
    }
    return nullptr;
}

std::string ControlJson(simcore::WindowModel& form, const Control& c, const std::string* shown) {
    std::string out =
        "{\"name\":" + JsonString(c.name) + ",\"kind\":\"" + KindName(c.kind) +
        "\",\"left\":" + std::to_string(c.left) + ",\"top\":" + std::to_string(c.top) +
        ",\"width\":" + std::to_string(c.width) + ",\"height\":" + std::to_string(c.height) +
        ",\"text\":" + JsonString(c.text) + ",\"items\":" + Array(c.items) +
        ",\"visible\":" + Bool(c.visible) + ",\"enabled\":" + Bool(c.enabled) +
        ",\"fontPx\":" + std::to_string(c.fontPx) + ",\"colour\":\"" + CssColour(c.colour) + "\"";
    // A label on the background colour is see-through: it cuts no wire beneath it.
    if (c.colour != Colour::ButtonFace) {
        out += ",\"background\":\"" + CssColour(c.colour) + "\",\"colourName\":\"" +
               simcore::ColourName(c.colour) + "\"";
    }
    if (const simcore::ResultBox* r = ResultBoxOf(form, c)) {
        out += ",\"unit\":" + JsonString(r->unit) +
               ",\"shown\":" + JsonString(shown != nullptr ? *shown : c.text) +
               ",\"derivation\":" + Array(form.DerivationLines(c));
    }
    if (const Control* list = form.ListOf(c)) out += ",\"list\":" + JsonString(list->name);
    // Its place in the order of Tab, and among the lists a choice is made in (from 1).
    const auto place = [&c](const std::vector<Control*>& order) {
        const auto at = std::find(order.begin(), order.end(), &c);
        return at == order.end() ? 0 : static_cast<int>(at - order.begin()) + 1;
    };
    if (const int tab = place(form.TabOrder())) out += ",\"tab\":" + std::to_string(tab);
    if (const int choice = place(form.Lists())) out += ",\"choice\":" + std::to_string(choice);
    return out + "}";
}

std::string JournalJson(const simcore::MeasurementJournal& journal) {
    std::string out =
        "{\"headings\":" + Array(simcore::MeasurementJournal::Headings()) + ",\"rows\":[";
    const auto& rows = journal.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i > 0 ? "," : "") + Array(rows[i]);
    return out + "],\"tsv\":" + JsonString(journal.TabSeparated()) +
           ",\"csv\":" + JsonString(journal.Csv()) + ",\"kept\":" + JsonString(journal.Kept()) +
           "}";
}

std::string PlotJson(const simcore::WindowModel& form, std::size_t chosen) {
    const simcore::PlotSheet sheet = simcore::SheetOfLastRun(form, chosen);
    std::string out = "{\"caption\":" + JsonString(simcore::kPlotCaption) +
                      ",\"chooser\":" + JsonString(simcore::kPlotChooserLabel) +
                      ",\"items\":" + Array(sheet.items) +
                      ",\"chosen\":" + std::to_string(sheet.chosen) +
                      ",\"width\":" + std::to_string(simcore::kPlotWidth) +
                      ",\"height\":" + std::to_string(simcore::kPlotHeight);
    if (sheet.picture) {
        out += ",\"title\":" + JsonString(sheet.title) +
               ",\"svg\":" + JsonString(simcore::PlotSvg(*sheet.picture));
    } else {
        out += ",\"message\":" + JsonString(sheet.message);
    }
    return out + "}";
}

namespace {

// The next field of line from `at` up to a line end (or the end).
std::string Field(const std::string& line, std::size_t& at) {
    const std::size_t end = line.find('\n', at);
    std::string field = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? line.size() : end + 1;
    return field;
}

bool ReadInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

}  // namespace

std::string ReportOf(const simcore::MeasurementJournal& journal, const std::string& request) {
    std::size_t at = 0;
    simcore::ReportHeader header;
    header.name = Field(request, at);
    header.group = Field(request, at);
    header.date = Field(request, at);
    std::map<std::size_t, simcore::RunPictures> pictures;
    while (at < request.size()) {
        const std::string line = Field(request, at);
        const std::size_t tab = line.find('\t');
        const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        int run = 0;
        if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos ||
            !ReadInt(line.substr(0, tab), run) || run < 1)
            continue;
        simcore::RunPictures p{line.substr(tab + 1, second - tab - 1), line.substr(second + 1)};
        if (p.fault.empty() || p.end.empty()) continue;
        pictures[static_cast<std::size_t>(run)] = std::move(p);
    }
    return simcore::ReportPage(journal, header, pictures);
}

bool ApplyInput(simcore::WindowModel& form, const std::string& line) {
    std::size_t at = 0;
    const std::string verb = Field(line, at);
    if (verb == "click") {
        const std::string name = Field(line, at);
        Control* c = form.Find(name);
        if (c == nullptr || c->kind != simcore::ControlKind::Button) return false;
        form.Click(*c);
        return true;
    }
    if (verb == "type") {
        const std::string name = Field(line, at);
        Control* c = form.Find(name);
        if (c == nullptr ||
            (c->kind != simcore::ControlKind::Edit && c->kind != simcore::ControlKind::ComboBox))
            return false;
        form.TypeText(*c, at <= line.size() ? line.substr(at) : std::string());
        return true;
    }
    if (verb == "replay") {
        form.ReplayLastRun();
        return true;
    }
    if (verb == "free") {
        int x = 0, y = 0;
        if (!ReadInt(Field(line, at), x) || !ReadInt(Field(line, at), y)) return false;
        if (simcore::WindowModel::IsFreeArea(x, y)) form.ClickFreeArea();
        return true;
    }
    return false;
}

bool RunKey(const simcore::WindowModel& form, simcore::RunClock& clock, const std::string& code) {
    if (!form.Running()) return false;
    if (code == "Space") {
        clock.TogglePause();
    } else if (code == "BracketRight") {
        clock.Faster();
    } else if (code == "BracketLeft") {
        clock.Slower();
    } else if (code == "Period") {
        clock.SkipPause();
    } else {
        return false;
    }
    return true;
}

}  // namespace simweb
