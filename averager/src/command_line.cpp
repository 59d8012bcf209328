/*
 * Turns the arguments into an action and its exit code. General requests and bad arguments are
 * dealt with first, then the options are checked against each other, and last the class overview
 * runs. An empty result tells the caller to go on with the dialogue for one student.
 */
#include "averager/command_line.h"

#include <string>

#include "averager/class_overview.h"
#include "cmdline/cmdline.h"
#include "textio/path.h"

namespace averager {
namespace {

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const cmdline::Program& Averager() {
    static const cmdline::Program program = cmdline::MakeProgram(
        "neutral-averager", cmdline::Language::English,
        {{"", "--class [--csv] [FOLDER]"},
         "Without arguments, ask for a student's name and list every grade of the\n"
         "grade file NAME.DOC in the current folder, then their rounded average\n"
         "(halves away from zero); Enter ends the report.\n",
         "      --class    list every grade file *.DOC of FOLDER (default: the current\n"
         "                 folder) sorted by name: the name, the number of grades,\n"
         "                 the rounded average and the grades; a file that cannot be\n"
         "                 read is listed with its error\n"
         "      --csv      with --class, write CSV with the header\n"
         "                 name,count,average,grades (the grades separated by blanks)\n",
         "Exit status: 0 if every grade file was read; 1 if the input ended before a\n"
         "name; the run-time error number of the first file (or folder) that could\n"
         "not be read, e.g. 2 for a missing file or 5 for access denied; 64 if the\n"
         "command line is not understood.\n"});
    return program;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& errors) {
    const cmdline::Program& program = Averager();
    const cmdline::Parsed parsed = cmdline::Parse(argc, argv, {{"--class", "--csv"}, 1});
    // A code from here ends the run before the program's own options are looked at.
    if (const auto code = cmdline::Answer(parsed, program, out, errors)) return code;
    if (!parsed.Has("--class")) {
        // Checked ahead of the operands, so "--csv FOLDER" is told about the absent --class rather
        // than about the folder.
        if (parsed.Has("--csv"))
            return cmdline::Complain(program, "--csv goes with --class", errors);
        // A folder without --class is refused instead of being silently ignored.
        if (!parsed.operands.empty())
            return cmdline::Refuse(program, parsed.operands.front(), true, errors);
        return std::nullopt;
    }
    const std::filesystem::path folder =
        textio::PathFromUtf8(parsed.operands.empty() ? "." : parsed.operands.front());
    return RunClassOverview(
        folder, parsed.Has("--csv") ? OverviewFormat::Csv : OverviewFormat::Table, out, errors);
}

}  // namespace averager
