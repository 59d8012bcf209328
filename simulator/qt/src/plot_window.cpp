// The plot window: the core's plot painted, copied and saved.
#include "simqt/plot_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "simcore/networks.h"

namespace simqt {

namespace {

// Shows one plot of the last run for the input chosen in a list, and copies it or saves it as PNG
// or SVG. A sheet built from the window model passes through Show, which keeps both the plot's
// description and the image painted from it. Copying and PNG saving use the image, SVG saving the
// description, so the two must change together. A null image means there is no plot, and the
// output methods test for that.
QColor ColourOf(simcore::PlotColour c) { return QColor(c.r, c.g, c.b); }

}  // namespace

// Paints in layers: lines first, then paths, dots and texts, so that later kinds cover earlier
// ones.
QImage PaintPlot(const simcore::PlotPicture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const simcore::PlotPicture::Line& l : p.lines) {
        QPen pen(ColourOf(l.colour), l.width);
        // Qt counts dash lengths in pen widths, so dividing by the width keeps dashes 5 and gaps 4
        // units long: at width 2 the pattern is 2.5 and 2.
        if (l.dashed) pen.setDashPattern({5.0 / l.width, 4.0 / l.width});
        painter.setPen(pen);
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    for (const simcore::PlotPicture::Path& path : p.paths) {
        if (path.points.empty()) continue;
        QPainterPath line(QPointF(path.points[0].first, path.points[0].second));
        for (const auto& [x, y] : path.points) line.lineTo(x, y);
        painter.setPen(QPen(ColourOf(path.colour), path.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
    }
    for (const simcore::PlotPicture::Dot& d : p.dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(d.colour));
        painter.drawEllipse(QPointF(d.x, d.y), d.radius, d.radius);
    }
    // Text is drawn with the pen, which the dots switch off and the paths leave in their own
    // colour.
    painter.setPen(Qt::black);
    for (const simcore::PlotPicture::Text& t : p.texts) {
        QFont font(QString::fromLatin1(simcore::kPlotFont));
        font.setPixelSize(static_cast<int>(t.size));
        painter.setFont(font);
        const QString text = QString::fromStdString(t.text);
        const qreal width = QFontMetricsF(font).horizontalAdvance(text);
        // Negative align starts the text at x, positive ends it there, zero centres it: for x 100
        // and a width of 40 it starts at 100, 60 or 80.
        const qreal x = t.align < 0 ? t.x : t.align > 0 ? t.x - width : t.x - width / 2;
        painter.drawText(QPointF(x, t.y), text);
    }
    return image;
}

PlotWindow::PlotWindow(simcore::WindowModel& form, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      inputs_(new QComboBox(this)),
      view_(new QLabel(this)) {
    setObjectName("Plot");
    setWindowTitle(QString::fromUtf8(simcore::kPlotCaption));
    inputs_->setObjectName("PlotInput");
    inputs_->setAccessibleName(QString::fromUtf8(simcore::kPlotChooserLabel).chopped(1));
    view_->setObjectName("PlotView");
    view_->setAlignment(Qt::AlignCenter);
    view_->setMinimumSize(kWidth, kHeight);
    auto* copy = new QPushButton(QString::fromUtf8("Копировать"), this);
    auto* png = new QPushButton(QString::fromUtf8("Сохранить PNG…"), this);
    auto* svg = new QPushButton(QString::fromUtf8("Сохранить SVG…"), this);
    QObject::connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    QObject::connect(png, &QPushButton::clicked, this, [this] { Save(false); });
    QObject::connect(svg, &QPushButton::clicked, this, [this] { Save(true); });
    QObject::connect(inputs_, &QComboBox::currentIndexChanged, this, [this] { Draw(); });
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8(simcore::kPlotChooserLabel), this));
    top->addWidget(inputs_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {copy, png, svg}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    Refresh();
}

// Fetches the sheet for the current choice. The same experiment keeps that choice and is shown at
// once; a different one, or an empty list, refills the list and draws again through Draw, since
// the sheet in hand may belong to an old index.
void PlotWindow::Refresh() {
    const int chosen = inputs_->currentIndex();
    const simcore::PlotSheet sheet =
        simcore::SheetOfLastRun(form_, chosen < 0 ? 0 : static_cast<std::size_t>(chosen));
    if (sheet.type != type_ || sheet.experiment != experiment_ || inputs_->count() == 0) {
        // Another experiment: its list from the first input.
        type_ = sheet.type;
        experiment_ = sheet.experiment;
        // Clearing and refilling change the current index, and each change would call Draw on a
        // half-built list; one Draw follows when the list is complete.
        const QSignalBlocker quiet(inputs_);
        inputs_->clear();
        for (const std::string& item : sheet.items) inputs_->addItem(QString::fromStdString(item));
        Draw();
        return;
    }
    Show(sheet);
}

void PlotWindow::Draw() {
    // An empty combo box has index -1, which must not be cast to an unsigned index; the first
    // input stands in for it.
    const int chosen = inputs_->currentIndex();
    Show(simcore::SheetOfLastRun(form_, chosen < 0 ? 0 : static_cast<std::size_t>(chosen)));
}

void PlotWindow::Show(const simcore::PlotSheet& sheet) {
    // Both are emptied first, so a sheet without a picture leaves nothing of the previous plot to
    // copy or save.
    picture_ = {};
    image_ = {};
    if (!sheet.picture) {
        view_->setPixmap({});
        view_->setText(QString::fromStdString(sheet.message));
        return;
    }
    picture_ = *sheet.picture;
    image_ = PaintPlot(picture_);
    view_->setPixmap(QPixmap::fromImage(image_));
}

void PlotWindow::Copy() {
    if (!image_.isNull()) QApplication::clipboard()->setImage(image_);
}

bool PlotWindow::SavePng(const QString& path, bool tellFailure) {
    const bool ok = !image_.isNull() && image_.save(path, "PNG");
    if (!ok && tellFailure)
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8("Не удалось записать ") + path);
    return ok;
}

bool PlotWindow::SaveSvg(const QString& path, bool tellFailure) {
    QFile file(path);
    const std::string svg = simcore::PlotSvg(picture_);
    // The order matters: without a plot the chain stops before open, so an existing file is not
    // truncated. Comparing the count catches a short write, and flush brings out errors that
    // buffering would hide until the file closes.
    const bool ok = !image_.isNull() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(svg.data(), static_cast<qint64>(svg.size())) ==
                        static_cast<qint64>(svg.size()) &&
                    file.flush();
    if (!ok && tellFailure)
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8("Не удалось записать ") + path);
    return ok;
}

void PlotWindow::Save(bool svg) {
    if (image_.isNull()) return;
    const QString path = QFileDialog::getSaveFileName(
        this, windowTitle(),
        svg ? QString::fromUtf8("график.svg") : QString::fromUtf8("график.png"),
        svg ? QString::fromUtf8("SVG (*.svg)") : QString::fromUtf8("PNG (*.png)"));
    // An empty path means the dialog was cancelled, which is no failure to report.
    if (path.isEmpty()) return;
    if (svg)
        SaveSvg(path);
    else
        SavePng(path);
}

}  // namespace simqt
