#pragma once
// The lab report: the student, the date and every run of the measurement journal
// with its rows, the derivation of each row's values and the run's two pictures, as
// an HTML document that a shell lays out on A4 pages (rich text: headings, tables,
// pictures named by the shell).
#include <cstddef>
#include <map>
#include <string>

#include "simcore/journal.h"

namespace simcore {

struct ReportHeader {
    std::string name, group, date;
};

// The names under which the shell gives a run's pictures (empty: none).
struct RunPictures {
    std::string fault, end;
};

// The title of every report.
extern const char* const kReportTitle;

// The report of the journal's rows, grouped by their runs in order; `pictures` by
// run number (MeasurementJournal::RunOf).
std::string ReportHtml(const MeasurementJournal& journal, const ReportHeader& header,
                       const std::map<std::size_t, RunPictures>& pictures);

}  // namespace simcore
