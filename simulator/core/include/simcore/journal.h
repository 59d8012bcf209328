#pragma once
// The measurement journal: one row for every mode of an experiment run, taken from
// the window as the student sees it. It watches the window's controls and never
// changes them. A run is the time an experiment's Ok button is disabled. Each time
// the run writes its mode into Regi a row begins, and it follows the result boxes
// as the run writes them until the next mode or the end of the run: so every mode
// keeps the values that were shown in it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "simcore/form.h"

namespace simcore {

class MeasurementJournal {
public:
    using Row = std::vector<std::string>;

    // Reads the form's controls when a row is written; Watch is to be told of every
    // control change (WindowModel::OnControlWatched).
    explicit MeasurementJournal(WindowModel& form) : form_(form) {}
    MeasurementJournal(const MeasurementJournal&) = delete;
    MeasurementJournal& operator=(const MeasurementJournal&) = delete;

    // "Сеть", "Опыт", "Испытание", "Rn, Ом", "Ra, Ом", "L, м", "Режим", "Ua, В", ...,
    // "Uч, В", "Расчёт" (how the values were computed: every box's derivation, each
    // line once, the lines separated by "; ").
    static const Row& Headings();
    const std::vector<Row>& Rows() const { return rows_; }
    // The run a row was written in, counted from 1 (the rows of a run follow each
    // other); the number of runs that wrote rows or were started so far.
    std::size_t RunOf(std::size_t row) const { return runs_.at(row); }
    std::size_t RunCount() const { return runCount_; }
    // Every row removed (OnCleared is told).
    void Clear();
    std::function<void()> OnCleared;

    // The rows as the journal keeps them between two sessions of the program: a
    // first line naming the format with the headings, then one line a row, its run
    // number and its cells separated by tabs. Restore takes such a text in place of
    // the rows (the runs go on counting after its last); it refuses (false, nothing
    // changed) a text of other headings or of a broken line.
    std::string Kept() const;
    bool Restore(const std::string& kept);
    // Called with the row's index after a row was added or one of its cells changed.
    std::function<void(std::size_t)> OnRowChanged;

    // The headings and the given rows (all when empty), one line each ended by "\n",
    // cells separated by tabs: what a spreadsheet pastes as a table.
    std::string TabSeparated(const std::vector<std::size_t>& rows = {}) const;
    // The headings and every row as comma-separated values (UTF-8, lines ended by
    // CR LF, a cell quoted when it holds a comma, a quote or a line end).
    std::string Csv() const;

    void Watch(const Control& c, ControlProperty what);

private:
    Row Snapshot() const;  // the running mode as the window shows it now

    WindowModel& form_;
    std::vector<Row> rows_;
    std::vector<std::size_t> runs_;  // the run of each row
    std::size_t runCount_ = 0;
    const Control* runButton_ = nullptr;  // the Ok button of the running experiment
    bool rowOpen_ = false;                // the last row follows the boxes
    std::string mode_;
};

}  // namespace simcore
