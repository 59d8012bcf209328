// The rows of the measurement journal and their text forms.
#include "simcore/journal.h"

#include <algorithm>

#include "csv/csv.h"

#include "simcore/networks.h"

namespace simcore {

namespace {

// The list item of that number ("2" gives the second), or the list's text.
std::string ExperimentText(const Control& list, const std::string& code) {
    const std::optional<std::size_t> n = ExperimentNumber(code);
    if (n && *n >= 1 && *n <= list.items.size()) return list.items[*n - 1];
    return list.text;
}

// The program's own values: quoted where needed, no other guard (a negative
// number must stay a number).
std::string CsvCell(const std::string& cell) { return csv::Field(cell); }

std::string TabCell(std::string cell) {
    std::replace_if(
        cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; },
        ' ');
    return cell;
}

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

const MeasurementJournal::Row& MeasurementJournal::Headings() {
    static const Row headings = [] {
        Row h = {"Сеть", "Опыт", "Испытание", "Rn, Ом", "Ra, Ом", "L, м", "Режим"};
        for (const ResultBox& r : kResultBoxes) h.push_back(std::string(r.heading) + ", " + r.unit);
        h.push_back("Расчёт");
        return h;
    }();
    return headings;
}

void MeasurementJournal::Watch(const Control& c, ControlProperty what) {
    if (what == ControlProperty::Enabled && form_.IsExperimentButton(c)) {
        if (!c.enabled && runButton_ == nullptr) {
            runButton_ = &c;
        } else if (c.enabled && runButton_ == &c) {
            runButton_ = nullptr;
            rowOpen_ = false;
        }
        return;
    }
    if (what != ControlProperty::Text || runButton_ == nullptr) return;
    if (&c == &form_.Regi) {
        mode_ = c.text;
        rows_.push_back(Snapshot());
        rowOpen_ = true;
        if (OnRowChanged) OnRowChanged(rows_.size() - 1);
        return;
    }
    if (!rowOpen_) return;
    Row now = Snapshot();
    if (now == rows_.back()) return;
    rows_.back() = std::move(now);
    if (OnRowChanged) OnRowChanged(rows_.size() - 1);
}

MeasurementJournal::Row MeasurementJournal::Snapshot() const {
    WindowModel& f = form_;
    const NetworkType& type = *f.NetworkOf(*runButton_);
    const Control& list = f.ListOf(type);
    const RunValues& v = f.Values;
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
