// The run's clock: speed, pause and skip of the scripted pauses.
#include "simcore/run_clock.h"

#include <cmath>
#include <iterator>

#include "simcore/numtext.h"

namespace simcore {

bool RunClock::Faster() {
    if (speed_ + 1 >= static_cast<int>(std::size(kSpeeds))) return false;
    ++speed_;
    Changed();
    return true;
}

bool RunClock::Slower() {
    if (speed_ == 0) return false;
    --speed_;
    Changed();
    return true;
}

void RunClock::TogglePause() {
    paused_ = !paused_;
    Changed();
}

void RunClock::SkipPause() {
    if (timer_ == nullptr) return;
    skip_ = true;
    timer_->Wake();
}

void RunClock::Changed() {
    // The sleep under way ends so that the change counts from now.
    if (timer_ != nullptr) timer_->Wake();
    if (OnChanged) OnChanged();
}

double RunClock::Wait(int milliseconds, Timer& timer) {
    // Nested runs (a click served at a pump point) wait on the same clock: the inner
    // wait takes the timer over and gives it back.
    Timer* const outer = timer_;
    timer_ = &timer;
    skip_ = false;
    struct Restore {
        RunClock& c;
        Timer* outer;
        ~Restore() { c.timer_ = outer; }
    } restore{*this, outer};
    // Script time left, in milliseconds.
    double left = milliseconds;
    // Paused, it holds also when its time is up: the run stands where it was paused.
    while ((left > 0 || paused_) && !skip_) {
        if (paused_) {
            // Woken by the change that lets it go on (or by the window closing).
            timer.Sleep(60 * 60 * 1000);
            continue;
        }
        const double speed = Speed();
        const long long start = timer.NowMs();
        timer.Sleep(static_cast<long long>(std::ceil(left / speed)));
        left -= static_cast<double>(timer.NowMs() - start) * speed;
    }
    const bool skipped = skip_;
    skip_ = false;
    return skipped || left > 0 ? 0 : -left;
}

std::string RunClock::State() const {
    std::string state = speed_ == kNormalSpeed ? "" : FormatGeneral15(Speed()) + "×";
    if (paused_) state += state.empty() ? "пауза" : ", пауза";
    return state;
}

std::string RunClock::Caption(const std::string& caption) const {
    const std::string state = State();
    return state.empty() ? caption : caption + " — " + state;
}

}  // namespace simcore
