#pragma once
// Test doubles: a surface that records its calls and a platform that records
// pumps, pauses and beeps and sleeps for nothing. Both can write into one shared
// EventLog, so a test sees drawing, waiting and (through WindowModel::OnControlChanged,
// see AttachLog) text changes in the order they happened.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "simcore/numtext.h"
#include "simcore/platform.h"
#include "simcore/surface.h"

namespace simcore {

class WindowModel;

struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// One recorded drawing call with the pen it was drawn with.
struct DrawCall {
    enum class Op { Wire, Rectangle, Ellipse, Arc } op;
    int c[8];
    Colour pen;
    PenStyle style;
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

// "wire 20,70 28,70", "rect 177,40 183,37", "ellipse 168,38 172,42",
// "arc 80,30 160,110 120,30 120,30" (no colour).
std::string Describe(const DrawCall& call);

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(EventLog* log = nullptr) : log_(log) {}

    void SetPenColour(Colour colour) override;
    void SetPenStyle(PenStyle style) override;
    void Wire(Point from, Point to) override;
    void Rectangle(const Rect& box) override;
    void Ellipse(const Rect& box) override;
    void Arc(const Rect& box, Point from, Point to) override;

    Colour PenColour() const { return pen_; }
    PenStyle Style() const { return style_; }
    std::vector<DrawCall> calls;

    // The calls described, one per line; with colours: "clRed wire 148,100 530,100".
    std::vector<std::string> Lines(bool withColour = false) const;
    void Clear() { calls.clear(); }

private:
    void Record(DrawCall::Op op, std::initializer_list<int> c);
    EventLog* log_;
    Colour pen_ = Colour::Black;
    PenStyle style_ = PenStyle::Solid;
};

// Log lines: "pump", "pause 1000", "beep", "error <message>".
class TestPlatform : public RunPlatform {
public:
    explicit TestPlatform(EventLog* log = nullptr) : log_(log) {}

    void Pump() override;
    void Pause(int milliseconds) override;
    void Beep() override;
    std::string NumberToText(double value) override { return FormatGeneral15(value); }
    std::optional<double> TextToNumber(const std::string& text) override {
        return ParseDecimal(text);
    }
    void ShowError(const std::string& message) override;

    int pumps = 0;
    int beeps = 0;
    long long pausedMs = 0;
    std::vector<int> pauses;
    std::vector<std::string> errors;
    // Run at every pump, e.g. to serve a queued paint or click.
    std::function<void()> onPump;

private:
    EventLog* log_;
};

// Logs every control change of the form as "<name>.text = <text>",
// "<name>.visible = 1", "<name>.enabled = 0", "<name>.colour = clRed" (one line per setter call).
void AttachLog(WindowModel& form, EventLog& log);

}  // namespace simcore
