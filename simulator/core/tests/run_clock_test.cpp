// The run's clock on a fake timer: speeds, the pause that stops it, skipping a
// pause, the caption, whole runs at a speed, and the replay of the last run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "sim_fixture.h"
#include "simcore/journal.h"
#include "simcore/run_clock.h"

namespace simcore {
namespace {

// Time passes only in Sleep; at the moments of its schedule it does what is given
// there (a key of the run's clock), which ends the sleep under way.
class FakeTimer : public Timer {
public:
    long long NowMs() override { return now_; }
    void Sleep(long long milliseconds) override {
        ++sleeps;
        const long long until = now_ + milliseconds;
        if (!schedule.empty() && schedule.begin()->first <= until) {
            const auto next = schedule.begin();
            now_ = std::max(now_, next->first);
            const std::function<void()> action = next->second;
            schedule.erase(next);
            woken_ = false;
            action();
            if (woken_) return;
            now_ = until;
            return;
        }
        now_ = until;
    }
    void Wake() override { woken_ = true; }

    std::multimap<long long, std::function<void()>> schedule;
    int sleeps = 0;

private:
    long long now_ = 0;
    bool woken_ = false;
};

TEST(RunClock, WaitsTheScriptsTimeDividedByTheSpeed) {
    for (int step = 0; step < 5; ++step) {
        RunClock clock;
        for (int i = 0; i < 2; ++i) clock.Slower();
        for (int i = 0; i < step; ++i) clock.Faster();
        FakeTimer timer;
        clock.Wait(1000, timer);
        EXPECT_EQ(timer.NowMs(), std::llround(1000 / RunClock::kSpeeds[step])) << step;
    }
}

TEST(RunClock, APauseStopsTheClockUntilItGoesOn) {
    RunClock clock;
    FakeTimer timer;
    long long returnedAt = -1;
    timer.schedule.emplace(1000, [&] { clock.TogglePause(); });
    timer.schedule.emplace(6000, [&] { clock.TogglePause(); });
    clock.Wait(3000, timer);
    returnedAt = timer.NowMs();
    // 1 s before the pause, 5 s paused, the 2 s left after it.
    EXPECT_EQ(returnedAt, 8000);
    EXPECT_FALSE(clock.Paused());
}

TEST(RunClock, ASpeedChangeCountsFromWhenItIsMadeAndASkipEndsThePause) {
    RunClock clock;
    FakeTimer timer;
    timer.schedule.emplace(1000, [&] { clock.Faster(); });
    clock.Wait(4000, timer);
    EXPECT_EQ(timer.NowMs(), 1000 + 3000 / 2);

    FakeTimer skipped;
    skipped.schedule.emplace(700, [&] { clock.SkipPause(); });
    clock.Wait(5000, skipped);
    EXPECT_EQ(skipped.NowMs(), 700);
    // The skip was for that pause only.
    clock.Wait(5000, skipped);
    EXPECT_EQ(skipped.NowMs(), 700 + 2500);
    // Without a pause under way there is nothing to skip.
    clock.SkipPause();
    FakeTimer later;
    clock.Wait(1000, later);
    EXPECT_EQ(later.NowMs(), 500);
}

// A timer that wakes a fixed time late, as a busy browser's does.
class LateTimer : public Timer {
public:
    explicit LateTimer(long long late) : late_(late) {}
    long long NowMs() override { return now_; }
    void Sleep(long long milliseconds) override { now_ += milliseconds + late_; }
    void Wake() override {}

private:
    long long late_;
    long long now_ = 0;
};

TEST(RunClock, TellsHowFarAWaitRanPastItsEndInScriptTime) {
    RunClock clock;
    LateTimer punctual(0);
    EXPECT_EQ(clock.Wait(1000, punctual), 0);
    clock.Faster();
    // 500 ms asked at 2x, 530 ms slept: 60 ms of script time too many.
    LateTimer late(30);
    EXPECT_EQ(clock.Wait(1000, late), 60);
    EXPECT_EQ(late.NowMs(), 530);
    // A skipped pause ends where it is skipped: nothing ran past it.
    FakeTimer skipped;
    skipped.schedule.emplace(100, [&] { clock.SkipPause(); });
    EXPECT_EQ(clock.Wait(1000, skipped), 0);
}

TEST(RunClock, StepsThroughItsSpeedsAndShowsThemInTheCaption) {
    RunClock clock;
    int changes = 0;
    clock.OnChanged = [&] { ++changes; };
    EXPECT_EQ(clock.Caption("Окно"), "Окно");
    EXPECT_TRUE(clock.Faster());
    EXPECT_EQ(clock.Caption("Окно"), "Окно — 2×");
    EXPECT_TRUE(clock.Faster());
    EXPECT_FALSE(clock.Faster());
    EXPECT_EQ(clock.Speed(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(clock.Slower());
    EXPECT_FALSE(clock.Slower());
    EXPECT_EQ(clock.Caption("Окно"), "Окно — 0.25×");
    clock.TogglePause();
    EXPECT_EQ(clock.Caption("Окно"), "Окно — 0.25×, пауза");
    clock.Faster();
    clock.Faster();
    EXPECT_EQ(clock.Caption("Окно"), "Окно — пауза");
    EXPECT_EQ(changes, 9);  // every step made and the pause, not the refused steps
}

// A platform whose pauses are waited out on the clock and the fake timer.
struct ClockedPlatform : TestPlatform {
    void Pause(int milliseconds) override {
        TestPlatform::Pause(milliseconds);
        clock.Wait(milliseconds, timer);
    }
    RunClock clock;
    FakeTimer timer;
};

struct ClockedSim {
    RecordingSurface surface;
    ClockedPlatform platform;
    WindowModel form{surface, platform};
    ClockedSim() { form.Paint(); }
    void Run(const char* type, const char* experiment) {
        form.TypeText(form.TyS, type);
        form.Click(form.Ok1);
        const NetworkType& t = *form.NetworkOf(*form.Find(std::string("Ok") + type));
        form.TypeText(form.ListOf(t), experiment);
        form.Click(form.OkOf(t));
    }
};

TEST(RunClock, AWholeRunAtFourTimesLastsAQuarterOfItsScript) {
    // The experiments with the most pauses of each network type.
    for (const auto& [type, experiment] :
         std::map<const char*, const char*>{{"TNS", "1"}, {"TNC", "1"}, {"TT", "2"}, {"IT", "4"}}) {
        ClockedSim sim;
        sim.platform.clock.Faster();
        sim.platform.clock.Faster();
        sim.Run(type, experiment);
        const double script = static_cast<double>(sim.platform.pausedMs);
        ASSERT_GT(script, 0) << type;
        EXPECT_NEAR(static_cast<double>(sim.platform.timer.NowMs()), script / 4, script / 4 * 0.02)
            << type;
    }
}

TEST(RunClock, ARunPausedHoldsItsPictureAndGoesOnWhereItStood) {
    ClockedSim sim;
    std::size_t drawnWhenPaused = 0, drawnAtContinue = 0;
    std::string modeWhenPaused;
    sim.platform.timer.schedule.emplace(6000, [&] {
        sim.platform.clock.TogglePause();
        drawnWhenPaused = sim.surface.calls.size();
        modeWhenPaused = sim.form.Regi.text;
    });
    sim.platform.timer.schedule.emplace(60000, [&] {
        drawnAtContinue = sim.surface.calls.size();
        sim.platform.clock.TogglePause();
    });
    sim.Run("TNS", "1");
    // Paused in the fault mode, during the blinking: nothing drawn for 54 s.
    EXPECT_EQ(modeWhenPaused, "Режим к.з.");
    EXPECT_EQ(drawnAtContinue, drawnWhenPaused);
    EXPECT_GT(sim.surface.calls.size(), drawnAtContinue);
    EXPECT_EQ(sim.platform.timer.NowMs(), sim.platform.pausedMs + 54000);
    EXPECT_EQ(sim.form.Regi.text, "Режим послеаварийный");
}

TEST(Replay, RunsTheLastExperimentAgainWithItsInputs) {
    testing::Sim sim;
    WindowModel& f = sim.form;
    MeasurementJournal journal(f);
    f.OnControlWatched = [&](const Control& c, ControlProperty what) { journal.Watch(c, what); };
    sim.Start();
    EXPECT_FALSE(f.ReplayLastRun());  // nothing run yet
    sim.Confirm("TNS");
    f.TypeText(f.Raa, "10");
    sim.Choose(f.IspTNS, f.OkTNS, "2");
    ASSERT_EQ(journal.Rows().size(), 1u);
    // The student goes on typing; the replay takes the run's own inputs.
    f.TypeText(f.Raa, "20");
    f.TypeText(f.Rn, "7");
    f.TypeText(f.IspTNS, "4");
    bool inRun = true;
    sim.platform.onPump = [&] { inRun = inRun && !f.ReplayLastRun(); };
    EXPECT_TRUE(f.ReplayLastRun());
    sim.platform.onPump = nullptr;
    EXPECT_TRUE(inRun);  // refused while running
    ASSERT_EQ(journal.Rows().size(), 2u);
    EXPECT_EQ(journal.Rows()[1], journal.Rows()[0]);
    EXPECT_EQ(f.Raa.text, "10");
    EXPECT_EQ(f.Rn.text, "4");
    // After the return to the network choice there is no experiment to replay.
    sim.Choose(f.IspTNS, f.OkTNS, "6");
    EXPECT_FALSE(f.ReplayLastRun());
}

}  // namespace
}  // namespace simcore
