#pragma once
// The command line of the three programs: --help and --version as GNU
// programs have them, a few flags of a program's own and its operands.
// Without arguments every program runs as it always has.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmdline {

// Exit code of a command line that cannot be understood (sysexits' EX_USAGE:
// it clashes with none of the programs' own exit codes).
inline constexpr int ExitUsage = 64;

// The version of the package, e.g. "1.0.0".
std::string_view PackageVersion();

// The name of the package in --version.
inline constexpr std::string_view PackageName = "neutral-modes-lab";

// The licence of the package's own code, by its name in debian/copyright and
// the common one.
inline constexpr std::string_view LicenceName = "Expat (MIT)";

// The whole licence as the file LICENSE holds it: the copyright line, an empty
// line, the permission notice and the disclaimer.
std::string_view LicenceText();

// The first line of LicenceText(): "Copyright (c) <years> <holders>".
std::string_view CopyrightLine();

// Language of a program's messages about its command line.
enum class Language { Russian, English };

struct Program {
    std::string_view command;  // the installed command, e.g. "neutral-examiner"
    std::string help;          // the whole text of --help
    Language language;
};

// The parts of a --help text, each of whole lines.
struct HelpParts {
    std::vector<std::string_view> usages;  // what follows the command on each usage line
    std::string_view about;                // what the program does
    std::string_view options;              // the program's own options
    std::string_view closing;              // exit codes and the like
};

// The --help text in the order of GNU programs: the usage lines, what the
// program does, its options followed by --help and --version, the closing
// lines; an empty line between the paragraphs.
std::string HelpText(std::string_view command, Language language, const HelpParts& parts);
// The program with the help of its parts.
Program MakeProgram(std::string_view command, Language language, const HelpParts& parts);

// What a program accepts besides --help and --version.
struct Grammar {
    std::vector<std::string_view> flags;  // e.g. "--class"
    std::size_t maxOperands = 0;          // arguments that are no option
    // Every argument but --help and --version is left to the window toolkit,
    // which takes its own options and leaves the rest to be refused later.
    bool toolkitOptions = false;
};

struct Parsed {
    enum class Action { Run, Help, Version, Refused };
    Action action = Action::Run;
    std::vector<std::string> flags;     // the grammar's flags given, in order, each once
    std::vector<std::string> operands;  // in order; after "--" every argument is one
    std::string refused;                // for Refused: the argument that is not understood
    bool extraOperand = false;  // for Refused: an operand too many rather than an unknown option
    bool Has(std::string_view flag) const;
};

// Reads the arguments after the program's name. --help (or -h) or --version
// anywhere wins over everything else; --help wins over --version.
Parsed Parse(std::span<const std::string_view> arguments, const Grammar& grammar);
Parsed Parse(int argc, const char* const* argv, const Grammar& grammar);

// What --version writes: the command, the package and its version, the
// copyright line and the licence, in the program's language.
std::string VersionText(const Program& program);

// Writes what --help, --version or a refused argument call for. Returns the
// exit code when the program should end at once, nothing when it should run.
std::optional<int> Answer(const Parsed& parsed, const Program& program, std::ostream& out,
                          std::ostream& err);

// Reports an argument the program cannot use and returns ExitUsage.
int Refuse(const Program& program, std::string_view argument, bool extraOperand, std::ostream& err);

// Reports an argument that the window toolkit left over: an option it does
// not know or an operand too many. Returns ExitUsage.
int RefuseLeftOver(const Program& program, std::string_view argument, std::ostream& err);

// Reports a command line the program cannot use, in the program's own words,
// with the pointer to --help after it, and returns ExitUsage.
int Complain(const Program& program, std::string_view message, std::ostream& err);

}  // namespace cmdline
