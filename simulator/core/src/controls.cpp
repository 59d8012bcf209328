// The window's controls: kind, place, initial text and items, shown at start, font.
#include <algorithm>
#include <iterator>
#include <vector>

#include "simcore/form.h"
#include "simcore/networks.h"

namespace simcore {

// Builds the window's controls from one static table and the network table, then answers how they
// belong together. The constructor first makes a list and an Ok button for each network type, then
// fills the fixed controls and the items of TyS. An entry of networkControls_ has the same index
// as its type in NetworkTypes(), and the lookups between types, lists and buttons rest on that.
// Controls are recognised by address, so the entries must stay where they are once built.
const char* const kWindowCaption =
    "ЗОВЕЛУ, каф ВЛМ,   \"Режимы нейтрали в эл. сетях напряжением ниже 1000 в.\"";

namespace {

using K = ControlKind;

struct ControlSpec {
    // A pointer to member lets the one constant table serve whichever window is being built: the
    // constructor and Controls() apply it to their own object.
    Control WindowModel::*member;  // nullptr: the network types' lists and Ok buttons
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* text;
    bool visible;
    int fontPx;  // 0: the kind's usual size
};

// The member and its name.
#define C(member) &WindowModel::member, #member

// Every control of the window in creation order: the one place that says what a
// control is, where it lies, its text and whether it shows at start. Labels size
// themselves (width and height 0) unless a size is given. The experiment list and Ok
// button of each network type come from the network table, at the place of the row
// without a member.
const ControlSpec kControls[] = {
    {C(PaintBox1), K::PaintBox, 0, kPictureTop, kPictureRight, kPictureBottom - kPictureTop, "",
     true, 0},
    // Network choice.
    {C(VybSeti), K::Label, 144, 336, 0, 0, "Выбор типа сети", true, 0},
    {C(TyS), K::ComboBox, 168, 360, 57, 21, "TNS", true, 0},
    {C(Ok1), K::Button, 224, 360, 33, 25, "OK", true, 0},
    // Experiment choice.
    {C(VispTNS), K::Label, 128, 352, 0, 0, "Выбор испытания", false, 0},
    {nullptr, "", K::ComboBox, 0, 0, 0, 0, "", false, 0},
    // Inputs.
    {C(Rn), K::Edit, 80, 253, 25, 21, "4", true, 0},
    {C(Rnn), K::Label, 62, 256, 0, 0, "Rn", true, 0},
    {C(Om), K::Label, 104, 256, 0, 0, "Ом", true, 0},
    {C(Raa), K::Edit, 437, 220, 25, 21, "4", true, 0},
    {C(Ra), K::Label, 440, 205, 0, 0, "Ra", true, 0},
    {C(RaOm), K::Label, 472, 220, 0, 0, "Ом", true, 0},
    {C(Ratt), K::Edit, 200, 252, 25, 21, "10", false, 0},
    {C(Rat), K::Label, 180, 256, 0, 0, "Ra", false, 0},
    {C(Lka), K::Edit, 208, 288, 33, 21, "1000", false, 0},
    {C(Lkab), K::Label, 32, 288, 0, 0, "Суммарная длина кабелей", false, 0},
    {C(M), K::Label, 240, 288, 0, 0, "м", false, 0},
    // Results.
    {C(U1), K::Edit, 696, 24, 25, 21, "0", true, 0},
    {C(Ua), K::Label, 672, 32, 0, 0, "Ua", true, 0},
    {C(B1), K::Label, 728, 32, 0, 0, "B", true, 0},
    {C(U2), K::Edit, 696, 56, 25, 21, "0", true, 0},
    {C(Ub), K::Label, 672, 64, 0, 0, "Ub", true, 0},
    {C(B2), K::Label, 728, 64, 0, 0, "B", true, 0},
    {C(U3), K::Edit, 696, 88, 25, 21, "0", true, 0},
    {C(Uc), K::Label, 672, 96, 0, 0, "Uc", true, 0},
    {C(B3), K::Label, 728, 96, 0, 0, "B", true, 0},
    {C(U4), K::Edit, 696, 120, 25, 21, "0", true, 0},
    {C(Un), K::Label, 672, 128, 0, 0, "Un", true, 0},
    {C(B4), K::Label, 728, 128, 0, 0, "B", true, 0},
    {C(Ic), K::Edit, 504, 232, 33, 21, "0", true, 0},
    {C(Ib), K::Edit, 544, 232, 33, 21, "0", true, 0},
    {C(Ia), K::Edit, 584, 232, 33, 21, "0", true, 0},
    {C(A), K::Label, 619, 234, 0, 0, "A", true, 0},
    {C(Upri), K::Edit, 683, 280, 30, 21, "0", false, 0},
    {C(Upr), K::Label, 685, 264, 0, 0, "Uч", false, 0},
    {C(Vp), K::Label, 720, 280, 0, 0, "В", false, 0},
    // Labels of the scheme.
    {C(TNS), K::Label, 264, 8, 0, 0, "TNS", true, 16},
    {C(Regi), K::Label, 320, 16, 0, 0, "", false, 0},
    {C(Uz), K::Label, 192, 8, 0, 0, "УЗО", false, 11},
    {C(Uki), K::Label, 103, 170, 26, 13, " УКИ", false, 11},
    {C(Q), K::Label, 176, 136, 0, 0, "Q", true, 0},
    {C(Q1), K::Label, 416, 168, 0, 0, "Q1", true, 0},
    {C(Q2), K::Label, 592, 168, 0, 0, "Q2", true, 0},
    {C(EP1), K::Label, 360, 350, 0, 0, "ЭП1", true, 0},
    {C(EP2), K::Label, 544, 350, 0, 0, "ЭП2", true, 0},
    {C(FA), K::Label, 648, 24, 0, 0, "A", true, 0},
    {C(FB), K::Label, 648, 56, 0, 0, "B", true, 0},
    {C(FC), K::Label, 648, 80, 0, 0, "C", true, 0},
    {C(Fn), K::Label, 648, 112, 0, 0, "N", true, 0},
    {C(Fpe), K::Label, 648, 144, 0, 0, "PE", true, 0},
};

#undef C

// Copies the fixed look of a control and leaves its items alone, so lists get theirs separately.
void Init(Control& c, const ControlSpec& s) {
    c.name = s.name;
    c.kind = s.kind;
    c.left = s.left;
    c.top = s.top;
    c.width = s.width;
    c.height = s.height;
    c.text = s.text;
    c.visible = s.visible;
    // A size of 0 gives 13 pixels for a label and 11 for anything else: Rn, an edit box, gets 11,
    // while the label TNS keeps its own 16.
    c.fontPx = s.fontPx != 0 ? s.fontPx : (s.kind == K::Label ? 13 : 11);
}

// A network type's experiment list (hidden, its items the experiments' texts) and
// its Ok button (hidden).
Control ListControl(const NetworkType& type) {
    Control c;
    // The member slot is null because Init never reads it; the control is returned by value and
    // stored by the constructor.
    Init(c, {nullptr, type.listName, K::ComboBox, type.listPlace.left, type.listPlace.top,
             type.listPlace.width, type.listPlace.height, type.listText, false, 0});
    // Items follow the order of type.experiments, so an item's index in the list is also the index
    // of its experiment.
    for (const Experiment& e : type.experiments) c.items.emplace_back(e.item);
    return c;
}

Control OkControl(const NetworkType& type) {
    Control c;
    Init(c, {nullptr, type.okName, K::Button, type.okPlace.left, type.okPlace.top,
             type.okPlace.width, type.okPlace.height, "Ok", false, 0});
    return c;
}

// Finds the type by address, not by content, so it must be the very object that NetworkTypes()
// points to. For any other object the result is the number of types, one past the last index.
std::size_t IndexOf(const NetworkType& type) {
    const std::span<const NetworkType* const> types = NetworkTypes();
    return static_cast<std::size_t>(std::find(types.begin(), types.end(), &type) - types.begin());
}

}  // namespace

// The members set through ListOf and OkOf read networkControls_, so the class must declare
// networkControls_ before them: members are initialised in the order of declaration, whatever the
// order written here.
WindowModel::WindowModel(Surface& canvas, RunPlatform& platform)
    : networkControls_([] {
          std::vector<NetworkControls> controls;
          // One entry for each type, in table order; IndexOf and NetworkOf both count on this.
          for (const NetworkType* type : NetworkTypes())
              controls.push_back({ListControl(*type), OkControl(*type)});
          return controls;
      }()),
      IspTNS(ListOf(kTnsNetwork)),
      OkTNS(OkOf(kTnsNetwork)),
      IspTNC(ListOf(kTncNetwork)),
      OkTNC(OkOf(kTncNetwork)),
      IspTT(ListOf(kTtNetwork)),
      OkTT(OkOf(kTtNetwork)),
      IspIT(ListOf(kItNetwork)),
      OkIT(OkOf(kItNetwork)),
      Canvas(canvas),
      Platform(platform) {
    for (const ControlSpec& spec : kControls) {
        // The row without a member stands for the controls already made in networkControls_, so
        // there is nothing to fill here.
        if (spec.member != nullptr) Init(this->*spec.member, spec);
    }
    // Item i of TyS names NetworkTypes()[i], so a new type in the table appears in the choice
    // without a change here.
    for (const NetworkType* type : NetworkTypes()) TyS.items.emplace_back(type->item);
}

Control& WindowModel::ListOf(const NetworkType& type) {
    // The checked access turns the past-the-end index of an unlisted type into an exception
    // instead of a stray reference.
    return networkControls_.at(IndexOf(type)).list;
}

Control& WindowModel::OkOf(const NetworkType& type) {
    return networkControls_.at(IndexOf(type)).ok;
}

// Goes from an Ok button back to its type through the shared index. Null for any other control,
// Ok1 included, since that button chooses the network and belongs to no type.
const NetworkType* WindowModel::NetworkOf(const Control& button) const {
    for (std::size_t i = 0; i < networkControls_.size(); ++i) {
        if (&networkControls_[i].ok == &button) return NetworkTypes()[i];
    }
    return nullptr;
}

// The order is the phase voltages, Un, the currents from A to C, then Uч. It differs from the
// window, where the current boxes stand from Ic on the left to Ia on the right.
const ResultBox kResultBoxes[8] = {
    {&WindowModel::U1, "Ua", "В"}, {&WindowModel::U2, "Ub", "В"},   {&WindowModel::U3, "Uc", "В"},
    {&WindowModel::U4, "Un", "В"}, {&WindowModel::Ia, "Ia", "А"},   {&WindowModel::Ib, "Ib", "А"},
    {&WindowModel::Ic, "Ic", "А"}, {&WindowModel::Upri, "Uч", "В"},
};

// Pairs a button with the list it confirms. Ok1 is tested first because its list, TyS, lies
// outside networkControls_; a control that is no Ok button gives null.
Control* WindowModel::ListOf(const Control& button) {
    if (&button == &Ok1) return &TyS;
    const NetworkType* type = NetworkOf(button);
    return type == nullptr ? nullptr : &ListOf(*type);
}

// The inverse of ListOf for a button: for a list it returns the button that confirms it, and null
// for a control that is not one of these lists.
Control* WindowModel::OkOfList(const Control& list) {
    if (&list == &TyS) return &Ok1;
    for (NetworkControls& n : networkControls_) {
        if (&n.list == &list) return &n.ok;
    }
    return nullptr;
}

// Returns the controls in creation order, with pointers into this window, so they are valid only
// as long as it lives.
std::vector<Control*> WindowModel::Controls() {
    std::vector<Control*> all;
    // One place more than needed, because the row without a member is counted too though it adds
    // only the types' controls.
    all.reserve(std::size(kControls) + 2 * networkControls_.size());
    for (const ControlSpec& spec : kControls) {
        if (spec.member != nullptr) {
            all.push_back(&(this->*spec.member));
            continue;
        }
        // The single row without a member expands to a list and a button for each type, which puts
        // them between VispTNS and Rn. A second such row would list the same controls twice.
        for (NetworkControls& n : networkControls_) {
            all.push_back(&n.list);
            all.push_back(&n.ok);
        }
    }
    return all;
}

// The input boxes come first, then the network choice, then each type's list followed by its
// button. Hidden controls are included, so visibility has to be checked by whoever walks the
// order.
std::vector<Control*> WindowModel::TabOrder() {
    std::vector<Control*> order = {&Rn, &Raa, &Ratt, &Lka, &TyS, &Ok1};
    for (NetworkControls& n : networkControls_) {
        order.push_back(&n.list);
        order.push_back(&n.ok);
    }
    return order;
}

// TyS comes first, so the list of type i stands at index i + 1.
std::vector<Control*> WindowModel::Lists() {
    std::vector<Control*> lists = {&TyS};
    for (NetworkControls& n : networkControls_) lists.push_back(&n.list);
    return lists;
}

// Compares whole names, case included, and returns the first match or null. Each call builds the
// list of controls anew.
Control* WindowModel::Find(std::string_view name) {
    for (Control* c : Controls()) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace simcore
