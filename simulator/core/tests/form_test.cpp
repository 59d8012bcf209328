// The window model and the selection flow: controls, network choice, experiment
// choice, the return, input prefixes and conversion errors.
#include <set>

#include "sim_fixture.h"

namespace simcore::testing {
namespace {

TEST(Controls, EveryControlIsListedOnceWithItsPlaceAndDefaults) {
    Sim sim;
    WindowModel& f = sim.form;
    std::vector<Control*> all = f.Controls();
    EXPECT_EQ(all.size(), 57u);
    std::set<std::string> names;
    for (Control* c : all) {
        EXPECT_TRUE(names.insert(c->name).second) << c->name;
        EXPECT_EQ(f.Find(c->name), c);
    }
    EXPECT_EQ(f.Find("Nothing"), nullptr);

    struct Row {
        const Control* c;
        ControlKind kind;
        int left, top, width, height;
        const char* text;
        bool visible;
        int fontPx;
    };
    const Row rows[] = {
        {&f.PaintBox1, ControlKind::PaintBox, 0, -56, 750, 553, "", true, 11},
        {&f.VybSeti, ControlKind::Label, 144, 336, 0, 0, "Выбор типа сети", true, 13},
        {&f.TyS, ControlKind::ComboBox, 168, 360, 57, 21, "TNS", true, 11},
        {&f.Ok1, ControlKind::Button, 224, 360, 33, 25, "OK", true, 11},
        {&f.VispTNS, ControlKind::Label, 128, 352, 0, 0, "Выбор испытания", false, 13},
        {&f.IspTNS, ControlKind::ComboBox, 24, 368, 433, 21,
         "1) Однофазное к.з. металлическое, защита - МТЗ (автоматич. выключатель).", false, 11},
        {&f.OkTNS, ControlKind::Button, 456, 368, 33, 25, "Ok", false, 11},
        {&f.IspTNC, ControlKind::ComboBox, 24, 368, 449, 21,
         "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель).", false, 11},
        {&f.OkTNC, ControlKind::Button, 472, 368, 33, 25, "Ok", false, 11},
        {&f.IspTT, ControlKind::ComboBox, 24, 368, 449, 21,
         "1) Однофазное металлическое к.з., защита - МТЗ (автоматический выключатель)", false, 11},
        {&f.OkTT, ControlKind::Button, 472, 368, 33, 25, "Ok", false, 11},
        {&f.IspIT, ControlKind::ComboBox, 24, 368, 433, 21, "1) Первое замыкание на землю.", false,
         11},
        {&f.OkIT, ControlKind::Button, 456, 368, 25, 25, "Ok", false, 11},
        {&f.Rn, ControlKind::Edit, 80, 253, 25, 21, "4", true, 11},
        {&f.Rnn, ControlKind::Label, 62, 256, 0, 0, "Rn", true, 13},
        {&f.Om, ControlKind::Label, 104, 256, 0, 0, "Ом", true, 13},
        {&f.Raa, ControlKind::Edit, 437, 220, 25, 21, "4", true, 11},
        {&f.Ra, ControlKind::Label, 440, 205, 0, 0, "Ra", true, 13},
        {&f.RaOm, ControlKind::Label, 472, 220, 0, 0, "Ом", true, 13},
        {&f.Ratt, ControlKind::Edit, 200, 252, 25, 21, "10", false, 11},
        {&f.Rat, ControlKind::Label, 180, 256, 0, 0, "Ra", false, 13},
        {&f.Lka, ControlKind::Edit, 208, 288, 33, 21, "1000", false, 11},
        {&f.Lkab, ControlKind::Label, 32, 288, 0, 0, "Суммарная длина кабелей", false, 13},
        {&f.M, ControlKind::Label, 240, 288, 0, 0, "м", false, 13},
        {&f.U1, ControlKind::Edit, 696, 24, 25, 21, "0", true, 11},
        {&f.Ua, ControlKind::Label, 672, 32, 0, 0, "Ua", true, 13},
        {&f.B1, ControlKind::Label, 728, 32, 0, 0, "B", true, 13},  // Latin B
        {&f.U2, ControlKind::Edit, 696, 56, 25, 21, "0", true, 11},
        {&f.Ub, ControlKind::Label, 672, 64, 0, 0, "Ub", true, 13},
        {&f.B2, ControlKind::Label, 728, 64, 0, 0, "B", true, 13},
        {&f.U3, ControlKind::Edit, 696, 88, 25, 21, "0", true, 11},
        {&f.Uc, ControlKind::Label, 672, 96, 0, 0, "Uc", true, 13},
        {&f.B3, ControlKind::Label, 728, 96, 0, 0, "B", true, 13},
        {&f.U4, ControlKind::Edit, 696, 120, 25, 21, "0", true, 11},
        {&f.Un, ControlKind::Label, 672, 128, 0, 0, "Un", true, 13},
        {&f.B4, ControlKind::Label, 728, 128, 0, 0, "B", true, 13},
        {&f.Ic, ControlKind::Edit, 504, 232, 33, 21, "0", true, 11},
        {&f.Ib, ControlKind::Edit, 544, 232, 33, 21, "0", true, 11},
        {&f.Ia, ControlKind::Edit, 584, 232, 33, 21, "0", true, 11},
        {&f.A, ControlKind::Label, 619, 234, 0, 0, "A", true, 13},
        {&f.Upri, ControlKind::Edit, 683, 280, 30, 21, "0", false, 11},
        {&f.Upr, ControlKind::Label, 685, 264, 0, 0, "U\xD1\x87", false,
         13},                                                                // Latin U, Cyrillic ч
        {&f.Vp, ControlKind::Label, 720, 280, 0, 0, "\xD0\x92", false, 13},  // Cyrillic В
        {&f.TNS, ControlKind::Label, 264, 8, 0, 0, "TNS", true, 16},
        {&f.Regi, ControlKind::Label, 320, 16, 0, 0, "", false, 13},
        {&f.Uz, ControlKind::Label, 192, 8, 0, 0, "УЗО", false, 11},
        {&f.Uki, ControlKind::Label, 103, 170, 26, 13, " УКИ", false, 11},
        {&f.Q, ControlKind::Label, 176, 136, 0, 0, "Q", true, 13},
        {&f.Q1, ControlKind::Label, 416, 168, 0, 0, "Q1", true, 13},
        {&f.Q2, ControlKind::Label, 592, 168, 0, 0, "Q2", true, 13},
        {&f.EP1, ControlKind::Label, 360, 350, 0, 0, "ЭП1", true, 13},
        {&f.EP2, ControlKind::Label, 544, 350, 0, 0, "ЭП2", true, 13},
        {&f.FA, ControlKind::Label, 648, 24, 0, 0, "A", true, 13},
        {&f.FB, ControlKind::Label, 648, 56, 0, 0, "B", true, 13},
        {&f.FC, ControlKind::Label, 648, 80, 0, 0, "C", true, 13},
        {&f.Fn, ControlKind::Label, 648, 112, 0, 0, "N", true, 13},
        {&f.Fpe, ControlKind::Label, 648, 144, 0, 0, "PE", true, 13},
    };
    EXPECT_EQ(std::size(rows), all.size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c->name);
        EXPECT_EQ(r.c->kind, r.kind);
        EXPECT_EQ(r.c->left, r.left);
        EXPECT_EQ(r.c->top, r.top);
        EXPECT_EQ(r.c->width, r.width);
        EXPECT_EQ(r.c->height, r.height);
        EXPECT_EQ(r.c->text, r.text);
        EXPECT_EQ(r.c->visible, r.visible);
        EXPECT_EQ(r.c->fontPx, r.fontPx);
        EXPECT_TRUE(r.c->enabled);
    }
    EXPECT_EQ(f.TyS.items, (Lines{"TNS", "TNC", "TT", "IT"}));
    EXPECT_EQ(f.IspTNS.items.size(), 6u);
    EXPECT_EQ(f.IspTNC.items.size(), 6u);
    EXPECT_EQ(f.IspTT.items.size(), 8u);
    EXPECT_EQ(f.IspIT.items.size(), 6u);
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
    EXPECT_EQ(f.IspIT.items[4], "5) Двойное замыкание , обрыв проводника РЕ.  ");
    EXPECT_EQ(f.IspTNC.items[4], "5) Обрыв проводника PEN, к.з. через переходное сопротивление.");
    EXPECT_EQ(std::string(kWindowCaption),
              "ЗОВЕЛУ, каф ВЛМ,   \"Режимы нейтрали в эл. сетях напряжением ниже 1000 в.\"");
}

// The controls whose visibility the selection flow changes.
std::vector<std::string> FlowVisible(const Sim& s) {
    const WindowModel& f = s.form;
    return s.VisibleOf({&f.VybSeti, &f.TyS, &f.Ok1, &f.VispTNS, &f.IspTNS, &f.OkTNS, &f.IspTNC,
                        &f.OkTNC, &f.IspTT, &f.OkTT, &f.IspIT, &f.OkIT, &f.Regi});
}

const Lines kNetworkChoice = {"VybSeti", "TyS", "Ok1"};

struct TypeCase {
    const char* typed;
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
        if (c.shown == kNetworkChoice) {
            EXPECT_TRUE(sim.surface.calls.empty());  // nothing erased or drawn
            EXPECT_EQ(sim.form.TNS.text, "TNS");
            // The student corrects the text and goes on.
            sim.Confirm("TT");
            EXPECT_EQ(FlowVisible(sim), (Lines{"VispTNS", "IspTT", "OkTT"}));
        }
    }
}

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
    surface.Clear();
    form.ClickFreeArea();
    EXPECT_EQ(FlowVisible(*this), (Lines{"VispTNS", "IspTNS", "OkTNS"}));
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(Describe(surface.calls.front()), W(120, 70, 120, 245));  // the erase starts again
}

