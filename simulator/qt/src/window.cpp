// The window's widgets, their sync with the window model, and its events.
#include "simqt/window.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "simqt/text_label.h"

namespace simqt {

using simcore::Control;
using simcore::ControlKind;
using simcore::ControlProperty;

namespace {

// The picture surface: lets the window's picture show through and takes the
// clicks on it, which do nothing.
class PaintBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

void SetBackground(QWidget* w, simcore::Colour colour, bool contrast) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, ToQColor(colour, contrast));
    w->setPalette(palette);
    // On the background colour a label is see-through, so it cuts no wire beneath it.
    w->setAutoFillBackground(colour != simcore::Colour::ButtonFace);
}

}  // namespace

SimulatorWindow::SimulatorWindow(simcore::WindowModel& form, ImageSurface& surface,
                                 QtRunPlatform& platform)
    : form_(form), surface_(surface), platform_(platform) {
    setWindowTitle(QString::fromUtf8(simcore::kWindowCaption));
    resize(simcore::kClientWidth, simcore::kClientHeight);
    // A light palette of its own whatever the desktop theme: the scheme is drawn in
    // black on the button-face colour, and the labels and boxes must match it.
    QPalette palette = style()->standardPalette();
    const QColor face = ToQColor(simcore::Colour::ButtonFace);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(role, Qt::black);
        palette.setColor(QPalette::Disabled, role,
                         QColor(128, 128, 128));  // a disabled control looks it
    }
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(WindowFont(11));
    for (Control* c : form_.Controls()) Create(*c);
    form_.OnControlChanged = [this](const Control& c, ControlProperty what) { Apply(c, what); };
    // Every drawing call asks for a repaint of the whole window, not of the rectangle
    // it touched: the requests merge into one, and a region of many small rectangles
    // would cost the painter megabytes of clipping data when the picture is shown.
    surface_.OnChanged = [this](const QRect&) { update(); };
    platform_.SetWindow(this);
}

SimulatorWindow::~SimulatorWindow() {
    form_.OnControlChanged = nullptr;
    surface_.OnChanged = nullptr;
    platform_.SetWindow(nullptr);
}

QWidget* SimulatorWindow::Widget(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* SimulatorWindow::Create(Control& c) {
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::PaintBox: w = new PaintBox(this); break;
        case ControlKind::Label: w = new TextLabel(this); break;
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(this);
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [this, &c](const QString& t) { Typed(c, t); });
            w = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(this);
            // Editable through a line edit of its own: setEditable would also build the
            // drop-down view at once, which waits here until the list is first opened.
            // The lists complete nothing. A line edit that comes with a completer keeps
            // the combo box from building one of its own (a model and two proxy models
            // each) only to drop it again; one idle completer serves every list, as the
            // combo box takes it off again at once.
            auto* edit = new QLineEdit(combo);
            if (idleCompleter_ == nullptr) idleCompleter_ = new QCompleter(this);
            edit->setCompleter(idleCompleter_);
            combo->setLineEdit(edit);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            for (const std::string& item : c.items) combo->addItem(QString::fromStdString(item));
            QObject::connect(combo, &QComboBox::editTextChanged, combo,
                             [this, &c](const QString& t) {
                                 if (!syncing_) Typed(c, t);
                             });
            w = combo;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(this);
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, button, [this, &c] { ClickButton(c); });
            w = button;
            break;
        }
    }
    widgets_[c.name] = w;
    w->setObjectName(QString::fromStdString(c.name));
    // A control in the window's own font keeps the font it inherits: setting it anew
    // would make a combo box build its drop-down list at once, which otherwise waits
    // until the list is first opened (the list takes the application's font, the same).
    const QFont font = WindowFont(c.fontPx);
    if (w->font() != font) w->setFont(font);
    // A label is placed with its text, which sizes it (below).
    if (c.kind != ControlKind::Label) Place(c, w);
    for (ControlProperty p : {ControlProperty::Text, ControlProperty::Colour,
                              ControlProperty::Enabled, ControlProperty::Visible}) {
        Apply(c, p);
    }
    return w;
}

