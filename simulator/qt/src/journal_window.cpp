// The journal's table, its copy and its CSV file.
#include "simqt/journal_window.h"

#include <set>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace simqt {

namespace {

constexpr int kTextColumn = 2, kTextWidth = 180;  // "Испытание"

QString Html(const QString& text) { return text.toHtmlEscaped(); }

// The same rows as an HTML table, which word processors paste as a table.
QString HtmlTable(const simcore::MeasurementJournal& journal, const std::vector<std::size_t>& rows) {
  QString html = "<table border=\"1\"><tr>";
  for (const std::string& h : simcore::MeasurementJournal::Headings()) {
    html += "<th>" + Html(QString::fromStdString(h)) + "</th>";
  }
  html += "</tr>";
  const auto add = [&](const simcore::MeasurementJournal::Row& row) {
    html += "<tr>";
    for (const std::string& cell : row) html += "<td>" + Html(QString::fromStdString(cell)) + "</td>";
    html += "</tr>";
  };
  if (rows.empty()) {
    for (const auto& row : journal.Rows()) add(row);
  } else {
    for (std::size_t i : rows) add(journal.Rows().at(i));
  }
  return html + "</table>";
}

}  // namespace

JournalWindow::JournalWindow(simcore::MeasurementJournal& journal, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal), table_(new QTableWidget(this)) {
  setObjectName("Journal");
  setWindowTitle(QString::fromUtf8("Журнал измерений"));
  const auto& headings = simcore::MeasurementJournal::Headings();
  table_->setObjectName("JournalTable");
  table_->setColumnCount(static_cast<int>(headings.size()));
  QStringList labels;
  for (const std::string& h : headings) labels << QString::fromStdString(h);
  table_->setHorizontalHeaderLabels(labels);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

  auto* copy = new QPushButton(QString::fromUtf8("Копировать"), this);
  copy->setObjectName("JournalCopy");
  auto* save = new QPushButton(QString::fromUtf8("Сохранить CSV…"), this);
  save->setObjectName("JournalSave");
  QObject::connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
  QObject::connect(save, &QPushButton::clicked, this, [this] { Save(); });
  auto* copyAction = new QAction(this);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(copyAction, &QAction::triggered, this, [this] { Copy(); });
  addAction(copyAction);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  resize(960, 320);
  for (std::size_t r = 0; r < journal_.Rows().size(); ++r) ShowRow(r);
}

void JournalWindow::ShowRow(std::size_t index) {
  const auto& rows = journal_.Rows();
  if (index >= rows.size()) return;
  const int r = static_cast<int>(index);
  while (table_->rowCount() <= r) table_->insertRow(table_->rowCount());
  const auto& row = rows[index];
  for (std::size_t c = 0; c < row.size(); ++c) {
    const QString text = QString::fromStdString(row[c]);
    QTableWidgetItem* item = table_->item(r, static_cast<int>(c));
    if (item == nullptr) {
      item = new QTableWidgetItem;
      table_->setItem(r, static_cast<int>(c), item);
    }
    item->setText(text);
    item->setToolTip(text);
  }
  table_->resizeColumnsToContents();
  // The experiment's long text is cut short, so that the values stay in view.
  if (table_->columnWidth(kTextColumn) > kTextWidth) table_->setColumnWidth(kTextColumn, kTextWidth);
  if (r == table_->rowCount() - 1) table_->scrollToBottom();
}

void JournalWindow::Copy() {
  std::set<std::size_t> selected;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
    selected.insert(static_cast<std::size_t>(index.row()));
  }
  const std::vector<std::size_t> rows(selected.begin(), selected.end());
  auto* mime = new QMimeData;
  mime->setText(QString::fromStdString(journal_.TabSeparated(rows)));
  mime->setHtml(HtmlTable(journal_, rows));
  QApplication::clipboard()->setMimeData(mime);
}

void JournalWindow::Save() {
  const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Сохранить журнал измерений"),
                                                    QString::fromUtf8("журнал.csv"),
                                                    QString::fromUtf8("Таблица CSV (*.csv)"));
  if (!path.isEmpty()) SaveCsv(path);
}

bool JournalWindow::SaveCsv(const QString& path, bool tellFailure) {
  const std::string csv = journal_.Csv();
  QFile file(path);
  const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
                  file.flush();
  if (!ok && tellFailure) {
    QMessageBox::warning(this, windowTitle(),
                         QString::fromUtf8("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
  }
  return ok;
}

}  // namespace simqt