TEST(FreeArea, IsTheStripBelowAndRightOfThePictureSurface) {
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

TEST_F(SimTest, ACodeOfNoExperimentRunsOnlyThePreparation) {
    Start();
    Confirm("TNS");
    Reset();
    Choose(form.IspTNS, form.OkTNS, "7");
    // Q closed on all four rows, Q2 closed, boxes at their normal-mode values.
    const Lines black = [&] {
        Lines out;
        for (const std::string& l : surface.Lines(true))
            if (l.rfind("clBlack ", 0) == 0) out.push_back(l.substr(8));
        return out;
    }();
    EXPECT_EQ(black, Cat({Each(InputClosed, {40, 70, 100}),
                          Each(BranchClosed, {530, 560, 590}),
                          {W(260, 130, 285, 130)},
                          InputClosed(130),
                          {W(470, 160, 495, 160)}}));
    for (const Control* c : {&form.U1, &form.U2, &form.U3}) EXPECT_EQ(c->text, "220");
    for (const Control* c : {&form.Ia, &form.Ib, &form.Ic}) EXPECT_EQ(c->text, "4");
    EXPECT_EQ(form.U4.text, "0");
    EXPECT_EQ(form.Upri.text, "0");
    EXPECT_FALSE(form.Upri.visible);
    EXPECT_EQ(platform.pausedMs, 0);
    EXPECT_EQ(platform.pumps, 0);
}

TEST_F(SimTest, TheLastItemReturnsToTheNetworkChoice) {
    Start();
    Confirm("TNS");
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
    EXPECT_EQ(Lines(writes.end() - 6, writes.end()),
              (Lines{"U1.text = 0", "U2.text = 0", "U3.text = 0", "Ia.text = 0", "Ib.text = 0",
                     "Ic.text = 0"}));
    // The breakers drawn open again: the closed poles erased, then the open ones in black.
    const Lines drawn = surface.Lines(true);
    Lines tail;
    for (const std::string& l :
         Cat({Each(InputClosed, {40, 70, 100, 130}), Each(BranchClosed, {530, 560, 590})}))
        tail.push_back("clBtnFace " + l);
    for (const std::string& l :
         Cat({Each(InputOpen, {40, 70, 100, 130}), Each(BranchOpen, {530, 560, 590})}))
        tail.push_back("clBlack " + l);
    ASSERT_GE(drawn.size(), tail.size());
    EXPECT_EQ(Lines(drawn.end() - static_cast<long>(tail.size()), drawn.end()), tail);
    // A new confirmation works from here.
    Confirm("IT");
    EXPECT_EQ(FlowVisible(*this), (Lines{"VispTNS", "IspIT", "OkIT"}));
}

struct InputCase {
    const char* typed;
    std::size_t chars;
    const char* prefix;
    bool ok;
    double value;
};

TEST_F(SimTest, InputsAreReadFromTheirLeadingCharacters) {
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
            try {
                form.ReadInput(form.Raa, c.chars);
                ADD_FAILURE() << "no conversion error";
            } catch (const ConversionError& e) {
                EXPECT_EQ(e.Text(), c.prefix);
                EXPECT_EQ(std::string(e.what()), "\"" + std::string(c.prefix) + "\" — не число");
            }
        }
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
        EXPECT_EQ(sim.platform.errors.size(), 1u);
    }
}

TEST_F(SimTest, AnAbortedRunStopsAtThePumpPoint) {
    Start();
    Confirm("TNS");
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
        if (once) return;
        once = true;
        form.TypeText(form.TyS, "TT");
        form.ClickFreeArea();  // served at the pump point of the run: nothing happens
    };
    form.Click(form.OkTNS);
    EXPECT_TRUE(once);
    EXPECT_EQ(form.Regi.text, "К.з. через переходное сопротивление");
    EXPECT_TRUE(form.OkTNS.enabled);
    EXPECT_TRUE(form.IspTNS.visible);
    EXPECT_FALSE(form.IspTT.visible);
    EXPECT_EQ(form.TNS.text, "TNS");
    // After the run the same click confirms the typed type.
    form.ClickFreeArea();
    EXPECT_TRUE(form.IspTT.visible);
    EXPECT_EQ(form.TNS.text, "TT");
}

}  // namespace
}  // namespace simcore::testing
