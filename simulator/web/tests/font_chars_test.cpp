// The page's font keeps only some characters of the window's font: every character
// written in the sources of the core and of the page, and the ranges of
// font/always.txt (font/window_font.py, at build time). Every text the core gives the
// page must need no other: a letter written as an escape, put together from its code
// or taken from a file the build does not read would show in another font.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "simcore/form.h"
#include "simcore/guide.h"
#include "simcore/journal.h"
#include "simcore/mending_surface.h"
#include "simcore/networks.h"
#include "simcore/recording.h"
#include "simweb/bridge.h"
#include "textio/utf8.h"

namespace simweb {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The characters the page's font keeps, by the build's rule.
std::set<char32_t> KeptCharacters() {
    std::set<char32_t> kept;
    std::istringstream always(ReadFile(LAB_FONT_ALWAYS));
    for (std::string line; std::getline(always, line);) {
        unsigned first = 0, last = 0;
        if (line.rfind('#', 0) != 0 && std::sscanf(line.c_str(), "%x-%x", &first, &last) == 2) {
            for (char32_t c = first; c <= last; ++c) kept.insert(c);
        }
    }
    std::istringstream files(ReadFile(LAB_PAGE_TEXT_FILES));
    for (std::string path; std::getline(files, path);) {
        if (path.empty()) continue;
        const std::string text = ReadFile(path);
        EXPECT_FALSE(text.empty()) << path;
        for (const char32_t c : textio::Decode(text)) kept.insert(c);
    }
    return kept;
}

// The characters of the texts that the font does not keep, each once: "U+4E2D «中» in
// "…"". Controls and invisible characters have no glyph to keep.
std::vector<std::string> Lacking(const std::set<char32_t>& kept,
                                 const std::vector<std::string>& texts) {
    std::vector<std::string> lacking;
    std::set<char32_t> seen;
    for (const std::string& text : texts) {
        for (const char32_t c : textio::Decode(text)) {
            if (textio::IsControlOrBidi(c) || textio::IsInvisible(c) || kept.count(c) > 0 ||
                !seen.insert(c).second)
                continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            lacking.push_back(std::string(code) + " «" + textio::Encode(std::u32string(1, c)) +
                              "» in \"" + text + "\"");
        }
    }
    return lacking;
}

// Everything the core gives the page, as the page gets it: the controls as JSON in
// every state of every experiment of every network type with the default inputs (their
// texts, items, units and derivations), the journal of all those runs, the conversion
// error, the caption; and the window's other texts (help, About, the accessible names,
// the keys, the picture in words).
struct CoreTexts {
    std::vector<std::string> texts;
    int runs = 0;
    std::size_t derivationLines = 0;
    std::size_t journalRows = 0;
};

CoreTexts TextsOfTheCore() {
    PictureSurface picture;
    simcore::MendingSurface mending{picture};
    simcore::TestPlatform platform;
    simcore::WindowModel form{mending, platform};
    simcore::MeasurementJournal journal{form};
    form.OnControlWatched = [&journal](const simcore::Control& c, simcore::ControlProperty what) {
        journal.Watch(c, what);
    };
    CoreTexts out;
    const auto note = [&] {
        for (simcore::Control* c : form.Controls()) {
            out.texts.push_back(ControlJson(form, *c));
            out.derivationLines += form.DerivationLines(*c).size();
        }
        out.texts.push_back(simcore::PictureDescription(form));
    };
    form.Paint();
    note();
    for (const simcore::NetworkType* type : simcore::NetworkTypes()) {
        ApplyInput(form, std::string("type\nTyS\n") + type->item);
        ApplyInput(form, "click\nOk1");
        note();
        const std::string list = form.ListOf(*type).name, ok = form.OkOf(*type).name;
        // A number the input does not read: the conversion error (the list stays).
        const std::string rn = form.Rn.text, cable = form.Lka.text;
        ApplyInput(form, "type\nRn\nabc");
        ApplyInput(form, "type\nLka\nabc");
        ApplyInput(form, "click\n" + ok);
        ApplyInput(form, "type\nRn\n" + rn);
        ApplyInput(form, "type\nLka\n" + cable);
        // Every experiment in its order; the last returns to the network choice.
        for (const simcore::Experiment& experiment : type->experiments) {
            ApplyInput(form, "type\n" + list + "\n" + experiment.item);
            ApplyInput(form, "click\n" + ok);
            ++out.runs;
            note();
        }
    }
    out.texts.insert(out.texts.end(), platform.errors.begin(), platform.errors.end());
    out.journalRows = journal.Rows().size();
    out.texts.push_back(JournalJson(journal));
    out.texts.push_back(simcore::kWindowCaption);
    out.texts.push_back(simcore::AboutText("1.0", ""));
    for (const simcore::HelpSection& section : simcore::Help()) {
        out.texts.push_back(section.heading);
        out.texts.insert(out.texts.end(), section.paragraphs.begin(), section.paragraphs.end());
    }
    for (const simcore::AccessibleText& a : simcore::AccessibleTexts()) {
        out.texts.push_back(a.name);
        out.texts.push_back(a.description);
    }
    for (const auto& keys : {simcore::WindowShortcuts(), simcore::ControlKeys()}) {
        for (const simcore::Shortcut& s : keys) {
            out.texts.push_back(s.keys);
            out.texts.push_back(s.action);
        }
    }
    return out;
}

TEST(PageFont, KeepsEveryCharacterOfEveryTextTheCoreGivesThePage) {
    const std::set<char32_t> kept = KeptCharacters();
    const CoreTexts core = TextsOfTheCore();
    // The walk reached the runs' values and their derivations, the journal and the box.
    EXPECT_EQ(core.runs, 26);
    EXPECT_GT(core.derivationLines, 100u);
    EXPECT_GT(core.journalRows, 26u);
    std::size_t boxes = 0;
    for (const std::string& t : core.texts) boxes += t == simcore::ConversionErrorMessage("abc");
    EXPECT_EQ(boxes, 4u) << "one conversion error in each network type";

    const std::vector<std::string> lacking = Lacking(kept, core.texts);
    std::string list;
    for (const std::string& l : lacking) list += "\n  " + l;
    EXPECT_TRUE(lacking.empty()) << "the page's font would lack:" << list;
}

TEST(PageFont, KeepsTheTypedRangesAndNamesWhatALetterOutsideThemLacks) {
    const std::set<char32_t> kept = KeptCharacters();
    // What a student types: Latin and Cyrillic letters, digits, the decimal comma.
    EXPECT_TRUE(Lacking(kept, {"Rn = 4,5 Ом; Ñandú; Әлия Қасымқызы; Ђорђе; x²·½"}).empty());
    // A letter of another script, which no text of the core has, is named with its text.
    EXPECT_EQ(Lacking(kept, {"Uф = 220 В", "\u4e2d\u4e2d = 1", "\u4e2d"}),
              std::vector<std::string>{"U+4E2D «\u4e2d» in \"\u4e2d\u4e2d = 1\""});
    // Line ends, tabs and invisible characters need no glyph.
    EXPECT_TRUE(Lacking(kept, {"a\tb\nc\u200b\u2028"}).empty());
}

}  // namespace
}  // namespace simweb
