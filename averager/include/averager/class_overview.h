#pragma once
// The teacher's overview of a whole group: every grade file of a folder with
// its number of grades, their rounded average and the grades themselves, as a
// table or as CSV.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace averager {

// One grade file of the folder.
struct StudentGrades {
    std::string name;                  // the file name without ".DOC"
    int error = 0;                     // 0, or the error number of a file that could not be read
    std::vector<std::int16_t> grades;  // in file order; empty when error is not 0
};

enum class OverviewFormat { Table, Csv };

// Names of the grade files of the folder ("<name>.DOC", whatever kind of file
// it is), without ".DOC", sorted by their bytes. Returns 0 or the error number
// of a folder that cannot be listed.
int ListGradeFiles(const std::filesystem::path& folder, std::vector<std::string>& names);

// Reads one student's grade file of the folder.
StudentGrades ReadStudent(const std::filesystem::path& folder, const std::string& name);

// Header and rows. The table pads names to nameWidth characters.
void WriteOverviewHeader(std::ostream& out, OverviewFormat format, std::size_t nameWidth);
void WriteOverviewRow(std::ostream& out, OverviewFormat format, std::size_t nameWidth,
                      const StudentGrades& student);

// The whole overview of a folder, one file read at a time. A file that cannot
// be read shows its error in its row of the table; in CSV its row has the name
// alone and the error goes to `errors`, as does a folder that cannot be listed
// or output that cannot be written. Returns 0 when every file was read,
// otherwise the error number of the first that was not (or of the folder, or
// of the output).
int RunClassOverview(const std::filesystem::path& folder, OverviewFormat format, std::ostream& out,
                     std::ostream& errors);

}  // namespace averager
