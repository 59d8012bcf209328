#include "gradefile/gradefile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gradefile {

NameCheck CheckStudentName(std::string_view name) {
    if (name.empty()) return NameCheck::Empty;
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return NameCheck::Unsafe;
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
        case ETXTBSY: return ErrorAccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorDiskWrite;
        default: return ErrorDiskRead;
    }
}

int AppendGrade(const std::string& path, std::int16_t grade) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return ErrorNumberFromErrno(errno);
    int result = 0;
    // The lock keeps two exams that finish at once from writing the same record.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) break;  // without locks the append still goes on
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = ErrorNumberFromErrno(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result = ErrorAccessDenied;
    } else {
        const off_t end = info.st_size - info.st_size % 2;
        const unsigned char record[2] = {static_cast<unsigned char>(grade & 0xFF),
                                         static_cast<unsigned char>((grade >> 8) & 0xFF)};
        ssize_t written = 0;
        while (written < 2) {
            const ssize_t n = ::pwrite(fd, record + written, 2 - static_cast<std::size_t>(written), end + written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                result = n < 0 ? ErrorNumberFromErrno(errno) : ErrorDiskWrite;
                break;
            }
            written += n;
        }
        if (result == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
            result = ErrorNumberFromErrno(errno);
    }
    if (::close(fd) != 0 && result == 0 && errno != EINTR) result = ErrorDiskWrite;
    return result;
}

GradeReader::~GradeReader() { Close(); }

int GradeReader::Open(const std::string& path) {
    Close();
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return ErrorNumberFromErrno(errno);
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0) {
        const int error = ErrorNumberFromErrno(errno);
        Close();
        return error;
    }
    if (S_ISDIR(info.st_mode)) {
        Close();
        return ErrorAccessDenied;
    }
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
