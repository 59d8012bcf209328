// The journal's table, its copy and its CSV file.
#include "simqt/journal_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace simqt {

namespace {

// Counted from zero, so this is the third column. Measure applies both width limits.
constexpr std::size_t kTextColumn = 2;
constexpr int kTextWidth = 180;  // "Испытание", cut short so the values stay in view
// "Расчёт", the last column, cut short too; its tooltip shows it a line a step.
constexpr int kDerivationWidth = 320;

bool IsDerivationColumn(std::size_t column) {
    return column + 1 == simcore::MeasurementJournal::Headings().size();
}

// Escaping keeps characters such as < and & in a cell from being read as markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The same rows as an HTML table, which word processors paste as a table.
QString HtmlTable(const simcore::MeasurementJournal& journal,
                  const std::vector<std::size_t>& rows) {
    QString html = "<table border=\"1\"><tr>";
    for (const std::string& h : simcore::MeasurementJournal::Headings())
        html += "<th>" + Html(h) + "</th>";
    html += "</tr>";
    const auto add = [&](const simcore::MeasurementJournal::Row& row) {
        html += "<tr>";
        for (const std::string& cell : row) html += "<td>" + Html(cell) + "</td>";
        html += "</tr>";
    };
    // An empty list of rows stands for the whole journal, so copying without a selection still
    // gives every row.
    if (rows.empty()) {
        for (const auto& row : journal.Rows()) add(row);
    } else {
        for (std::size_t i : rows) add(journal.Rows().at(i));
    }
    return html + "</table>";
}

}  // namespace

// ---- The table ----

JournalTable::JournalTable(const simcore::MeasurementJournal& journal, QWidget* parent)
    : QWidget(parent),
      journal_(journal),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    setObjectName("JournalTable");
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background for such a widget, so paintEvent has to cover the whole
    // area itself, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Scrolling needs only a repaint, because painting and hit testing read the bars' values
    // afresh each time.
    QObject::connect(vertical_, &QScrollBar::valueChanged, this, [this] { update(); });
    QObject::connect(horizontal_, &QScrollBar::valueChanged, this, [this] { update(); });
    Refresh();
}

// Follows the current font and holds for the heading as well as the rows. Layout, painting and hit
// testing all divide or multiply by it, so they must keep using this one value.
int JournalTable::RowHeight() const { return fontMetrics().height() + 2 * kPadding; }

// Row -1 is the heading: texts_ keeps the headings at index 0 and journal row r at index r + 1.
const QString& JournalTable::Text(int row, int column) const {
    return texts_.at(static_cast<std::size_t>(row + 1)).at(static_cast<std::size_t>(column));
}

namespace {
std::vector<QString> Texts(const simcore::MeasurementJournal::Row& row) {
    std::vector<QString> out;
    for (const std::string& cell : row) out.push_back(QString::fromStdString(cell));
    return out;
}
}  // namespace

// Rebuilds all texts and starts the widths from zero, so columns can become narrower here, unlike
// in the refresh of a single row. The position is read before the range changes; a table that fits
// entirely has value and maximum both 0 and so counts as being at its end.
void JournalTable::Refresh() {
    const bool atEnd = vertical_->value() == vertical_->maximum();
    texts_ = {Texts(simcore::MeasurementJournal::Headings())};
    widths_.assign(texts_.front().size(), 0);
    for (const auto& row : journal_.Rows()) texts_.push_back(Texts(row));
    for (const auto& row : texts_) Measure(row);
    Placed(atEnd);
}

void JournalTable::Refresh(std::size_t row) {
    // Only a cached row or the one right after the cache can be handled alone. With three rows
    // cached texts_ has 4 entries: row 2 replaces the last, row 3 is appended, and row 4 would
    // leave a gap, so everything is rebuilt.
    if (row >= RowCount() || row + 1 > texts_.size()) return Refresh();
    const bool atEnd = vertical_->value() == vertical_->maximum();
    std::vector<QString> texts = Texts(journal_.Rows()[row]);
    Measure(texts);
    if (row + 1 == texts_.size()) {
        texts_.push_back(std::move(texts));
    } else {
        texts_[row + 1] = std::move(texts);
    }
    Placed(atEnd);
}

void JournalTable::Placed(bool atEnd) {
    // The new range has to be set first, since setValue clamps to the range in force and would
    // stop short of the added row.
    PlaceScrollBars();
    if (atEnd) vertical_->setValue(vertical_->maximum());  // a new row comes into view
    update();
}

// Only widens columns, so one changed row can be measured without looking at the others. The
// limits cap the result: a derivation 400 pixels wide gets 320, and paintEvent elides the rest.
// The last limit, 1 << 20, is in practice none.
void JournalTable::Measure(const std::vector<QString>& row) {
    const QFontMetrics fm = fontMetrics();
    for (std::size_t c = 0; c < row.size() && c < widths_.size(); ++c) {
        // One pixel more than the rounded advance: the painter's own width has fractions.
        widths_[c] = std::max(widths_[c], std::min(fm.horizontalAdvance(row[c]) + 1 + 2 * kPadding,
                                                   c == kTextColumn        ? kTextWidth
                                                   : IsDerivationColumn(c) ? kDerivationWidth
                                                                           : 1 << 20));
    }
}

