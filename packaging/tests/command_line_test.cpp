// Every installed command answers --help and --version as GNU programs do and
// refuses what it does not understand, before it reads any input or opens a
// window.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "testsupport/process.h"

namespace {

struct Command {
    const char* binary;
    const char* name;
    const char* helpStart;  // the help's first line
    const char* refusal;    // what "--bogus" gives on standard error
    const char* licence;    // the lines of --version after the copyright line
};

constexpr const char* kRussianLicence =
    "Лицензия Expat (MIT) <https://opensource.org/license/mit>.\n"
    "Это свободная программа: её можно изменять и распространять.\n"
    "Никаких гарантий не предоставляется в пределах, допускаемых законом.\n";

const Command kCommands[] = {
    {SIMULATOR_BINARY, "neutral-simulator", "Использование: neutral-simulator [ПАРАМЕТР]\n",
     "neutral-simulator: неизвестный параметр «--bogus»\nСправка: neutral-simulator --help\n",
     kRussianLicence},
    {EXAMINER_BINARY, "neutral-examiner", "Использование: neutral-examiner [ПАРАМЕТР]\n",
     "neutral-examiner: неизвестный параметр «--bogus»\nСправка: neutral-examiner --help\n",
     kRussianLicence},
    {AVERAGER_BINARY, "neutral-averager", "Usage: neutral-averager\n",
     "neutral-averager: unrecognized option '--bogus'\nTry 'neutral-averager --help' for more information.\n",
     "License Expat (MIT) <https://opensource.org/license/mit>.\n"
     "This is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law.\n"},
};

testsupport::ProcessResult RunCommand(const Command& command, std::vector<std::string> arguments) {
    static const testsupport::TempFolder folder;
    // No display at all: --help and --version must not need one. The refusal
    // of the simulator comes from Qt's leftovers, so it gets the off-screen one.
    return testsupport::RunProcess(command.binary, folder.Path(), "", std::chrono::seconds(20),
                                   {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=offscreen"},
                                   arguments);
}

TEST(InstalledCommands, HelpOfEveryCommand) {
    for (const auto& command : kCommands) {
        const auto result = RunCommand(command, {"--help"});
        EXPECT_EQ(result.exitCode, 0) << command.name;
        EXPECT_EQ(result.err, "") << command.name;
        EXPECT_TRUE(result.out.starts_with(command.helpStart)) << result.out;
        EXPECT_NE(result.out.find("--version"), std::string::npos) << command.name;
        EXPECT_EQ(result.out.back(), '\n') << command.name;
        // -h is the same, also for the simulator, whose other options go to Qt.
        const auto shortOption = RunCommand(command, {"-h"});
        EXPECT_EQ(shortOption.exitCode, 0) << command.name;
        EXPECT_EQ(shortOption.err, "") << command.name;
        EXPECT_EQ(shortOption.out, result.out) << command.name;
    }
}

TEST(InstalledCommands, VersionOfEveryCommand) {
    for (const auto& command : kCommands) {
        const auto result = RunCommand(command, {"--version"});
        EXPECT_EQ(result.exitCode, 0) << command.name;
        EXPECT_EQ(result.err, "") << command.name;
        EXPECT_EQ(result.out, std::string(command.name) +
                                  " (neutral-modes-lab) " LAB_VERSION
                                  "\nCopyright (c) 2026 Seed 78e49732 maintainers\n" +
                                  command.licence);
    }
}

// The exit word is told wherever the examiner is described to its user.
TEST(InstalledCommands, ExaminerHelpTellsTheExitWord) {
    const auto result = RunCommand(kCommands[1], {"--help"});
    EXPECT_NE(
        result.out.find("Ответ со словом «выход» заканчивает зачёт перед следующим вопросом с\n"
                        "оценкой 1.\n"),
        std::string::npos)
        << result.out;
}

// Without a display the simulator says so in one line and how to start it,
// and ends with 69, instead of Qt's abort: with no display named at all and
// with one that does not answer.
TEST(InstalledCommands, SimulatorWithoutDisplay) {
    static const testsupport::TempFolder folder;
    const std::string line =
        "neutral-simulator: нет доступного графического дисплея; запустите симулятор в сеансе "
        "рабочего стола или задайте переменную DISPLAY (X11) или WAYLAND_DISPLAY (Wayland)\n";
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
        {"DISPLAY=" + folder.File("no-such-display"), "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"},
    };
    for (const auto& environment : environments) {
        const auto result = testsupport::RunProcess(SIMULATOR_BINARY, folder.Path(), "",
                                                    std::chrono::seconds(20), environment);
        EXPECT_EQ(result.signal, 0) << environment[0];
        EXPECT_EQ(result.exitCode, 69) << environment[0];
        EXPECT_EQ(result.out, "") << environment[0];
        EXPECT_EQ(result.err, line) << environment[0];
    }
}

TEST(InstalledCommands, UnknownOptionOfEveryCommand) {
    for (const auto& command : kCommands) {
        const auto result = RunCommand(command, {"--bogus"});
        EXPECT_EQ(result.exitCode, 64) << command.name;
        EXPECT_EQ(result.out, "") << command.name;
        EXPECT_NE(result.err.find(command.refusal), std::string::npos) << result.err;
    }
}

TEST(InstalledCommands, SimulatorLeavesQtOptionsToQtAndRefusesTheRest) {
    const auto result = RunCommand(kCommands[0], {"-platform", "offscreen", "group"});
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_NE(result.err.find("neutral-simulator: лишний аргумент «group»\n"), std::string::npos)
        << result.err;
}

// The examiner's help and manual pages take the number of questions from the
// bank, so they name the same one.
TEST(InstalledCommands, ExaminerHelpAndManualNameOneBank) {
    const auto help = RunCommand(kCommands[1], {"--help"});
    std::smatch inHelp;
    ASSERT_TRUE(
        std::regex_search(help.out, inHelp, std::regex("три случайных вопроса из ([0-9]+)")))
        << help.out;
    EXPECT_NE(inHelp[1], "0");
    const struct {
        const char* page;
        const char* count;
    } pages[] = {{"ru/neutral-examiner.1", "три случайных вопроса из ([0-9]+)"},
                 {"en/neutral-examiner.1", "three random questions out of ([0-9]+)"}};
    for (const auto& page : pages) {
        std::ifstream file(std::string(LAB_BINARY_DIR "/packaging/man/") + page.page);
        std::stringstream text;
        text << file.rdbuf();
        const std::string pageText = text.str();
        std::smatch inPage;
        ASSERT_TRUE(std::regex_search(pageText, inPage, std::regex(page.count))) << pageText;
        EXPECT_EQ(inHelp[1], inPage[1]) << page.page;
        EXPECT_EQ(pageText.find('@'), std::string::npos)
            << page.page << ": every placeholder is filled in";
    }
}

}  // namespace