void SimulatorWindow::Apply(const Control& c, ControlProperty what) {
    auto it = widgets_.find(c.name);
    QWidget* w = it == widgets_.end() ? nullptr : it->second;
    if (w == nullptr) return;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    const QString text = QString::fromStdString(c.text);
    switch (what) {
        case ControlProperty::Text:
            if (auto* label = qobject_cast<QLabel*>(w)) {
                label->setText(text);
                Place(c, label);
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                if (edit->text() != text) {
                    edit->setText(text);
                    edit->setCursorPosition(0);  // show the beginning of a long number
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                if (combo->currentText() != text) {
                    combo->setEditText(text);
                    combo->lineEdit()->setCursorPosition(0);  // the experiment's number shows
                }
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                button->setText(text);
            }
            break;
        case ControlProperty::Visible:
            if (w->isHidden() == c.visible) {
                if (!c.visible) KeepFocusOff(w);
                w->setVisible(c.visible);
            }
            break;
        case ControlProperty::Enabled:
            if (w->isEnabled() != c.enabled) {
                if (!c.enabled) KeepFocusOff(w);
                w->setEnabled(c.enabled);
            }
            break;
        case ControlProperty::Colour:
            if (c.kind == ControlKind::Label) SetBackground(w, c.colour, surface_.Contrast());
            break;
    }
    syncing_ = wasSyncing;
}

void SimulatorWindow::Place(const Control& c, QWidget* w) {
    // Edges at the scaled client edges, so that neighbours meet as at 100 %.
    const auto x = [this](int client) { return origin_.x() + qRound(client * scale_); };
    const auto y = [this](int client) { return origin_.y() + qRound(client * scale_); };
    const QFont font = WindowFont(std::max(1, qRound(c.fontPx * scale_)));
    if (w->font() != font) w->setFont(font);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (c.width > 0 && c.height > 0) {
            // A label of given size keeps its place and height and grows only as wide
            // as its text needs, so that "Земля" shows whole in its 26-pixel box.
            const int width = x(c.left + c.width) - x(c.left);
            label->setGeometry(x(c.left), y(c.top), std::max(width, label->sizeHint().width()),
                               y(c.top + c.height) - y(c.top));
        } else {
            label->move(x(c.left), y(c.top));
            label->adjustSize();
        }
        return;
    }
    w->setGeometry(x(c.left), y(c.top), x(c.left + c.width) - x(c.left),
                   y(c.top + c.height) - y(c.top));
}

void SimulatorWindow::Layout() {
    const qreal ratio = devicePixelRatioF();
    // Never smaller than one device pixel per client pixel, where the whole client area
    // still shows.
    const QSize least(static_cast<int>(std::ceil(simcore::kClientWidth / ratio)),
                      static_cast<int>(std::ceil(simcore::kClientHeight / ratio)));
    if (minimumSize() != least) setMinimumSize(least);
    // The largest scale that shows the whole client area, in whole device pixels; never
    // below one device pixel per client pixel.
    const qreal fit = std::min(width() * ratio / simcore::kClientWidth,
                               height() * ratio / simcore::kClientHeight);
    const qreal scale = std::max(fit, 1.0) / ratio;
    const QSize content(qRound(simcore::kClientWidth * scale * ratio),
                        qRound(simcore::kClientHeight * scale * ratio));
    // Centred, on a window pixel that is a device pixel edge too.
    const QPoint origin(std::max(0, (width() - qRound(content.width() / ratio)) / 2),
                        std::max(0, (height() - qRound(content.height() / ratio)) / 2));
    const bool rescaled = scale != scale_ || ratio != ratio_;
    if (!rescaled && origin == origin_) return;
    scale_ = scale;
    origin_ = origin;
    deviceOrigin_ = QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio));
    if (rescaled) {
        ratio_ = ratio;
        if (OnRescale) OnRescale(ratio, scale);
    }
    for (Control* c : form_.Controls())
        if (QWidget* w = Widget(c->name)) Place(*c, w);
    if (OnLayout) OnLayout();
    update();
}

void SimulatorWindow::SetContrast(bool contrast) {
    surface_.SetContrast(contrast);
    for (Control* c : form_.Controls()) Apply(*c, ControlProperty::Colour);
}

QPoint SimulatorWindow::ToClient(QPoint window) const {
    return QPoint(static_cast<int>(std::floor((window.x() - origin_.x()) / scale_)),
                  static_cast<int>(std::floor((window.y() - origin_.y()) / scale_)));
}

QSize SimulatorWindow::FittedSize(qreal zoom) const {
    QSize size(qRound(simcore::kClientWidth * zoom), qRound(simcore::kClientHeight * zoom));
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return size;
    // The free area less the window's frame (known once the window is on the screen).
    const QRect frame = frameGeometry();
    const QSize margins = isVisible() ? frame.size() - geometry().size() : QSize(0, 0);
    const QSize room = s->availableGeometry().size() - margins;
    const qreal fit = std::min({zoom, static_cast<qreal>(room.width()) / simcore::kClientWidth,
                                static_cast<qreal>(room.height()) / simcore::kClientHeight});
    const qreal least = 1.0 / devicePixelRatioF();  // one device pixel per client pixel
    const qreal scale = std::max(fit, least);
    return QSize(static_cast<int>(std::floor(simcore::kClientWidth * scale)),
                 static_cast<int>(std::floor(simcore::kClientHeight * scale)));
}

qreal SimulatorWindow::SetZoom(qreal zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (isFullScreen()) showNormal();
    const QSize size = FittedSize(zoom);
    // The zoom the window got (the screen may hold less than was asked).
    zoom_ = std::min(zoom, static_cast<qreal>(size.width()) / simcore::kClientWidth);
    resize(size);
    Layout();
    KeepOnScreen();
    return zoom_;
}