void JournalTable::PlaceScrollBars() {
    int total = 0;
    for (int w : widths_) total += w;
    const int rowsHeight = static_cast<int>(RowCount()) * RowHeight();
    const int barW = vertical_->sizeHint().width(), barH = horizontal_->sizeHint().height();
    // Each bar takes room from the other, so the vertical one is decided twice. The second pass
    // can only turn it on, and only when the horizontal bar is already needed, so needH does not
    // have to be worked out again.
    bool needV = RowHeight() + rowsHeight > height();
    const bool needH = total > width() - (needV ? barW : 0);
    needV = RowHeight() + rowsHeight > height() - (needH ? barH : 0);
    const int viewW = width() - (needV ? barW : 0), viewH = height() - (needH ? barH : 0);
    vertical_->setVisible(needV);
    horizontal_->setVisible(needH);
    vertical_->setGeometry(viewW, 0, barW, viewH);
    horizontal_->setGeometry(0, viewH, viewW, barH);
    // The vertical bar counts whole rows, not pixels, and the division rounds up so that the last
    // row can be seen in full. With rows 20 high, ten rows and viewH 150, 130 pixels remain under
    // the heading: (200 - 130 + 19) / 20 = 4, and the six rows left take 120.
    vertical_->setRange(
        0, std::max(0, (rowsHeight - (viewH - RowHeight()) + RowHeight() - 1) / RowHeight()));
    vertical_->setPageStep(std::max(1, (viewH - RowHeight()) / RowHeight()));
    // This bar counts pixels, unlike the vertical one.
    horizontal_->setRange(0, std::max(0, total - viewW));
    horizontal_->setPageStep(std::max(1, viewW));
}

// The heading stays at the top however far the rows are scrolled, but moves sideways with them.
// With rows 20 high and 4 scrolled off, row 6 begins at (6 - 4 + 1) * 20 = 60.
QPoint JournalTable::CellPos(int row, int column) const {
    int x = -horizontal_->value();
    for (int c = 0; c < column; ++c) x += widths_.at(static_cast<std::size_t>(c));
    const int y = row < 0 ? 0 : (row - vertical_->value() + 1) * RowHeight();
    return {x, y};
}

// The reverse of CellPos: with rows 20 high and 4 scrolled off, y = 65 gives 3 - 1 + 4 = 6. The
// heading and the empty space below the last row both give -1, so a caller that must tell them
// apart has to compare y itself.
int JournalTable::RowAt(int y) const {
    if (y < RowHeight()) return -1;
    const int row = y / RowHeight() - 1 + vertical_->value();
    return row < static_cast<int>(RowCount()) ? row : -1;
}

// Turns x into a distance from the table's left edge, then takes off one width after another until
// it falls inside a column. To the right of the last column the result is -1.
int JournalTable::ColumnAt(int x) const {
    x += horizontal_->value();
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        if (x < widths_[c]) return static_cast<int>(c);
        x -= widths_[c];
    }
    return -1;
}

void JournalTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const int h = RowHeight();
    const QColor grid = pal.color(QPalette::Mid);
    const auto drawRow = [&](int row, int y) {
        const bool heading = row < 0;
        const bool selected = !heading && selected_.count(static_cast<std::size_t>(row)) != 0;
        int x = -horizontal_->value();
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QRect cell(x, y, widths_[c], h);
            x += widths_[c];
            // x has already moved on, so a column skipped as out of view still shifts those after
            // it.
            if (cell.right() < 0 || cell.left() > width()) continue;
            if (heading || selected) {
                p.fillRect(cell,
                           heading ? pal.color(QPalette::Button) : pal.color(QPalette::Highlight));
            }
            p.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
            const QRect inner = cell.adjusted(kPadding, 0, -kPadding, 0);
            const QString text = fontMetrics().elidedText(Text(row, static_cast<int>(c)),
                                                          Qt::ElideRight, inner.width());
            p.drawText(inner, Qt::AlignVCenter | (heading ? Qt::AlignHCenter : Qt::AlignLeft),
                       text);
            p.setPen(grid);
            // Both lines lie on the cell's own last pixels, so the background of the next cell
            // does not paint over them.
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    };
    // Starts with the first row not scrolled off, just under the heading, and draws a row that is
    // only partly visible at the bottom too.
    for (int row = vertical_->value(), y = h; row < static_cast<int>(RowCount()) && y < height();
         ++row, y += h) {
        drawRow(row, y);
    }
    drawRow(-1, 0);
}

void JournalTable::resizeEvent(QResizeEvent*) { PlaceScrollBars(); }

