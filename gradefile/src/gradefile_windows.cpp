// The append and the reader of a grade file on Windows.
//
// Names are UTF-8, made UTF-16 for CreateFileW. Only a regular file is taken:
// a reparse point (a symbolic link, a junction), a device and a directory are
// refused with error 5.
//
// Every append keeps to the protocol of gradefile.h, whatever the folder: a
// folder on this PC's own disk may be shared out to other PCs (Linux ones
// among them, which keep to the protocol on their share), so the lock file
// is the one lock that every writer meets. Besides it a LockFileEx lock on
// the open file keeps the appends of this PC apart. A new grade file is
// written whole under a temporary name and moved into place (no replacing),
// so that it appears with its record or not at all; every record is read
// back through a new open before the grade counts as stored.
//
// The examiner's console events store grade 1 through the append on a thread
// of their own, so nothing here depends on the thread it runs on.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstring>
#include <string>

#include "gradefile/gradefile.h"

#include "reader_error.h"
#include "textio/utf8.h"

namespace gradefile {
namespace {

// Asks the caller to open the file again: someone else created it meanwhile.
constexpr int kCreatedMeanwhile = -1;
// Asks the caller to try again: the temporary file was removed before it was
// moved into place (the append that holds the lock clears every temporary
// file of the name, a waiting one's among them).
constexpr int kTemporaryGone = -2;

// The LockFileEx lock is on this one byte, far past any grade file's end,
// not on the records: a reader is never kept from the records meanwhile.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0xFFFFFFF0;

// How long a lock held by live appends is waited for.
constexpr ULONGLONG kGiveUpMilliseconds = 60 * 1000;

std::wstring Wide(std::string_view utf8) {
    const std::u16string units = textio::Utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

// The classic error number of a Windows error: for the common cases the
// classic numbers are the system's own.
int ErrorNumberFromWindows(DWORD error, int otherwise) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND: return ErrorFileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_DRIVE: return ErrorPathNotFound;
        case ERROR_TOO_MANY_OPEN_FILES: return ErrorTooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_CANT_ACCESS_FILE:
        case ERROR_CANT_RESOLVE_FILENAME: return ErrorAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ErrorDiskWrite;
        default: return otherwise;
    }
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    // CloseHandle's result.
    bool Close() {
        const bool closed = !IsOpen() || ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE handle_;
};

// Opens an existing file as itself: a reparse point is opened, not followed.
// A file that another process holds for a moment without sharing (one moving
// its new grade file into place, a virus scanner) is tried again for up to
// about two seconds.
HANDLE OpenExisting(const std::wstring& path, DWORD access) {
    for (int attempt = 0;; ++attempt) {
        const HANDLE file = ::CreateFileW(
            path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION ||
            attempt == 200)
            return file;
        ::Sleep(10);
    }
}

// 0 for a regular file on a disk, else ErrorAccessDenied (a device, a
// directory, a reparse point) or the error of asking.
int CheckRegularFile(HANDLE file) {
    if (::GetFileType(file) != FILE_TYPE_DISK) return ErrorAccessDenied;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return ErrorNumberFromWindows(::GetLastError(), ErrorDiskRead);
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    return (info.dwFileAttributes & notPlain) != 0 ? ErrorAccessDenied : 0;
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

// Writes the bytes at `offset`, whole, and flushes them to the disk or the
// server (where a share reports what it refused). Returns 0 or an error number.
int WriteAt(HANDLE file, const void* bytes, DWORD length, std::uint64_t offset) {
    OVERLAPPED where = At(offset);
    DWORD written = 0;
    if (!::WriteFile(file, bytes, length, &written, &where))
        return ErrorNumberFromWindows(::GetLastError(), ErrorDiskWrite);
    if (written != length) return ErrorDiskWrite;
    if (!::FlushFileBuffers(file)) return ErrorNumberFromWindows(::GetLastError(), ErrorDiskWrite);
    return 0;
}

int WriteRecord(HANDLE file, std::int16_t grade, std::uint64_t offset) {
    const unsigned char record[2] = {static_cast<unsigned char>(grade & 0xFF),
                                     static_cast<unsigned char>((grade >> 8) & 0xFF)};
    return WriteAt(file, record, 2, offset);
}

// Appends to a grade file that is open: only a regular file takes a grade.
// Sets `position` to where the record went.
int AppendToOpenFile(HANDLE file, std::int16_t grade, std::uint64_t& position) {
    if (const int refused = CheckRegularFile(file); refused != 0) return refused;
    OVERLAPPED lockAt{};
    lockAt.Offset = kLockOffsetLow;
    lockAt.OffsetHigh = kLockOffsetHigh;
    // Without locks (some shares) the append still goes on under the lock file.
    const bool locked = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lockAt);
    LARGE_INTEGER size{};
    int result = 0;
    if (!::GetFileSizeEx(file, &size)) {
        result = ErrorNumberFromWindows(::GetLastError(), ErrorDiskRead);
    } else {
        // A torn last record (a foreign or damaged file): the new one takes
        // its place, so that the records stay aligned.
        const auto bytes = static_cast<std::uint64_t>(size.QuadPart);
        position = bytes - bytes % 2;
        result = WriteRecord(file, grade, position);
    }
    if (locked) ::UnlockFileEx(file, 0, 1, 0, &lockAt);
    return result;
}

// Reads the record back through a new open: 0 when it is at `position`,
// else ErrorNotConfirmed.
int Confirm(const std::wstring& path, std::int16_t grade, std::uint64_t position) {
    const Handle file(OpenExisting(path, GENERIC_READ));
    if (!file.IsOpen()) return ErrorNotConfirmed;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) ||
        static_cast<std::uint64_t>(size.QuadPart) < position + 2)
        return ErrorNotConfirmed;
    unsigned char record[2] = {};
    OVERLAPPED where = At(position);
    DWORD got = 0;
    if (!::ReadFile(file.Get(), record, 2, &got, &where) || got != 2) return ErrorNotConfirmed;
    const bool same = record[0] == static_cast<unsigned char>(grade & 0xFF) &&
                      record[1] == static_cast<unsigned char>((grade >> 8) & 0xFF);
    return same ? 0 : ErrorNotConfirmed;
}

