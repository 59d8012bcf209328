// The window model and the selection flow: controls, network choice, experiment
// choice, the return, input prefixes and conversion errors.
#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <utility>

#include "sim_fixture.h"
#include "simcore/networks.h"

namespace simcore::testing {
namespace {

// Drives the window model the way a student does and reads back the controls, the recorded drawing
// and the log. The usual path is Start, then Confirm with a network type, then Choose with a list,
// its Ok button and a text; each step relies on the one before it. Some tests build a fresh Sim
// per case so that no state leaks between cases, others use the SimTest fixture. The last ones act
// from the platform's pump hook, which is how they get inside a run that is still going on.
TEST(Controls, EveryControlIsListedOnceUnderItsName) {
    Sim sim;
    WindowModel& f = sim.form;
    std::vector<Control*> all = f.Controls();
    // Two sets, because there are two ways to go wrong: two controls sharing one name, and one
    // control listed twice.
    std::set<std::string> names;
    std::set<const Control*> seen;
    for (Control* c : all) {
        EXPECT_TRUE(names.insert(c->name).second) << c->name;
        EXPECT_TRUE(seen.insert(c).second) << c->name;
        EXPECT_EQ(f.Find(c->name), c);
        EXPECT_FALSE(c->name.empty());
        EXPECT_TRUE(c->enabled) << c->name;
        // Labels size themselves to their text; every other control has a size.
        if (c->kind != ControlKind::Label) {
            EXPECT_GT(c->width * c->height, 0) << c->name;
        }
    }
    EXPECT_EQ(f.Find("Nothing"), nullptr);
    // Each network type's list and Ok button: made once, hidden, created right after
    // VispTNS in the order of the network list, the list holding the type's
    // experiments and the button captioned "Ok".
    const auto visp = std::find(all.begin(), all.end(), &f.VispTNS);
    // Has to stop the test here, since the iterator is stepped past visp next and end() cannot be
    // advanced.
    ASSERT_NE(visp, all.end());
    auto next = visp + 1;
    for (const NetworkType* type : NetworkTypes()) {
        SCOPED_TRACE(type->item);
        Control& list = f.ListOf(*type);
        Control& ok = f.OkOf(*type);
        // Two controls are read below, so two must be left before the iterator is used.
        ASSERT_GE(std::distance(next, all.end()), 2);
        EXPECT_EQ(*next++, &list);
        EXPECT_EQ(*next++, &ok);
        EXPECT_EQ(list.name, type->listName);
        EXPECT_EQ(list.kind, ControlKind::ComboBox);
        EXPECT_EQ(list.text, type->listText);
        EXPECT_FALSE(list.visible);
        ASSERT_EQ(list.items.size(), type->experiments.size());
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            EXPECT_EQ(list.items[i], type->experiments[i].item);
            // The number a student types for the item is where it stands.
            EXPECT_EQ(list.items[i].rfind(std::to_string(i + 1) + ") ", 0), 0u) << list.items[i];
        }
        EXPECT_EQ(ok.name, type->okName);
        EXPECT_EQ(ok.kind, ControlKind::Button);
        EXPECT_EQ(ok.text, "Ok");
        EXPECT_FALSE(ok.visible);
        EXPECT_EQ(f.NetworkOf(ok), type);
        EXPECT_EQ(f.ListOf(ok), &list);
        EXPECT_EQ(f.OkOfList(list), &ok);
        EXPECT_TRUE(f.IsExperimentButton(ok));
        EXPECT_EQ(FindNetworkType(type->item), type);
    }
    // The network choice pairs its list and button through the same lookups, yet Ok1 does not
    // count as an experiment button. NetworkOf goes by the button: it gives null even for a list
    // that belongs to a type.
    EXPECT_EQ(f.ListOf(f.Ok1), &f.TyS);
    EXPECT_EQ(f.OkOfList(f.TyS), &f.Ok1);
    EXPECT_EQ(f.OkOfList(f.Rn), nullptr);
    EXPECT_FALSE(f.IsExperimentButton(f.Ok1));
    EXPECT_EQ(f.NetworkOf(f.IspTNS), nullptr);
    Lines items;
    for (const NetworkType* type : NetworkTypes()) items.push_back(type->item);
    EXPECT_EQ(f.TyS.items, items);
}

TEST(Controls, TabGoesThroughTheInputsThenEachListAndItsOk) {
    Sim sim;
    WindowModel& f = sim.form;
    std::vector<Control*> order = {&f.Rn, &f.Raa, &f.Ratt, &f.Lka, &f.TyS, &f.Ok1};
    std::vector<Control*> lists = {&f.TyS};
    // The expected order is built from the network list, so a new type is expected here without a
    // change to the test.
    for (const NetworkType* type : NetworkTypes()) {
        order.push_back(&f.ListOf(*type));
        order.push_back(&f.OkOf(*type));
        lists.push_back(&f.ListOf(*type));
    }
    EXPECT_EQ(f.TabOrder(), order);
    EXPECT_EQ(f.Lists(), lists);
    for (Control* list : f.Lists()) {
        EXPECT_EQ(list->kind, ControlKind::ComboBox) << list->name;
        ASSERT_NE(f.OkOfList(*list), nullptr) << list->name;
        EXPECT_EQ(f.ListOf(*f.OkOfList(*list)), list);
    }
}

// Whether the boxes of two sized controls share a pixel, and how many columns.
int SharedColumns(const Control& a, const Control& b) {
    // Right and bottom edges are exclusive, so boxes that merely touch share nothing. A box at 10
    // with width 5 ends at 15 and shares one column with a box that starts at 14. Without a common
    // row the result is 0, whatever the columns.
    const int left = std::max(a.left, b.left), right = std::min(a.left + a.width, b.left + b.width);
    const int top = std::max(a.top, b.top), bottom = std::min(a.top + a.height, b.top + b.height);
    return left < right && top < bottom ? right - left : 0;
}

// The shown controls that have a size, but the picture surface that lies under all.
std::vector<const Control*> ShownBoxes(WindowModel& f) {
    std::vector<const Control*> out;
    for (const Control* c : f.Controls())
        if (c->visible && c->width > 0 && c != &f.PaintBox1) out.push_back(c);
    return out;
}

TEST(Controls, NoTwoShownControlsOverlapButAListAndItsOkOnTheirEdge) {
    // The network choice and every type's experiment choice share the place below the
    // scheme; they are never shown together. A list's Ok button stands on the list's
    // last column. Nothing else overlaps, in the network choice or in any type's
    // experiment choice.
    std::vector<std::string> states = {""};
    for (const NetworkType* type : NetworkTypes()) states.push_back(type->item);
    for (const std::string& state : states) {
        SCOPED_TRACE(state.empty() ? "network choice" : state);
        Sim sim;
        sim.Start();
        if (!state.empty()) sim.Confirm(state);
        WindowModel& f = sim.form;
        const std::vector<const Control*> shown = ShownBoxes(f);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Control& a = *shown[i];
                const Control& b = *shown[j];
                // The button can be either one of the pair, so both directions are tried. A list
                // and its own Ok must share exactly one column; sharing none is a failure too.
                const bool ownOk = f.ListOf(a) == &b || f.ListOf(b) == &a;
                EXPECT_EQ(SharedColumns(a, b), ownOk ? 1 : 0) << a.name << " and " << b.name;
            }
    }
}

