#pragma once
// The measurement journal's window «Журнал измерений»: the journal's rows under
// their headings, kept up to date while it is open. Rows are selected with the mouse
// (Ctrl and Shift as usual) or Ctrl+A; Ctrl+C (or the copy button) copies the
// selected rows, or all when none is selected, with the headings, as tab-separated
// text (and as an HTML table for word processors); the save button writes every row
// as a CSV file.
//
// The table is painted by the window itself with the painter that draws the rest of
// the program: the toolkit's item views would cost more memory than the whole
// journal of a lab session.
#include <cstddef>
#include <set>
#include <vector>

#include <QString>
#include <QWidget>

#include "simcore/journal.h"

class QScrollBar;

namespace simqt {

// The journal's rows as a table with a heading row, selectable by rows.
class JournalTable : public QWidget {
public:
    static constexpr int kPadding = 4;  // on each side of a cell's text

    JournalTable(const simcore::MeasurementJournal& journal, QWidget* parent);

    // The journal's rows anew; with a row's index, only that row (added or changed).
    void Refresh();
    void Refresh(std::size_t row);
    // The text of a cell as the table holds it (row -1: the headings).
    const QString& CellText(int row, int column) const { return Text(row, column); }
    std::size_t RowCount() const { return journal_.Rows().size(); }
    // The selected rows in order.
    std::vector<std::size_t> Selected() const { return {selected_.begin(), selected_.end()}; }
    void SelectAll();
    // The top left of a row's cell in the table's coordinates (row -1: the headings).
    QPoint CellPos(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Measure(const std::vector<QString>& row);  // columns widened to fit its texts
    void Placed(bool atEnd);
    void PlaceScrollBars();
    int RowAt(int y) const;     // -1 for the headings or below the last row
    int ColumnAt(int x) const;  // -1 beyond the last column
    int RowHeight() const;
    const QString& Text(int row, int column) const;  // row -1: the headings

    const simcore::MeasurementJournal& journal_;
    std::vector<std::vector<QString>> texts_;  // the headings first, then the rows
    std::vector<int> widths_;
    std::set<std::size_t> selected_;
    int anchor_ = -1;  // the row that Shift+click extends from
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
};

class JournalWindow : public QWidget {
public:
    JournalWindow(simcore::MeasurementJournal& journal, QWidget* parent);

    // Shows the journal's row of that index as it is now.
    void Refresh(std::size_t row) { table_->Refresh(row); }
    void Refresh() { table_->Refresh(); }
    // The selected rows (all when none is selected) to the clipboard.
    void Copy();
    // Asks for a file name and writes the CSV there.
    void Save();
    // Writes the CSV into the file; false (and a message box) when it cannot.
    bool SaveCsv(const QString& path, bool tellFailure = true);

    JournalTable* Table() const { return table_; }

private:
    simcore::MeasurementJournal& journal_;
    JournalTable* table_;
};

}  // namespace simqt
