#include "gradefile/gradefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <atomic>
#include <filesystem>

#include "textio/utf8.h"

namespace gradefile {
namespace {

// Asks the caller to open the file again: someone else created it meanwhile.
constexpr int kCreatedMeanwhile = -1;

// An open file descriptor, closed when it goes out of scope. Plain close(): the
// append runs in signal handlers too.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes it now: close()'s result (0, or -1 with errno set).
    int Close() { return ::close(Release()); }
    // Hands the descriptor over to a new owner.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Appends the decimal digits of value to buffer[at..]; returns the new end.
// Plain code instead of a formatting library: it runs in signal handlers.
std::size_t PutDecimal(char* buffer, std::size_t at, std::size_t size, unsigned long value) {
    char digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0 && at + 1 < size) buffer[at++] = digits[--n];
    buffer[at] = '\0';
    return at;
}

std::size_t PutText(char* buffer, std::size_t at, std::size_t size, const char* text) {
    while (*text != '\0' && at + 1 < size) buffer[at++] = *text++;
    buffer[at] = '\0';
    return at;
}

// Writes the record at the given offset, whole. Returns 0 or an error number.
int WriteRecord(int fd, std::int16_t grade, off_t at) {
    const unsigned char record[2] = {static_cast<unsigned char>(grade & 0xFF),
                                     static_cast<unsigned char>((grade >> 8) & 0xFF)};
    std::size_t written = 0;
    while (written < 2) {
        const ssize_t n =
            ::pwrite(fd, record + written, 2 - written, at + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? ErrorNumberFromErrno(errno) : ErrorDiskWrite;
        written += static_cast<std::size_t>(n);
    }
    // Some file systems cannot sync; the record is written all the same.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return ErrorNumberFromErrno(errno);
    return 0;
}

// Appends to a grade file that is open: only a regular file takes a grade.
int AppendToOpenFile(int fd, std::int16_t grade) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return ErrorNumberFromErrno(errno);
    if (!S_ISREG(info.st_mode)) return ErrorAccessDenied;
    // The lock keeps two exams that finish at once from writing the same record.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) break;  // without locks the append still goes on
    }
    if (::fstat(fd, &info) != 0) return ErrorNumberFromErrno(errno);
    return WriteRecord(fd, grade, info.st_size - info.st_size % 2);
}

// The new file holds its record before it gets its name. First an unnamed
// file in the folder, linked into place through /proc; where the file system
// or the kernel refuses that (network shares), a uniquely named file that is
// linked into place and removed again.
int CreateWithRecord(int folder, const char* fileName, std::int16_t grade, NewFileWay way) {
    if (way == NewFileWay::Unnamed) {
        Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            // On failure the file never had a name: nothing is left behind.
            const int result = WriteRecord(file.Get(), grade, 0);
            if (result != 0) return result;
            char self[40];
            PutDecimal(self, PutText(self, 0, sizeof self, "/proc/self/fd/"), sizeof self,
                       static_cast<unsigned long>(file.Get()));
            const int error =
                ::linkat(AT_FDCWD, self, folder, fileName, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
            file.Close();
            if (error == 0) return 0;
            if (error == EEXIST) return kCreatedMeanwhile;
            if (error != ENOENT) return ErrorNumberFromErrno(error);
            // Without /proc the named way below still works.
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return ErrorNumberFromErrno(errno);
        }
    }

    // With the process id: unique per writer. Lock-free, so a signal handler may count too.
    static std::atomic<unsigned long> counter{0};
    char temporary[512];
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::size_t at = PutText(temporary, 0, sizeof temporary, ".");
        at = PutText(temporary, at, sizeof temporary, fileName);
        at = PutText(temporary, at, sizeof temporary, ".");
        at = PutDecimal(temporary, at, sizeof temporary, static_cast<unsigned long>(::getpid()));
        at = PutText(temporary, at, sizeof temporary, ".");
        at = PutDecimal(temporary, at, sizeof temporary, counter.fetch_add(1));
        at = PutText(temporary, at, sizeof temporary, ".tmp");
        if (at + 1 >= sizeof temporary) return ErrorPathNotFound;
        fd =
            ::openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return ErrorNumberFromErrno(errno);
    }
    if (fd < 0) return ErrorAccessDenied;
    const Descriptor file(fd);
    int result = WriteRecord(file.Get(), grade, 0);
    if (result == 0 && ::linkat(folder, temporary, folder, fileName, 0) != 0) {
        const int error = errno;
        // A network share may report a failed link that did happen.
        struct stat info {};
        const bool linked = ::fstat(file.Get(), &info) == 0 && info.st_nlink == 2;
        if (!linked) result = error == EEXIST ? kCreatedMeanwhile : ErrorNumberFromErrno(error);
    }
    ::unlinkat(folder, temporary, 0);
    return result;
}

}  // namespace

