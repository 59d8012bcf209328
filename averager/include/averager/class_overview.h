#pragma once
// The teacher's overview of a whole group: every grade file of a folder with
// its number of grades, their rounded average and the grades themselves, as a
// table or as CSV. The grades are streamed from the files, never held: a
// file is read twice, once for its count and average and once for its grades.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gradefile/gradefile.h"

namespace averager {

// One grade file of the folder after its first reading.
struct StudentSummary {
    std::string name;         // the file name without ".DOC"
    int error = 0;            // 0, or the error number of a file that could not be read
    std::uint64_t count = 0;  // grades; 0 when error is not 0
    long long sum = 0;        // their sum
    std::int16_t first = 0;   // the oldest grade, when there is one
};

enum class OverviewFormat { Table, Csv };

// Names of the grade files of the folder ("<name>.DOC", whatever kind of file
// it is), without ".DOC", sorted by their bytes. Returns 0 or the error number
// of a folder that cannot be listed.
int ListGradeFiles(const std::filesystem::path& folder, std::vector<std::string>& names);

// Reads one student's grade file of the folder for its summary.
StudentSummary SummariseStudent(const std::filesystem::path& folder, const std::string& name);

// Header and rows. The table pads names to nameWidth characters. A row's
// grades are read from `grades`, open on the student's file (nullptr where
// the summary has none); the first student.count of them are written.
// Returns 0, or the error number of a file that failed in this second
// reading (the row then ends where the grades stopped).
void WriteOverviewHeader(std::ostream& out, OverviewFormat format, std::size_t nameWidth);
int WriteOverviewRow(std::ostream& out, OverviewFormat format, std::size_t nameWidth,
                     const StudentSummary& student, gradefile::GradeReader* grades);

// The whole overview of a folder, one file read at a time. A file that cannot
// be read shows its error in its row of the table; in CSV its row has the name
// alone and the error goes to `errors`, as does a folder that cannot be listed
// or output that cannot be written. Returns 0 when every file was read,
// otherwise the error number of the first that was not (or of the folder, or
// of the output).
int RunClassOverview(const std::filesystem::path& folder, OverviewFormat format, std::ostream& out,
                     std::ostream& errors);

}  // namespace averager
