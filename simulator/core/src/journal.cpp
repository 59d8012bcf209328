// The rows of the measurement journal and their text forms.
#include "simcore/journal.h"

#include <algorithm>

#include "csv/csv.h"

#include "simcore/networks.h"

namespace simcore {

namespace {

// The list item of that number ("2" gives the second), or the list's text.
std::string ExperimentText(const Control& list, const std::string& code) {
    // The number is one-based, so item n sits at index n - 1. No number, 0, or one past the end
    // falls through to the list's text.
    const std::optional<std::size_t> n = ExperimentNumber(code);
    if (n && *n >= 1 && *n <= list.items.size()) return list.items[*n - 1];
    return list.text;
}

// The program's own values: quoted where needed, no other guard (a negative
// number must stay a number).
std::string CsvCell(const std::string& cell) { return csv::Field(cell); }

// Turns tabs and line breaks into spaces, because Restore splits on them and a cell holding one
// would shift the columns or break the row.
std::string TabCell(std::string cell) {
    std::replace_if(
        cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; },
        ' ');
    return cell;
}

// Writes no separator after the last cell and escapes nothing itself: cell must make each value
// fit the separator.
template <typename Cell>
std::string Join(const MeasurementJournal::Row& row, char separator, Cell cell) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) line += separator;
        line += cell(row[i]);
    }
    return line;
}

}  // namespace

// Built once, on the first call. The order must match the cells Snapshot pushes, and Restore
// rejects kept text whose headings differ from these.
const MeasurementJournal::Row& MeasurementJournal::Headings() {
    static const Row headings = [] {
        Row h = {"Сеть", "Опыт", "Испытание", "Rn, Ом", "Ra, Ом", "L, м", "Режим"};
        for (const ResultBox& r : kResultBoxes) h.push_back(std::string(r.heading) + ", " + r.unit);
        h.push_back("Расчёт");
        return h;
    }();
    return headings;
}

// An experiment button going disabled starts a run, and the same button enabled again ends it.
// Within a run, each text change of Regi appends a row, and later text changes of other controls
// refresh that row.
void MeasurementJournal::Watch(const Control& c, ControlProperty what) {
    if (what == ControlProperty::Enabled && form_.IsExperimentButton(c)) {
        if (!c.enabled && runButton_ == nullptr) {
            runButton_ = &c;
            ++runCount_;
        } else if (c.enabled && runButton_ == &c) {
            runButton_ = nullptr;
            rowOpen_ = false;
        }
        return;
    }
    if (what != ControlProperty::Text || runButton_ == nullptr) return;
    if (&c == &form_.Regi) {
        // Set before the snapshot, which copies mode_ into the row.
        mode_ = c.text;
        rows_.push_back(Snapshot());
        // Parallel to rows_: entry i is the run number of row i.
        runs_.push_back(runCount_);
        rowOpen_ = true;
        if (OnRowChanged) OnRowChanged(rows_.size() - 1);
        return;
    }
    // No row is open before the run's first Regi text or after Clear, when rows_.back() could have
    // nothing to refer to.
    if (!rowOpen_) return;
    Row now = Snapshot();
    if (now == rows_.back()) return;
    rows_.back() = std::move(now);
    if (OnRowChanged) OnRowChanged(rows_.size() - 1);
}

// Dereferences runButton_, so it needs a run in progress; Watch checks that first.
MeasurementJournal::Row MeasurementJournal::Snapshot() const {
    WindowModel& f = form_;
    const NetworkType& type = *f.NetworkOf(*runButton_);
    const Control& list = f.ListOf(type);
    const RunValues& v = f.Values;
    // Chooses which of two columns is filled: L when true, Rn when false. The other stays empty,
    // so the cell count is constant.
    const bool length = type.journalsCableLength;
    const auto number = [&](double value) { return f.Platform.NumberToText(value); };
    Row row = {f.NetworkTypeCode,
               f.ExperimentCode,
               ExperimentText(list, f.ExperimentCode),
               length ? "" : number(v.Rn),
               number(v.Ra),
               length ? number(v.L) : "",
               mode_};
    for (const ResultBox& r : kResultBoxes) row.push_back((f.*(r.box)).text);
    // How every box's value was computed, each line once.
    std::vector<std::string> lines;
    for (const ResultBox& r : kResultBoxes) {
        // Boxes may share steps: lines a, b from one and b, c from the next give "a; b; c".
        for (std::string& line : f.DerivationLines(f.*(r.box))) {
            if (std::find(lines.begin(), lines.end(), line) == lines.end())
                lines.push_back(std::move(line));
        }
    }
    std::string derivation;
    for (const std::string& line : lines) derivation += (derivation.empty() ? "" : "; ") + line;
    row.push_back(derivation);
    return row;
}

