#pragma once
// Shared test fixture of the simulator core: the window on a recording surface and
// a test platform that share one event log, plus the expected call lists of the
// glyphs written out from their geometry tables (independently of glyphs.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "simcore/form.h"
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
inline Lines Node(int x, int y) { return {E(x - 2, y - 2, x + 2, y + 2)}; }
inline Lines Earth(int x, int y) {
    return {W(x - 20, y, x + 20, y), W(x - 10, y + 5, x + 10, y + 5),
            W(x - 2, y + 10, x + 2, y + 10)};
}
inline Lines ArrowTip(int x, int y) { return {W(x + 3, y - 6, x, y), W(x + 6, y - 3, x, y)}; }
inline Lines InputOpen(int y) {
    return Cat({Node(170, y),
                {W(190, y, 170, y - 10), W(177, y - 6, 178, y - 9), W(178, y - 9, 183, y - 7),
                 W(183, y - 7, 182, y - 4)},
                Node(190, y)});
}
inline Lines InputClosed(int y) {
    return Cat({Node(170, y), {W(190, y, 170, y), R(177, y, 183, y - 3)}, Node(190, y)});
}
inline Lines BranchOpen(int x) {
    return Cat({{W(x, 190, x - 10, 170)},
                Node(x, 170),
                {W(x - 6, 177, x - 9, 178), W(x - 9, 178, x - 7, 183), W(x - 7, 183, x - 4, 182)},
                Node(x, 190)});
}
inline Lines BranchClosed(int x) {
    return Cat({{W(x, 190, x, 170)}, Node(x, 170), {R(x, 177, x - 3, 183)}, Node(x, 190)});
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
inline Lines LoadBranch(int x) {
    return {W(x, 70, x, 170), W(x, 190, x, 275), R(x - 10, 275, x + 10, 315)};
}
inline Lines ConsumerBox(int l, int r) {
    return {W(l, 260, r, 260),           W(r, 260, r, 345),           W(r, 345, l, 345),
            W(l, 345, l, 260),           W(r - 90, 315, r - 90, 330), W(r - 60, 315, r - 60, 330),
            W(r - 30, 315, r - 30, 330), W(r - 90, 330, r - 30, 330)};
}
inline Lines NBus() {
    return Cat({{W(120, 130, 170, 130)}, Node(120, 130), {W(190, 130, 660, 130)}});
}
inline Lines RepeatedEarth(int y0, int y1) {
    return Cat({{W(465, y0, 465, y1)}, Node(465, y0), Node(465, y1), Earth(465, y1)});
}
inline Lines Drops(int y) {
    return Cat({{W(290, y, 290, 260)},
                Node(290, y),
                Node(290, 260),
                {W(500, y, 500, 260)},
                Node(500, y),
                Node(500, 260)});
}
inline Lines PenBus() {
    return Cat({{W(120, 130, 660, 130)}, Node(120, 130), Drops(130), RepeatedEarth(130, 245)});
}
inline Lines PeBus() {
    return Cat({{W(120, 160, 660, 160)}, Node(120, 160), Drops(160), RepeatedEarth(160, 245)});
}
inline Lines LocalPeBus() {
    return Cat({{W(240, 160, 660, 160)},
                Drops(160),
                {W(240, 160, 240, 245)},
                Node(240, 245),
                Earth(240, 245)});
}
inline Lines NeutralEarthing() {
    return Cat({{W(120, 70, 120, 245)}, Node(120, 245), Earth(120, 245)});
}
inline Lines ItNeutral() {
    return Cat({{W(120, 70, 120, 160), R(100, 160, 140, 200), W(120, 200, 120, 245)},
                Node(120, 145),
                {W(120, 145, 150, 145), W(150, 145, 150, 178), W(150, 178, 148, 171),
                 W(150, 178, 152, 171), W(150, 182, 148, 189), W(150, 182, 152, 189),
                 W(150, 182, 150, 215), W(120, 215, 150, 215)},
                Node(120, 215),
                Node(120, 245),
                Earth(120, 245)});
}
inline Lines Ep1NBranch() {
    return Cat({{W(320, 130, 320, 170)},
                BranchOpen(320),
                Node(320, 170),
                Node(320, 190),
                {W(320, 190, 320, 330)},
                Node(320, 130),
                {W(320, 330, 350, 330)}});
}
inline Lines Ep1PenLink() {
    return {W(290, 260, 320, 230), W(320, 230, 320, 330), W(320, 330, 350, 330)};
}
inline Lines InputRcd() {
    return {R(173, 30, 187, 16), W(187, 23, 215, 23), W(215, 23, 215, 32),
            Ar(200, 32, 230, 138, 204, 85, 204, 85)};
}
inline Lines Ep1Rcd() {
    return {R(310, 173, 296, 187), W(303, 187, 303, 215), W(303, 215, 312, 215),
            Ar(312, 200, 418, 230, 365, 200, 365, 200)};
}
inline Lines Ep2Rcd() {
    return {R(520, 173, 506, 187), W(513, 187, 513, 215), W(513, 215, 522, 215),
            Ar(522, 200, 598, 230, 560, 200, 560, 200)};
}
inline Lines BoltedFault(int dx) {
    return Cat({{W(520 + dx, 275, 505 + dx, 290), W(505 + dx, 290, 516 + dx, 290),
                 W(516 + dx, 290, 490 + dx, 316)},
                ArrowTip(490 + dx, 316)});
}
inline Lines ResistiveFault() {
    return Cat({{W(520, 275, 505, 290), W(505, 290, 516, 290), W(516, 290, 509, 297),
                 W(509, 297, 507, 295), W(507, 295, 495, 307), W(495, 307, 499, 311),
                 W(499, 311, 511, 299), W(511, 299, 509, 297), W(497, 309, 490, 316)},
                ArrowTip(490, 316)});
}
inline Lines Person(int x, int y) {
    return Cat({{E(x + 47, y - 35, x + 63, y - 51), W(x, y, x + 55, y - 30),
                 W(x + 55, y - 35, x + 55, y + 15), W(x + 55, y - 30, x + 95, y + 15),
                 W(x + 55, y + 15, x + 40, y + 80), W(x + 55, y + 15, x + 70, y + 80)},
                Earth(x + 55, y + 80)});
}
inline Lines TnsFaultLoop() {
    return Cat({{W(148, 100, 530, 100), W(530, 100, 530, 275)},
                BoltedFault(0),
                {W(500, 260, 500, 160), W(120, 160, 500, 160), W(120, 160, 120, 70)}});
}
inline Lines TnsTripped() {
    return Cat({PeBus(),
                NeutralEarthing(),
                Each(BranchOpen, {530, 560, 590}),
                InputClosed(100),
                {W(148, 100, 170, 100), W(190, 100, 530, 100), W(530, 100, 530, 170),
                 W(530, 190, 530, 275)}});
}
inline Lines PeCross() { return {W(476, 166, 488, 154), W(476, 154, 488, 166)}; }
inline Lines PenCross() { return {W(266, 136, 278, 124), W(266, 124, 278, 136)}; }

// Supply frame of every paint (transformer, phase rows, consumers), pen black first.
inline Lines SupplyFrame() {
    return Cat(
        {{W(20, 70, 28, 70), E(26, 30, 106, 110), Ar(80, 30, 160, 110, 120, 30, 120, 30),
          W(107, 70, 120, 70), W(120, 70, 129, 56), W(120, 70, 129, 84), W(70, 60, 70, 80),
          W(70, 60, 59, 70), W(70, 80, 59, 70)},
         {W(160, 70, 170, 70), W(190, 70, 660, 70), W(20, 40, 40, 40), W(148, 40, 170, 40),
          W(190, 40, 660, 40), W(20, 100, 40, 100), W(148, 100, 170, 100), W(190, 100, 660, 100)},
         ConsumerBox(280, 440),
         Node(380, 70),
         LoadBranch(380),
         LoadBranch(350),
         {W(350, 70, 350, 100)},
         Node(350, 100),
         LoadBranch(410),
         {W(410, 70, 410, 40)},
         Node(410, 40),
         ConsumerBox(490, 620),
         Node(560, 70),
         LoadBranch(560),
         LoadBranch(530),
         {W(530, 70, 530, 100)},
         Node(530, 100),
         LoadBranch(590),
         {W(590, 70, 590, 40)},
         Node(590, 40)});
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
