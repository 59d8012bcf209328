#pragma once
// The grade report: asks for a student's name, lists every grade of that
// student's grade file and their rounded average. Texts are French.
#include <filesystem>
#include <ostream>

#include "textio/console.h"

namespace averager {

// Exit code when the input ends before a name was given.
inline constexpr int ExitNoName = 1;

// Runs one report. Grade files are looked for in `folder`. Run-time errors are
// reported as one line on `errors`. Returns the program's exit code: 0, the
// error number of a file that could not be opened or read, or ExitNoName.
int Run(textio::Console& console, std::ostream& errors, const std::filesystem::path& folder);

// The meaning of a run-time error number, in French ("fichier introuvable").
const char* ErrorMeaning(int error);
// The line for a read error of standard input (errno value).
void ReportInputError(std::ostream& errors, int errnoValue);
// Reports an output error (errno value, 0 for none) and gives the exit code:
// the program's own when it is not 0, else 101 after an output error.
int FinishWithOutputCheck(std::ostream& errors, int outputErrno, int code);

// Average of the grades rounded to the nearest whole number, halves away from
// zero. count must not be 0.
long long RoundedAverage(long long sum, unsigned long long count);

}  // namespace averager
