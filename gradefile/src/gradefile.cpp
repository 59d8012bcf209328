// The parts of the grade file that are the same on every system: the name
// rules, the file name and the classic error numbers.
#include "gradefile/gradefile.h"

#include <filesystem>

#include "textio/utf8.h"

namespace gradefile {

NameCheck CheckStudentName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    for (const char32_t c : textio::Decode(name)) {
        if (c == U'/' || textio::IsControlOrBidi(c) || textio::IsInvisible(c))
            return NameCheck::Unsafe;
    }
    return NameCheck::Ok;
}

std::string GradeFileName(std::string_view name) { return std::string(name) + ".DOC"; }

int AppendGrade(const std::string& path, std::int16_t grade, NewFileWay way, FolderKind kind) {
    const std::filesystem::path whole(path);
    const std::filesystem::path parent = whole.parent_path();
    return AppendGradeIn(parent.empty() ? "." : parent.c_str(), whole.filename().c_str(), grade,
                         way, kind);
}

}  // namespace gradefile
