/*
 * Checks the command line parser, its answers and its texts by exact comparison. Tables of cases
 * run Parse under three grammars and then Parse and Answer together in both languages, with string
 * streams in place of the standard ones. Other tests compare the built-in version and licence with
 * the changelog and licence files, whose paths come from macros set by the build. The rest cover
 * the layout of the help, a failing output stream and the arguments a window toolkit leaves over.
 */
#include "cmdline/cmdline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Action = cmdline::Parsed::Action;

// Two flags and at most one operand, so that repeated flags and a surplus operand can both be
// tried.
const cmdline::Grammar kAverager{{"--class", "--csv"}, 1};
// Accepts nothing besides --help and --version: the first operand is already one too many.
const cmdline::Grammar kPlain{};
// With toolkitOptions set, Parse passes over unknown arguments without recording them, so the
// expected flags and operands stay empty.
const cmdline::Grammar kToolkit{{}, 0, true};

// Every field of the result is spelled out, so a case also catches something left behind, such as
// a refused argument that --help should have cleared.
struct ParseCase {
    const char* label;
    const cmdline::Grammar* grammar;
    std::vector<std::string_view> arguments;
    Action action;
    std::vector<std::string> flags;
    std::vector<std::string> operands;
    std::string refused;
    bool extraOperand;
};

// The cases with two special arguments fix which one wins. For "--bogus --help", Parse first notes
// the refusal of "--bogus", then sees --help and at the end clears the refusal. For "-- -h", the
// "-h" is an operand and, as kPlain takes none, is refused as an extra one and not as an unknown
// option.
TEST(CommandLine, Parse) {
    const ParseCase cases[] = {
        {"nothing", &kPlain, {}, Action::Run, {}, {}, "", false},
        {"help", &kPlain, {"--help"}, Action::Help, {}, {}, "", false},
        {"version", &kPlain, {"--version"}, Action::Version, {}, {}, "", false},
        {"help wins over version",
         &kPlain,
         {"--version", "--help"},
         Action::Help,
         {},
         {},
         "",
         false},
        {"help wins over a refusal",
         &kPlain,
         {"--bogus", "--help"},
         Action::Help,
         {},
         {},
         "",
         false},
        {"unknown option", &kPlain, {"--bogus"}, Action::Refused, {}, {}, "--bogus", false},
        {"-h is --help", &kPlain, {"-h"}, Action::Help, {}, {}, "", false},
        {"-h is --help before the toolkit",
         &kToolkit,
         {"-platform", "-h"},
         Action::Help,
         {},
         {},
         "",
         false},
        {"another short option", &kPlain, {"-x"}, Action::Refused, {}, {}, "-x", false},
        {"-h after -- is an operand", &kPlain, {"--", "-h"}, Action::Refused, {}, {}, "-h", true},
        {"no operand taken", &kPlain, {"Petrov"}, Action::Refused, {}, {}, "Petrov", true},
        {"the first refusal is reported",
         &kPlain,
         {"--one", "--two"},
         Action::Refused,
         {},
         {},
         "--one",
         false},
        {"flags and a folder",
         &kAverager,
         {"--csv", "--class", "group"},
         Action::Run,
         {"--csv", "--class"},
         {"group"},
         "",
         false},
        {"a flag given twice counts once",
         &kAverager,
         {"--class", "--class"},
         Action::Run,
         {"--class"},
         {},
         "",
         false},
        {"a second folder",
         &kAverager,
         {"--class", "a", "b"},
         Action::Refused,
         {"--class"},
         {"a"},
         "b",
         true},
        {"a lone dash is an operand",
         &kAverager,
         {"--class", "-"},
         Action::Run,
         {"--class"},
         {"-"},
         "",
         false},
        {"after -- everything is an operand",
         &kAverager,
         {"--class", "--", "--help"},
         Action::Run,
         {"--class"},
         {"--help"},
         "",
         false},
        {"a flag with a value is unknown",
         &kAverager,
         {"--class=group"},
         Action::Refused,
         {},
         {},
         "--class=group",
         false},
        {"toolkit options are left alone",
         &kToolkit,
         {"-platform", "offscreen"},
         Action::Run,
         {},
         {},
         "",
         false},
        {"toolkit grammar still answers --help",
         &kToolkit,
         {"-style", "x", "--help"},
         Action::Help,
         {},
         {},
         "",
         false},
    };
    // The label is printed with each failed check, since all cases share these lines.
    for (const auto& c : cases) {
        const auto parsed = cmdline::Parse(c.arguments, *c.grammar);
        EXPECT_EQ(parsed.action, c.action) << c.label;
        EXPECT_EQ(parsed.flags, c.flags) << c.label;
        EXPECT_EQ(parsed.operands, c.operands) << c.label;
        EXPECT_EQ(parsed.refused, c.refused) << c.label;
        EXPECT_EQ(parsed.extraOperand, c.extraOperand) << c.label;
    }
}

