#pragma once
// The lab report: the student, the date and every run of the measurement journal
// with its rows, the derivation of each row's values and the run's two pictures, as
// an HTML document that a shell lays out on A4 pages (rich text: headings, tables,
// pictures named by the shell).
#include <cstddef>
#include <functional>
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

// The same report as a page of its own for a browser: an HTML5 document with its
// language, encoding and title, laid out for printing on A4 pages.
std::string ReportPage(const MeasurementJournal& journal, const ReportHeader& header,
                       const std::map<std::size_t, RunPictures>& pictures);

// When a shell takes the two pictures of a run for the report: the one at its fault
// is the picture at the first pause of its second mode (of its first, when it has
// one mode), the one at its end when its button is enabled again; a run that wrote
// no rows keeps neither. It is told every control change after the journal, and
// every pause of a run as it begins; it tells the shell through Take.
class ReportMoments {
public:
    enum class Moment {
        Fault,   // the picture shown now is the run's at its fault (a later one may replace it)
        End,     // the picture shown now is the run's at its end
        Forget,  // the run keeps no pictures
    };
    ReportMoments(const WindowModel& form, const MeasurementJournal& journal)
        : form_(form), journal_(journal) {}

    void Watch(const Control& c, ControlProperty what);
    void PauseBegins();
    std::function<void(std::size_t run, Moment moment)> Take;

private:
    void Tell(Moment moment) {
        if (Take) Take(journal_.RunCount(), moment);
    }
    const WindowModel& form_;
    const MeasurementJournal& journal_;
    const Control* runButton_ = nullptr;  // the Ok button of the run under way
    int modes_ = 0;                       // the modes the run wrote so far
    bool modeTaken_ = false;              // the mode under way had its pause
    bool faultTaken_ = false;
};

}  // namespace simcore
