#pragma once
// The measurement journal's window «Журнал измерений»: a table of the journal's
// rows under their headings, kept up to date while it is open. Ctrl+C (or the copy
// button) copies the selected rows, or all when none is selected, with the headings,
// as tab-separated text (and as an HTML table for word processors); the save button
// writes every row as a CSV file.
#include <cstddef>

#include <QString>
#include <QWidget>

#include "simcore/journal.h"

class QTableWidget;

namespace simqt {

class JournalWindow : public QWidget {
 public:
  JournalWindow(simcore::MeasurementJournal& journal, QWidget* parent);

  // Shows the journal's row of that index as it is now.
  void ShowRow(std::size_t index);
  // The selected rows (all when none is selected) to the clipboard.
  void Copy();
  // Asks for a file name and writes the CSV there.
  void Save();
  // Writes the CSV into the file; false (and a message box) when it cannot.
  bool SaveCsv(const QString& path, bool tellFailure = true);

  QTableWidget* Table() const { return table_; }

 private:
  simcore::MeasurementJournal& journal_;
  QTableWidget* table_;
};

}  // namespace simqt
