// Pump, pause, beep, conversions and the error box on Qt.
#include "simqt/qt_platform.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "simcore/form.h"
#include "simqt/numbers.h"

namespace simqt {

namespace {

// The student's input: held back during a pause.
bool IsUserInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

}  // namespace

QtRunPlatform::QtRunPlatform(bool instantPauses) : instant_(instantPauses) {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

QtRunPlatform::~QtRunPlatform() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

void QtRunPlatform::ThrowIfAborted() const {
    if (aborted_) throw simcore::RunAborted{};
}

// The real time of a pause: a local event loop that a timer or a change of the
// clock ends.
class QtRunPlatform::Timer : public simcore::Timer {
public:
    explicit Timer(QtRunPlatform& platform) : platform_(platform) { clock_.start(); }
    long long NowMs() override { return clock_.elapsed(); }
    void Sleep(long long milliseconds) override {
        platform_.ThrowIfAborted();
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        platform_.pauseLoops_.push_back(&loop);
        loop_ = &loop;
        timer.start(static_cast<int>(std::min<long long>(milliseconds, 1 << 30)));
        loop.exec();
        loop_ = nullptr;
        platform_.pauseLoops_.pop_back();
        platform_.ThrowIfAborted();
    }
    void Wake() override {
        if (loop_ != nullptr) loop_->quit();
    }

private:
    QtRunPlatform& platform_;
    QElapsedTimer clock_;
    QEventLoop* loop_ = nullptr;
};

bool QtRunPlatform::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::KeyPress && event->spontaneous() && RunKey && !aborted_ &&
        RunKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (pauseLoops_.empty() || aborted_) return false;
    // Only the event as the window system delivers it is held; the widget events that
    // Qt derives from it are made when it is handed on at the pump point.
    if (event->spontaneous() && IsUserInput(event)) {
        QObject* target = InputTarget ? InputTarget(receiver, event) : receiver;
        if (target != nullptr)
            held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone()), target});
        return true;
    }
    return false;
}

void QtRunPlatform::ReleaseHeldInput() {
    while (!held_.empty() && !aborted_) {
        Held held = std::move(held_.front());
        held_.erase(held_.begin());
        if (!held.receiver || !held.target) continue;
        if (InputTarget && InputTarget(held.receiver, held.event.get()) != held.target) continue;
        // A click handed on here may start a handler that pauses and holds new input;
        // that input comes after this one, so the queue order stays.
        QCoreApplication::sendEvent(held.receiver, held.event.get());
    }
    if (aborted_) held_.clear();
}

void QtRunPlatform::Pump() {
    ThrowIfAborted();
    ReleaseHeldInput();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ThrowIfAborted();
}

void QtRunPlatform::Pause(int milliseconds) {
    ThrowIfAborted();
    pausedMs_ += milliseconds;
    if (OnPause) OnPause(milliseconds);
    if (OnPauseBegins) OnPauseBegins();
    if (instant_ || milliseconds <= 0) return;
    Timer timer(*this);
    clock_.Wait(milliseconds, timer);
    ThrowIfAborted();
}

void QtRunPlatform::Abort() {
    aborted_ = true;
    held_.clear();
    for (QEventLoop* loop : pauseLoops_) loop->quit();
}

void QtRunPlatform::Beep() {
    ++beeps_;
    QApplication::beep();
}

std::string QtRunPlatform::NumberToText(double value) {
    return simqt::NumberToText(value, locale_);
}

std::optional<double> QtRunPlatform::TextToNumber(const std::string& text) {
    return simqt::TextToNumber(text, locale_);
}

void QtRunPlatform::ShowError(const std::string& message) {
    errors_.push_back(message);
    // In the window's language and under its caption, like the window itself.
    const QString title =
        window_ ? window_->windowTitle() : QString::fromUtf8(simcore::kWindowCaption);
    QMessageBox box(QMessageBox::Critical, title, QString::fromStdString(message), QMessageBox::Ok,
                    window_);
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("ОК"));
    box.setObjectName("ConversionError");
    box.exec();
}

}  // namespace simqt
