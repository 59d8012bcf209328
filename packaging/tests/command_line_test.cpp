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
};

const Command kCommands[] = {
    {SIMULATOR_BINARY, "neutral-simulator", "Использование: neutral-simulator [ПАРАМЕТР]\n",
     "neutral-simulator: неизвестный параметр «--bogus»\nСправка: neutral-simulator --help\n"},
    {EXAMINER_BINARY, "neutral-examiner", "Использование: neutral-examiner [ПАРАМЕТР]\n",
     "neutral-examiner: неизвестный параметр «--bogus»\nСправка: neutral-examiner --help\n"},
    {AVERAGER_BINARY, "neutral-averager", "Usage: neutral-averager\n",
     "neutral-averager: unrecognized option '--bogus'\nTry 'neutral-averager --help' for more information.\n"},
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
    }
}

TEST(InstalledCommands, VersionOfEveryCommand) {
    for (const auto& command : kCommands) {
        const auto result = RunCommand(command, {"--version"});
        EXPECT_EQ(result.exitCode, 0) << command.name;
        EXPECT_EQ(result.err, "") << command.name;
        EXPECT_EQ(result.out, std::string(command.name) + " (neutral-modes-lab) " LAB_VERSION "\n");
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

// The examiner's help and manual page take the number of questions from the
// bank, so they name the same one.
TEST(InstalledCommands, ExaminerHelpAndManualNameOneBank) {
    const auto help = RunCommand(kCommands[1], {"--help"});
    std::ifstream file(LAB_BINARY_DIR "/packaging/neutral-examiner.1");
    std::stringstream page;
    page << file.rdbuf();
    const std::regex count("три случайных вопроса из ([0-9]+)");
    std::smatch inHelp, inPage;
    const std::string pageText = page.str();
    ASSERT_TRUE(std::regex_search(help.out, inHelp, count)) << help.out;
    ASSERT_TRUE(std::regex_search(pageText, inPage, count)) << pageText;
    EXPECT_EQ(inHelp[1], inPage[1]);
    EXPECT_NE(inHelp[1], "0");
    EXPECT_EQ(pageText.find('@'), std::string::npos) << "every placeholder is filled in";
}

}  // namespace
