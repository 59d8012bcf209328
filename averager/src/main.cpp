/*
 * Joins the standard streams to the program: the command line is tried first, and when it asks for
 * nothing the dialogue runs in the current folder, with its exit code adjusted if the output
 * failed.
 */
#include <iostream>

#include "averager/averager.h"
#include "averager/command_line.h"
#include "textio/standard_streams.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    textio::StandardStreams streams(
        [](int error) { averager::ReportInputError(std::cerr, error); });
    const textio::ProgramArguments arguments(argc, argv);
    if (const auto code =
            averager::RunCommandLine(arguments.Count(), arguments.Values(), std::cout, std::cerr))
        return *code;
    textio::StreamConsole console(std::cin, std::cout);
    const int code = averager::Run(console, std::cerr, ".");
    return averager::FinishWithOutputCheck(std::cerr, streams.OutputError(), code);
}
