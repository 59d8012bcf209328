#pragma once
// Fixture for the experiment runs of TN-C, TT and IT: the window painted, the type
// confirmed, the inputs typed, then one run recorded. The log and the platform's
// records hold that run only; the drawing keeps everything since the start, so the
// final state of every breaker pole can be read from it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sim_fixture.h"
#include "simcore/mending_surface.h"
#include "simcore/pixel_surface.h"

namespace simcore::testing {

inline Lines Repeat(int times, const Lines& body) {
    Lines out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Lines PersonShown(int x, int y) {
    return Cat({Person(x, y), {"Upri.visible = 1", "Upr.visible = 1", "Vp.visible = 1"}});
}

// The fault loops.
inline Lines TncFaultLoop() { return Calls(DrawTncFaultLoop); }
inline Lines TtFaultLoop() { return Calls(DrawTtFaultLoop); }
// The same as logged, with the pen style switched around the earth path.
inline Lines TtFaultLoopLog() { return LoggedCalls(DrawTtFaultLoop); }
inline Lines ItDoubleFaultLoop() { return Calls(DrawItDoubleFaultLoop); }

// The common preparation of TN-S, TN-C and TT as logged (Raa and Rn read last).
inline Lines PrepareRunLog() {
    return Cat({{"Regi.visible = 1", "pen clBtnFace"},
                Each(InputOpen, {40, 70, 100}),
                PersonShown(620, 260),
                PersonShown(590, 227),
                ResistiveFault(),
                Ep2Rcd(),
                {"Upri.visible = 0", "Upr.visible = 0", "Vp.visible = 0"},
                PenCross(),
                PeCross(),
                Each(BranchOpen, {530, 560, 590}),
                {"pen clBlack"},
                Each(InputClosed, {40, 70, 100}),
                Each(BranchClosed, {530, 560, 590}),
                Calls(DrawPenBreakMend),
                {"U1.text = 220", "U2.text = 220", "U3.text = 220", "U4.text = 0", "Ia.text = 4",
                 "Ib.text = 4", "Ic.text = 4", "Upri.text = 0"}});
}

// Matches a written text against an expected one. "~234.6602" means a number that
// rounds to 234.6602 at the digits given; anything else must be equal.
inline ::testing::AssertionResult Matches(const std::string& expected, const std::string& actual) {
    if (expected.empty() || expected[0] != '~') {
        if (expected == actual) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "\"" << actual << "\" is not \"" << expected << "\"";
    }
    const std::string digits = expected.substr(1);
    const std::size_t point = digits.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    const double want = std::strtod(digits.c_str(), nullptr);
    char* end = nullptr;
    const double got = std::strtod(actual.c_str(), &end);
    if (end != actual.c_str() && *end == '\0' &&
        std::fabs(got - want) <= 0.5 * std::pow(10.0, -decimals) + 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << actual << "\" is not about " << digits;
}

inline ::testing::AssertionResult MatchAll(const Lines& expected, const Lines& actual) {
    if (expected.size() != actual.size()) {
        auto r = ::testing::AssertionFailure() << expected.size() << " texts expected, written:";
        for (const std::string& a : actual) r << " \"" << a << "\"";
        return r;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ::testing::AssertionResult r = Matches(expected[i], actual[i]);
        if (!r) return r << " (write " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

// One experiment of a table: the list text, the texts written into the result boxes
// and Regi during the run (in order, preparation included), the poles it leaves, its
// pauses, what it draws in red and in yellow, and the colours in which the heads of
// the two persons are drawn (at ЭП2's enclosure and at its phase A).
struct BoxWrites {
    const char* box;
    Lines texts;
};
struct RunCase {
    const char* code;
    std::vector<BoxWrites> writes;
    const char* poles;
    std::vector<int> pauses;
    long long pausedMs;
    Lines red;
    Lines yellow;
    const char* headAt620;
    const char* headAt590;
};

// The defaults with the boxes given in `changed` replaced.
inline std::vector<BoxWrites> With(std::vector<BoxWrites> defaults,
                                   const std::vector<BoxWrites>& changed) {
    for (const BoxWrites& c : changed) {
        auto it = std::find_if(defaults.begin(), defaults.end(),
                               [&](const BoxWrites& d) { return std::string(d.box) == c.box; });
        if (it != defaults.end())
            it->texts = c.texts;
        else
            defaults.push_back(c);
    }
    return defaults;
}

inline void PrintTo(const RunCase& c, std::ostream* os) { *os << '"' << c.code << '"'; }

class RunTest : public SimTest {
protected:
    // Paint, confirm the type, type the inputs and the experiment text; then clear the
    // log and the platform's records and press the button.
    void RunWith(const std::string& type, Control& list, Control& ok, const std::string& code,
                 std::initializer_list<std::pair<Control*, std::string>> inputs) {
        form.Paint();
        Confirm(type);
        Again(list, ok, code, inputs);
    }
    // One more run on the scheme as it is.
    void Again(Control& list, Control& ok, const std::string& code,
               std::initializer_list<std::pair<Control*, std::string>> inputs = {}) {
        for (const auto& [box, text] : inputs) form.TypeText(*box, text);
        form.TypeText(list, code);
        log.Clear();
        platform.pumps = platform.beeps = 0;
        platform.pausedMs = 0;
        platform.pauses.clear();
        platform.errors.clear();
        mark = surface.calls.size();
        form.Click(ok);
    }

    // Every text written into the control during the run, in order; a name with a
    // property ("Uki.colour") gives the values of that property instead.
    Lines Writes(const std::string& name) const {
        const std::string prefix =
            name.find('.') == std::string::npos ? name + ".text = " : name + " = ";
        Lines out;
        for (const std::string& l : log.lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
    // Checks the order in which the run wrote the result boxes and Regi, across the
    // boxes: each expected entry is a box name and its text (a "~" text as in Matches).
    ::testing::AssertionResult WroteInOrder(
        const std::vector<std::pair<std::string, std::string>>& expected) const {
        static const char* const kBoxes[] = {"Regi", "U1", "U2", "U3", "U4",
                                             "Upri", "Ia", "Ib", "Ic"};
        Lines boxes, texts, wantBoxes, wantTexts;
        for (const std::string& l : log.lines)
            for (const char* b : kBoxes) {
                const std::string prefix = std::string(b) + ".text = ";
                if (l.rfind(prefix, 0) == 0) {
                    boxes.push_back(b);
                    texts.push_back(l.substr(prefix.size()));
                }
            }
        for (const auto& [box, text] : expected) {
            wantBoxes.push_back(box);
            wantTexts.push_back(text);
        }
        if (boxes != wantBoxes) {
            auto r = ::testing::AssertionFailure() << "boxes written:";
            for (std::size_t i = 0; i < boxes.size(); ++i) r << ' ' << boxes[i] << '=' << texts[i];
            return r;
        }
        return MatchAll(wantTexts, texts);
    }

    // The log of the run from its first line with that prefix on.
    Lines LogFrom(const std::string& first) const {
        auto it = std::find_if(log.lines.begin(), log.lines.end(),
                               [&](const std::string& l) { return l.rfind(first, 0) == 0; });
        return Lines(it, log.lines.end());
    }
    // The calls drawn in the colour during the run.
    Lines Drawn(Colour colour) const {
        Lines out;
        for (std::size_t i = mark; i < surface.calls.size(); ++i)
            if (surface.calls[i].pen == colour) out.push_back(Describe(surface.calls[i]));
        return out;
    }
    // The colours the head of the person at (x, y) was drawn in during the run.
    std::string HeadColours(int x, int y) const {
        const std::string head = Person(x, y).front();  // the figure begins with its head
        std::string out;
        for (std::size_t i = mark; i < surface.calls.size(); ++i)
            if (Describe(surface.calls[i]) == head) {
                if (!out.empty()) out += ' ';
                out += ColourName(surface.calls[i].pen);
            }
        return out;
    }
    // The pen of the last call drawn with exactly this description since the start, or "none".
    std::string LastPen(const std::string& call) const {
        for (std::size_t i = surface.calls.size(); i-- > 0;)
            if (Describe(surface.calls[i]) == call) return ColourName(surface.calls[i].pen);
        return "none";
    }

    // The state of every breaker pole after all that was drawn since the start:
    // "Q ssss Q1 ssss Q2 sss" for Q's rows 40, 70, 100, 130, Q1's columns 320, 350, 380,
    // 410 and Q2's 530, 560, 590. C: closed (black), Y: closed in yellow, O: open,
    // -: not drawn or erased, ?: anything else.
    std::string Poles() const {
        const auto state = [this](const std::string& closed, const std::string& open) {
            const std::string c = LastPen(closed), o = LastPen(open);
            const bool cShown = c != "none" && c != "clBtnFace",
                       oShown = o != "none" && o != "clBtnFace";
            if (cShown && !oShown) return c == "clBlack" ? 'C' : c == "clYellow" ? 'Y' : '?';
            if (oShown && !cShown) return o == "clBlack" ? 'O' : '?';
            return cShown ? '?' : '-';
        };
        // A closed pole is known by its box, an open one by its blade.
        const auto first = [](const Lines& calls, const char* kind) {
            return *std::find_if(calls.begin(), calls.end(),
                                 [&](const std::string& c) { return c.rfind(kind, 0) == 0; });
        };
        const auto input = [&](int y) {
            return state(first(InputClosed(y), "rect"), first(InputOpen(y), "wire"));
        };
        const auto branch = [&](int x) {
            return state(first(BranchClosed(x), "rect"), first(BranchOpen(x), "wire"));
        };
        std::string out = "Q ";
        for (int y : rows::kAll) out += input(y);
        out += " Q1 ";
        for (int x : cols::kEp1All) out += branch(x);
        out += " Q2 ";
        for (int x : cols::kEp2Phases) out += branch(x);
        return out;
    }

    // Checks the finished run against its case.
    void Check(const RunCase& c) const {
        for (const BoxWrites& w : c.writes) {
            SCOPED_TRACE(w.box);
            EXPECT_TRUE(MatchAll(w.texts, Writes(w.box)));
        }
        EXPECT_EQ(Poles(), c.poles);
        EXPECT_EQ(platform.pauses, c.pauses);
        EXPECT_EQ(platform.pausedMs, c.pausedMs);
        EXPECT_EQ(Drawn(Colour::Red), c.red);
        EXPECT_EQ(Drawn(Colour::Yellow), c.yellow);
        EXPECT_EQ(HeadColours(620, 260), c.headAt620);
        EXPECT_EQ(HeadColours(590, 227), c.headAt590);
    }

    // The picture of everything drawn since the start, as the window shows it: the
    // calls played on the raster through the surface that keeps what stands drawn.
    PixelSurface Picture() const {
        PixelSurface raster;
        MendingSurface picture(raster);
        for (const DrawCall& call : surface.calls) {
            picture.SetPenColour(call.pen);
            picture.SetPenStyle(call.style);
            const int* c = call.c;
            switch (call.op) {
                case DrawCall::Op::Wire: picture.Wire({c[0], c[1]}, {c[2], c[3]}); break;
                case DrawCall::Op::Rectangle:
                    picture.Rectangle({{c[0], c[1]}, {c[2], c[3]}});
                    break;
                case DrawCall::Op::Ellipse: picture.Ellipse({{c[0], c[1]}, {c[2], c[3]}}); break;
                case DrawCall::Op::Arc:
                    picture.Arc({{c[0], c[1]}, {c[2], c[3]}}, {c[4], c[5]}, {c[6], c[7]});
                    break;
            }
        }
        return raster;
    }

    std::size_t mark = 0;
};

// The number of pixels in which two pictures differ.
inline int DifferingPixels(const PixelSurface& a, const PixelSurface& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return n;
}

}  // namespace simcore::testing
