#pragma once
// The grade file of one student: "<name>.DOC" in the current directory, a
// headerless run of 16-bit signed little-endian grades, oldest first.
//
// The append and the opening of the reader are system-specific
// (posix_gradefile.cpp, gradefile_windows.cpp); a second
// system implements the functions below the error numbers beside it. On a
// folder that several PCs share, every implementation keeps to the same
// protocol, so that they exclude one another and each one's leftovers are
// known to the others (share_names.cpp makes and reads its names and lines):
//   1. The lock: the file ".<name>.DOC.lock" in the folder, holding one line
//      of its holder, "<boot id> <pid namespace> <pid> <start>-<n>\n":
//      - "<boot id> <pid namespace>", the machine line, is the same for the
//        processes that see one another's process ids, and only for them: on
//        Linux the kernel's boot id and the link /proc/self/ns/pid ("-" for
//        what cannot be read, and such a machine judges no holder by its
//        process); on Windows "windows:<computer name>:<boot time>" (seconds
//        since 1601) and "windows";
//      - <pid>: the holder's process id; <start>: when the holder started,
//        compared only by its own machine (Linux: clock ticks since boot;
//        Windows: its creation time in 100 ns units since 1601; 0 where
//        unknown); <n>: a number that makes the line the holder's alone.
//      Numbers are decimal, each of 1 to 20 digits. The lock is written
//      whole under its temporary ".<name>.DOC.lock.<machine>.<pid>.<n>.tmp"
//      (<machine>: the 32-bit FNV-1a of the machine line) and put in place
//      without replacing a file there (a hard link, on Windows a move), so
//      that it never exists without its line; removed when the append is
//      done. A lock whose holder is a process of this machine that no longer
//      runs (or whose id now belongs to a process that started at another
//      time), or whose holder is of another machine and whose line stays the
//      same for StaleLockSeconds, is taken as left by a killed append and
//      removed; a live holder of this machine is waited for.
//   2. Under the lock, leftovers of killed appends to that name are removed:
//      every data temporary ".<name>.DOC.<pid>.<n>.tmp" (of any machine: no
//      other append to the name is under way), and a lock's temporary when
//      its machine is this one and its process no longer runs, or when it
//      was last written StaleLockSeconds before the lock, both by the
//      server's clock. A lock's temporary of another machine that is newer
//      is that machine's waiting append and stays; the two kinds of name
//      are never taken for each other.
//   3. The record goes to the end the server knows (an append, after the size
//      was asked of the server), a new file appears holding it (put in place
//      from a data temporary).
//   4. The file is opened again and the record read back at the place it was
//      written; only then is the grade counted as stored.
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
    Unsafe,  // no valid file name on Linux and Windows alike (see below)
};

// Checks a name already cut to its first MaxNameChars characters. Blanks and
// letter case are kept as typed and are no reason to refuse. A name must not
// put the file outside the current directory ("/", and "\" on Windows), nor
// carry characters that act on a terminal or reorder the text shown
// (textio::IsControlOrBidi). Since one folder may serve Linux and Windows PCs,
// the name must also make a valid Windows file name on every system: none of
// \ : * ? " < > |, no device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, with or without an extension, in any case) and no dot or blank at
// the end.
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
// The record was written but could not be found again where it was written
// (a share that lost or moved it): the grade may be missing from the file.
inline constexpr int ErrorNotConfirmed = 160;

// How long the line of a lock may stay unchanged before the lock counts as
// left by a killed append of another machine.
inline constexpr int StaleLockSeconds = 10;

// The classic error number nearest to a POSIX errno value.
int ErrorNumberFromErrno(int errnoValue);

// How a missing grade file is made.
enum class NewFileWay {
    Unnamed,         // an unnamed file linked into place (O_TMPFILE), else as below
    NamedTemporary,  // a uniquely named file linked into place and removed
};

// Which protocol an append keeps to.
enum class FolderKind {
    Detect,  // the folder's file system tells: the share protocol unless it is a local disk
    Shared,  // the share protocol whatever the file system (tests)
};

// Appends one grade: opens the file (never through a symbolic link, never
// truncating it), refuses anything but a regular file (ErrorAccessDenied),
// locks it against a second writer, writes the record at the end of its
// whole records, closes it and reads the record back. A missing file is
// created already holding its record, so that it appears whole or not at all.
// On a shared folder the protocol above is kept. Returns 0, an error number,
// or ErrorNotConfirmed when the record written is not found again.
int AppendGrade(const std::string& path, std::int16_t grade, NewFileWay way = NewFileWay::Unnamed,
                FolderKind kind = FolderKind::Detect);

// The same for fileName (no "/") in folder. Uses system calls only and no
// memory allocation, so a signal handler may call it.
int AppendGradeIn(const char* folder, const char* fileName, std::int16_t grade,
                  NewFileWay way = NewFileWay::Unnamed, FolderKind kind = FolderKind::Detect);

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
    // Reads up to `wanted` next records into grades, fewer only at the count's
    // end; `got` tells how many. Returns 0 or an error number as Next does.
    int NextMany(std::int16_t* grades, std::size_t wanted, std::size_t& got);
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::uint64_t count_ = 0;
    std::uint64_t read_ = 0;
};

}  // namespace gradefile
