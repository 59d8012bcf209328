/*
 * Wires the exam to the real terminal, clock, random generator and grade keeper, and turns the
 * outcome into the exit code. The command line is answered before the keeper and terminal exist,
 * so a help request touches neither signals nor screen. One shell object then serves as both
 * console and graphics screen.
 */
#include <iostream>

#include "bank/bank.h"
#include "command_line.h"
#include "exam/exam.h"
#include "exam/system.h"
#include "screen/system_terminal.h"
#include "screen/terminal_shell.h"
#include "textio/standard_streams.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    textio::StandardStreams streams([](int error) { exam::ReportInputError(std::cerr, error); });
    const textio::ProgramArguments arguments(argc, argv);
    if (const auto code =
            exam::AnswerCommandLine(arguments.Count(), arguments.Values(), std::cout, std::cerr))
        return *code;
    exam::SignalGradeKeeper keeper(screen::RestoreTerminalNow);
    // Console and graphics screen in one: graphics shows on a capable
    // terminal, text alone everywhere else.
    const auto terminal = screen::OpenSystemTerminal();
    screen::TerminalShell shell(*terminal, std::cin, std::cout);
    exam::SystemClock clock;
    exam::SystemRandom random;
    exam::Devices devices{shell,     shell, clock,  random, [&shell] { shell.ClearScreen(); },
                          std::cerr, ".",   &keeper};
    const int code = exam::RunExam(devices, bank::FindQuestion);
    // Output errors are read only after the exam, so those that occurred during it count.
    return exam::FinishWithOutputCheck(std::cerr, streams.OutputError(), code);
}
