// The parts of the grade file that are the same on every system: the name
// rules, the file name, the classic error numbers and the reading of records
// from an open grade file.
#include "gradefile/gradefile.h"

#include <cerrno>
#include <filesystem>

#include "reader_error.h"
#include "textio/path.h"
#include "textio/utf8.h"

namespace gradefile {
namespace {

// Characters no Windows file name may hold, besides the controls.
constexpr std::u32string_view kReservedOnWindows = U"\\:*?\"<>|";

char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

bool SameLetters(std::u32string_view text, std::u32string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Upper(text[i]) != upper[i]) return false;
    }
    return true;
}

// A Windows device name: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 (also
// with the superscript digits ¹ ² ³ that Windows takes for 1 2 3), CONIN$ and
// CONOUT$, in any case. What stands before the first dot counts, without
// its trailing blanks: "nul.txt" and "NUL .a" are the device too.
bool IsDeviceName(std::u32string_view name) {
    std::u32string_view base = name.substr(0, name.find(U'.'));
    while (!base.empty() && base.back() == U' ') base.remove_suffix(1);
    for (const std::u32string_view device : {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$"})
        if (SameLetters(base, device)) return true;
    if (base.size() != 4) return false;
    const char32_t digit = base[3];
    const bool numbered = (digit >= U'1' && digit <= U'9') || digit == U'\u00B9' ||
                          digit == U'\u00B2' || digit == U'\u00B3';
    return numbered &&
           (SameLetters(base.substr(0, 3), U"COM") || SameLetters(base.substr(0, 3), U"LPT"));
}

}  // namespace

NameCheck CheckStudentName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    const std::u32string characters = textio::Decode(name);
    for (const char32_t c : characters) {
        if (c == U'/' || textio::IsControlOrBidi(c) || textio::IsInvisible(c))
            return NameCheck::Unsafe;
        // One folder of grade files may serve Linux and Windows PCs alike:
        // a name is only taken when it is a valid file name on both.
        if (kReservedOnWindows.find(c) != std::u32string_view::npos) return NameCheck::Unsafe;
    }
    if (characters.back() == U'.' || characters.back() == U' ') return NameCheck::Unsafe;
    if (IsDeviceName(characters)) return NameCheck::Unsafe;
    return NameCheck::Ok;
}

std::string GradeFileName(std::string_view name) { return std::string(name) + ".DOC"; }

int AppendGrade(const std::string& path, std::int16_t grade, NewFileWay way, FolderKind kind) {
    // Parts of the UTF-8 path, split as the system splits paths ("\\" too on Windows).
    const std::filesystem::path whole = textio::PathFromUtf8(path);
    const std::string parent = textio::Utf8FromPath(whole.parent_path());
    return AppendGradeIn(parent.empty() ? "." : parent.c_str(),
                         textio::Utf8FromPath(whole.filename()).c_str(), grade, way, kind);
}

int ErrorNumberFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT: return ErrorFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return ErrorPathNotFound;
        case EMFILE:
        case ENFILE: return ErrorTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case ENXIO:
        case ETXTBSY: return ErrorAccessDenied;
        case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows C runtime's errno values
        case EDQUOT:
#endif
        case EFBIG: return ErrorDiskWrite;
        default: return ErrorDiskRead;
    }
}

GradeReader::~GradeReader() { Close(); }

int GradeReader::Next(std::int16_t& grade) {
    std::size_t got = 0;
    if (const int error = NextMany(&grade, 1, got); error != 0) return error;
    return got == 1 ? 0 : ErrorDiskRead;
}

int GradeReader::NextMany(std::int16_t* grades, std::size_t wanted, std::size_t& got) {
    got = 0;
    if (file_ == nullptr) return ErrorFileNotOpen;
    const std::uint64_t left = count_ - read_;
    if (wanted > left) wanted = static_cast<std::size_t>(left);
    unsigned char bytes[4096];
    while (got < wanted) {
        std::size_t chunk = wanted - got;
        if (chunk > sizeof bytes / 2) chunk = sizeof bytes / 2;
        const std::size_t n = std::fread(bytes, 2, chunk, file_);
        for (std::size_t i = 0; i < n; ++i) {
            grades[got + i] = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        }
        got += n;
        read_ += n;
        if (n < chunk) return ShortReadError(file_);
    }
    return 0;
}

void GradeReader::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
    read_ = 0;
}

}  // namespace gradefile