TEST(Controls, TheLettersThatLookAlikeAreTheOnesDescribed) {
    Sim sim;
    WindowModel& f = sim.form;
    EXPECT_EQ(f.B1.text, "B");           // Latin B
    // The escapes spell out the UTF-8 bytes, so a letter retyped in the wrong alphabet cannot slip
    // in here unseen.
    EXPECT_EQ(f.Upr.text, "U\xD1\x87");  // Latin U, Cyrillic ч
    EXPECT_EQ(f.Vp.text, "\xD0\x92");    // Cyrillic В
    EXPECT_EQ(f.A.text, "A");            // Latin A
    EXPECT_EQ(f.Uki.text, " УКИ");       // leading blank
    // The first text of IspTNS is not its first item; only its first character counts.
    EXPECT_NE(f.IspTNS.text, f.IspTNS.items[0]);
    // substr counts bytes; these three are ASCII, so no letter is cut in half.
    EXPECT_EQ(f.IspTNS.text.substr(0, 3), "1) ");
}

TEST(Controls, ListItemsAndCaption) {
    Sim sim;
    WindowModel& f = sim.form;
    EXPECT_EQ(f.TyS.items, (Lines{"TNS", "TNC", "TT", "IT"}));
    EXPECT_EQ(f.IspTNS.items.size(), 6u);
    EXPECT_EQ(f.IspTNC.items.size(), 6u);
    EXPECT_EQ(f.IspTT.items.size(), 8u);
    EXPECT_EQ(f.IspIT.items.size(), 6u);
    // The items are compared in full, spelling and blanks as they stand, because a list text
    // counts by its place only when it equals an item exactly; see the long list test below.
    EXPECT_EQ(f.IspTNS.items,
              (Lines{
                  "1) Однофазное металлическое к.з., защита - МТЗ (автоматич. выключатель).",
                  "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.",
                  "3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
                  "4) Прямое прикосновение.",
                  "5) Обрыв проводника РЕ.",
                  "6) Назад к выбору типа сети.",
              }));
    EXPECT_EQ(f.IspTNC.items,
              (Lines{
                  "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).",
                  "2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.",
                  "3) Однофазное к.з. через переходное сопротвление, защита - МТЗ + УЗО.",
                  "4) Прямое прикосновение.",
                  "5) Обрыв проводника PEN, к.з. через переходное сопротивление.",
                  "6) Назад к выбору типа сети.",
              }));
    EXPECT_EQ(f.IspTT.items,
              (Lines{
                  "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)",
                  "2) Однофазное металлическое к.з., защита - МТЗ + УЗО.",
                  "3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.",
                  "4) Прямое прикосновение, УЗО низкой чувствительности.",
                  "5) Прямое прикосновение, УЗО высокой чувствительности.",
                  "6) К.з. фаза - РЕ выше УЗО.",
                  "7) Нейтраль заземлена в зоне защиты УЗО - ложное срабатывание УЗО.",
                  "8) Возврат к выбору типа сети, выход.",
              }));
    EXPECT_EQ(f.IspIT.items, (Lines{
                                 "1) Первое замыкание на землю.",
                                 "2) Прямое прикосновение в исправной сети.",
                                 "3) Прямое прикосновение в сети с первым замыканием.",
                                 "4) Двойное замыкание, корпуса соединены проводником РЕ.",
                                 "5) Двойное замыкание , обрыв проводника РЕ.  ",
                                 "6) Выход, возврат к выбору типа сети.",
                             }));
    // Looked at once more by itself: the blank before the comma and the two at the end are part of
    // the text.
    EXPECT_EQ(f.IspIT.items[4], "5) Двойное замыкание , обрыв проводника РЕ.  ");
    EXPECT_EQ(f.IspTNC.items[4], "5) Обрыв проводника PEN, к.з. через переходное сопротивление.");
    EXPECT_EQ(std::string(kWindowCaption),
              "ЗОВЕЛУ, каф ВЛМ,   \"Режимы нейтрали в эл. сетях напряжением ниже 1000 в.\"");
}

