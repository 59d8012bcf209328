// The simulator in the browser: the window model, its journal and the core's raster,
// wired to the page's script. The script creates one element per control, shows the
// raster on a canvas and hands the student's input over as lines (simweb/bridge.h).
//
// The experiment scripts are blocking code: they pump events and pause. Compiled with
// Asyncify, a pause gives the browser its event loop back (emscripten_sleep) and the
// script goes on where it stopped when the time is up; input made meanwhile waits in
// the page's queue until the script's next pump point takes it, as on the desktop.
// The pauses are waited out on the core's run clock (speed, pause, skip); the page
// gives it only real time: a sleep that its keys of the clock can end early.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "simcore/form.h"
#include "simcore/journal.h"
#include "simcore/mending_surface.h"
#include "simcore/numtext.h"
#include "simcore/platform.h"
#include "simcore/report.h"
#include "simcore/run_clock.h"
#include "simcore/value_fit.h"
#include "simweb/bridge.h"

// The page's side (page/page.js keeps the functions these call).
EM_JS(void, js_control, (const char* json), { Module.page.control(UTF8ToString(json)); });
EM_JS(void, js_present, (const unsigned char* rgba, int width, int height),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(char*, js_take_input, (), {
    const line = Module.page.takeInput();
    if (!line) return 0;
    const size = lengthBytesUTF8(line) + 1;
    const at = _malloc(size);
    stringToUTF8(line, at, size);
    return at;
});
EM_JS(int, js_text_width, (const char* text, int fontPx),
      { return Module.page.textWidth(UTF8ToString(text), fontPx); });
EM_JS(int, js_text_room, (const char* name), { return Module.page.textRoom(UTF8ToString(name)); });
EM_JS(void, js_beep, (), { Module.page.beep(); });
EM_JS(void, js_pause, (int milliseconds), { Module.page.pause(milliseconds); });
EM_JS(void, js_fault, (const char* what),
      { console.error("simulator: an input failed: " + UTF8ToString(what)); });
EM_JS(void, js_journal, (const char* json), { Module.page.journal(UTF8ToString(json)); });
EM_JS(void, js_shot, (int run, int moment), { Module.page.shot(run, moment); });
EM_JS(void, js_caption, (const char* caption), { Module.page.caption(UTF8ToString(caption)); });
// Sleeps at most `milliseconds`; js_wake ends the sleep under way at once.
EM_ASYNC_JS(void, js_sleep, (double milliseconds), { await Module.page.sleep(milliseconds); });
EM_JS(void, js_wake, (), { Module.page.wake(); });
EM_ASYNC_JS(void, js_show_error, (const char* message),
            { await Module.page.showError(UTF8ToString(message)); });

namespace {

// The page's real time for the run clock.
class PageTimer : public simcore::Timer {
public:
    long long NowMs() override { return static_cast<long long>(emscripten_get_now()); }
    void Sleep(long long milliseconds) override { js_sleep(static_cast<double>(milliseconds)); }
    void Wake() override { js_wake(); }
};

class PagePlatform : public simcore::RunPlatform {
public:
    PagePlatform(bool instantPauses, std::string decimalPoint)
        : instant_(instantPauses), decimalPoint_(std::move(decimalPoint)) {}

    // Set once the window model exists.
    simcore::WindowModel* Form = nullptr;
    simweb::PictureSurface* Picture = nullptr;
    std::function<void()> OnPauseBegins;

    void Present() {
        if (Picture == nullptr || !Picture->TakeChanged()) return;
        js_present(Picture->Rgba().data(), Picture->Width(), Picture->Height());
    }

    void Pump() override {
        Present();
        while (char* line = js_take_input()) {
            const std::string input(line);
            std::free(line);
            simweb::ApplyInput(*Form, input);
        }
    }

    // A run keeps to the real clock: what the drawing between two pauses took and what
    // a late timer added (in script time, at the clock's speed) comes off the next
    // pause, so that they do not add up over the run.
    void StartRun() {
        behind_ = 0;
        lastEnd_ = emscripten_get_now();
    }

    void Pause(int milliseconds) override {
        Present();
        if (OnPauseBegins) OnPauseBegins();
        js_pause(milliseconds);
        if (instant_ || milliseconds <= 0) return;
        behind_ += (emscripten_get_now() - lastEnd_) * clock_.Speed();
        const double wait = milliseconds - behind_;
        if (wait >= 1) {
            behind_ = clock_.Wait(static_cast<int>(wait + 0.5), timer_);
        } else {
            behind_ = -wait;
            // Even a pause that is due already holds while the clock is paused.
            if (clock_.Paused()) clock_.Wait(0, timer_);
        }
        lastEnd_ = emscripten_get_now();
    }

    simcore::RunClock& Clock() { return clock_; }

    void Beep() override { js_beep(); }

    std::string NumberToText(double value) override {
        return simcore::FormatGeneral15(value, decimalPoint_);
    }

    std::optional<double> TextToNumber(const std::string& text) override {
        return simcore::ParseDecimal(text, decimalPoint_);
    }

    // A result box shows its value rounded to the digits that fit it, in the page's
    // font (the tooltip keeps every digit); a text that is no number as it is.
    std::string Shown(const simcore::Control& box) {
        const std::optional<double> value = TextToNumber(box.text);
        if (!value) return box.text;
        return simcore::FitValue(
            *value, js_text_room(box.name.c_str()),
            [&box](const std::string& t) { return js_text_width(t.c_str(), box.fontPx); },
            decimalPoint_);
    }

    void ShowError(const std::string& message) override {
        Present();
        js_show_error(message.c_str());
    }

private:
    bool instant_;
    std::string decimalPoint_;
    simcore::RunClock clock_;
    PageTimer timer_;
    double behind_ = 0;   // script time the run is behind the real clock, in ms
    double lastEnd_ = 0;  // when the last pause ended, in ms of the page's clock
};

struct Page {
    Page(bool instantPauses, const std::string& decimalPoint)
        : platform(instantPauses, decimalPoint),
          mending(picture),
          form(mending, platform),
          journal(form),
          moments(form, journal) {
        platform.Form = &form;
        platform.Picture = &picture;
        form.OnControlChanged = [this](const simcore::Control& c, simcore::ControlProperty) {
            js_control(Json(c).c_str());
        };
        form.OnControlWatched = [this](const simcore::Control& c, simcore::ControlProperty what) {
            journal.Watch(c, what);
            moments.Watch(c, what);
        };
        journal.OnRowChanged = [this](std::size_t) {
            js_journal(simweb::JournalJson(journal).c_str());
        };
        journal.OnCleared = [this] { js_journal(simweb::JournalJson(journal).c_str()); };
        // The report's pictures: the page keeps the picture shown when told.
        platform.OnPauseBegins = [this] { moments.PauseBegins(); };
        moments.Take = [this](std::size_t run, simcore::ReportMoments::Moment moment) {
            platform.Present();
            js_shot(static_cast<int>(run), static_cast<int>(moment));
        };
        // The clock's speed and pause in the caption, as in the window's title.
        platform.Clock().OnChanged = [this] {
            js_caption(platform.Clock().Caption(simcore::kWindowCaption).c_str());
        };
    }
    std::string Json(const simcore::Control& c) {
        if (simweb::ResultBoxOf(form, c) == nullptr) return simweb::ControlJson(form, c);
        const std::string shown = platform.Shown(c);
        return simweb::ControlJson(form, c, &shown);
    }
    simweb::PictureSurface picture;
    PagePlatform platform;
    simcore::MendingSurface mending;  // what an erase crossed is drawn again
    simcore::WindowModel form;
    simcore::MeasurementJournal journal;
    simcore::ReportMoments moments;
    std::string controls;
    std::string answer;  // the text an export returned last
};

std::unique_ptr<Page> page;

}  // namespace

extern "C" {

// Creates the window; the page then asks for its controls and runs the first paint.
EMSCRIPTEN_KEEPALIVE void sim_create(int instantPauses, const char* decimalPoint) {
    page = std::make_unique<Page>(instantPauses != 0, decimalPoint);
}

// Every control in creation order as a JSON array, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* sim_controls() {
    page->controls = "[";
    for (const simcore::Control* c : page->form.Controls())
        page->controls += (page->controls.size() > 1 ? ",\n" : "") + page->Json(*c);
    page->controls += "]";
    return page->controls.c_str();
}

// The paint event: the supply frame and, the first time, the TN-S scheme.
EMSCRIPTEN_KEEPALIVE void sim_paint() {
    page->form.Paint();
    page->platform.Present();
}

// One input line of the page (simweb::ApplyInput). A run pauses inside: the page
// calls this asynchronously and sends nothing else until it returns.
EMSCRIPTEN_KEEPALIVE int sim_input(const char* line) {
    bool known = false;
    page->platform.StartRun();
    try {
        known = simweb::ApplyInput(page->form, line);
    } catch (const std::exception& error) {
        // A fault of the program: reported, and the page goes on.
        js_fault(error.what());
    } catch (const simcore::RunAborted&) {}
    page->platform.Present();
    return known ? 1 : 0;
}

// A key pressed during a run (simweb::RunKey): 1 when it was the clock's, done with.
EMSCRIPTEN_KEEPALIVE int sim_run_key(const char* code) {
    return simweb::RunKey(page->form, page->platform.Clock(), code) ? 1 : 0;
}

// The plot of the experiment last run over its input number `chosen` (simweb::PlotJson),
// valid until the next call that returns a text.
EMSCRIPTEN_KEEPALIVE const char* sim_plot(int chosen) {
    page->answer = simweb::PlotJson(page->form, chosen < 0 ? 0 : static_cast<std::size_t>(chosen));
    return page->answer.c_str();
}

// The report page (simweb::ReportOf), valid until the next call that returns a text.
EMSCRIPTEN_KEEPALIVE const char* sim_report(const char* request) {
    page->answer = simweb::ReportOf(page->journal, request);
    return page->answer.c_str();
}

// The journal kept from the last session in place of the rows (none yet): 1 when it was
// taken, and the page is told of its rows.
EMSCRIPTEN_KEEPALIVE int sim_restore(const char* kept) {
    if (!page->journal.Restore(kept)) return 0;
    js_journal(simweb::JournalJson(page->journal).c_str());
    return 1;
}

// Every row of the journal removed (not during a run, whose rows it is writing).
EMSCRIPTEN_KEEPALIVE void sim_clear_journal() {
    if (!page->form.Running()) page->journal.Clear();
}

// The window's caption.
EMSCRIPTEN_KEEPALIVE const char* sim_caption() { return simcore::kWindowCaption; }

}  // extern "C"
