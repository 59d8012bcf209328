#include "command_line.h"

#include "cmdline/cmdline.h"

namespace simqt {
namespace {

constexpr const char* kHelp =
    "Использование: neutral-simulator [ПАРАМЕТР]\n"
    "Окно лабораторной работы «Режимы нейтрали в эл. сетях напряжением ниже\n"
    "1000 В»: однолинейная схема сети TN-S, TN-C, TT или IT и опыты с\n"
    "замыканиями, токами и напряжениями, рассчитанными по введённым\n"
    "сопротивлениям.\n"
    "\n"
    "      --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n"
    "\n"
    "Стандартные параметры Qt (например, -platform offscreen) передаются Qt.\n"
    "Коды выхода: 0 — окно закрыто; 64 — командная строка не понята.\n";

constexpr cmdline::Program kProgram{"neutral-simulator", kHelp, cmdline::Language::Russian};

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors) {
    return cmdline::Answer(cmdline::Parse(argc, argv, {{}, 0, true}), kProgram, out, errors);
}

int RefuseArgument(std::string_view argument, std::ostream& errors) {
    const bool option = argument.size() > 1 && argument.front() == '-';
    return cmdline::Refuse(kProgram, argument, !option, errors);
}

}  // namespace simqt
