// The installed manual pages as man shows them: the English page without a
// locale and in other languages' locales, the Russian one in a Russian locale,
// each formatted by groff without a single warning.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/process.h"

namespace {

// The man command of man-db (./dev installs it).
constexpr const char* kMan = "/usr/bin/man";

struct PageCase {
    const char* locale;  // LANG; empty: no locale at all
    const char* command;
    const char* heading;                 // the first section's title: which page was chosen
    std::vector<const char*> fragments;  // text of the page, blanks folded to one
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.command << " in " << (*c.locale ? c.locale : "no locale");
}

// Every run of white space as one blank, so that the line breaks of the
// formatted page do not matter.
std::string FoldBlanks(const std::string& text) {
    std::string folded;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            folded += c;
        else if (!folded.empty() && folded.back() != ' ')
            folded += ' ';
    }
    return folded;
}

class ManualPages : public testing::TestWithParam<PageCase> {
protected:
    static void SetUpTestSuite() {
        folder_ = new testsupport::TempFolder;
        const auto install = testsupport::RunProcess(
            CMAKE_COMMAND, folder_->Path(), "", std::chrono::seconds(60), {},
            {"--install", LAB_BINARY_DIR, "--prefix", folder_->File("usr")});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static testsupport::TempFolder* folder_;
};

testsupport::TempFolder* ManualPages::folder_ = nullptr;

TEST_P(ManualPages, ShownWithoutWarnings) {
    const PageCase& c = GetParam();
    const auto result = testsupport::RunProcess(
        kMan, folder_->Path(), "", std::chrono::seconds(30),
        {"MANPATH=" + folder_->File("usr/share/man"), std::string("LANG=") + c.locale,
         "LC_ALL=", "LC_MESSAGES=", "LC_CTYPE=", "LANGUAGE=", "MANOPT=", "MANPAGER=cat",
         "PAGER=cat", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "HOME=" + folder_->Path()},
        {"--warnings", c.command});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "") << "groff's warnings";
    const std::string page = FoldBlanks(result.out);
    EXPECT_NE(page.find(std::string(" ") + c.heading + " "), std::string::npos) << result.out;
    for (const char* fragment : c.fragments)
        EXPECT_NE(page.find(fragment), std::string::npos) << fragment << "\n" << result.out;
}

// The exit word, in Cyrillic where the page can show it and spelled out where
// it cannot; the exit code of the simulator without a display.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, ManualPages,
    testing::Values(
        PageCase{"",
                 "neutral-examiner",
                 "NAME",
                 {"An answer holding the word \"vykhod\" (the Russian word for exit, typed in "
                  "Cyrillic letters), in small letters",
                  "-h | --help | --version", "Licence Expat (MIT)"}},
        PageCase{"",
                 "neutral-simulator",
                 "NAME",
                 {"69 no graphical display can be used", "consumers EP1 and EP2"}},
        PageCase{"", "neutral-averager", "NAME", {"neutral-averager --class [--csv] [FOLDER]"}},
        PageCase{"de_DE.UTF-8",
                 "neutral-examiner",
                 "NAME",
                 {"An answer holding the word «выход», in small letters"}},
        PageCase{"de_DE.UTF-8",
                 "neutral-simulator",
                 "NAME",
                 {"The measurement journal «Журнал измерений» (Ctrl+J", "consumers ЭП1 and ЭП2"}},
        PageCase{"ru_RU.UTF-8",
                 "neutral-examiner",
                 "ИМЯ",
                 {"Ответ со словом выход (строчными буквами", "Лицензия Expat (MIT)"}},
        PageCase{"ru_RU.UTF-8",
                 "neutral-simulator",
                 "ИМЯ",
                 {"69 нет доступного графического дисплея", "WAYLAND_DISPLAY"}},
        PageCase{"ru_RU.UTF-8",
                 "neutral-averager",
                 "ИМЯ",
                 {"neutral-averager --class [--csv] [ПАПКА]", "Оценки одного студента"}}));

}  // namespace
