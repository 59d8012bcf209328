#include "averager/class_overview.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "averager/averager.h"
#include "gradefile/gradefile.h"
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
    if (!subject.empty()) text.append(textio::EscapeControls(subject)).append(" : ");
    return text + ErrorMeaning(error);
}

std::string Padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t chars = textio::CharCount(text);
    const std::string blanks(chars < width ? width - chars : 0, ' ');
    return right ? blanks + std::string(text) : std::string(text) + blanks;
}

std::string GradeList(const std::vector<std::int16_t>& grades) {
    std::string list;
    for (const auto grade : grades) {
        if (!list.empty()) list += ' ';
        list += std::to_string(grade);
    }
    return list;
}

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Average(const std::vector<std::int16_t>& grades) {
    long long sum = 0;
    for (const auto grade : grades) sum += grade;
    return std::to_string(RoundedAverage(sum, grades.size()));
}

void TrimEnd(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

int FolderError(const std::error_code& code) {
    const int error = gradefile::ErrorNumberFromErrno(code.value());
    return error == gradefile::ErrorFileNotFound ? gradefile::ErrorPathNotFound : error;
}

}  // namespace

int ListGradeFiles(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code code;
    std::filesystem::directory_iterator entry(folder, code);
    if (code) return FolderError(code);
    for (; entry != std::filesystem::directory_iterator(); entry.increment(code)) {
        const std::string file = entry->path().filename().string();
        if (file.size() > kSuffix.size() && file.ends_with(kSuffix))
            names.push_back(file.substr(0, file.size() - kSuffix.size()));
    }
    if (code) return FolderError(code);
    std::sort(names.begin(), names.end());
    return 0;
}

StudentGrades ReadStudent(const std::filesystem::path& folder, const std::string& name) {
    StudentGrades student{name, 0, {}};
    gradefile::GradeReader reader;
    student.error = reader.Open((folder / gradefile::GradeFileName(name)).string());
    for (std::uint64_t i = 0; student.error == 0 && i < reader.Count(); ++i) {
        std::int16_t grade = 0;
        student.error = reader.Next(grade);
        student.grades.push_back(grade);
    }
    if (student.error != 0) student.grades.clear();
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

void WriteOverviewRow(std::ostream& out, OverviewFormat format, std::size_t nameWidth,
                      const StudentGrades& student) {
    const bool readable = student.error == 0;
    const bool graded = readable && !student.grades.empty();
    if (format == OverviewFormat::Csv) {
        out << CsvField(student.name) << ',';
        if (readable) out << student.grades.size();
        out << ',' << (graded ? Average(student.grades) : "") << ',' << GradeList(student.grades)
            << '\n';
        return;
    }
    // A file name may hold anything; the terminal is shown its control characters escaped.
    std::string line = Padded(textio::EscapeControls(student.name),
                              std::max(nameWidth, kNameHeader.size()), false);
    line += kGap;
    if (!readable) {
        line += ErrorText(student.error);
    } else {
        line += Padded(std::to_string(student.grades.size()), kCountHeader.size(), true);
        line += kGap;
        line += Padded(graded ? Average(student.grades) : "", kAverageHeader.size(), true);
        line += kGap;
        line += GradeList(student.grades);
    }
    TrimEnd(line);
    out << line << '\n';
}

int RunClassOverview(const std::filesystem::path& folder, OverviewFormat format, std::ostream& out,
                     std::ostream& errors) {
    std::vector<std::string> names;
    if (const int error = ListGradeFiles(folder, names); error != 0) {
        errors << ErrorText(error, folder.string()) << '\n';
        errors.flush();
        return error;
    }
    std::size_t nameWidth = kNameHeader.size();
    for (const auto& name : names)
        nameWidth = std::max(nameWidth, textio::CharCount(textio::EscapeControls(name)));

    int result = 0;
    WriteOverviewHeader(out, format, nameWidth);
    for (const auto& name : names) {
        const StudentGrades student = ReadStudent(folder, name);
        WriteOverviewRow(out, format, nameWidth, student);
        if (student.error != 0 && format == OverviewFormat::Csv) {
            errors << ErrorText(student.error, gradefile::GradeFileName(name)) << '\n';
        }
        if (student.error != 0 && result == 0) result = student.error;
    }
    out.flush();
    if (!out) {
        errors << ErrorText(gradefile::ErrorDiskWrite, "sortie standard") << '\n';
        result = gradefile::ErrorDiskWrite;
    }
    errors.flush();
    return result;
}

}  // namespace averager
