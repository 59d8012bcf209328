// The recording test doubles.
#include "simcore/recording.h"

#include "simcore/form.h"

namespace simcore {

namespace {
// Turns drawing calls and platform waits into data a test can compare. The shape methods pass
// their coordinates to one recorder, which stores them with the current pen and, when a log was
// given, adds the described line; the platform methods count or store their calls and log them in
// the same way. AttachLog sends control changes into a log too, so one shared log keeps the order
// across surface, platform and form.
std::string Pt(const int* c) { return std::to_string(c[0]) + "," + std::to_string(c[1]); }
}  // namespace

std::string Describe(const DrawCall& call) {
    switch (call.op) {
        case DrawCall::Op::Wire: return "wire " + Pt(call.c) + " " + Pt(call.c + 2);
        case DrawCall::Op::Rectangle: return "rect " + Pt(call.c) + " " + Pt(call.c + 2);
        case DrawCall::Op::Ellipse: return "ellipse " + Pt(call.c) + " " + Pt(call.c + 2);
        case DrawCall::Op::Arc:
            return "arc " + Pt(call.c) + " " + Pt(call.c + 2) + " " + Pt(call.c + 4) + " " +
                   Pt(call.c + 6);
    }
    return "?";
}

void RecordingSurface::SetPenColour(Colour colour) {
    pen_ = colour;
    if (log_) log_->Add(std::string("pen ") + ColourName(colour));
}

void RecordingSurface::SetPenStyle(PenStyle style) {
    style_ = style;
    if (log_) log_->Add(style == PenStyle::Solid ? "style solid" : "style dotted");
}

void RecordingSurface::Record(DrawCall::Op op, std::initializer_list<int> c) {
    // The empty braces zero all eight coordinates, so a wire, which fills four, leaves c[4] to
    // c[7] at 0 and the defaulted comparison of two calls stays meaningful.
    DrawCall call{op, {}, pen_, style_};
    int k = 0;
    for (int v : c) call.c[k++] = v;
    calls.push_back(call);
    if (log_) log_->Add(Describe(call));
}

void RecordingSurface::Wire(Point from, Point to) {
    Record(DrawCall::Op::Wire, {from.x, from.y, to.x, to.y});
}
void RecordingSurface::Rectangle(const Rect& box) {
    Record(DrawCall::Op::Rectangle, {box.p1.x, box.p1.y, box.p2.x, box.p2.y});
}
void RecordingSurface::Ellipse(const Rect& box) {
    Record(DrawCall::Op::Ellipse, {box.p1.x, box.p1.y, box.p2.x, box.p2.y});
}
void RecordingSurface::Arc(const Rect& box, Point from, Point to) {
    Record(DrawCall::Op::Arc, {box.p1.x, box.p1.y, box.p2.x, box.p2.y, from.x, from.y, to.x, to.y});
}

std::vector<std::string> RecordingSurface::Lines(bool withColour) const {
    std::vector<std::string> out;
    for (const DrawCall& call : calls) {
        std::string line = Describe(call);
        // The colour is the one stored with the call, not the surface's present pen.
        if (withColour) line = std::string(ColourName(call.pen)) + " " + line;
        out.push_back(std::move(line));
    }
    return out;
}

void TestPlatform::Pump() {
    ++pumps;
    if (log_) log_->Add("pump");
    // Runs after the count and the log line, so whatever the callback does, be it a click or a
    // throw, comes after its own pump in the log.
    if (onPump) onPump();
}

void TestPlatform::Pause(int milliseconds) {
    pauses.push_back(milliseconds);
    pausedMs += milliseconds;
    if (log_) log_->Add("pause " + std::to_string(milliseconds));
}

void TestPlatform::Beep() {
    ++beeps;
    if (log_) log_->Add("beep");
}

void TestPlatform::ShowError(const std::string& message) {
    errors.push_back(message);
    if (log_) log_->Add("error " + message);
}

void AttachLog(WindowModel& form, EventLog& log) {
    // The lambda holds a reference to the log, so the log must live as long as the form can call
    // it. Assigning replaces a handler set earlier.
    form.OnControlChanged = [&log](const Control& c, ControlProperty what) {
        switch (what) {
            case ControlProperty::Text: log.Add(c.name + ".text = " + c.text); break;
            case ControlProperty::Visible:
                log.Add(c.name + ".visible = " + (c.visible ? "1" : "0"));
                break;
            case ControlProperty::Enabled:
                log.Add(c.name + ".enabled = " + (c.enabled ? "1" : "0"));
                break;
            case ControlProperty::Colour:
                log.Add(c.name + ".colour = " + ColourName(c.colour));
                break;
        }
    };
}

}  // namespace simcore