// The controls whose visibility the selection flow changes.
std::vector<std::string> FlowVisible(const Sim& s) {
    // The names come back in the order given here, so the expected lists in the tests have to keep
    // to it.
    const WindowModel& f = s.form;
    return s.VisibleOf({&f.VybSeti, &f.TyS, &f.Ok1, &f.VispTNS, &f.IspTNS, &f.OkTNS, &f.IspTNC,
                        &f.OkTNC, &f.IspTT, &f.OkTT, &f.IspIT, &f.OkIT, &f.Regi});
}

const Lines kNetworkChoice = {"VybSeti", "TyS", "Ok1"};

struct TypeCase {
    const char* typed;
    // What is kept of the typed text: at most three characters, counted as letters and not as
    // bytes, so "Сеть" gives "Сет".
    const char* code;
    Lines shown;  // after Ok1
};

TEST(NetworkChoice, OnlyTheFirstThreeCharactersChooseTheType) {
    const TypeCase cases[] = {
        {"TNS", "TNS", {"VispTNS", "IspTNS", "OkTNS"}},
        {"TNSX", "TNS", {"VispTNS", "IspTNS", "OkTNS"}},
        {"TNC", "TNC", {"VispTNS", "IspTNC", "OkTNC"}},
        {"TNC-S", "TNC", {"VispTNS", "IspTNC", "OkTNC"}},
        {"TT", "TT", {"VispTNS", "IspTT", "OkTT"}},
        {"IT", "IT", {"VispTNS", "IspIT", "OkIT"}},
        // Texts that name no type keep the network choice on screen.
        {"TTX", "TTX", kNetworkChoice},
        {"IT ", "IT ", kNetworkChoice},
        {"TN", "TN", kNetworkChoice},
        {"T", "T", kNetworkChoice},
        {"", "", kNetworkChoice},
        {"tns", "tns", kNetworkChoice},
        {"ТТ", "ТТ", kNetworkChoice},  // Cyrillic look-alikes
        {"Сеть", "Сет", kNetworkChoice},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Sim sim;
        sim.Start();
        EXPECT_EQ(FlowVisible(sim), kNetworkChoice);
        sim.Confirm(c.typed);
        EXPECT_EQ(sim.form.NetworkTypeCode, c.code);
        EXPECT_EQ(FlowVisible(sim), c.shown);
        // A text that names no type is still kept as the code, but it must leave the picture and
        // the shown type name alone, so that a corrected text can be confirmed from the same
        // state.
        if (c.shown == kNetworkChoice) {
            EXPECT_TRUE(sim.surface.calls.empty());  // nothing erased or drawn
            EXPECT_EQ(sim.form.TNS.text, "TNS");
            // The student corrects the text and goes on.
            sim.Confirm("TT");
            EXPECT_EQ(FlowVisible(sim), (Lines{"VispTNS", "IspTT", "OkTT"}));
        }
    }
}

