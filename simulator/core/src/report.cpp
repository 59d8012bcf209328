// The lab report as HTML.
#include "simcore/report.h"

#include <algorithm>

#include "simcore/markup.h"

namespace simcore {

// Turns the measurement journal into an HTML report and picks the moments at which its pictures
// are due. ReportBody walks the rows, joins neighbours of one run into a section and adds that
// run's pictures by its number; ReportHtml and ReportPage wrap the same body, the latter with a
// print style. ReportMoments works earlier, while an experiment runs: it follows the experiment
// button, the mode text and the pauses, and tells its listener Fault, End or Forget.
const char* const kReportTitle =
    "Отчёт о лабораторной работе «Режимы нейтрали в эл. сетях напряжением ниже 1000 В»";

namespace {

// The columns of a journal row.
constexpr std::size_t kNetwork = 0, kExperiment = 2, kRn = 3, kRa = 4, kL = 5, kMode = 6,
                      kFirstBox = 7, kBoxes = 8;

// Empty cells are left out together with their separator: Rn 4, no Ra and L 50 give "Rn = 4 Ом, L
// = 50 м".
std::string Inputs(const MeasurementJournal::Row& row) {
    std::string text;
    const auto add = [&](const char* symbol, std::size_t column, const char* unit) {
        if (row[column].empty()) return;
        text += (text.empty() ? "" : ", ") + std::string(symbol) + " = " + row[column] + " " + unit;
    };
    add("Rn", kRn, "Ом");
    add("Ra", kRa, "Ом");
    add("L", kL, "м");
    return text;
}

}  // namespace

namespace {

// The report's content, from its title to its last run.
std::string ReportBody(const MeasurementJournal& journal, const ReportHeader& header,
                       const std::map<std::size_t, RunPictures>& pictures) {
    const MeasurementJournal::Row& headings = MeasurementJournal::Headings();
    std::string html = "<h2>" + MarkupEscaped(kReportTitle) +
                       "</h2><p>Студент: " + MarkupEscaped(header.name) +
                       "<br>Группа: " + MarkupEscaped(header.group) +
                       "<br>Дата: " + MarkupEscaped(header.date) + "</p>";
    const auto& rows = journal.Rows();
    std::size_t shown = 0;
    // The step is at the end of the body, where i jumps to the next run. Row i belongs to its own
    // run, so end passes it and the loop moves on.
    for (std::size_t i = 0; i < rows.size();) {
        const std::size_t run = journal.RunOf(i);
        std::size_t end = i;
        while (end < rows.size() && journal.RunOf(end) == run) ++end;
        // Network, experiment and inputs are printed once, from the run's first row.
        const MeasurementJournal::Row& first = rows[i];
        html += "<h3>Опыт " + std::to_string(++shown) + ". Сеть " + MarkupEscaped(first[kNetwork]) +
                ": " + MarkupEscaped(first[kExperiment]) + "</h3><p>" +
                MarkupEscaped(Inputs(first)) + "</p>";
        // A column for each mode, a line for each box: it fits the page with every digit.
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>" +
                MarkupEscaped(headings[kMode]) + "</th>";
        for (std::size_t r = i; r < end; ++r)
            html += "<th>" + MarkupEscaped(rows[r][kMode]) + "</th>";
        html += "</tr>";
        // The journal is turned on its side: its rows, one for each mode, become columns, and its
        // box columns become lines.
        for (std::size_t b = 0; b < kBoxes; ++b) {
            html += "<tr><td>" + MarkupEscaped(headings[kFirstBox + b]) + "</td>";
            for (std::size_t r = i; r < end; ++r)
                html += "<td>" + MarkupEscaped(rows[r][kFirstBox + b]) + "</td>";
            html += "</tr>";
        }
        html += "</table>";
        // Each mode's derivation, a line a step.
        for (std::size_t r = i; r < end; ++r) {
            const MeasurementJournal::Row& row = rows[r];
            // The last cell of a row holds the derivation; a mode without one gets no paragraph.
            if (row.back().empty()) continue;
            // Escaped before the line breaks go in, or the <br> tags themselves would be escaped
            // and shown as text.
            std::string lines = MarkupEscaped(row.back());
            for (std::size_t at = lines.find("; "); at != std::string::npos;
                 at = lines.find("; ", at))
                lines.replace(at, 2, "<br>");
            html += "<p><b>Расчёт, " + MarkupEscaped(row[kMode]) + ":</b><br><small>" + lines +
                    "</small></p>";
        }

        const auto p = pictures.find(run);
        // Both pictures or none: a run with only one of them gets no picture table.
        if (p != pictures.end() && !p->second.fault.empty() && !p->second.end.empty()) {
            html += "<table cellpadding=\"4\"><tr><td><img src=\"" +
                    MarkupEscaped(p->second.fault) +
                    "\" width=\"300\"><br>В момент замыкания</td><td><img src=\"" +
                    MarkupEscaped(p->second.end) +
                    "\" width=\"300\"><br>В конце опыта</td></tr></table>";
        }
        i = end;
    }
    if (rows.empty()) html += "<p>Журнал измерений пуст.</p>";
    return html;
}

}  // namespace

std::string ReportHtml(const MeasurementJournal& journal, const ReportHeader& header,
                       const std::map<std::size_t, RunPictures>& pictures) {
    return "<html><body>" + ReportBody(journal, header, pictures) + "</body></html>";
}

std::string ReportPage(const MeasurementJournal& journal, const ReportHeader& header,
                       const std::map<std::size_t, RunPictures>& pictures) {
    return "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>" +
           MarkupEscaped(kReportTitle) +
           "</title><style>"
           "@page { size: A4; margin: 15mm; }"
           "body { font: 9pt \"DejaVu Sans\", sans-serif; margin: 0; }"
           "h3 { break-after: avoid; }"
           "table { border-collapse: collapse; break-inside: avoid; }"
           "</style></head><body>" +
           ReportBody(journal, header, pictures) + "</body></html>\n";
}

// A run lasts from an experiment button's being disabled to the same button's being enabled again;
// the changes between are counted as modes.
void ReportMoments::Watch(const Control& c, ControlProperty what) {
    if (what == ControlProperty::Enabled && form_.IsExperimentButton(c)) {
        // While one button is being followed, the disabling of another does not restart the count.
        if (!c.enabled && runButton_ == nullptr) {
            runButton_ = &c;
            modes_ = 0;
            modeTaken_ = faultTaken_ = false;
        } else if (c.enabled && runButton_ == &c) {
            runButton_ = nullptr;
            const auto& rows = journal_.Rows();
            // The newest run must own the journal's last row. Otherwise there is nothing to attach
            // pictures to, and the listener is told to forget them.
            if (rows.empty() || journal_.RunOf(rows.size() - 1) != journal_.RunCount()) {
                Tell(Moment::Forget);
                return;
            }
            if (!faultTaken_) Tell(Moment::Fault);  // no pause in a mode: the end for both
            Tell(Moment::End);
        }
        return;
    }
    if (what == ControlProperty::Text && runButton_ != nullptr && &c == &form_.Regi) {
        // Each change of the mode text opens a new mode, whose first pause has yet to come.
        ++modes_;
        modeTaken_ = false;
        if (modes_ == 2) faultTaken_ = false;  // the second mode's picture, if it has one
    }
}

// Only a mode's first pause counts, though a blinking device pauses many times. The first and
// second modes each tell Fault, so the second replaces the first; later modes tell nothing.
void ReportMoments::PauseBegins() {
    if (runButton_ == nullptr || modes_ == 0 || modeTaken_) return;
    modeTaken_ = true;
    if (modes_ > 2) return;
    faultTaken_ = true;
    Tell(Moment::Fault);
}

}  // namespace simcore
