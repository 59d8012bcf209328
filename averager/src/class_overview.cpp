/*
 * Lists the grade files of a folder as a table or as CSV, with an error number passed along beside
 * the data. RunClassOverview gets the sorted names, sizes the name column from all of them, then
 * takes the files one by one: SummariseStudent gives count, sum and first grade, the file is
 * opened anew, and WriteOverviewRow streams its grades behind the average. That is why the row
 * needs both the summary and a reader standing at the start of the same file. The first error met
 * becomes the result, unless the output itself fails.
 */
#include "averager/class_overview.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#include "averager/averager.h"
#include "csv/csv.h"
#include "textio/path.h"
#include "textio/utf8.h"

namespace averager {
namespace {

constexpr std::string_view kSuffix = ".DOC";

// Table columns after the name: the count and the average are right-aligned
// under their headers, the grades follow.
constexpr std::string_view kNameHeader = "Nom";
constexpr std::string_view kCountHeader = "Nombre";
constexpr std::string_view kAverageHeader = "Moyenne";
constexpr std::string_view kGradesHeader = "Notes";
constexpr std::string_view kGap = "  ";

constexpr std::string_view kCsvHeader = "name,count,average,grades";

// "Erreur d'exécution 5 : accès refusé", with what it concerns before the
// meaning when there is a subject.
std::string ErrorText(int error, std::string_view subject = {}) {
    std::string text =
        "Erreur d'ex\xC3\xA9"
        "cution " +
        std::to_string(error) + " : ";
    // The subject can be a file name, so it is escaped before it reaches the terminal.
    if (!subject.empty()) text.append(textio::EscapeControls(subject)).append(" : ");
    return text + ErrorMeaning(error);
}

// Width counts characters, not bytes, so names with accents or Cyrillic letters still line up. A
// text wider than the column is kept whole and shifts the rest of its row.
std::string Padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t chars = textio::CharCount(text);
    // The comparison comes first because the unsigned difference would wrap around for a text
    // longer than the width.
    const std::string blanks(chars < width ? width - chars : 0, ' ');
    return right ? blanks + std::string(text) : std::string(text) + blanks;
}

// Needs a count above 0, so it is called only for a row that has grades.
std::string Average(const StudentSummary& student) {
    return std::to_string(RoundedAverage(student.sum, student.count));
}

void TrimEnd(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Turns "file not found" into "path not found", since what is missing here is the folder and not a
// grade file.
int FolderError(const std::error_code& code) {
    // The portable errno value: on Windows the code is the system's own number.
    const int error = gradefile::ErrorNumberFromErrno(code.default_error_condition().value());
    return error == gradefile::ErrorFileNotFound ? gradefile::ErrorPathNotFound : error;
}

// Writes `count` grades of the reader separated by blanks, a block at a time.
int WriteGrades(std::ostream& out, gradefile::GradeReader& grades, std::uint64_t count) {
    std::int16_t block[4096];
    // A grade takes at most 6 characters (-32768) and one blank before it, so 7 for each grade
    // hold a full block.
    char text[4096 * 7];
    // Lives outside the loop so that the first grade of a later block still gets its blank.
    bool firstOne = true;
    while (count > 0) {
        const std::size_t wanted =
            count < std::size(block) ? static_cast<std::size_t>(count) : std::size(block);
        std::size_t got = 0;
        const int error = grades.NextMany(block, wanted, got);
        char* at = text;
        for (std::size_t i = 0; i < got; ++i) {
            if (!firstOne) *at++ = ' ';
            firstOne = false;
            at = std::to_chars(at, text + sizeof text, block[i]).ptr;
        }
        // Written before the error is looked at, so the grades read ahead of a failure still
        // appear in the row.
        out.write(text, at - text);
        if (error != 0) return error;
        // With neither a grade nor an error, count would stay as it is and the loop would not end;
        // this is taken as a read error.
        if (got == 0) return gradefile::ErrorDiskRead;
        count -= got;
    }
    return 0;
}

}  // namespace

int ListGradeFiles(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code code;
    std::filesystem::directory_iterator entry(folder, code);
    if (code) return FolderError(code);
    // increment reports through code where ++ would throw. On an error the iterator becomes the
    // end iterator, so the loop stops and the check after it sees the code.
    for (; entry != std::filesystem::directory_iterator(); entry.increment(code)) {
        const std::string file = textio::Utf8FromPath(entry->path().filename());
        // The size test leaves out a file called just ".DOC", whose student name would be empty.
        // The suffix must match in case: "ab.doc" is not listed.
        if (file.size() > kSuffix.size() && file.ends_with(kSuffix))
            names.push_back(file.substr(0, file.size() - kSuffix.size()));
    }
    if (code) return FolderError(code);
    // Directories are listed in no particular order; sorting makes the rows come out the same on
    // each run.
    std::sort(names.begin(), names.end());
    return 0;
}

StudentSummary SummariseStudent(const std::filesystem::path& folder, const std::string& name) {
    StudentSummary student{name};
    gradefile::GradeReader reader;
    student.error = reader.Open(textio::JoinUtf8(folder, gradefile::GradeFileName(name)));
    const std::uint64_t count = student.error == 0 ? reader.Count() : 0;
    std::int16_t block[4096];
    for (std::uint64_t done = 0; student.error == 0 && done < count;) {
        std::size_t got = 0;
        // The last request is cut to what is left: 10000 grades read in full blocks go as 4096,
        // 4096 and 1808.
        const std::uint64_t left = count - done;
        student.error = reader.NextMany(
            block, left < std::size(block) ? static_cast<std::size_t>(left) : std::size(block),
            got);
        // Kept for the CSV row, which must decide on quoting the list before its grades are read
        // again.
        if (done == 0 && got > 0) student.first = block[0];
        for (std::size_t i = 0; i < got; ++i) student.sum += block[i];
        done += got;
    }
    student.count = student.error == 0 ? count : 0;
    // A failure midway drops the partial sum along with the count, so half a file cannot pass for
    // a result.
    if (student.error != 0) student.sum = 0;
    return student;
}

void WriteOverviewHeader(std::ostream& out, OverviewFormat format, std::size_t nameWidth) {
    if (format == OverviewFormat::Csv) {
        out << kCsvHeader << '\n';
        return;
    }
    out << Padded(kNameHeader, nameWidth, false) << kGap << kCountHeader << kGap << kAverageHeader
        << kGap << kGradesHeader << '\n';
}

int WriteOverviewRow(std::ostream& out, OverviewFormat format, std::size_t nameWidth,
                     const StudentSummary& student, gradefile::GradeReader* grades) {
    const bool readable = student.error == 0;
    // The average and the grades depend on all three conditions; a count of 0 here would mean a
    // division by 0.
    const bool graded = readable && student.count > 0 && grades != nullptr;
    // A file name may hold anything: its control and invisible characters are
    // shown escaped, on the terminal and in the spreadsheet alike.
    const std::string name = textio::EscapeControls(student.name);
    int error = 0;
    if (format == OverviewFormat::Csv) {
        out << csv::Field(name, csv::Guard::Formulas) << ',';
        // The count stays blank for an unreadable file, which tells it from an empty one that
        // shows 0.
        if (readable) out << student.count;
        out << ',' << (graded ? csv::Field(Average(student), csv::Guard::Formulas) : "") << ',';
        if (graded) {
            // The list as a spreadsheet would take it: a list starting with
            // a negative grade is guarded as the field routine would guard
            // it; it holds no character that needs quoting otherwise.
            std::string start = std::to_string(student.first);
            // The blank tells a list from a lone negative number: -3 goes out as it is, while -3
            // -3 becomes "'-3 -3" inside quotes.
            if (student.count > 1) start += ' ';
            const bool guarded = csv::StartsFormula(start);
            if (guarded) out << "\"'";
            error = WriteGrades(out, *grades, student.count);
            // Also written when the grades broke off, so that the quoted field is closed and the
            // next row starts cleanly.
            if (guarded) out << '"';
        }
        out << '\n';
        return error;
    }
    std::string line = Padded(name, std::max(nameWidth, kNameHeader.size()), false);
    line += kGap;
    if (!readable) {
        line += ErrorText(student.error);
    } else {
        line += Padded(std::to_string(student.count), kCountHeader.size(), true);
        line += kGap;
        line += Padded(graded ? Average(student) : "", kAverageHeader.size(), true);
        line += kGap;
    }
    // Without grades the row would end in the blanks of its empty columns.
    if (!graded) TrimEnd(line);
    out << line;
    if (graded) error = WriteGrades(out, *grades, student.count);
    out << '\n';
    return error;
}

int RunClassOverview(const std::filesystem::path& folder, OverviewFormat format, std::ostream& out,
                     std::ostream& errors) {
    std::vector<std::string> names;
    // Returns before the header, so a folder that cannot be listed leaves the output empty.
    if (const int error = ListGradeFiles(folder, names); error != 0) {
        errors << ErrorText(error, textio::Utf8FromPath(folder)) << '\n';
        errors.flush();
        return error;
    }
    std::size_t nameWidth = kNameHeader.size();
    // Measured in escaped form, as the rows show the names: a control byte such as 1B counts as
    // the four characters \x1B.
    for (const auto& name : names)
        nameWidth = std::max(nameWidth, textio::CharCount(textio::EscapeControls(name)));

    int result = 0;
    WriteOverviewHeader(out, format, nameWidth);
    for (const auto& name : names) {
        const std::string fileName = gradefile::GradeFileName(name);
        StudentSummary student = SummariseStudent(folder, name);
        gradefile::GradeReader grades;
        // A file without grades is not opened again; its row never touches the reader.
        if (student.error == 0 && student.count > 0)
            student.error = grades.Open(textio::JoinUtf8(folder, fileName));
        // The second opening can fail after a good first reading. The count is cleared to keep the
        // rule that it is 0 whenever there is an error.
        if (student.error != 0) student.count = 0;
        int error = WriteOverviewRow(out, format, nameWidth, student,
                                     student.error == 0 ? &grades : nullptr);
        // The table row already shows the error of an unreadable file; the CSV row has no place
        // for it.
        const bool listed = student.error != 0 && format == OverviewFormat::Csv;
        // The row writer returns 0 for a student whose error was known beforehand, so that error
        // is put in here to count for the result.
        if (student.error != 0) error = student.error;
        // A read error in the row itself goes to standard error in both forms.
        if (error != 0 && (listed || student.error == 0))
            errors << ErrorText(error, fileName) << '\n';
        // Only the first error is kept; the later files are still listed.
        if (error != 0 && result == 0) result = error;
    }
    out.flush();
    // The flush comes first so that a failure to write buffered text is noticed here. It replaces
    // an earlier file error as the result.
    if (!out) {
        errors << ErrorText(gradefile::ErrorDiskWrite, "sortie standard") << '\n';
        result = gradefile::ErrorDiskWrite;
    }
    errors.flush();
    return result;
}

}  // namespace averager
