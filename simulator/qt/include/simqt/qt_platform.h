#pragma once
// The run platform on Qt: pumping queued events, pauses that keep the window painted,
// the default beep, the locale's number conversions and the error message box.
//
// A pause runs a local event loop that a timer ends. While it runs, an event filter
// holds back the student's input (mouse buttons, keys, wheel, touch) so that a click
// made during a pause is handled at the next pump point, neither lost nor earlier.
// Input is judged against the window as it was when it was made (InputTarget): what
// went to a disabled control then is dropped, as a disabled window drops it, and
// what would reach another widget at the pump point than when it was made, too.
// Paints and timers go on, and a request to close the window goes through: it
// aborts the run (RunAborted is thrown from the pause and from every later pump or
// pause), so closing the window ends the program at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QLocale>
#include <QObject>
#include <QPointer>

#include "simcore/platform.h"
#include "simcore/run_clock.h"

class QEvent;
class QKeyEvent;
class QEventLoop;
class QWidget;

namespace simqt {

class QtRunPlatform : public simcore::RunPlatform, private QObject {
public:
    // instantPauses: pauses return at once and are only counted (tests and tools).
    explicit QtRunPlatform(bool instantPauses = false);
    ~QtRunPlatform() override;
    QtRunPlatform(const QtRunPlatform&) = delete;
    QtRunPlatform& operator=(const QtRunPlatform&) = delete;

    // The window: parent of the error message box.
    void SetWindow(QWidget* window) { window_ = window; }
    // The regional settings of the number conversions: the system's unless set.
    void SetLocale(const QLocale& locale) { locale_ = locale; }
    const QLocale& Locale() const { return locale_; }

    void Pump() override;
    void Pause(int milliseconds) override;
    void Beep() override;
    std::string NumberToText(double value) override;
    std::optional<double> TextToNumber(const std::string& text) override;
    void ShowError(const std::string& message) override;

    // The window is closing: the running pause ends and the run stops.
    void Abort();
    bool Aborted() const { return aborted_; }

    // Hands the input held during pauses to its receivers, oldest first.
    void ReleaseHeldInput();
    std::size_t HeldInputCount() const { return held_.size(); }

    // The widget that an input event reaches in the window as it is now, or nullptr
    // when the window drops it. Unset: every event is held for its receiver.
    std::function<QObject*(QObject* receiver, const QEvent* event)> InputTarget;

    // The clock the pauses are waited out on: speed, pause and skip.
    simcore::RunClock& Clock() { return clock_; }
    // Asked first of every key pressed (also during a pause, when other input is
    // held): true when it was a key of the run's clock and is done with.
    std::function<bool(const QKeyEvent& key)> RunKey;

    // Called at the start of every pause with its length (developer tools watch runs).
    std::function<void(int milliseconds)> OnPause;
    // The same for the window's own watcher (the report's pictures).
    std::function<void()> OnPauseBegins;

    // Sum of all pauses asked for, in milliseconds; beeps sounded; errors shown.
    long long PausedMilliseconds() const { return pausedMs_; }
    int Beeps() const { return beeps_; }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void ThrowIfAborted() const;

    class Timer;
    bool instant_;
    simcore::RunClock clock_;
    bool aborted_ = false;
    std::vector<QEventLoop*> pauseLoops_;  // the loops of the running pauses, innermost last
    QPointer<QWidget> window_;
    QLocale locale_ = QLocale::system();
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
        QPointer<QObject> target;  // what it reached when it was made
    };
    std::vector<Held> held_;
    long long pausedMs_ = 0;
    int beeps_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace simqt