void JournalTable::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const int row = RowAt(event->position().toPoint().y());
    if (event->button() != Qt::LeftButton || row < 0) return;
    const auto r = static_cast<std::size_t>(row);
    // Shift selects from the anchor to the clicked row and leaves the anchor in place: with anchor
    // 5, a click on 2 selects 2 to 5, and a following one on 7 selects 5 to 7. Ctrl held as well
    // keeps the earlier selection. While the anchor is negative, Shift has no effect and the click
    // is handled by the branches below.
    if (event->modifiers() & Qt::ShiftModifier && anchor_ >= 0) {
        if (!(event->modifiers() & Qt::ControlModifier)) selected_.clear();
        for (int i = std::min(anchor_, row); i <= std::max(anchor_, row); ++i)
            selected_.insert(static_cast<std::size_t>(i));
    } else if (event->modifiers() & Qt::ControlModifier) {
        // erase returns how many entries it removed, so zero means the row was not selected and is
        // now added.
        if (!selected_.erase(r)) selected_.insert(r);
        anchor_ = row;
    } else {
        selected_ = {r};
        anchor_ = row;
    }
    update();
}

void JournalTable::SelectAll() {
    for (std::size_t r = 0; r < RowCount(); ++r) selected_.insert(r);
    update();
}

void JournalTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // The arrow keys scroll and leave the selection alone; setValue stops at either end.
        vertical_->setValue(vertical_->value() + (event->key() == Qt::Key_Up ? -1 : 1));
    } else if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        vertical_->triggerAction(event->key() == Qt::Key_PageUp ? QScrollBar::SliderPageStepSub
                                                                : QScrollBar::SliderPageStepAdd);
    } else {
        // The base class ignores keys it does not use, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void JournalTable::wheelEvent(QWheelEvent* event) {
    // Any sideways part sends the whole event to the horizontal bar, even if it has a vertical
    // part too.
    QApplication::sendEvent(event->angleDelta().x() != 0 ? horizontal_ : vertical_, event);
}

bool JournalTable::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
        // The font it is shown in may differ from the one it was made with.
        const bool handled = QWidget::event(event);
        // The full refresh is needed because a smaller font must be able to narrow the columns.
        Refresh();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        // The whole text of a cell that is cut short.
        auto* help = static_cast<QHelpEvent*>(event);
        // RowAt gives -1 for the space below the rows as well, so the test below checks y again
        // before taking -1 as the heading.
        const int row = help->pos().y() < RowHeight() ? -1 : RowAt(help->pos().y());
        const int column = ColumnAt(help->pos().x());
        if (column >= 0 && (row >= 0 || help->pos().y() < RowHeight())) {
            QString text = Text(row, column);
            if (row >= 0 && IsDerivationColumn(static_cast<std::size_t>(column)))
                text.replace("; ", "\n");
            QToolTip::showText(help->globalPos(), text, this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

// ---- The window ----

JournalWindow::JournalWindow(simcore::MeasurementJournal& journal, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(journal), table_(new JournalTable(journal, this)) {
    setObjectName("Journal");
    setWindowTitle(QString::fromUtf8("Журнал измерений"));
    auto* copy = new QPushButton(QString::fromUtf8("Копировать"), this);
    copy->setObjectName("JournalCopy");
    auto* save = new QPushButton(QString::fromUtf8("Сохранить CSV…"), this);
    save->setObjectName("JournalSave");
    QObject::connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    QObject::connect(save, &QPushButton::clicked, this, [this] { Save(); });
    // The journal is kept from one session to the next until it is cleared here.
    auto* clear = new QPushButton(QString::fromUtf8("Очистить…"), this);
    clear->setObjectName("JournalClear");
    QObject::connect(clear, &QPushButton::clicked, this, [this] {
        if (QMessageBox::question(this, windowTitle(),
                                  QString::fromUtf8("Удалить все строки журнала?")) ==
            QMessageBox::Yes)
            journal_.Clear();
    });
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    // The shortcut works whichever widget of this window has the focus, but only once addAction
    // has attached the action to the window.
    copyAction->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copyAction, &QAction::triggered, this, [this] { Copy(); });
    addAction(copyAction);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(755, 240);
}

void JournalWindow::Copy() {
    const std::vector<std::size_t> rows = table_->Selected();
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(journal_.TabSeparated(rows)));
    mime->setHtml(HtmlTable(journal_, rows));
    // The clipboard takes ownership of the data, so it is not deleted here. It carries plain text
    // and HTML together, and the program that pastes picks the form it can use.
    QApplication::clipboard()->setMimeData(mime);
}

void JournalWindow::Save() {
    const QString path = QFileDialog::getSaveFileName(
        this, QString::fromUtf8("Сохранить журнал измерений"), QString::fromUtf8("журнал.csv"),
        QString::fromUtf8("Таблица CSV (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) SaveCsv(path);
}

// Writes the bytes just as Csv() built them, since the file is not opened in text mode. The steps
// stop at the first failure; flush belongs to the check because write may only fill a buffer, and
// a full disk can show up as late as that. The result is returned either way, and tellFailure only
// decides whether a message box appears.
bool JournalWindow::SaveCsv(const QString& path, bool tellFailure) {
    const std::string csv = journal_.Csv();
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(csv.data(), static_cast<qint64>(csv.size())) ==
                        static_cast<qint64>(csv.size()) &&
                    file.flush();
    if (!ok && tellFailure) {
        QMessageBox::warning(
            this, windowTitle(),
            QString::fromUtf8("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
    }
    return ok;
}

}  // namespace simqt