// Unusual values go in first so that a reset cannot go unnoticed: the 25 in Raa has to turn into
// 4, while 7, 33 and 555 have to survive.
TEST_F(SimTest, ConfirmingTncOverwritesRaaAndKeepsTheOtherInputs) {
    Start();
    form.TypeText(form.Raa, "25");
    form.TypeText(form.Rn, "7");
    form.TypeText(form.Ratt, "33");
    form.TypeText(form.Lka, "555");
    Confirm("TNC");
    EXPECT_EQ(form.Raa.text, "4");
    EXPECT_EQ(form.Rn.text, "7");
    EXPECT_EQ(form.Ratt.text, "33");
    EXPECT_EQ(form.Lka.text, "555");
    EXPECT_FALSE(form.Fpe.visible);
    EXPECT_EQ(form.Fn.text, "PEN");
}

// Goes through TNC, TT and TNS in one window, because what one type hides or renames must be put
// right by the next: Fn reads PEN under TNC and has to read N again under TT. The clicks on the
// free area confirm whatever TyS holds.
TEST_F(SimTest, ConfirmationResetsTheLabelsOfTheLastType) {
    Start();
    Confirm("TNC");
    form.ClickFreeArea();  // TyS still reads TNC
    form.TypeText(form.TyS, "TT");
    form.ClickFreeArea();
    EXPECT_TRUE(form.Fpe.visible);
    EXPECT_EQ(form.Fn.text, "N");
    EXPECT_TRUE(form.Uz.visible);
    EXPECT_TRUE(form.Ratt.visible);
    form.TypeText(form.TyS, "TNS");
    form.ClickFreeArea();
    EXPECT_FALSE(form.Uz.visible);
    EXPECT_FALSE(form.Ratt.visible);
    EXPECT_FALSE(form.Rat.visible);
}