// Leaves the run and its count alone, so a run in progress can still open a new row under the same
// number.
void MeasurementJournal::Clear() {
    rows_.clear();
    runs_.clear();
    rowOpen_ = false;
    if (OnCleared) OnCleared();
}

namespace {
constexpr const char* kKeptFormat = "Журнал измерений 1";
}  // namespace

// Puts one extra cell before each line, the format mark before the headings and the run number
// before a row.
std::string MeasurementJournal::Kept() const {
    std::string text = std::string(kKeptFormat) + "\t" + Join(Headings(), '\t', TabCell) + "\n";
    for (std::size_t i = 0; i < rows_.size(); ++i)
        text += std::to_string(runs_[i]) + "\t" + Join(rows_[i], '\t', TabCell) + "\n";
    return text;
}

// Parses into locals and replaces the members only after every check has passed, so a false result
// leaves the journal unchanged.
bool MeasurementJournal::Restore(const std::string& kept) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < kept.size()) {
        const std::size_t end = kept.find('\n', start);
        if (end == std::string::npos) return false;  // a line cut short
        std::vector<std::string> cells;
        std::size_t from = start;
        for (;;) {
            const std::size_t tab = kept.find('\t', from);
            // A tab beyond end belongs to a later line, so this is the line's last cell.
            if (tab == std::string::npos || tab > end) {
                cells.push_back(kept.substr(from, end - from));
                break;
            }
            cells.push_back(kept.substr(from, tab - from));
            from = tab + 1;
        }
        lines.push_back(std::move(cells));
        start = end + 1;
    }
    if (lines.empty() || lines[0].empty() || lines[0][0] != kKeptFormat ||
        Row(lines[0].begin() + 1, lines[0].end()) != Headings())
        return false;
    std::vector<Row> rows;
    std::vector<std::size_t> runs;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() != Headings().size() + 1) return false;
        const std::string& run = lines[i][0];
        // Nine digits at most keep std::stoul from overflowing, and the digit check refuses the
        // signs and spaces it would accept.
        if (run.empty() || run.size() > 9 ||
            run.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const std::size_t number = std::stoul(run);
        // Run numbers start at 1 and may repeat or skip but not fall: 1, 1, 3 passes, 2, 1 does
        // not.
        if (number == 0 || (!runs.empty() && number < runs.back())) return false;
        runs.push_back(number);
        rows.emplace_back(lines[i].begin() + 1, lines[i].end());
    }
    rows_ = std::move(rows);
    runs_ = std::move(runs);
    // The next run then continues from the last restored number.
    runCount_ = runs_.empty() ? 0 : runs_.back();
    rowOpen_ = false;
    return true;
}

// An empty selection means the whole journal. Otherwise rows follow the order given, and indices
// past the end are skipped.
std::string MeasurementJournal::TabSeparated(const std::vector<std::size_t>& rows) const {
    std::string text = Join(Headings(), '\t', TabCell) + "\n";
    const auto add = [&](const Row& row) { text += Join(row, '\t', TabCell) + "\n"; };
    if (rows.empty()) {
        for (const Row& row : rows_) add(row);
    } else {
        for (std::size_t i : rows) {
            if (i < rows_.size()) add(rows_[i]);
        }
    }
    return text;
}

std::string MeasurementJournal::Csv() const {
    std::string text = Join(Headings(), ',', CsvCell) + "\r\n";
    for (const Row& row : rows_) text += Join(row, ',', CsvCell) + "\r\n";
    return text;
}

}  // namespace simcore
