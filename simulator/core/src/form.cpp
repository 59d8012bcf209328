// The window's setters, the binding's entries and the network choice.
#include <string>

#include "simcore/form.h"
#include "simcore/glyphs.h"
#include "textio/utf8.h"

namespace simcore {

void TProgr1::Changed(const Control& c, ControlProperty what) {
  if (OnControlChanged) OnControlChanged(c, what);
  if (OnControlWatched) OnControlWatched(c, what);
}

void TProgr1::SetText(Control& c, const std::string& text) {
  c.text = text;
  Changed(c, ControlProperty::Text);
}

void TProgr1::SetVisible(Control& c, bool visible) {
  c.visible = visible;
  Changed(c, ControlProperty::Visible);
}

void TProgr1::Show(std::initializer_list<Control*> cs) {
  for (Control* c : cs) Show(*c);
}

void TProgr1::Hide(std::initializer_list<Control*> cs) {
  for (Control* c : cs) Hide(*c);
}

void TProgr1::SetEnabled(Control& c, bool enabled) {
  c.enabled = enabled;
  Changed(c, ControlProperty::Enabled);
}

void TProgr1::SetColour(Control& c, Colour colour) {
  c.colour = colour;
  Changed(c, ControlProperty::Colour);
}

void TProgr1::WriteNumber(Control& box, double value) { SetText(box, Platform.NumberToText(value)); }

double TProgr1::ReadInput(const Control& box, std::size_t chars) {
  InputPrefix = std::string(textio::TakeChars(box.text, chars));
  std::optional<double> value = Platform.TextToNumber(InputPrefix);
  if (!value) throw ConversionError(InputPrefix);
  return *value;
}

void TProgr1::RunGuarded(Control* button, const std::function<void()>& handler) {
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

void TProgr1::Click(Control& button) {
  if (button.kind != ControlKind::Button || !button.visible || !button.enabled) return;
  void (TProgr1::*handler)() = nullptr;
  if (&button == &Ok1) handler = &TProgr1::Ok1Click;
  else if (&button == &OkTNS) handler = &TProgr1::OkTNSClick;
  else if (&button == &OkTNC) handler = &TProgr1::OkTNCClick;
  else if (&button == &OkTT) handler = &TProgr1::OkTTClick;
  else if (&button == &OkIT) handler = &TProgr1::OkITClick;
  if (handler == nullptr) return;
  RunGuarded(&button, [this, handler] { (this->*handler)(); });
}

bool TProgr1::Click(std::string_view name) {
  Control* c = Find(name);
  if (c == nullptr) return false;
  Click(*c);
  return true;
}

void TProgr1::ClickFreeArea() {
  if (Running()) return;
  RunGuarded(nullptr, [this] { Ok1Click(); });
}

bool TProgr1::IsFreeArea(int x, int y) {
  return x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight && (x >= 750 || y >= 497);
}

void TProgr1::Ok1Click() {
  NetworkTypeCode = std::string(textio::TakeChars(TyS.text, 3));
  void (TProgr1::*setUp)() = nullptr;
  if (NetworkTypeCode == "TNS") setUp = &TProgr1::SetUpTns;
  else if (NetworkTypeCode == "TNC") setUp = &TProgr1::SetUpTnc;
  else if (NetworkTypeCode == "TT") setUp = &TProgr1::SetUpTt;
  else if (NetworkTypeCode == "IT") setUp = &TProgr1::SetUpIt;
  // A text that names no network type leaves the network choice on screen, so the
  // student can correct it (hiding it would leave no way on).
  if (setUp == nullptr) return;

  EraseNetworkParts();
  Hide({&VybSeti, &Uz});
  Show(Fpe);
  Hide({&Ratt, &Rat});
  SetText(Fn, "N");
  Hide({&TyS, &Ok1});
  Show(VispTNS);
  (this->*setUp)();
}

}  // namespace simcore