TEST_F(SimTest, FreeAreaClickInExperimentChoiceConfirmsTheTypeAgain) {
    Start();
    Confirm("TNS");
    // Drops the drawing of the first confirmation, so the first call found below belongs to the
    // second.
    surface.Clear();
    form.ClickFreeArea();
    EXPECT_EQ(FlowVisible(*this), (Lines{"VispTNS", "IspTNS", "OkTNS"}));
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(Describe(surface.calls.front()), W(120, 70, 120, 245));  // the erase starts again
}

TEST(FreeArea, IsTheStripBelowAndRightOfThePictureSurface) {
    // The cases sit on the borders: free starts at x = 750 or at y = 497, and ends with x = 754
    // and y = 522. One pixel further, at 755 or 523, is no longer free.
    const struct {
        int x, y;
        bool free;
    } cases[] = {{0, 497, true},    {754, 522, true}, {750, 0, true},    {749, 496, false},
                 {300, 300, false}, {0, 0, false},    {755, 500, false}, {10, 523, false}};
    for (const auto& c : cases)
        EXPECT_EQ(WindowModel::IsFreeArea(c.x, c.y), c.free) << c.x << "," << c.y;
}

TEST_F(SimTest, ClicksOnHiddenOrDisabledButtonsDoNothing) {
    Start();
    form.Click(form.OkTNS);  // hidden at start
    EXPECT_TRUE(log.lines.empty());
    Confirm("TNS");
    form.SetEnabled(form.OkTNS, false);
    // Disabling the button is a control change and is logged itself, so the log is emptied again
    // before the click.
    log.Clear();
    form.Click(form.OkTNS);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(form.Click("Ok1") == true);  // Ok1 hidden: known name, nothing happens
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(form.Click("NoSuchButton"));
}

struct ExperimentCase {
    const char* typed;
    const char* code;
    const char* regi;  // Regi text after the run
};

TEST(ExperimentChoice, TheFirstCharacterOfTheListTextChoosesTheExperiment) {
    // The code is one whole letter, not one byte: "ЭП" gives "Э". A code that no experiment
    // answers to, such as 9, leaves Regi shown but without text, and the button usable.
    const ExperimentCase cases[] = {
        {"2abc", "2", "К.з. через переходное сопротивление"},
        {"2", "2", "К.з. через переходное сопротивление"},
        {"4) Прямое прикосновение.", "4", "Прямое прикосновение"},
        {"", "", ""},
        {"9", "9", ""},
        {"7", "7", ""},
        {"0", "0", ""},
        {"x1", "x", ""},
        {"ЭП", "Э", ""},
    };
    for (const ExperimentCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Sim sim;
        sim.Start();
        sim.Confirm("TNS");
        sim.Choose(sim.form.IspTNS, sim.form.OkTNS, c.typed);
        EXPECT_EQ(sim.form.ExperimentCode, c.code);
        EXPECT_EQ(sim.form.Regi.text, c.regi);
        EXPECT_TRUE(sim.form.Regi.visible);
        EXPECT_TRUE(sim.form.OkTNS.enabled);
    }
}

// A list of twelve experiments, each marking its number when it runs.
int ranNumber = 0;
// Each experiment has to mark its own number, so the number is a template argument and every N
// makes a separate function.
template <int N>
void Mark(WindowModel&) {
    ranNumber = N;
}
const char* const kLongItems[] = {"1) a", "2) b", "3) c", "4) d",  "5) e",  "6) f",
                                  "7) g", "8) h", "9) i", "10) j", "11) k", "12) l"};
template <std::size_t... I>
std::array<Experiment, sizeof...(I)> LongList(std::index_sequence<I...>) {
    return {Experiment{kLongItems[I], &Mark<static_cast<int>(I) + 1>, nullptr}...};
}

