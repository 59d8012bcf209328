// The window's setters, the binding's entries and the network choice.
#include <string>

#include "simcore/form.h"
#include "simcore/networks.h"
#include "textio/utf8.h"

namespace simcore {

void WindowModel::Changed(const Control& c, ControlProperty what) {
    if (OnControlChanged) OnControlChanged(c, what);
    if (OnControlWatched) OnControlWatched(c, what);
}

void WindowModel::SetText(Control& c, const std::string& text) {
    c.text = text;
    Changed(c, ControlProperty::Text);
}

void WindowModel::SetVisible(Control& c, bool visible) {
    c.visible = visible;
    Changed(c, ControlProperty::Visible);
}

void WindowModel::Show(std::initializer_list<Control*> cs) {
    for (Control* c : cs) Show(*c);
}

void WindowModel::Hide(std::initializer_list<Control*> cs) {
    for (Control* c : cs) Hide(*c);
}

void WindowModel::SetEnabled(Control& c, bool enabled) {
    c.enabled = enabled;
    Changed(c, ControlProperty::Enabled);
}

void WindowModel::SetColour(Control& c, Colour colour) {
    c.colour = colour;
    Changed(c, ControlProperty::Colour);
}

void WindowModel::WriteNumber(Control& box, double value) {
    derivations_.erase(&box);
    SetText(box, Platform.NumberToText(value));
}

void WindowModel::WriteNumber(Control& box, const Calc& value) {
    derivations_.insert_or_assign(&box, value);
    SetText(box, Platform.NumberToText(value.Value()));
}

void WindowModel::WriteValues(const FaultValues& values) {
    for (const BoxValue& v : values) WriteNumber(this->*(v.box), v.value);
}

const Calc* WindowModel::DerivationOf(const Control& box) const {
    const auto it = derivations_.find(&box);
    return it == derivations_.end() ? nullptr : &it->second;
}

std::vector<std::string> WindowModel::DerivationLines(const Control& box) const {
    const Calc* value = DerivationOf(box);
    if (value == nullptr) return {};
    for (const ResultBox& r : kResultBoxes) {
        if (&(const_cast<WindowModel*>(this)->*(r.box)) != &box) continue;
        return DescribeResult(r.heading, r.unit, *value, ReadableNumbers([this](double v) {
                                  return Platform.NumberToText(v);
                              }));
    }
    return {};
}

double WindowModel::ReadInput(const Control& box, std::size_t chars) {
    InputPrefix = std::string(textio::TakeChars(box.text, chars));
    std::optional<double> value = Platform.TextToNumber(InputPrefix);
    if (!value) throw ConversionError(InputPrefix);
    return *value;
}

void WindowModel::RunGuarded(Control* button, const std::function<void()>& handler) {
    // A click served at a pump point of a run runs its handler inside that run.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(handlerDepth_);
    try {
        handler();
    } catch (const ConversionError& error) {
        // The run stops where the input failed; the student corrects it and runs again.
        if (button != nullptr) SetEnabled(*button, true);
        Platform.ShowError(error.what());
    } catch (const RunAborted&) {
        // The window is closing: every run under way stops, the outermost one last.
        if (handlerDepth_ > 1) throw;
    }
}

void WindowModel::Click(Control& button) {
    if (button.kind != ControlKind::Button || !button.visible || !button.enabled) return;
    if (&button == &Ok1) {
        RunGuarded(&button, [this] { Ok1Click(); });
    } else if (const NetworkType* type = NetworkOf(button)) {
        RunGuarded(&button, [this, type] { RunExperimentOf(*type); });
    }
}

bool WindowModel::Click(std::string_view name) {
    Control* c = Find(name);
    if (c == nullptr) return false;
    Click(*c);
    return true;
}

void WindowModel::ClickFreeArea() {
    if (Running()) return;
    RunGuarded(nullptr, [this] { Ok1Click(); });
}

bool WindowModel::IsFreeArea(int x, int y) {
    return x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight &&
           (x >= kPictureRight || y >= kPictureBottom);
}

void WindowModel::Ok1Click() {
    NetworkTypeCode = std::string(textio::TakeChars(TyS.text, 3));
    const NetworkType* type = FindNetworkType(NetworkTypeCode);
    // A text that names no network type leaves the network choice on screen, so the
    // student can correct it (hiding it would leave no way on).
    if (type == nullptr) return;

    EraseNetworkParts();
    Hide({&VybSeti, &Uz});
    Show(Fpe);
    Hide({&Ratt, &Rat});
    SetText(Fn, "N");
    Hide({&TyS, &Ok1});
    Show(VispTNS);
    type->setUp(*this);
}

}  // namespace simcore
