#pragma once
// The clock of a run: how fast its scripted pauses pass (0.25× to 4×), a pause of the
// whole run that stops the clock (the picture holds as it is, a blinking device
// too), and skipping the rest of the pause under way. The waiting itself is done by
// a Timer that the shell gives, so the clock runs and is tested without a real one.
#include <functional>
#include <string>

namespace simcore {

// Real time and waiting for it.
class Timer {
public:
    virtual ~Timer() = default;
    // Milliseconds from any fixed start.
    virtual long long NowMs() = 0;
    // Waits at most `milliseconds` (the window goes on painting), less when woken.
    virtual void Sleep(long long milliseconds) = 0;
    // Ends the sleep under way at once (called by the clock when it is changed).
    virtual void Wake() = 0;
};

class RunClock {
public:
    // The speeds, slowest first; the run starts at 1×.
    static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4};
    static constexpr int kNormalSpeed = 2;

    double Speed() const { return kSpeeds[speed_]; }
    // One speed step up or down; false when it is at the end already.
    bool Faster();
    bool Slower();
    bool Paused() const { return paused_; }
    // Pauses the run's clock, or lets it go on.
    void TogglePause();
    // The pause of the script under way ends now (nothing when there is none).
    void SkipPause();
    // A pause of the script under way.
    bool Waiting() const { return timer_ != nullptr; }

    // Waits out a scripted pause of `milliseconds` at the speed: speed changes count
    // from the moment they are made, the time the clock is paused does not count, and
    // SkipPause ends it (the clock stays paused if it was: the next pause holds the
    // run). Paused, it does not return before the clock goes on, also when its time is
    // up. Exceptions of the timer (a closing window) pass through. Returns how much
    // script time it ran past its end (a late timer; 0 when skipped), which a shell
    // that keeps a whole run to the real clock takes off the next pause.
    double Wait(int milliseconds, Timer& timer);

    // What the window's caption shows besides its own text: "" at 1× and running,
    // otherwise "2×", "0.25×", "пауза" or "0.5×, пауза".
    std::string State() const;
    // The caption with the state: "caption — 2×" ("caption" alone when State is empty).
    std::string Caption(const std::string& caption) const;

    // Told after every change of speed or pause (the caption follows).
    std::function<void()> OnChanged;

private:
    void Changed();

    int speed_ = kNormalSpeed;
    bool paused_ = false;
    bool skip_ = false;
    Timer* timer_ = nullptr;  // the timer of the pause under way
};

}  // namespace simcore