// Twelve items, since from ten on the first character no longer tells which one is meant. "12) l"
// equals the item at place 12 and runs 12; "12" equals no item, so its first character counts and
// experiment 1 runs.
TEST(ExperimentChoice, AnItemOfALongListRunsByItsPlaceATypedTextByItsFirstCharacter) {
    const auto experiments = LongList(std::make_index_sequence<std::size(kLongItems)>());
    const struct {
        const char* text;
        const char* code;
        int runs;  // 0: none
    } cases[] = {
        {"12) l", "12", 12}, {"10) j", "10", 10}, {"2) b", "2", 2},
        {"1) a", "1", 1},    {"12", "1", 1},  // typed, not an item
        {"11) k ", "1", 1},                   // typed: one blank more than the item
        {"x", "x", 0},       {"", "", 0},
    };
    Sim sim;
    Control list;
    list.items.assign(std::begin(kLongItems), std::end(kLongItems));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        list.text = c.text;
        // Reset for each case, or one that runs nothing would still show the number of the case
        // before.
        ranNumber = 0;
        sim.form.TakeExperimentCode(list);
        EXPECT_EQ(sim.form.ExperimentCode, c.code);
        sim.form.RunExperiment(experiments);
        EXPECT_EQ(ranNumber, c.runs);
    }
    // The whole text must be digits. Leading zeros are accepted, a bracket or a sign is not, and a
    // number too large to hold gives no number instead of a wrapped one.
    EXPECT_EQ(ExperimentNumber("12"), 12u);
    EXPECT_EQ(ExperimentNumber("007"), 7u);
    EXPECT_EQ(ExperimentNumber("1)"), std::nullopt);
    EXPECT_EQ(ExperimentNumber("-1"), std::nullopt);
    EXPECT_EQ(ExperimentNumber("99999999999999999999"), std::nullopt);
}

TEST_F(SimTest, ACodeOfNoExperimentRunsOnlyThePreparation) {
    Start();
    Confirm("TNS");
    Reset();
    Choose(form.IspTNS, form.OkTNS, "7");
    // Q closed on all four rows, Q2 closed, boxes at their normal-mode values.
    const Lines black = [&] {
        // Erasing is drawn in the face colour, so the black lines alone are what the preparation
        // puts on the picture. The prefix "clBlack " is eight characters long, which is what
        // substr cuts off.
        Lines out;
        for (const std::string& l : surface.Lines(true))
            if (l.rfind("clBlack ", 0) == 0) out.push_back(l.substr(8));
        return out;
    }();
    EXPECT_EQ(black, Cat({Each(InputClosed, {40, 70, 100}), Each(BranchClosed, {530, 560, 590}),
                          Calls(DrawPenBreakMend), InputClosed(130), Calls(DrawPeBreakMend)}));
    for (const Control* c : {&form.U1, &form.U2, &form.U3}) EXPECT_EQ(c->text, "220");
    for (const Control* c : {&form.Ia, &form.Ib, &form.Ic}) EXPECT_EQ(c->text, "4");
    EXPECT_EQ(form.U4.text, "0");
    EXPECT_EQ(form.Upri.text, "0");
    EXPECT_FALSE(form.Upri.visible);
    // No pause and no pump: the timed part of an experiment was never entered.
    EXPECT_EQ(platform.pausedMs, 0);
    EXPECT_EQ(platform.pumps, 0);
}

