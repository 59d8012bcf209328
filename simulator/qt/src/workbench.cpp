// Result boxes, keyboard, busy cursor, input judging, journal and context menu.
#include "simqt/workbench.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <string_view>

#include "cmdline/cmdline.h"
#include "simcore/guide.h"
#include "simqt/value_box.h"

namespace simqt {

using simcore::Control;
using simcore::ControlProperty;

namespace {

// The picture as a PNG file's bytes, compressed quickly: it is made during a run.
QByteArray Png(const QImage& picture) {
    // PNG is lossless, so the 80 passed to save() trades file size against time and does not
    // change a pixel. The buffer writes straight into bytes, which would stay empty if the picture
    // could not be encoded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", 80);
    return bytes;
}

// The type is checked before the cast, because event may be of any class. Both the main Enter
// (Key_Return) and the one on the keypad (Key_Enter) count, on press and on release.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Ties the form, the window and the platform together through callbacks that capture this. Those
// placed in form_ and platform_ are emptied again in the destructor, since they would otherwise
// call into a destroyed object. A new hook on either of them needs its line there too.
Workbench::Workbench(simcore::WindowModel& form, SimulatorWindow& window, QtRunPlatform& platform)
    : form_(form), window_(window), platform_(platform), journal_(form) {
    form_.OnControlWatched = [this](const Control& c, ControlProperty what) { Watch(c, what); };
    journal_.OnRowChanged = [this](std::size_t row) {
        if (journalWindow_) journalWindow_->Refresh(row);
    };
    platform_.InputTarget = [this](QObject* receiver, const QEvent* event) {
        return InputTarget(receiver, event);
    };
    SetUpKeyboard();

    // The window's keys and their names, as the help lists them.
    const auto action = [this](const char* keys) {
        // The keys are looked up by their text, so the literal passed in must match the core's
        // table exactly. Keys that the table does not hold give an action with neither name nor
        // shortcut.
        for (const simcore::Shortcut& s : simcore::WindowShortcuts()) {
            if (std::string_view(s.keys) != keys) continue;
            auto* a = new QAction(QString::fromUtf8(s.action), &window_);
            a->setShortcut(QKeySequence(QString::fromLatin1(s.keys)));
            return a;
        }
        return new QAction(&window_);
    };
    copyPicture_ = new QAction(QString::fromUtf8("Копировать рисунок"), &window_);
    savePicture_ = action("Ctrl+S");
    openJournal_ = action("Ctrl+J");
    replay_ = action("Ctrl+R");
    plot_ = action("Ctrl+G");
    report_ = action("Ctrl+P");
    zoomIn_ = action("Ctrl+=");
    // Ctrl++ as well.
    zoomIn_->setShortcuts({zoomIn_->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    zoomOut_ = action("Ctrl+-");
    zoomReset_ = action("Ctrl+0");
    fullScreen_ = action("F11");
    help_ = action("F1");
    contrast_ = new QAction(QString::fromUtf8("Контрастная схема"), &window_);
    contrast_->setCheckable(true);
    about_ = new QAction(QString::fromUtf8("О программе…"), &window_);
    // The actions are added to the window itself, so their shortcuts work before the context menu
    // has ever been built. The menu later shows these same objects.
    for (QAction* a : {copyPicture_, savePicture_, openJournal_, plot_, report_, replay_, zoomIn_,
                       zoomOut_, zoomReset_, fullScreen_, contrast_, help_, about_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(a);
    }
    QObject::connect(zoomIn_, &QAction::triggered, this, [this] { window_.ZoomIn(); });
    QObject::connect(zoomOut_, &QAction::triggered, this, [this] { window_.ZoomOut(); });
    QObject::connect(zoomReset_, &QAction::triggered, this, [this] {
        window_.ZoomReset();
        SaveZoom(window_.Scale());
    });
    QObject::connect(fullScreen_, &QAction::triggered, this,
                     [this] { window_.ToggleFullScreen(); });
    // Connected to toggled rather than triggered, because toggled also fires on setChecked(). The
    // setting restored at start thus takes the same path as a click in the menu.
    QObject::connect(contrast_, &QAction::toggled, this, [this](bool on) { SetContrast(on); });
    QObject::connect(help_, &QAction::triggered, this, [this] { OpenHelp(); });
    QObject::connect(about_, &QAction::triggered, this, [this] {
        if (!form_.Running()) ShowAbout();  // a message box would hold the run up
    });
    window_.OnZoomChanged = [this](qreal zoom) { SaveZoom(zoom); };
    window_.OnLayout = [this] { RefitResults(); };
    // Accessible names and descriptions of the controls.
    for (const simcore::AccessibleText& t : simcore::AccessibleTexts()) {
        QWidget* w = window_.Widget(t.control);
        if (w == nullptr) continue;
        w->setAccessibleName(QString::fromUtf8(t.name));
        w->setAccessibleDescription(QString::fromUtf8(t.description));
        if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(QString::fromUtf8(t.name));
    }
    DescribePicture();
    QObject::connect(copyPicture_, &QAction::triggered, this, [this] { CopyPicture(); });
    QObject::connect(savePicture_, &QAction::triggered, this, [this] {
        if (!form_.Running()) SavePicture();  // a file dialog would hold the run up
    });
    QObject::connect(openJournal_, &QAction::triggered, this, [this] { OpenJournal(); });
    QObject::connect(replay_, &QAction::triggered, this, [this] { form_.ReplayLastRun(); });
    QObject::connect(plot_, &QAction::triggered, this, [this] { OpenPlot(); });
    QObject::connect(report_, &QAction::triggered, this, [this] { Report(); });
    // The report's pictures: the window when the core's rule says (simcore::ReportMoments).
    platform_.OnPauseBegins = [this] { moments_.PauseBegins(); };
    moments_.Take = [this](std::size_t run, simcore::ReportMoments::Moment moment) {
        using Moment = simcore::ReportMoments::Moment;
        // Pictures gather in taking_ until the run ends. A fault followed by an end in run 2
        // leaves both under shots_[2]; an end alone leaves the fault picture empty, because
        // taking_ was reset after the run before. Forget drops what was gathered without storing
        // it.
        if (moment == Moment::Forget) {
            taking_ = {};
            return;
        }
        (moment == Moment::Fault ? taking_.fault : taking_.end) = Png(window_.grab().toImage());
        if (moment == Moment::End) {
            // The pictures are stored before WriteKept(). taking_ is assigned afresh after the
            // move, as a moved-from value may hold anything, and the next run must not inherit a
            // picture from this one.
            shots_[run] = std::move(taking_);
            taking_ = {};
            WriteKept();
        }
    };
    // The pictures are keyed by run, so they go together with the rows. With no rows left,
    // WriteKept() removes the kept file instead of writing an empty one.
    journal_.OnCleared = [this] {
        shots_.clear();
        if (journalWindow_) journalWindow_->Refresh();
        WriteKept();
    };
    // The run's clock: its keys, and its speed and pause in the window's caption.
    platform_.RunKey = [this](const QKeyEvent& key) { return RunKey(key); };
    platform_.Clock().OnChanged = [this] {
        window_.setWindowTitle(
            QString::fromStdString(platform_.Clock().Caption(simcore::kWindowCaption)));
    };
    if (QWidget* picture = window_.Widget("PaintBox1")) {
        picture->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(picture, &QWidget::customContextMenuRequested, this,
                         [this, picture](const QPoint& pos) {
                             // popup() returns at once, where exec() would wait for the menu to
                             // close, so a menu opened over the picture does not hold up a run.
                             ContextMenu()->popup(picture->mapToGlobal(pos));
                         });
    }
}

// The form's hook goes first, so no change of a control reaches a half-destroyed object. The
// override cursor belongs to the whole application and would outlive this window; busy_ tells
// whether one is still waiting to be restored.
Workbench::~Workbench() {
    form_.OnControlWatched = nullptr;
    platform_.InputTarget = nullptr;
    platform_.RunKey = nullptr;
    platform_.OnPauseBegins = nullptr;
    WriteKept();  // what a run closed in the middle wrote too
    journal_.OnCleared = nullptr;
    platform_.Clock().OnChanged = nullptr;
    if (busy_) QApplication::restoreOverrideCursor();
}

void Workbench::SetUpKeyboard() {
    for (const simcore::ResultBox& r : simcore::kResultBoxes) {
        const Control& c = form_.*(r.box);
        if (auto* edit = qobject_cast<QLineEdit*>(window_.Widget(c.name))) {
            edit->setReadOnly(true);               // selectable and copyable, not editable
            edit->setFocusPolicy(Qt::ClickFocus);  // out of the Tab chain
            edit->installEventFilter(this);
            // Its menu copies the whole value, not the digits that fit.
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(edit, &QWidget::customContextMenuRequested, this,
                             [this, edit](const QPoint& pos) {
                                 QMenu menu;
                                 menu.addAction(QString::fromUtf8("Копировать значение"), this,
                                                [this, edit] { CopyResult(*edit); });
                                 menu.exec(edit->mapToGlobal(pos));
                             });
            // This first call also sets the whole-value property, by which eventFilter() tells a
            // result box from other widgets. Without it Ctrl+C would copy the rounded digits.
            ShowResult(c);
        }
    }
    // The Tab chain is built in pairs: for A, B and C the calls are (A, B) and (B, C). A control
    // without a widget leaves previous as it is, so with B missing the chain closes to (A, C).
    QWidget* previous = nullptr;
    for (const Control* c : form_.TabOrder()) {
        QWidget* w = window_.Widget(c->name);
        if (w == nullptr) continue;
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(w);
            combo != nullptr && combo->lineEdit() != nullptr) {
            // The line edit inside an editable combo box is a separate object and needs the filter
            // as well. eventFilter() climbs from it to the combo box with ControlOf(), so both
            // lead to the same Ok button.
            combo->lineEdit()->installEventFilter(this);
        }
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    FocusShownList();
}

// May be called with any control: one that is no result box matches no entry, and nothing happens.
// Watch() relies on this and passes on every change of text without asking first.
void Workbench::ShowResult(const Control& c) {
    for (const simcore::ResultBox& r : simcore::kResultBoxes) {
        // Compares addresses, not contents: two boxes with equal text are still different boxes.
        if (&(form_.*(r.box)) != &c) continue;
        auto* edit = qobject_cast<QLineEdit*>(window_.Widget(c.name));
        if (edit == nullptr) continue;
        const QString whole = QString::fromStdString(c.text);
        // The whole value, then how it was computed.
        std::string tip = c.text + " " + r.unit;
        for (const std::string& line : form_.DerivationLines(c)) tip += "\n" + line;
        edit->setToolTip(QString::fromStdString(tip));
        edit->setProperty(kWholeValueProperty, whole);
        // The value rounded to what the box holds; a text that is no number as it is.
        const std::optional<double> value = platform_.TextToNumber(c.text);
        const QString shown = value ? FittedText(*edit, *value, platform_.Locale()) : whole;
        // An unchanged text is left alone, because setText() would drop the user's selection and
        // move the cursor. After a real change the cursor goes to the start, so that the leading
        // digits are the ones in view.
        if (edit->text() != shown) {
            edit->setText(shown);
            edit->setCursorPosition(0);
        }
    }
}

// Run after each layout, since the width of a box decides how many digits fit. The rounding starts
// again from the control's full text, never from the digits shown, so zooming out and in again
// loses nothing.
void Workbench::RefitResults() {
    for (const simcore::ResultBox& r : simcore::kResultBoxes) ShowResult(form_.*(r.box));
}

void Workbench::CopyResult(const QWidget& box) {
    QApplication::clipboard()->setText(box.property(kWholeValueProperty).toString());
}

// Climbs to the direct child of the window that holds w: from a combo box's line edit to the combo
// box, while a direct child gives itself. Null stays null. The window itself, or a widget outside
// it, gives the window, so callers must be ready for a result that is no control.
QWidget* Workbench::ControlOf(QWidget* w) const {
    for (QWidget* p = w; p != nullptr && p != &window_; p = p->parentWidget()) {
        if (p->parentWidget() == &window_) return p;
    }
    return w == nullptr ? nullptr : &window_;
}

// The way from a list to its button leads through the model: the widget's object name finds the
// control, the form names its Ok, and that name finds the widget. Null comes back if any step
// fails. list itself must not be null.
QWidget* Workbench::OkOf(QWidget* list) const {
    const Control* c = form_.Find(list->objectName().toStdString());
    const Control* button = c == nullptr ? nullptr : form_.OkOfList(*c);
    return button == nullptr ? nullptr : window_.Widget(button->name);
}

// Only the first visible list in the form's order is considered, even if it has no widget. The
// reason OtherFocusReason matters: eventFilter() answers it by selecting the list's text, as it
// does for Tab.
void Workbench::FocusShownList() {
    for (const Control* c : form_.Lists()) {
        if (c->visible) {
            if (QWidget* w = window_.Widget(c->name)) w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Workbench::DescribePicture() {
    if (QWidget* picture = window_.Widget("PaintBox1"))
        picture->setAccessibleDescription(
            QString::fromStdString(simcore::PictureDescription(form_)));
}

void Workbench::RestoreSettings() {
    // Checking the action is enough, as its toggled signal calls SetContrast(). A stored false
    // needs no step, because the action starts unchecked.
    if (QSettings().value("contrast", false).toBool()) contrast_->setChecked(true);
}

// The stored value may be any text, so it counts only if it parses as a number between kMinZoom
// and kMaxZoom, both included. Anything else, such as a word or a zoom beyond the limits, gives
// 1.0.
qreal Workbench::SavedZoom() const {
    bool ok = false;
    const qreal zoom = QSettings().value("zoom", 1.0).toDouble(&ok);
    return ok && zoom >= SimulatorWindow::kMinZoom && zoom <= SimulatorWindow::kMaxZoom ? zoom
                                                                                        : 1.0;
}

void Workbench::SaveZoom(qreal zoom) { QSettings().setValue("zoom", zoom); }

// Can be called directly or by the action, and does its work once. Called with true while the
// action is unchecked, setChecked() re-enters with true; that inner call finds the action already
// checked, switches the window and stores the setting. Back in the outer call the window already
// has the contrast, so the second test returns.
void Workbench::SetContrast(bool contrast) {
    if (contrast_->isChecked() != contrast) contrast_->setChecked(contrast);  // comes back here
    if (window_.Contrast() == contrast) return;
    window_.SetContrast(contrast);
    QSettings().setValue("contrast", contrast);
}

QWidget& Workbench::OpenHelp() {
    // Built on first use and then kept, so later openings show the same window where the reader
    // left it. The browser gets no parent, and helpWindow_ owns it.
    if (!helpWindow_) {
        auto* browser = new QTextBrowser();
        browser->setObjectName("Help");
        browser->setWindowTitle(QString::fromUtf8("Справка"));
        QString html;
        for (const simcore::HelpSection& section : simcore::Help()) {
            // The help is plain text, while setHtml() reads markup. Unescaped, a "<" in a heading
            // or paragraph would be taken for the start of a tag and swallow text.
            html += "<h3>" + QString::fromStdString(section.heading).toHtmlEscaped() + "</h3>";
            for (const std::string& p : section.paragraphs)
                html += "<p>" + QString::fromStdString(p).toHtmlEscaped() + "</p>";
        }
        browser->setHtml(html);
        browser->resize(620, 560);
        helpWindow_.reset(browser);
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
    return *helpWindow_;
}

QString Workbench::AboutText() {
    QFile licence(":/simulator/LICENSE");
    // If the resource cannot be opened, the licence part is empty and the rest of the text is
    // still made.
    const QByteArray text = licence.open(QIODevice::ReadOnly) ? licence.readAll() : QByteArray();
    return QString::fromStdString(
        simcore::AboutText(std::string(cmdline::PackageVersion()), text.trimmed().toStdString()));
}

void Workbench::ShowAbout() {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8("О программе"), AboutText(),
                    QMessageBox::Ok, &window_);
    box.setObjectName("About");
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("ОК"));
    box.exec();
}

void Workbench::Watch(const Control& c, ControlProperty what) {
    // The journal sees the change first. When moments_ below reports the end of a run, the
    // pictures are stored and the journal is written to disk, and its rows must already hold this
    // change.
    journal_.Watch(c, what);
    if (&c == &form_.TNS || &c == &form_.Regi || &c == &form_.Uki) DescribePicture();
    if (what == ControlProperty::Text) ShowResult(c);
    if (what == ControlProperty::Enabled && form_.IsExperimentButton(c)) {
        // Override cursors stack, so each one set needs exactly one restore. busy_ keeps that
        // balance when several experiment buttons change: with three disabled in turn, the first
        // sets the cursor and the other two do nothing; the first one enabled restores it.
        if (!c.enabled && !busy_) {
            busy_ = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (c.enabled && busy_) {
            busy_ = false;
            QApplication::restoreOverrideCursor();
            FocusShownList();  // the run is over: back to the list
            // A hidden plot is skipped, as OpenPlot() refreshes it before showing it again.
            if (plotWindow_ && plotWindow_->isVisible()) plotWindow_->Refresh();
        }
    }
    // After the focus went back to the list: the picture at a run's end shows it there.
    moments_.Watch(c, what);
    if (what == ControlProperty::Visible && c.visible && c.kind == simcore::ControlKind::ComboBox)
        FocusShownList();
}

// Finds the control that an input event would reach, without delivering it. Null means that
// nothing would take the event, for example a press on a disabled button. Mouse and wheel events
// are judged by position, keys by focus; other kinds of event return the receiver as it came.
QObject* Workbench::InputTarget(QObject* receiver, const QEvent* event) {
    if (receiver != window_.windowHandle()) return receiver;  // other windows are not judged
    QPoint pos;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            pos = static_cast<const QMouseEvent*>(event)->position().toPoint();
            break;
        case QEvent::Wheel:
            pos = static_cast<const QWheelEvent*>(event)->position().toPoint();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The focus may sit on a part inside a control, so it is lifted to the control before
            // the tests. With no focus at all the key belongs to the window.
            QWidget* focus = ControlOf(window_.focusWidget());
            if (focus == nullptr) return &window_;
            if (IsEnter(event)) {
                // Enter presses the focused button or the list's Ok: not while it is disabled.
                QWidget* button =
                    qobject_cast<QPushButton*>(focus) != nullptr ? focus : OkOf(focus);
                if (button != nullptr && (!button->isEnabled() || !button->isVisible()))
                    return nullptr;
            }
            return focus;
        }
        default: return receiver;
    }
    QWidget* at = ControlOf(window_.childAt(pos));
    // Outside a run a click on the free strip goes to the window. During a run it goes nowhere,
    // while a click on the rest of the background still gives the window.
    if (at == nullptr || at == &window_) {
        // The free strip confirms the network type, but not in the middle of a run.
        const QPoint client = window_.ToClient(pos);
        return form_.Running() && simcore::WindowModel::IsFreeArea(client.x(), client.y())
                   ? nullptr
                   : &window_;
    }
    return at->isEnabled() ? at : nullptr;
}

bool Workbench::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    // Ctrl+C in a result box copies its whole value.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        widget->property(kWholeValueProperty).isValid() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Qt sends ShortcutOverride before the key press; accepting it keeps the key from being
        // used as a shortcut, so the press arrives here. Copying waits for the press, so it
        // happens once. Returning true keeps the line edit from copying its own rounded text over
        // it.
        event->accept();
        if (event->type() == QEvent::KeyPress) CopyResult(*widget);
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsEnter(event)) {
        QWidget* control = ControlOf(widget);
        auto* button = qobject_cast<QPushButton*>(control);
        if (button == nullptr && control != nullptr)
            button = qobject_cast<QPushButton*>(OkOf(control));
        // Once a button is found, Enter is used up even if the button is disabled or hidden, so
        // the list does not act on the key by itself. With no button the event goes on to the
        // widget.
        if (button != nullptr) {
            if (button->isEnabled() && button->isVisible()) button->click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // A click is left out on purpose: the mouse puts the cursor where the user pointed, and
        // selecting everything would undo that. The delay of 0 lets the widget finish its own
        // focus handling first, which could otherwise change the selection.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (edit == nullptr) {
            if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
        }
        if (edit != nullptr && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::OtherFocusReason)) {
            // Whole text selected, as Tab does, but seen from its start.
            QTimer::singleShot(0, edit, [edit] {
                // Selected backwards, from the end to the start: a text of 5 characters gives
                // setSelection(5, -5). The cursor ends at 0, so a long text shows its beginning.
                edit->setSelection(static_cast<int>(edit->text().size()),
                                   -static_cast<int>(edit->text().size()));
            });
        }
    }
    return false;
}

PlotWindow& Workbench::OpenPlot() {
    if (!plotWindow_) plotWindow_ = std::make_unique<PlotWindow>(form_, &window_);
    plotWindow_->Refresh();
    plotWindow_->show();
    plotWindow_->raise();
    plotWindow_->activateWindow();
    return *plotWindow_;
}

JournalWindow& Workbench::OpenJournal() {
    // Unlike the plot, the journal window gets no Refresh() here: once made, it is kept up to date
    // by OnRowChanged and OnCleared, even while hidden.
    if (!journalWindow_) journalWindow_ = std::make_unique<JournalWindow>(journal_, &window_);
    journalWindow_->show();
    journalWindow_->raise();
    journalWindow_->activateWindow();
    return *journalWindow_;
}

// grab() renders the window's widgets afresh, so another window lying over this one does not show
// in the picture.
QImage Workbench::Picture() const { return window_.grab().toImage(); }

void Workbench::CopyPicture() { QApplication::clipboard()->setImage(Picture()); }

void Workbench::SavePicture() {
    const QString path = QFileDialog::getSaveFileName(
        &window_, QString::fromUtf8("Сохранить рисунок"), QString::fromUtf8("схема.png"),
        QString::fromUtf8("Рисунок PNG (*.png)"));
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty()) SavePicture(path);
}

bool Workbench::SavePicture(const QString& path) {
    // The format is fixed, so the file is a PNG whatever extension the user typed.
    if (Picture().save(path, "PNG")) return true;
    QMessageBox::warning(&window_, window_.windowTitle(),
                         QString::fromUtf8("Не удалось записать файл «%1»").arg(path));
    return false;
}

QMenu* Workbench::ContextMenu() {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>(&window_);
        menu_->setObjectName("PictureMenu");
        menu_->addAction(copyPicture_);
        menu_->addAction(savePicture_);
        menu_->addSeparator();
        menu_->addAction(openJournal_);
        menu_->addAction(plot_);
        menu_->addAction(report_);
        menu_->addAction(replay_);
        menu_->addSeparator();
        for (QAction* a : {zoomIn_, zoomOut_, zoomReset_, fullScreen_, contrast_})
            menu_->addAction(a);
        menu_->addSeparator();
        menu_->addAction(help_);
        menu_->addAction(about_);
    }
    about_->setEnabled(!form_.Running());
    replay_->setEnabled(!form_.Running());
    report_->setEnabled(!form_.Running());
    savePicture_->setEnabled(!form_.Running());
    return menu_.get();
}

bool Workbench::RunKey(const QKeyEvent& key) {
    // Modifiers other than the keypad's leave the key to others: Ctrl+Space returns false, while
    // the full stop on the keypad still skips the pause. Outside a run all these keys keep their
    // usual meaning, so Space can press a button. True means that the key was used.
    if (!form_.Running() || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    simcore::RunClock& clock = platform_.Clock();
    // The same keys in the Russian layout: Ъ on ], Х on [, Ю on the full stop.
    switch (key.key()) {
        case Qt::Key_Space: clock.TogglePause(); return true;
        case Qt::Key_BracketRight:
        case 0x042A: clock.Faster(); return true;
        case Qt::Key_BracketLeft:
        case 0x0425: clock.Slower(); return true;
        case Qt::Key_Period:
        case 0x042E: clock.SkipPause(); return true;
        default: return false;
    }
}

void Workbench::KeepJournal(const QString& path) {
    // The path is kept even if there is no file yet, so that the first finished run can create it.
    // Until this method is called, WriteKept() does nothing.
    keptPath_ = path;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray kept = file.readAll();
        // The journal opens by itself only if the file was understood and holds at least one row.
        if (journal_.Restore(kept.toStdString()) && !journal_.Rows().empty()) OpenJournal();
    }
}

void Workbench::WriteKept() {
    if (keptPath_.isEmpty()) return;
    // An empty journal is kept as no file at all, so a cleared journal does not come back at the
    // next start.
    if (journal_.Rows().empty()) {
        QFile::remove(keptPath_);
        return;
    }
    // QSaveFile does not create directories, so the path is made first.
    QDir().mkpath(QFileInfo(keptPath_).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit().
    // If opening fails or fewer bytes are written than asked, commit() is not reached and the
    // journal kept before stays whole.
    QSaveFile file(keptPath_);
    const std::string kept = journal_.Kept();
    if (file.open(QIODevice::WriteOnly) &&
        file.write(kept.data(), static_cast<qint64>(kept.size())) ==
            static_cast<qint64>(kept.size()))
        file.commit();
}

}  // namespace simqt
