/*
 * Turns a program's arguments into a Parsed value and writes the answers that --help, --version
 * and unusable arguments call for. A program builds its Program with MakeProgram, passes its
 * arguments to Parse and hands the result to Answer, which returns an exit code or, when the
 * program should run, nothing. Refusals all pass through Complain, so they share one form and the
 * code ExitUsage. The wording comes from one of two constant tables chosen by language, and
 * nothing is kept between calls.
 */
#include "cmdline/cmdline.h"

#include <algorithm>

namespace cmdline {
namespace {

// Both tables below fill these fields by position. A new field must go to the same place in both,
// since a string missing at the end would silently be empty.
struct Messages {
    std::string_view unknownOption;  // before the argument
    std::string_view extraOperand;
    std::string_view open, close;  // quotes around the argument
    std::string_view tryBefore, tryAfter;
    std::string_view usage, usageOr;  // before the command on the first and further usage lines
    std::string_view helpOption, versionOption;
    std::string_view licence;  // the lines of --version after the copyright line
};

constexpr Messages kRussian{
    "неизвестный параметр ",
    "лишний аргумент ",
    "«",
    "»",
    "Справка: ",
    " --help",
    "Использование: ",
    "         или: ",
    "  -h, --help     показать эту справку и выйти\n",
    "      --version  показать версию и лицензию и выйти\n",
    "Лицензия Expat (MIT) <https://opensource.org/license/mit>.\n"
    "Это свободная программа: её можно изменять и распространять.\n"
    "Никаких гарантий не предоставляется в пределах, допускаемых законом.\n",
};
// "  or:  " is as wide as "Usage: ", seven characters, so the commands line up. The quote opened
// in "Try '" is closed in the string after it.
constexpr Messages kEnglish{
    "unrecognized option ",
    "extra operand ",
    "'",
    "'",
    "Try '",
    " --help' for more information.",
    "Usage: ",
    "  or:  ",
    "  -h, --help     display this help and exit\n",
    "      --version  output version information and exit\n",
    "License Expat (MIT) <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n",
};

const Messages& MessagesOf(Language language) {
    return language == Language::Russian ? kRussian : kEnglish;
}

// A lone "-" and an empty argument are not options and so count as operands.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

// The view points into the licence text. Without a line break, find gives npos and substr returns
// the whole text.
std::string_view CopyrightLine() {
    const std::string_view text = LicenceText();
    return text.substr(0, text.find('\n'));
}

std::string VersionText(const Program& program) {
    std::string text(program.command);
    text.append(" (").append(PackageName).append(") ").append(PackageVersion()).append("\n");
    text.append(CopyrightLine()).append("\n");
    text.append(MessagesOf(program.language).licence);
    return text;
}

bool Parsed::Has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// The order of the branches carries the rules: --help and --version are tested before the refusal
// check, so they count even after a bad argument. The loop therefore runs to the end instead of
// returning at the first refusal. With one operand allowed, "--class a b" is refused for "b" but
// keeps the flag and "a".
Parsed Parse(std::span<const std::string_view> arguments, const Grammar& grammar) {
    Parsed parsed;
    bool help = false, version = false, optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (!optionsEnded && argument == "--") {
            // Only the first "--" is swallowed; a second one is an ordinary operand.
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            help = true;
        } else if (!optionsEnded && argument == "--version") {
            version = true;
        } else if (grammar.toolkitOptions || parsed.action == Parsed::Action::Refused) {
            // left to the toolkit, or a refusal already found: only --help and --version still
            // count
        } else if (!optionsEnded && IsOption(argument)) {
            if (std::find(grammar.flags.begin(), grammar.flags.end(), argument) ==
                grammar.flags.end()) {
                parsed.action = Parsed::Action::Refused;
                parsed.refused = argument;
            } else if (!parsed.Has(argument)) {
                parsed.flags.emplace_back(argument);
            }
        } else if (parsed.operands.size() < grammar.maxOperands) {
            parsed.operands.emplace_back(argument);
        } else {
            // Later arguments can't replace this refusal, because the branch above skips them once
            // the action is Refused.
            parsed.action = Parsed::Action::Refused;
            parsed.refused = argument;
            parsed.extraOperand = true;
        }
    }
    // Only the refusal is wiped; flags and operands collected so far stay in the result.
    if (help || version) {
        parsed.action = help ? Parsed::Action::Help : Parsed::Action::Version;
        parsed.refused.clear();
        parsed.extraOperand = false;
    }
    return parsed;
}

// Starts at 1 to skip the program's name, so an argc of 0 or 1 gives an empty list.
Parsed Parse(int argc, const char* const* argv, const Grammar& grammar) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments, grammar);
}

// The parts must end their own lines: the "\n" after about makes the empty line, not the end of
// the paragraph. An empty usage adds no trailing space, and an empty closing adds no empty line.
std::string HelpText(std::string_view command, Language language, const HelpParts& parts) {
    const Messages& m = MessagesOf(language);
    std::string text;
    for (std::size_t i = 0; i < parts.usages.size(); ++i) {
        text.append(i == 0 ? m.usage : m.usageOr).append(command);
        if (!parts.usages[i].empty()) text.append(" ").append(parts.usages[i]);
        text += '\n';
    }
    text.append(parts.about).append("\n");
    text.append(parts.options).append(m.helpOption).append(m.versionOption);
    if (!parts.closing.empty()) text.append("\n").append(parts.closing);
    return text;
}

// The command is kept as a view, so its characters must outlive the Program; the help text is the
// Program's own.
Program MakeProgram(std::string_view command, Language language, const HelpParts& parts) {
    return {command, HelpText(command, language, parts), language};
}

// The message comes without the command's name or a line break, as both are added here.
int Complain(const Program& program, std::string_view message, std::ostream& err) {
    const Messages& m = MessagesOf(program.language);
    err << program.command << ": " << message << '\n'
        << m.tryBefore << program.command << m.tryAfter << '\n';
    err.flush();
    return ExitUsage;
}

int Refuse(const Program& program, std::string_view argument, bool extraOperand,
           std::ostream& err) {
    const Messages& m = MessagesOf(program.language);
    std::string message(extraOperand ? m.extraOperand : m.unknownOption);
    message.append(m.open).append(argument).append(m.close);
    return Complain(program, message, err);
}

int RefuseLeftOver(const Program& program, std::string_view argument, std::ostream& err) {
    return Refuse(program, argument, !IsOption(argument), err);
}

std::optional<int> Answer(const Parsed& parsed, const Program& program, std::ostream& out,
                          std::ostream& err) {
    switch (parsed.action) {
        case Parsed::Action::Run: return std::nullopt;
        case Parsed::Action::Help: out << program.help; break;
        case Parsed::Action::Version: out << VersionText(program); break;
        case Parsed::Action::Refused:
            return Refuse(program, parsed.refused, parsed.extraOperand, err);
    }
    // Buffered text may fail only when it is flushed, so the stream is tested after that; a failed
    // write gives 1.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace cmdline
