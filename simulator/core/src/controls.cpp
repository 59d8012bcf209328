// The window's controls: kind, place, initial text and items, shown at start, font.
#include <stdexcept>
#include <vector>

#include "simcore/form.h"

namespace simcore {

const char* const kWindowCaption =
    "ЗОВЕЛУ, каф ВЛМ,   \"Режимы нейтрали в эл. сетях напряжением ниже 1000 в.\"";

namespace {

using K = ControlKind;

struct ControlSpec {
  const char* name;
  ControlKind kind;
  int left, top, width, height;
  const char* text;
  bool visible;
  int fontPx;  // 0: the kind's usual size
};

// Labels size themselves (width and height 0) unless a size is given.
const ControlSpec kControls[] = {
    {"PaintBox1", K::PaintBox, 0, -56, 750, 553, "", true, 0},
    // Network choice.
    {"VybSeti", K::Label, 144, 336, 0, 0, "Выбор типа сети", true, 0},
    {"TyS", K::ComboBox, 168, 360, 57, 21, "TNS", true, 0},
    {"Ok1", K::Button, 224, 360, 33, 25, "OK", true, 0},
    // Experiment choice.
    {"VispTNS", K::Label, 128, 352, 0, 0, "Выбор испытания", false, 0},
    {"IspTNS", K::ComboBox, 24, 368, 433, 21,
     "1) Однофазное к.з. металлическое, защита - МТЗ (автоматич. выключатель).", false, 0},
    {"OkTNS", K::Button, 456, 368, 33, 25, "Ok", false, 0},
    {"IspTNC", K::ComboBox, 24, 368, 449, 21,
     "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).", false, 0},
    {"OkTNC", K::Button, 472, 368, 33, 25, "Ok", false, 0},
    {"IspTT", K::ComboBox, 24, 368, 449, 21,
     "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)", false, 0},
    {"OkTT", K::Button, 472, 368, 33, 25, "Ok", false, 0},
    {"IspIT", K::ComboBox, 24, 368, 433, 21, "1) Первое замыкание на землю.", false, 0},
    {"OkIT", K::Button, 456, 368, 25, 25, "Ok", false, 0},
    // Inputs.
    {"Rn", K::Edit, 80, 253, 25, 21, "4", true, 0},
    {"Rnn", K::Label, 62, 256, 0, 0, "Rn", true, 0},
    {"Om", K::Label, 104, 256, 0, 0, "Ом", true, 0},
    {"Raa", K::Edit, 437, 220, 25, 21, "4", true, 0},
    {"Ra", K::Label, 440, 205, 0, 0, "Ra", true, 0},
    {"RaOm", K::Label, 472, 220, 0, 0, "Ом", true, 0},
    {"Ratt", K::Edit, 200, 252, 25, 21, "10", false, 0},
    {"Rat", K::Label, 180, 256, 0, 0, "Ra", false, 0},
    {"Lka", K::Edit, 208, 288, 33, 21, "1000", false, 0},
    {"Lkab", K::Label, 32, 288, 0, 0, "Суммарная длина кабелей", false, 0},
    {"M", K::Label, 240, 288, 0, 0, "м", false, 0},
    // Results.
    {"U1", K::Edit, 696, 24, 25, 21, "0", true, 0},
    {"Ua", K::Label, 672, 32, 0, 0, "Ua", true, 0},
    {"B1", K::Label, 728, 32, 0, 0, "B", true, 0},
    {"U2", K::Edit, 696, 56, 25, 21, "0", true, 0},
    {"Ub", K::Label, 672, 64, 0, 0, "Ub", true, 0},
    {"B2", K::Label, 728, 64, 0, 0, "B", true, 0},
    {"U3", K::Edit, 696, 88, 25, 21, "0", true, 0},
    {"Uc", K::Label, 672, 96, 0, 0, "Uc", true, 0},
    {"B3", K::Label, 728, 96, 0, 0, "B", true, 0},
    {"U4", K::Edit, 696, 120, 25, 21, "0", true, 0},
    {"Un", K::Label, 672, 128, 0, 0, "Un", true, 0},
    {"B4", K::Label, 728, 128, 0, 0, "B", true, 0},
    {"Ic", K::Edit, 504, 232, 33, 21, "0", true, 0},
    {"Ib", K::Edit, 544, 232, 33, 21, "0", true, 0},
    {"Ia", K::Edit, 584, 232, 33, 21, "0", true, 0},
    {"A", K::Label, 619, 234, 0, 0, "A", true, 0},
    {"Upri", K::Edit, 683, 280, 30, 21, "0", false, 0},
    {"Upr", K::Label, 685, 264, 0, 0, "Uч", false, 0},
    {"Vp", K::Label, 720, 280, 0, 0, "В", false, 0},
    // Labels of the scheme.
    {"TNS", K::Label, 264, 8, 0, 0, "TNS", true, 16},
    {"Regi", K::Label, 320, 16, 0, 0, "", false, 0},
    {"Uz", K::Label, 192, 8, 0, 0, "УЗО", false, 11},
    {"Uki", K::Label, 103, 170, 26, 13, " УКИ", false, 11},
    {"Q", K::Label, 176, 136, 0, 0, "Q", true, 0},
    {"Q1", K::Label, 416, 168, 0, 0, "Q1", true, 0},
    {"Q2", K::Label, 592, 168, 0, 0, "Q2", true, 0},
    {"EP1", K::Label, 360, 350, 0, 0, "ЭП1", true, 0},
    {"EP2", K::Label, 544, 350, 0, 0, "ЭП2", true, 0},
    {"FA", K::Label, 648, 24, 0, 0, "A", true, 0},
    {"FB", K::Label, 648, 56, 0, 0, "B", true, 0},
    {"FC", K::Label, 648, 80, 0, 0, "C", true, 0},
    {"Fn", K::Label, 648, 112, 0, 0, "N", true, 0},
    {"Fpe", K::Label, 648, 144, 0, 0, "PE", true, 0},
};

const std::vector<std::string> kNetworkItems = {"TNS", "TNC", "TT", "IT"};

const std::vector<std::string> kTnsItems = {
    "1) Однофазное металлическое к.з., защита - МТЗ (автоматич. выключатель).",
    "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.",
    "3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
    "4) Прямое прикосновение.",
    "5) Обрыв проводника РЕ.",
    "6) Назад к выбору типа сети.",
};

const std::vector<std::string> kTncItems = {
    "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).",
    "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.",
    "3) Однофазное к.з. через переходное сопротвление, защита - МТЗ + УЗО.",
    "4) Прямое прикосновение.",
    "5) Обрыв проводника PEN, к.з. через переходное сопротивление.",
    "6) Назад к выбору типа сети.",
};

const std::vector<std::string> kTtItems = {
    "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)",
    "2) Однофазное металлическое к.з., защита - МТЗ + УЗО.",
    "3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
    "4) Прямое прикосновение, УЗО низкой чувствительности.",
    "5) Прямое прикосновение, УЗО высокой чувствительности.",
    "6) К.з. фаза - РЕ выше УЗО.",
    "7) Нейтраль заземлена в зоне защиты УЗО - ложное срабатывание УЗО.",
    "8) Возврат к выбору типа сети, выход.",
};

const std::vector<std::string> kItItems = {
    "1) Первое замыкание на землю.",
    "2) Прямое прикосновение в исправной сети.",
    "3) Прямое прикосновение в сети с первым замыканием.",
    "4) Двойное замыкание, корпуса соединены проводником РЕ.",
    "5) Двойное замыкание , обрыв проводника РЕ.  ",
    "6) Выход, возврат к выбору типа сети.",
};

void Init(Control& c, const char* name) {
  for (const ControlSpec& s : kControls) {
    if (c.name.empty() && std::string_view(s.name) == name) {
      c.name = s.name;
      c.kind = s.kind;
      c.left = s.left;
      c.top = s.top;
      c.width = s.width;
      c.height = s.height;
      c.text = s.text;
      c.visible = s.visible;
      c.fontPx = s.fontPx != 0 ? s.fontPx : (s.kind == K::Label ? 13 : 11);
      return;
    }
  }
  throw std::logic_error(std::string("control without a place: ") + name);
}

}  // namespace

TProgr1::TProgr1(Surface& canvas, RunPlatform& platform) : Canvas(canvas), Platform(platform) {
#define SIMCORE_INIT_CONTROL(n) Init(n, #n);
  SIMCORE_CONTROLS(SIMCORE_INIT_CONTROL)
#undef SIMCORE_INIT_CONTROL
  TyS.items = kNetworkItems;
  IspTNS.items = kTnsItems;
  IspTNC.items = kTncItems;
  IspTT.items = kTtItems;
  IspIT.items = kItItems;
}

const ResultBox kResultBoxes[8] = {
    {&TProgr1::U1, "Ua", "В"}, {&TProgr1::U2, "Ub", "В"}, {&TProgr1::U3, "Uc", "В"},
    {&TProgr1::U4, "Un", "В"}, {&TProgr1::Ia, "Ia", "А"}, {&TProgr1::Ib, "Ib", "А"},
    {&TProgr1::Ic, "Ic", "А"}, {&TProgr1::Upri, "Uч", "В"},
};

Control* TProgr1::ListOf(const Control& button) {
  const std::pair<Control*, Control*> pairs[] = {
      {&Ok1, &TyS}, {&OkTNS, &IspTNS}, {&OkTNC, &IspTNC}, {&OkTT, &IspTT}, {&OkIT, &IspIT}};
  for (const auto& [ok, list] : pairs) {
    if (ok == &button) return list;
  }
  return nullptr;
}

std::vector<Control*> TProgr1::Controls() {
#define SIMCORE_LIST_CONTROL(n) &n,
  return {SIMCORE_CONTROLS(SIMCORE_LIST_CONTROL)};
#undef SIMCORE_LIST_CONTROL
}

Control* TProgr1::Find(std::string_view name) {
  for (Control* c : Controls()) {
    if (c->name == name) return c;
  }
  return nullptr;
}

}  // namespace simcore
