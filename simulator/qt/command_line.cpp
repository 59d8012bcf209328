/*
 * Describes the simulator to the cmdline library in one place and hands that description both to
 * the answer given before the window exists and to the refusal of an argument left over
 * afterwards.
 */
#include "command_line.h"

#include <string>

#include "cmdline/cmdline.h"

namespace simqt {
namespace {

const cmdline::Program& Simulator() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid for both callers. The exit codes in the help are plain text: a changed code must be
    // changed here by hand.
    static const cmdline::Program program = cmdline::MakeProgram(
        "neutral-simulator", cmdline::Language::Russian,
        {{"[ПАРАМЕТР]"},
         "Окно лабораторной работы «Режимы нейтрали в эл. сетях напряжением ниже\n"
         "1000 В»: однолинейная схема сети TN-S, TN-C, TT или IT и опыты с\n"
         "замыканиями, токами и напряжениями, рассчитанными по введённым\n"
         "сопротивлениям.\n",
         "",
         "Стандартные параметры Qt (например, -platform offscreen) передаются Qt.\n"
         "Окну нужен графический дисплей: сеанс рабочего стола или переменная DISPLAY\n"
         "(X11) или WAYLAND_DISPLAY (Wayland).\n"
         "Коды выхода: 0 — окно закрыто; 64 — командная строка не понята;\n"
         "69 — нет доступного графического дисплея.\n"});
    return program;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors) {
    return cmdline::Answer(cmdline::Parse(argc, argv, {{}, 0, true}), Simulator(), out, errors);
}

int RefuseArgument(std::string_view argument, std::ostream& errors) {
    return cmdline::RefuseLeftOver(Simulator(), argument, errors);
}

}  // namespace simqt