TEST(CommandLine, ParseArgv) {
    const char* argv[] = {"neutral-averager", "--class", "group", nullptr};
    // The 3 counts the program's name but not the closing null pointer. The name must not turn up
    // among the operands, where it would use up the only place.
    const auto parsed = cmdline::Parse(3, argv, kAverager);
    EXPECT_EQ(parsed.action, Action::Run);
    EXPECT_TRUE(parsed.Has("--class"));
    EXPECT_FALSE(parsed.Has("--csv"));
    EXPECT_EQ(parsed.operands, std::vector<std::string>{"group"});
}

// An empty code means that the program should go on and run, which is not the same as 0, success
// after --help or --version.
struct AnswerCase {
    const char* label;
    cmdline::Language language;
    std::vector<std::string_view> arguments;
    std::optional<int> code;
    std::string out;
    std::string err;
};

// Each case goes through Parse and then Answer with kPlain, so a single "x" is enough for an extra
// operand. Help and version must leave err empty, and refusals must leave out empty.
TEST(CommandLine, Answer) {
    // The number comes from the build's macro, so a new version does not touch the expected text.
    const std::string version = "prog (neutral-modes-lab) " + std::string(LAB_VERSION) +
                                "\nCopyright (c) 2026 Seed 78e49732 maintainers\n"
                                "License Expat (MIT) <https://opensource.org/license/mit>.\n"
                                "This is free software: you are free to change and redistribute "
                                "it.\nThere is NO WARRANTY, to the extent permitted by law.\n";
    const std::string versionRussian =
        "prog (neutral-modes-lab) " + std::string(LAB_VERSION) +
        "\nCopyright (c) 2026 Seed 78e49732 maintainers\n"
        "Лицензия Expat (MIT) <https://opensource.org/license/mit>.\n"
        "Это свободная программа: её можно изменять и распространять.\n"
        "Никаких гарантий не предоставляется в пределах, допускаемых законом.\n";
    const AnswerCase cases[] = {
        {"run", cmdline::Language::Russian, {}, std::nullopt, "", ""},
        {"help", cmdline::Language::Russian, {"--help"}, 0, "Использование: prog\n", ""},
        {"-h", cmdline::Language::Russian, {"-h"}, 0, "Использование: prog\n", ""},
        {"version", cmdline::Language::English, {"--version"}, 0, version, ""},
        {"version, Russian", cmdline::Language::Russian, {"--version"}, 0, versionRussian, ""},
        {"unknown option, Russian",
         cmdline::Language::Russian,
         {"--bogus"},
         cmdline::ExitUsage,
         "",
         "prog: неизвестный параметр «--bogus»\nСправка: prog --help\n"},
        {"extra operand, Russian",
         cmdline::Language::Russian,
         {"x"},
         cmdline::ExitUsage,
         "",
         "prog: лишний аргумент «x»\nСправка: prog --help\n"},
        {"unknown option, English",
         cmdline::Language::English,
         {"--bogus"},
         cmdline::ExitUsage,
         "",
         "prog: unrecognized option '--bogus'\nTry 'prog --help' for more information.\n"},
        {"extra operand, English",
         cmdline::Language::English,
         {"x"},
         cmdline::ExitUsage,
         "",
         "prog: extra operand 'x'\nTry 'prog --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        // The help is ready-made here, because Answer copies it unchanged; how it is put together
        // is tested in HelpText below.
        const cmdline::Program program{"prog", "Использование: prog\n", c.language};
        std::ostringstream out, err;
        EXPECT_EQ(cmdline::Answer(cmdline::Parse(c.arguments, kPlain), program, out, err), c.code)
            << c.label;
        EXPECT_EQ(out.str(), c.out) << c.label;
        EXPECT_EQ(err.str(), c.err) << c.label;
    }
}

TEST(CommandLine, VersionIsTheChangelogs) {
    // "neutral-modes-lab (1.0.0) bookworm; urgency=medium"
    std::ifstream changelog(LAB_CHANGELOG);
    std::string top;
    // Stops the test if the changelog can't be read, as there would be no first line to take
    // apart.
    ASSERT_TRUE(std::getline(changelog, top));
    const auto open = top.find(" (");
    const auto close = top.find(')');
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(top.substr(0, open), cmdline::PackageName);
    // In the example above, open is 17 and close is 24: the version starts at 19, past the space
    // and the bracket, and is 24 - 17 - 2 = 5 characters long, "1.0.0".
    EXPECT_EQ(cmdline::PackageVersion(), top.substr(open + 2, close - open - 2));
}

// The built-in licence is the file LICENSE, whole, and its first line is the
// copyright line of --version.
TEST(CommandLine, LicenceIsTheLicenseFile) {
    // Binary mode keeps line endings as they are on platforms that translate them, so the
    // comparison is byte for byte.
    std::ifstream file(LAB_LICENSE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A file that can't be opened leaves the text empty, and an empty built-in licence would then
    // compare equal; this check rules that out.
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(cmdline::LicenceText(), text.str());
    EXPECT_EQ(cmdline::CopyrightLine(), "Copyright (c) 2026 Seed 78e49732 maintainers");
    EXPECT_NE(text.str().find("Permission is hereby granted, free of charge"), std::string::npos);
    EXPECT_EQ(cmdline::LicenceName, "Expat (MIT)");
}

// With badbit set the help is lost, and Answer must report 1 instead of the usual 0, so that a
// script can notice it.
TEST(CommandLine, HelpThatCannotBeWrittenFails) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    const cmdline::Program program{"prog", "help\n", cmdline::Language::English};
    EXPECT_EQ(cmdline::Answer(cmdline::Parse(std::vector<std::string_view>{"--help"}, kPlain),
                              program, out, err),
              1);
}

TEST(CommandLine, HelpText) {
    // The first usage is empty and must leave no space after the command. The options given stand
    // before --help and --version, and an empty line comes before the closing text.
    EXPECT_EQ(
        cmdline::HelpText(
            "prog", cmdline::Language::English,
            {{"", "--all [DIR]"}, "Does things.\n", "      --all      all\n", "Exit status: 0.\n"}),
        "Usage: prog\n"
        "  or:  prog --all [DIR]\n"
        "Does things.\n"
        "\n"
        "      --all      all\n"
        "  -h, --help     display this help and exit\n"
        "      --version  output version information and exit\n"
        "\n"
        "Exit status: 0.\n");
    // With no options and no closing text, the empty line after the description stays, and the
    // text ends right after --version without another one.
    EXPECT_EQ(cmdline::HelpText("prog", cmdline::Language::Russian,
                                {{"[ПАРАМЕТР]", "-x"}, "Делает.\n", "", ""}),
              "Использование: prog [ПАРАМЕТР]\n"
              "         или: prog -x\n"
              "Делает.\n"
              "\n"
              "  -h, --help     показать эту справку и выйти\n"
              "      --version  показать версию и лицензию и выйти\n");
}

// The toolkit's leftovers come without a reason, so RefuseLeftOver has to judge from the argument
// itself whether it is an option or an operand. The help is left empty because a refusal does not
// print it.
TEST(CommandLine, LeftOverArguments) {
    const cmdline::Program program{"prog", "", cmdline::Language::English};
    const std::pair<std::string_view, std::string> cases[] = {
        {"-style", "prog: unrecognized option '-style'\n"},
        {"--x", "prog: unrecognized option '--x'\n"},
        {"group", "prog: extra operand 'group'\n"},
        {"-", "prog: extra operand '-'\n"},  // "-" alone names standard input, no option
    };
    // Each case holds only the first line of the message; the pointer to --help is the same for
    // all and is added in the comparison.
    for (const auto& [argument, first] : cases) {
        std::ostringstream err;
        EXPECT_EQ(cmdline::RefuseLeftOver(program, argument, err), cmdline::ExitUsage);
        EXPECT_EQ(err.str(), first + "Try 'prog --help' for more information.\n") << argument;
    }
}

}  // namespace