NameCheck CheckStudentName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    for (const char32_t c : textio::Decode(name)) {
        if (c == U'/' || textio::IsControlOrBidi(c)) return NameCheck::Unsafe;
    }
    return NameCheck::Ok;
}

std::string GradeFileName(std::string_view name) { return std::string(name) + ".DOC"; }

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
        case EDQUOT:
        case EFBIG: return ErrorDiskWrite;
        default: return ErrorDiskRead;
    }
}

int AppendGradeIn(const char* folder, const char* fileName, std::int16_t grade, NewFileWay way) {
    const Descriptor folderFile(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFile.IsOpen()) return ErrorNumberFromErrno(errno);
    const int dir = folderFile.Get();
    int result = ErrorAccessDenied;
    // A file created by another writer between the two steps is appended to;
    // the bound only guards against a folder that keeps changing under us.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Never through a symbolic link; a FIFO must not block the open.
        Descriptor file(::openat(dir, fileName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.IsOpen()) {
            result = AppendToOpenFile(file.Get(), grade);
            if (file.Close() != 0 && result == 0 && errno != EINTR) result = ErrorDiskWrite;
            break;
        }
        if (errno == ELOOP) {
            result = ErrorAccessDenied;  // a symbolic link
            break;
        }
        if (errno != ENOENT) {
            result = ErrorNumberFromErrno(errno);
            break;
        }
        result = CreateWithRecord(dir, fileName, grade, way);
        if (result != kCreatedMeanwhile) break;
        result = ErrorAccessDenied;
    }
    return result;
}

int AppendGrade(const std::string& path, std::int16_t grade, NewFileWay way) {
    const std::filesystem::path whole(path);
    const std::filesystem::path parent = whole.parent_path();
    return AppendGradeIn(parent.empty() ? "." : parent.c_str(), whole.filename().c_str(), grade,
                         way);
}

GradeReader::~GradeReader() { Close(); }

int GradeReader::Open(const std::string& path) {
    Close();
    // Never through a symbolic link, and a FIFO must not block the open.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) return errno == ELOOP ? ErrorAccessDenied : ErrorNumberFromErrno(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return ErrorNumberFromErrno(errno);
    if (!S_ISREG(info.st_mode)) return ErrorAccessDenied;
    file_ = ::fdopen(fd.Get(), "rb");
    if (file_ == nullptr) return ErrorNumberFromErrno(errno);
    fd.Release();  // the stream owns it now
    count_ = static_cast<std::uint64_t>(info.st_size) / 2;
    return 0;
}

int GradeReader::Next(std::int16_t& grade) {
    if (file_ == nullptr) return ErrorFileNotOpen;
    unsigned char record[2];
    if (std::fread(record, 1, 2, file_) != 2) {
        return std::ferror(file_) ? ErrorNumberFromErrno(errno) : ErrorDiskRead;
    }
    grade = static_cast<std::int16_t>(static_cast<std::uint16_t>(record[0] | (record[1] << 8)));
    return 0;
}

void GradeReader::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

}  // namespace gradefile