// The name of a temporary file of an append to fileName, the same as on
// POSIX so that either system clears the other's leftovers:
// ".<fileName>.<pid>.<n>.tmp".
std::wstring TemporaryName(const std::wstring& fileName) {
    static std::atomic<unsigned long> counter{0};
    return L"." + fileName + L"." + std::to_wstring(::GetCurrentProcessId()) + L"." +
           std::to_wstring(counter.fetch_add(1)) + L".tmp";
}

// True for ".<fileName>.<digits>.<digits>.tmp".
bool IsTemporaryOf(const std::wstring& entry, const std::wstring& fileName) {
    const std::wstring start = L"." + fileName + L".";
    if (entry.compare(0, start.size(), start) != 0) return false;
    std::size_t at = start.size();
    for (int part = 0; part < 2; ++part) {
        const std::size_t digits = at;
        while (at < entry.size() && entry[at] >= L'0' && entry[at] <= L'9') ++at;
        if (at == digits) return false;
        if (part == 0) {
            if (at >= entry.size() || entry[at] != L'.') return false;
            ++at;
        }
    }
    return entry.compare(at, std::wstring::npos, L".tmp") == 0;
}

// Under the lock no other append to the name is under way: every temporary
// file of the name is a leftover of a killed append, of whichever system.
void RemoveLeftovers(const std::wstring& folder, const std::wstring& fileName) {
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = folder + L"." + fileName + L".*.tmp";
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (IsTemporaryOf(entry.cFileName, fileName))
            ::DeleteFileW((folder + entry.cFileName).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

// Writes `bytes` into a new file under a temporary name and moves that to
// `target`; a file of that name that is there already is not replaced
// (kCreatedMeanwhile). Returns 0 or an error number.
int CreateWhole(const std::wstring& folder, const std::wstring& fileName,
                const std::wstring& target, const void* bytes, DWORD length) {
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + TemporaryName(fileName);
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return ErrorNumberFromWindows(::GetLastError(), ErrorDiskWrite);
    }
    if (created == INVALID_HANDLE_VALUE) return ErrorAccessDenied;
    Handle file(created);
    int result = WriteAt(file.Get(), bytes, length, 0);
    if (!file.Close() && result == 0) result = ErrorDiskWrite;
    if (result == 0 && !::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        result = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? kCreatedMeanwhile
                 : error == ERROR_FILE_NOT_FOUND                             ? kTemporaryGone
                                                 : ErrorNumberFromWindows(error, ErrorDiskWrite);
    }
    if (result != 0) ::DeleteFileW(temporary.c_str());
    return result;
}

// "<boot id> <process space>" of this PC, as the POSIX lock line has it: the
// computer's name and the time it started, to the second; the same for every
// process of one running Windows. A line that differs by a second's rounding
// only costs the wait for a stale lock.
std::string MachineLine() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length)) length = 0;
    std::string computer =
        textio::Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(name), length));
    for (char& c : computer) {
        if (c == ' ' || c == '\n') c = '_';
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const ULONGLONG seconds =
        ((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime) / 10000000;
    const ULONGLONG booted = (seconds * 1000 - ::GetTickCount64() + 500) / 1000;
    return "windows:" + (computer.empty() ? std::string("pc") : computer) + ":" +
           std::to_string(booted) + " windows";
}

bool ProcessIsGone(unsigned long pid) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

// The lock of the protocol: ".<fileName>.lock", made whole with its holder's
// line and moved into place, never replacing another's.
class ShareLock {
public:
    ShareLock(const std::wstring& folder, const std::wstring& fileName)
        : folder_(folder), fileName_(fileName), path_(folder + L"." + fileName + L".lock") {
        static std::atomic<unsigned long> nonce{0};
        machine_ = MachineLine();
        line_ = machine_ + " " + std::to_string(::GetCurrentProcessId()) + " " +
                std::to_string(::GetTickCount64()) + "-" + std::to_string(nonce.fetch_add(1)) +
                "\n";
    }
    ShareLock(const ShareLock&) = delete;
    ShareLock& operator=(const ShareLock&) = delete;
    ~ShareLock() { Release(); }

    // Waits for the lock; 0, or an error number when it cannot be made at
    // all or stays taken by live appends for kGiveUpMilliseconds.
    int Acquire() {
        const ULONGLONG start = ::GetTickCount64();
        std::string seen;
        ULONGLONG seenSince = start;
        DWORD pause = 2;
        for (;;) {
            const int error = CreateWhole(folder_, fileName_, path_, line_.data(),
                                          static_cast<DWORD>(line_.size()));
            if (error == 0) {
                held_ = true;
                return 0;
            }
            if (error == kTemporaryGone) {
                if (::GetTickCount64() - start >= kGiveUpMilliseconds) return ErrorAccessDenied;
                continue;
            }
            if (error != kCreatedMeanwhile) return error;
            std::string holder;
            if (!ReadLine(holder)) {
                // Gone meanwhile: try again.
                if (::GetTickCount64() - start >= kGiveUpMilliseconds) return ErrorAccessDenied;
                continue;
            }
            const ULONGLONG now = ::GetTickCount64();
            if (holder != seen) {
                seen = holder;
                seenSince = now;
            }
            if (HolderIsGone(holder) || now - seenSince >= StaleLockSeconds * 1000ULL) {
                ::DeleteFileW(path_.c_str());
                continue;
            }
            if (now - start >= kGiveUpMilliseconds) return ErrorAccessDenied;
            // A pause that grows, spread by the process id so that waiters
            // do not knock in step.
            ::Sleep(pause + ::GetCurrentProcessId() % 3);
            if (pause < 40) pause *= 2;
        }
    }

    // Removes the lock if it is still this append's.
    void Release() {
        if (!held_) return;
        held_ = false;
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::string holder;
            if (ReadLine(holder) && holder != line_) return;  // taken over as stale
            if (::DeleteFileW(path_.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return;
            ::Sleep(10);
        }
    }

private:
    // The lock's line; false when there is no lock.
    bool ReadLine(std::string& into) const {
        const Handle file(OpenExisting(path_, GENERIC_READ));
        if (!file.IsOpen()) return false;
        char buffer[512];
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) got = 0;
        into.assign(buffer, got);
        return true;
    }

    // A holder of this running Windows whose process is gone.
    bool HolderIsGone(const std::string& holder) const {
        if (holder.compare(0, machine_.size(), machine_) != 0 || holder.size() <= machine_.size() ||
            holder[machine_.size()] != ' ')
            return false;
        unsigned long pid = 0;
        std::size_t at = machine_.size() + 1;
        while (at < holder.size() && holder[at] >= '0' && holder[at] <= '9')
            pid = pid * 10 + static_cast<unsigned long>(holder[at++] - '0');
        return at < holder.size() && holder[at] == ' ' && pid != 0 && ProcessIsGone(pid);
    }

    std::wstring folder_;
    std::wstring fileName_;
    std::wstring path_;
    std::string machine_;
    std::string line_;
    bool held_ = false;
};

// The append itself, under the lock.
int AppendInFolder(const std::wstring& folder, const std::wstring& fileName, std::int16_t grade) {
    RemoveLeftovers(folder, fileName);
    const std::wstring path = folder + fileName;
    for (int attempt = 0; attempt < 16; ++attempt) {
        Handle file(OpenExisting(path, GENERIC_READ | GENERIC_WRITE));
        if (file.IsOpen()) {
            std::uint64_t position = 0;
            int result = AppendToOpenFile(file.Get(), grade, position);
            if (!file.Close() && result == 0) result = ErrorDiskWrite;
            return result == 0 ? Confirm(path, grade, position) : result;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return ErrorNumberFromWindows(error, ErrorDiskWrite);
        const unsigned char record[2] = {static_cast<unsigned char>(grade & 0xFF),
                                         static_cast<unsigned char>((grade >> 8) & 0xFF)};
        const int result = CreateWhole(folder, fileName, path, record, 2);
        if (result == 0) return Confirm(path, grade, 0);
        if (result != kCreatedMeanwhile && result != kTemporaryGone) return result;
    }
    return ErrorAccessDenied;
}

}  // namespace

int AppendGradeIn(const char* folder, const char* fileName, std::int16_t grade, NewFileWay,
                  FolderKind) {
    std::wstring where = Wide(folder);
    if (!where.empty() && where.back() != L'\\' && where.back() != L'/') where += L'\\';
    const DWORD attributes = ::GetFileAttributesW(where.empty() ? L"." : where.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ErrorNumberFromWindows(::GetLastError(), ErrorPathNotFound);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ErrorPathNotFound;
    const std::wstring name = Wide(fileName);
    ShareLock lock(where, name);
    if (const int error = lock.Acquire(); error != 0) return error;
    return AppendInFolder(where, name, grade);
}

int GradeReader::Open(const std::string& path) {
    Close();
    Handle file(OpenExisting(Wide(path), GENERIC_READ));
    if (!file.IsOpen()) return ErrorNumberFromWindows(::GetLastError(), ErrorDiskRead);
    if (const int refused = CheckRegularFile(file.Get()); refused != 0) return refused;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size))
        return ErrorNumberFromWindows(::GetLastError(), ErrorDiskRead);
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file.Get()), _O_RDONLY | _O_BINARY);
    if (fd < 0) return ErrorTooManyOpenFiles;
    file.Release();  // the descriptor owns it now
    file_ = ::_fdopen(fd, "rb");
    if (file_ == nullptr) {
        ::_close(fd);
        return ErrorTooManyOpenFiles;
    }
    count_ = static_cast<std::uint64_t>(size.QuadPart) / 2;
    read_ = 0;
    return 0;
}

int ShortReadError(std::FILE*) { return ErrorDiskRead; }

}  // namespace gradefile
