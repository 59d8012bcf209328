// The window's texts for a screen reader and a newcomer.
#include "simcore/guide.h"

#include <gtest/gtest.h>

#include <string>

#include "simcore/form.h"
#include "simcore/recording.h"

namespace simcore {
namespace {

// Walks kResultBoxes, so a box added to that table is checked without editing the test. The
// expected name is built as heading, comma, unit.
TEST(Guide, EveryResultBoxIsNamedWithItsSymbolAndUnit) {
    RecordingSurface surface;
    TestPlatform platform;
    WindowModel form(surface, platform);
    for (const ResultBox& r : kResultBoxes) {
        // `r.box` is a pointer to member, which selects the control inside this particular form.
        // Its name is then the key for the text lookup.
        const Control& c = form.*(r.box);
        const AccessibleText* t = AccessibleTextOf(c.name);
        // Stops the test on a missing entry, because the next lines dereference the pointer.
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(std::string(t->name), std::string(r.heading) + ", " + r.unit) << c.name;
        EXPECT_STRNE(t->description, "") << c.name;
    }
    // The three current boxes stand side by side without labels of their own.
    EXPECT_STREQ(AccessibleTextOf("Ic")->name, "Ic, А");
    // The unit is the Cyrillic letter А; a Latin A looks the same but compares unequal.
    EXPECT_STREQ(AccessibleTextOf("Ib")->name, "Ib, А");
    EXPECT_STREQ(AccessibleTextOf("Ia")->name, "Ia, А");
}

TEST(Guide, EveryInputListAndButtonHasANameAndTheInputsTheirUnitLabels) {
    RecordingSurface surface;
    TestPlatform platform;
    WindowModel form(surface, platform);
    for (const Control* c : form.Controls()) {
        // Labels need no entry of their own; other kinds of control must have one with a name that
        // is not empty.
        if (c->kind == ControlKind::Label) continue;
        const AccessibleText* t = AccessibleTextOf(c->name);
        ASSERT_NE(t, nullptr) << c->name;
        EXPECT_STRNE(t->name, "") << c->name;
    }
    // An input is named by its caption label and its unit label.
    const struct {
        const Control& input;
        const Control& caption;
        const char* unit;
    } inputs[] = {{form.Rn, form.Rnn, "Ом"},
                  {form.Raa, form.Ra, "Ом"},
                  {form.Ratt, form.Rat, "Ом"},
                  {form.Lka, form.Lkab, "м"}};
    // The caption is read from the live control, so rewording a label on the form also requires
    // the matching change in the accessible text.
    for (const auto& i : inputs)
        EXPECT_EQ(AccessibleTextOf(i.input.name)->name, i.caption.text + ", " + i.unit);
}

TEST(Guide, ThePictureIsDescribedByItsNetworkAndTheModeOfTheRun) {
    RecordingSurface surface;
    TestPlatform platform;
    WindowModel form(surface, platform);
    form.Paint();
    // `rfind(text, 0) == 0` tests for a prefix: the network has to come first in the description.
    EXPECT_EQ(PictureDescription(form).rfind("Однолинейная схема сети TN-S: нейтраль", 0), 0u)
        << PictureDescription(form);
    EXPECT_NE(PictureDescription(form).find("Опыт не проводится."), std::string::npos);
    // The order matters: the network is chosen and confirmed with Ok1 before the IT experiment is
    // entered and started with OkIT. The description is read after both.
    form.TypeText(form.TyS, "IT");
    form.Click(form.Ok1);
    form.TypeText(form.IspIT, "1");
    form.Click(form.OkIT);
    const std::string it = PictureDescription(form);
    EXPECT_EQ(it.rfind("Однолинейная схема сети IT: нейтраль трансформатора изолирована", 0), 0u)
        << it;
    EXPECT_NE(it.find("Режим: Первое замыкание."), std::string::npos) << it;
    EXPECT_NE(it.find("УКИ сигнализирует замыкание на землю."), std::string::npos) << it;
}

// Headings and paragraphs are joined into one string, each ended by a newline. Searching for a
// heading plus its newline then misses a mere mention in the middle of a sentence.
TEST(Guide, TheHelpTellsEveryNetworkTheColoursAndEveryKey) {
    std::string all;
    for (const HelpSection& s : Help()) {
        all += s.heading + "\n";
        for (const std::string& p : s.paragraphs) all += p + "\n";
    }
    for (const char* heading : {"Сеть TN-S", "Сеть TN-C", "Сеть TT", "Сеть IT", "Цвета", "Клавиши"})
        EXPECT_NE(all.find(std::string(heading) + "\n"), std::string::npos) << heading;
    // Driven by the shortcut list itself, so a new key fails here until the help contains its keys
    // and action joined by the same dash.
    for (const Shortcut& s : WindowShortcuts())
        EXPECT_NE(all.find(std::string(s.keys) + " — " + s.action), std::string::npos) << s.keys;
    for (const char* colour : {"Красный", "Мигающий жёлтый"})
        EXPECT_NE(all.find(colour), std::string::npos) << colour;
}

TEST(Guide, AboutNamesTheVersionAndTheLicence) {
    EXPECT_EQ(AboutText("1.2.3", ""),
              "Режимы нейтрали в эл. сетях напряжением ниже 1000 В: симулятор\nВерсия "
              "1.2.3\nЛицензия: MIT (Expat)");
    // A licence text is appended after one blank line; with an empty one the result ends at the
    // licence name, without trailing newlines.
    EXPECT_EQ(AboutText("1.2.3", "Permission is hereby granted"),
              AboutText("1.2.3", "") + "\n\nPermission is hereby granted");
}

}  // namespace
}  // namespace simcore
