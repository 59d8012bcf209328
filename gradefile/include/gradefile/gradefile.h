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
    Unsafe,  // "/", or a control or bidirectional formatting character
};

// Checks a name already cut to its first MaxNameChars characters. Blanks and
// letter case are kept as typed and are no reason to refuse. A name must not
// put the file outside the current directory ("/"), nor carry characters
// that act on a terminal or reorder the text shown (textio::IsControlOrBidi).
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

// How a missing grade file is made.
enum class NewFileWay {
    Unnamed,         // an unnamed file linked into place (O_TMPFILE), else as below
    NamedTemporary,  // a uniquely named file linked into place and removed
};

// Appends one grade: opens the file (never through a symbolic link, never
// truncating it), refuses anything but a regular file (ErrorAccessDenied),
// locks it against a second writer, writes the record at the end of its
// whole records and closes it. A missing file is created already holding its
// record, so that it appears whole or not at all. Returns 0 or an error number.
int AppendGrade(const std::string& path, std::int16_t grade, NewFileWay way = NewFileWay::Unnamed);

// The same for fileName (no "/") in folder. Uses system calls only and no
// memory allocation, so a signal handler may call it.
int AppendGradeIn(const char* folder, const char* fileName, std::int16_t grade,
                  NewFileWay way = NewFileWay::Unnamed);

// Reads a grade file record by record without holding it in memory.
class GradeReader {
public:
    GradeReader() = default;
    GradeReader(const GradeReader&) = delete;
    GradeReader& operator=(const GradeReader&) = delete;
    ~GradeReader();

    // Opens the file read-only, never through a symbolic link and without
    // waiting on a FIFO; anything but a regular file is ErrorAccessDenied.
    // Returns 0 or an error number.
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
