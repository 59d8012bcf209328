#pragma once
// The grade file of one student: "<name>.DOC" in the current directory, a
// headerless run of 16-bit signed little-endian grades, oldest first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace gradefile {

// Longest student name, in characters.
inline constexpr std::size_t MaxNameChars = 8;

enum class NameCheck {
    Ok,
    Empty,   // nothing typed
    Unsafe,  // would put the file outside the current directory ("/" or NUL)
};

// Checks a name already cut to its first MaxNameChars characters. Blanks and
// letter case are kept as typed and are no reason to refuse.
NameCheck CheckStudentName(std::string_view name);

// "<name>.DOC".
std::string GradeFileName(std::string_view name);

// Classic run-time error numbers used in reports and exit codes.
inline constexpr int ErrorFileNotFound = 2;
inline constexpr int ErrorPathNotFound = 3;
inline constexpr int ErrorTooManyOpenFiles = 4;
inline constexpr int ErrorAccessDenied = 5;
inline constexpr int ErrorDiskRead = 100;
inline constexpr int ErrorDiskWrite = 101;
inline constexpr int ErrorFileNotOpen = 103;

// The classic error number nearest to a POSIX errno value.
int ErrorNumberFromErrno(int errnoValue);

// Appends one grade: opens the file (creating it when missing, never
// truncating it), locks it against a second writer, writes the record at the
// end of its whole records and closes it. Returns 0 or an error number.
int AppendGrade(const std::string& path, std::int16_t grade);

// Reads a grade file record by record without holding it in memory.
class GradeReader {
public:
    GradeReader() = default;
    GradeReader(const GradeReader&) = delete;
    GradeReader& operator=(const GradeReader&) = delete;
    ~GradeReader();

    // Opens the file read-only. Returns 0 or an error number.
    int Open(const std::string& path);
    // Number of whole records (a trailing odd byte is not counted).
    std::uint64_t Count() const { return count_; }
    // Reads the next record. Returns 0, or an error number (ErrorDiskRead
    // when the file ends before the records it announced).
    int Next(std::int16_t& grade);
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::uint64_t count_ = 0;
};

}  // namespace gradefile