namespace {
// The zoom steps of Ctrl+= and Ctrl+-.
constexpr qreal kZoomSteps[] = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                1.25, 1.5,  1.75, 2.0, 2.5, 3.0, 4.0};
}  // namespace

void SimulatorWindow::ZoomIn() {
    for (qreal step : kZoomSteps) {
        if (step > zoom_ + 0.001) {
            if (OnZoomChanged) OnZoomChanged(SetZoom(step));
            return;
        }
    }
}

void SimulatorWindow::ZoomOut() {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < zoom_ - 0.001) {
            if (OnZoomChanged) OnZoomChanged(SetZoom(*it));
            return;
        }
    }
}

void SimulatorWindow::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
        // Without a window manager to take the request, the window covers the screen
        // itself.
        if (const QScreen* s = screen(); s != nullptr && windowHandle() != nullptr)
            windowHandle()->setGeometry(s->geometry());
    }
}

void SimulatorWindow::KeepOnScreen() {
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr || isFullScreen()) return;
    const QRect area = s->availableGeometry();
    const QRect frame = isVisible() ? frameGeometry() : geometry();
    const int x =
        std::clamp(frame.x(), area.x(), std::max(area.x(), area.right() + 1 - frame.width()));
    const int y =
        std::clamp(frame.y(), area.y(), std::max(area.y(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y()) move(x, y);
}

void SimulatorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

bool SimulatorWindow::event(QEvent* event) {
    // Moved to a screen of another pixel density: the picture is drawn for it.
    if (event->type() == QEvent::ScreenChangeInternal) Layout();
    return QWidget::event(event);
}

void SimulatorWindow::KeepFocusOff(QWidget* w) {
    // A control that is hidden or disabled hands the focus to the window itself, not to
    // the next control (which would come up with its whole text selected).
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == w || w->isAncestorOf(focus))) setFocus();
}

void SimulatorWindow::Typed(Control& c, const QString& text) {
    if (syncing_) return;
    syncing_ = true;  // the widget already shows the text
    form_.TypeText(c, text.toStdString());
    syncing_ = false;
}

namespace {
// Runs a click entry of the window model in a Qt slot, which no exception may leave.
// The model handles the conversion error itself; a click served at a pump point of
// a run that the closing window aborts passes RunAborted on, and the run under way
// stops at its own next pump point. Anything else is a fault of the program: it is
// reported and the window goes on.
template <typename Entry>
void ClickEntry(Entry entry) {
    try {
        entry();
    } catch (const simcore::RunAborted&) {
    } catch (const std::exception& error) {
        qCritical("simulator: a click failed: %s", error.what());
    }
}
}  // namespace

void SimulatorWindow::ClickButton(Control& c) {
    ClickEntry([&] { form_.Click(c); });
    // Input held during the run's last pause is handled now, as it would have been
    // at the next pump point.
    platform_.ReleaseHeldInput();
}

void SimulatorWindow::ClickFreeArea() {
    ClickEntry([&] { form_.ClickFreeArea(); });
    platform_.ReleaseHeldInput();
}

void SimulatorWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    surface_.Show(p, event->rect(), deviceOrigin_);
}

namespace {
// In the client area and on its own free strip.
bool OnFreeArea(QPoint client) {
    return client.x() >= 0 && client.y() >= 0 && client.x() < simcore::kClientWidth &&
           client.y() < simcore::kClientHeight &&
           simcore::WindowModel::IsFreeArea(client.x(), client.y());
}
}  // namespace

void SimulatorWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = ToClient(event->position().toPoint());
    pressedOnFreeArea_ = event->button() == Qt::LeftButton && OnFreeArea(pos);
    event->accept();
}

void SimulatorWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = ToClient(event->position().toPoint());
    const bool click = pressedOnFreeArea_ && event->button() == Qt::LeftButton && OnFreeArea(pos);
    pressedOnFreeArea_ = false;
    event->accept();
    if (click) ClickFreeArea();
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
    platform_.Abort();
    QWidget::closeEvent(event);
}

void SimulatorWindow::Centre() {
    QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return;
    const QRect area = s->availableGeometry();
    // The frame is known once the window exists on the screen; before that the
    // client area itself is centred.
    const QRect frame = frameGeometry();
    const QSize outer = frame.size().isValid() && isVisible() ? frame.size() : size();
    move(std::max(area.x(), area.x() + (area.width() - outer.width()) / 2),
         std::max(area.y(), area.y() + (area.height() - outer.height()) / 2));
}

void SimulatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        Centre();
        // Once the window manager has framed the window, the frame too must fit.
        QTimer::singleShot(100, this, [this] {
            const QScreen* s = screen();
            if (s != nullptr && !isFullScreen() &&
                !s->availableGeometry().contains(frameGeometry()))
                SetZoom(zoom_);
        });
    }
    Layout();
}

}  // namespace simqt