TEST_F(SimTest, TheLastItemReturnsToTheNetworkChoice) {
    Start();
    Confirm("TNS");
    // A real run goes first, so the return has values and a picture to undo.
    Choose(form.IspTNS, form.OkTNS, "1");
    Reset();
    Choose(form.IspTNS, form.OkTNS, "6) Назад к выбору типа сети.");
    EXPECT_EQ(FlowVisible(*this), kNetworkChoice);
    for (const Control* c :
         {&form.U1, &form.U2, &form.U3, &form.U4, &form.Ia, &form.Ib, &form.Ic, &form.Upri})
        EXPECT_EQ(c->text, "0") << c->name;
    EXPECT_TRUE(form.OkTNS.enabled);
    EXPECT_EQ(form.Rn.text, "4");
    // Writes of the return after the preparation's normal-mode values.
    const Lines writes =
        LogFiltered({"U1.text", "U2.text", "U3.text", "U4.text", "Ia.text", "Ib.text", "Ic.text"});
    // The preparation writes these boxes too, so only the last six writes are compared. U4.text
    // passes the filter as well, so a write to it among those six would show up here.
    EXPECT_EQ(Lines(writes.end() - 6, writes.end()),
              (Lines{"U1.text = 0", "U2.text = 0", "U3.text = 0", "Ia.text = 0", "Ib.text = 0",
                     "Ic.text = 0"}));
    // The breakers drawn open again: the closed poles erased, then the open ones in black.
    const Lines drawn = surface.Lines(true);
    // The order is part of the check: an erase coming after the black lines could wipe out pixels
    // that the closed and open positions share.
    Lines tail;
    for (const std::string& l :
         Cat({Each(InputClosed, {40, 70, 100, 130}), Each(BranchClosed, {530, 560, 590})}))
        tail.push_back("clBtnFace " + l);
    for (const std::string& l :
         Cat({Each(InputOpen, {40, 70, 100, 130}), Each(BranchOpen, {530, 560, 590})}))
        tail.push_back("clBlack " + l);
    // With fewer calls than expected, the iterator below would point before the beginning.
    ASSERT_GE(drawn.size(), tail.size());
    EXPECT_EQ(Lines(drawn.end() - static_cast<long>(tail.size()), drawn.end()), tail);
    // A new confirmation works from here.
    Confirm("IT");
    EXPECT_EQ(FlowVisible(*this), (Lines{"VispTNS", "IspIT", "OkIT"}));
}

struct InputCase {
    const char* typed;
    // How many leading characters are read. The rest is cut off, not rounded: "12345" with 4 gives
    // 1234, and "2.75" with 3 gives 2.7.
    std::size_t chars;
    const char* prefix;
    bool ok;
    double value;
};

TEST_F(SimTest, InputsAreReadFromTheirLeadingCharacters) {
    // A blank after the number is accepted, a comma is not, and neither are the words for infinity
    // and not-a-number. The limit counts letters: "ч12" fits into three characters although it
    // takes four bytes.
    const InputCase cases[] = {
        {"1000", 3, "100", true, 100}, {"12345", 4, "1234", true, 1234},
        {"4", 3, "4", true, 4},        {"0.5", 4, "0.5", true, 0.5},
        {"2.75", 3, "2.7", true, 2.7}, {"10 Ом", 3, "10 ", true, 10},
        {"", 3, "", false, 0},         {"abc", 3, "abc", false, 0},
        {"1,5", 3, "1,5", false, 0},   {"nan", 3, "nan", false, 0},
        {"inf", 3, "inf", false, 0},   {"Infinity", 3, "Inf", false, 0},
        {"-inf", 4, "-inf", false, 0}, {"ч12", 3, "ч12", false, 0},
        {"4ч", 3, "4ч", false, 0},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.typed);
        form.TypeText(form.Raa, c.typed);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(form.ReadInput(form.Raa, c.chars), c.value);
        } else {
            // Caught by hand because the exception's own text and message are checked too;
            // reaching the line after the call means nothing was thrown.
            try {
                form.ReadInput(form.Raa, c.chars);
                ADD_FAILURE() << "no conversion error";
            } catch (const ConversionError& e) {
                EXPECT_EQ(e.Text(), c.prefix);
                EXPECT_EQ(std::string(e.what()), "\"" + std::string(c.prefix) + "\" — не число");
            }
        }
        // Holds for failed conversions as well: the prefix is stored before the conversion is
        // tried or in spite of its failure.
        EXPECT_EQ(form.InputPrefix, c.prefix);
    }
}

