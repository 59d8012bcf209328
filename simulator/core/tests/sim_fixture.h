#pragma once
// Shared test fixture of the simulator core: the window on a recording surface and
// a test platform that share one event log, plus the expected call lists of the
// glyphs (recorded from the glyphs, whose pictures glyphs_test.cpp holds).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "simcore/recording.h"

namespace simcore::testing {

using Lines = std::vector<std::string>;

inline std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
inline std::string W(int x1, int y1, int x2, int y2) {
    return "wire " + P(x1, y1) + " " + P(x2, y2);
}
inline std::string R(int x1, int y1, int x2, int y2) {
    return "rect " + P(x1, y1) + " " + P(x2, y2);
}
inline std::string E(int x1, int y1, int x2, int y2) {
    return "ellipse " + P(x1, y1) + " " + P(x2, y2);
}
inline std::string Ar(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return "arc " + P(x1, y1) + " " + P(x2, y2) + " " + P(x3, y3) + " " + P(x4, y4);
}

inline Lines Cat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- Expected glyph calls ----
// What a glyph draws, as the calls it makes, taken from the glyph itself: its picture
// is held by the snapshots of glyphs_test.cpp, so a run's expected drawing is written
// in glyphs, not in coordinates.
template <typename Draw>
Lines Calls(Draw draw) {
    RecordingSurface s;
    draw(s);
    return s.Lines();
}
// The same with the pen and style changes the glyph makes, as a run's log shows them.
template <typename Draw>
Lines LoggedCalls(Draw draw) {
    EventLog log;
    RecordingSurface s(&log);
    draw(s);
    return log.lines;
}

inline Lines Node(int x, int y) {
    return Calls([=](Surface& s) { DrawNode(s, {x, y}); });
}
inline Lines ArrowTip(int x, int y) {
    return Calls([=](Surface& s) { DrawArrowTip(s, {x, y}); });
}
inline Lines InputOpen(int y) {
    return Calls([=](Surface& s) { DrawInputPoleOpen(s, y); });
}
inline Lines InputClosed(int y) {
    return Calls([=](Surface& s) { DrawInputPoleClosed(s, y); });
}
inline Lines BranchOpen(int x) {
    return Calls([=](Surface& s) { DrawBranchPoleOpen(s, x); });
}
inline Lines BranchClosed(int x) {
    return Calls([=](Surface& s) { DrawBranchPoleClosed(s, x); });
}
template <typename F>
Lines Each(F glyph, std::initializer_list<int> at) {
    Lines out;
    for (int v : at) {
        Lines g = glyph(v);
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}
inline Lines NBus() { return Calls(DrawNBus); }
inline Lines RepeatedEarth(int y0, int y1) {
    return Calls([=](Surface& s) { DrawRepeatedEarth(s, y0, y1); });
}
inline Lines PenBus() { return Calls(DrawPenBus); }
inline Lines PeBus() { return Calls(DrawPeBus); }
inline Lines LocalPeBus() { return Calls(DrawLocalPeBus); }
inline Lines NeutralEarthing() { return Calls(DrawNeutralEarthing); }
inline Lines ItNeutral() { return Calls(DrawItNeutral); }
inline Lines Ep1NBranch() { return Calls(DrawEp1NBranch); }
inline Lines Ep1PenLink() { return Calls(DrawEp1PenLink); }
inline Lines InputRcd() { return Calls(DrawInputRcd); }
inline Lines Ep1Rcd() { return Calls(DrawEp1Rcd); }
inline Lines Ep2Rcd() { return Calls(DrawEp2Rcd); }
inline Lines BoltedFault(int dx) {
    return Calls([=](Surface& s) { DrawBoltedFault(s, dx); });
}
inline Lines ResistiveFault() { return Calls(DrawResistiveFault); }
inline Lines Person(int x, int y) {
    return Calls([=](Surface& s) { DrawPersonFigure(s, {x, y}); });
}
inline Lines TnsFaultLoop() { return Calls(DrawTnsFaultLoop); }
inline Lines TnsTripped() { return Calls(DrawTnsTripped); }
inline Lines PeCross() { return Calls(DrawPeBreakCross); }
inline Lines PenCross() { return Calls(DrawPenBreakCross); }

// Supply frame of every paint (transformer, phase rows, consumers), pen black first.
inline Lines SupplyFrame() {
    return Calls([](Surface& s) {
        DrawTransformer(s);
        DrawPhaseRows(s);
        DrawConsumers(s);
    });
}

// ---- The window with its doubles ----
// One window on a recording surface and the test platform, sharing one log. Use it
// directly for one case of a table (a fresh window per case), or through SimTest.
struct Sim {
    Sim() { AttachLog(form, log); }
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    // Start as the program does (first paint), then forget what was recorded.
    void Start() {
        form.Paint();
        Reset();
    }
    void Reset() {
        log.Clear();
        surface.Clear();
        platform.pumps = platform.beeps = 0;
        platform.pausedMs = 0;
        platform.pauses.clear();
        platform.errors.clear();
    }
    // Confirm a network type as the student would: type it, press Ok1.
    void Confirm(const std::string& type) {
        form.TypeText(form.TyS, type);
        form.Click(form.Ok1);
    }
    // Choose an experiment by its list text and press the type's Ok button.
    void Choose(Control& list, Control& ok, const std::string& text) {
        form.TypeText(list, text);
        form.Click(ok);
    }
    // Names of the visible controls among the given ones.
    std::vector<std::string> VisibleOf(std::initializer_list<const Control*> cs) const {
        std::vector<std::string> out;
        for (const Control* c : cs)
            if (c->visible) out.push_back(c->name);
        return out;
    }
    // Log lines that start with one of the prefixes, in order.
    Lines LogFiltered(std::initializer_list<const char*> prefixes) const {
        Lines out;
        for (const std::string& l : log.lines)
            for (const char* p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }

    EventLog log;
    RecordingSurface surface{&log};
    TestPlatform platform{&log};
    WindowModel form{surface, platform};
};

class SimTest : public ::testing::Test, public Sim {};

}  // namespace simcore::testing