TEST(ConversionErrors, StopTheRunShowTheMessageAndLeaveTheButtonUsable) {
    const struct {
        const char* raa;
        const char* rn;
        const char* message;
    } cases[] = {
        {"nan", "4", "\"nan\" — не число"}, {"4", "inf", "\"inf\" — не число"},
        {"", "4", "\"\" — не число"},       {"4", "x", "\"x\" — не число"},
        {"NaN", "4", "\"NaN\" — не число"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm("TNS");
        f.TypeText(f.Raa, c.raa);
        f.TypeText(f.Rn, c.rn);
        sim.Reset();
        // Shows the order inside a click: the preparation writes the boxes, then the inputs are
        // read, and only after that is the button disabled and the first pump made. A bad input
        // stops the run in between, which is why U1 already reads 220 while no pump was counted.
        sim.Choose(f.IspTNS, f.OkTNS, "1");
        EXPECT_EQ(sim.platform.errors, Lines{c.message});
        EXPECT_EQ(sim.platform.pumps, 0);
        EXPECT_EQ(f.Regi.text, "");   // the experiment never started
        EXPECT_EQ(f.U1.text, "220");  // what the preparation wrote stays
        EXPECT_TRUE(f.OkTNS.enabled);
        EXPECT_TRUE(sim.LogFiltered({"OkTNS.enabled = 0"}).empty());  // it was never disabled
        // Corrected, the same experiment runs.
        f.TypeText(f.Raa, "4");
        f.TypeText(f.Rn, "4");
        sim.Choose(f.IspTNS, f.OkTNS, "1");
        EXPECT_EQ(f.Regi.text, "Режим послеаварийный");
        // The error of the first attempt is still in the list, so a size of one means that the
        // second attempt added none.
        EXPECT_EQ(sim.platform.errors.size(), 1u);
    }
}

TEST_F(SimTest, AnAbortedRunStopsAtThePumpPoint) {
    Start();
    Confirm("TNS");
    // The throw leaves Pump in the middle of the run, after the pump was counted. It must not come
    // out of the click, or this test would end with an uncaught exception.
    platform.onPump = [] { throw RunAborted{}; };
    Choose(form.IspTNS, form.OkTNS, "1");
    EXPECT_EQ(platform.pumps, 1);
    EXPECT_EQ(platform.pausedMs, 0);
    EXPECT_EQ(form.Regi.text, "");
}

TEST_F(SimTest, AClickServedInsideARunPassesTheAbortOnToThatRun) {
    Start();
    Confirm("TNS");
    int pumpsSeen = 0;
    // The first pump belongs to the outer run and starts an inner one; the second pump belongs to
    // the inner run and throws. If the inner click kept the abort to itself, the outer run would
    // carry on with its pauses and further pumps.
    platform.onPump = [&] {
        ++pumpsSeen;
        if (pumpsSeen == 1) {
            // A run started at this pump point (its button usable again) ...
            form.SetEnabled(form.OkTNS, true);
            form.Click(form.OkTNS);
        } else {
            throw RunAborted{};  // ... meets the closing window at its first pump
        }
    };
    Choose(form.IspTNS, form.OkTNS, "1");
    // Both runs stop: no pause was ever made.
    EXPECT_EQ(pumpsSeen, 2);
    EXPECT_EQ(platform.pausedMs, 0);
    EXPECT_EQ(form.Regi.text, "");
}

TEST_F(SimTest, AFreeAreaClickDuringARunIsIgnoredAndConfirmsAfterIt) {
    Start();
    Confirm("TNS");
    form.TypeText(form.IspTNS, "2");
    bool once = false;
    platform.onPump = [&] {
        // The hook is called at every pump of the run, and the typing and the click are meant to
        // happen once.
        if (once) return;
        once = true;
        form.TypeText(form.TyS, "TT");
        form.ClickFreeArea();  // served at the pump point of the run: nothing happens
    };
    form.Click(form.OkTNS);
    // Makes sure the hook was reached, as most of the checks below would hold just as well without
    // the click.
    EXPECT_TRUE(once);
    EXPECT_EQ(form.Regi.text, "К.з. через переходное сопротивление");
    EXPECT_TRUE(form.OkTNS.enabled);
    EXPECT_TRUE(form.IspTNS.visible);
    EXPECT_FALSE(form.IspTT.visible);
    EXPECT_EQ(form.TNS.text, "TNS");
    // After the run the same click confirms the typed type.
    form.ClickFreeArea();
    // TyS kept the text typed during the run, so nothing has to be typed again.
    EXPECT_TRUE(form.IspTT.visible);
    EXPECT_EQ(form.TNS.text, "TT");
}

}  // namespace
}  // namespace simcore::testing
