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
#include <string_view>

#include "gradefile/gradefile.h"

#include "reader_error.h"
#include "share_names.h"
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

std::string Utf8(std::wstring_view wide) {
    return textio::Utf8FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// A FILETIME as one number of 100 ns units since 1601.
std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// When the file was last written, by the clock of its disk or its server
// (asked through a handle of its own, not from a listing); 0 when unknown.
std::uint64_t LastWritten(const std::wstring& path) {
    const Handle file(::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILETIME written{};
    if (!file.IsOpen() || !::GetFileTime(file.Get(), nullptr, nullptr, &written)) return 0;
    return Ticks(written);
}

// Calls visit with the name of every entry of the folder that may be a
// temporary file of an append to fileName, and with what it is.
template <typename Visit>
void ForEachTemporary(const std::wstring& folder, const std::wstring& fileName, Visit visit) {
    const std::string name = Utf8(fileName);
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = folder + L"." + fileName + L".*.tmp";
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const share::Temporary temporary =
            share::ParseTemporary(Utf8(entry.cFileName).c_str(), name.c_str());
        if (temporary.kind != share::TemporaryKind::None) visit(entry.cFileName, temporary);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

// Under the lock no other append to the name is under way: every data
// temporary of the name is a leftover of a killed append, of whichever
// system. The temporaries of locks are left to ShareLock.
void RemoveLeftovers(const std::wstring& folder, const std::wstring& fileName) {
    ForEachTemporary(folder, fileName,
                     [&](const wchar_t* entry, const share::Temporary& temporary) {
                         if (temporary.kind == share::TemporaryKind::Data)
                             ::DeleteFileW((folder + entry).c_str());
                     });
}

// Writes `bytes` into a new file under a temporary name, temporaryName(n)
// for the n-th try, and moves that to `target`; a file of that name that is
// there already is not replaced (kCreatedMeanwhile). Returns 0 or an error
// number.
template <typename Name>
int CreateWhole(const std::wstring& folder, Name temporaryName, const std::wstring& target,
                const void* bytes, DWORD length) {
    static std::atomic<unsigned long> counter{0};
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        const share::Text name = temporaryName(counter.fetch_add(1));
        if (name.Overflow()) return ErrorPathNotFound;
        temporary = folder + Wide(name.Get());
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

// When this Windows started, in seconds since 1601: the time the kernel
// keeps (NtQuerySystemInformation of ntdll, looked up at run time so that the
// programs still import kernel32 alone), the same number for every process.
// Where it cannot be asked, the time now less the time since the start,
// rounded to the second.
ULONGLONG BootSecond() {
    struct TimeOfDay {
        LARGE_INTEGER bootTime;
        LARGE_INTEGER currentTime;
        LARGE_INTEGER timeZoneBias;
        ULONG timeZoneId;
        ULONG reserved;
        ULONGLONG bootTimeBias;
        ULONGLONG sleepTimeBias;
    };
    using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    constexpr ULONG kTimeOfDay = 3;  // SystemTimeOfDayInformation
    if (const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll"); ntdll != nullptr) {
        // Through the generic function type, as GetProcAddress's result must be.
        const auto query = reinterpret_cast<Query>(
            reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, "NtQuerySystemInformation")));
        TimeOfDay info{};
        ULONG got = 0;
        if (query != nullptr && query(kTimeOfDay, &info, sizeof info, &got) >= 0 &&
            got >= sizeof info.bootTime && info.bootTime.QuadPart > 0)
            return static_cast<ULONGLONG>(info.bootTime.QuadPart) / 10000000;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const ULONGLONG seconds = Ticks(now) / 10000000;
    return (seconds * 1000 - ::GetTickCount64() + 500) / 1000;
}

// "<boot id> <pid namespace>" of this PC, as gradefile.h has it: the
// computer's name and the time it started, then "windows"; the same for
// every process of one running Windows. A line that differs all the same (a
// clock set anew, the rounding where the kernel's time is not known) only
// makes this PC's locks and their temporaries count as another machine's:
// they are taken over when stale instead of at once.
std::string MachineLine() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length)) length = 0;
    std::string computer = Utf8(std::wstring_view(name, length));
    for (char& c : computer) {
        if (c == ' ' || c == '\n') c = '_';
    }
    return "windows:" + (computer.empty() ? std::string("pc") : computer) + ":" +
           std::to_string(BootSecond()) + " windows";
}

// Whether no process of this PC runs under the id (a number too large for
// one names none).
bool ProcessIsGone(std::uint64_t pid) {
    if (pid > 0xFFFFFFFFu) return true;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

// When the process under the id was created, in 100 ns units since 1601, or
// 0 when that cannot be asked. Ids are used again once a process is gone;
// the time tells the process that wrote a lock from a later one of its id.
std::uint64_t ProcessStart(std::uint64_t pid) {
    if (pid > 0xFFFFFFFFu) return 0;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    const bool got = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    return got ? Ticks(created) : 0;
}

// The lock of the protocol: ".<fileName>.lock", made whole with its holder's
// line under ".<fileName>.lock.<machine tag>.<pid>.<n>.tmp" and moved into
// place, never replacing another's. See gradefile.h.
class ShareLock {
public:
    ShareLock(const std::wstring& folder, const std::wstring& fileName)
        : folder_(folder),
          fileName_(fileName),
          name_(Utf8(fileName)),
          machine_(MachineLine()),
          tag_(share::MachineTag(machine_.c_str())) {
        share::Text lock;
        share::LockName(lock, name_.c_str());
        path_ = folder + Wide(lock.Get());
        static std::atomic<unsigned long> nonce{0};
        const DWORD pid = ::GetCurrentProcessId();
        share::Text line;
        share::HolderLine(line, machine_.c_str(), pid, ProcessStart(pid), nonce.fetch_add(1));
        line_ = line.Get();
        overflow_ = lock.Overflow() || line.Overflow();
    }
    ShareLock(const ShareLock&) = delete;
    ShareLock& operator=(const ShareLock&) = delete;
    ~ShareLock() { Release(); }

    // Waits for the lock; 0, or an error number when it cannot be made at
    // all or stays taken by live appends for kGiveUpMilliseconds.
    int Acquire() {
        if (overflow_) return ErrorPathNotFound;
        const ULONGLONG start = ::GetTickCount64();
        std::string seen;
        ULONGLONG seenSince = start;
        DWORD pause = 2;
        const auto temporaryName = [this](std::uint64_t n) {
            share::Text name;
            share::LockTemporaryName(name, name_.c_str(), tag_, ::GetCurrentProcessId(), n);
            return name;
        };
        for (;;) {
            const int error = CreateWhole(folder_, temporaryName, path_, line_.data(),
                                          static_cast<DWORD>(line_.size()));
            if (error == 0) {
                held_ = true;
                return 0;
            }
            // The temporary was removed before it was moved (taken as stale
            // by a PC whose clock runs far ahead): made anew.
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
            // A live holder of this PC is only slow: it is waited for. Of
            // another machine only the time can tell.
            const share::Holder state =
                share::JudgeHolder(holder.c_str(), machine_.c_str(), ProcessIsGone, ProcessStart);
            if (state == share::Holder::Gone || (state == share::Holder::Unknown &&
                                                 now - seenSince >= StaleLockSeconds * 1000ULL)) {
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

    // Under the lock: removes the temporaries of locks that killed appends
    // left behind. Those of this PC's processes that are gone go at once;
    // any other goes once it was last written StaleLockSeconds before this
    // lock, both by the clock of the disk or server (a killed append of
    // another machine: a live one moves its own into place within moments,
    // and one removed all the same only makes a new one).
    void RemoveLeftoverTemporaries() const {
        const std::uint64_t own = LastWritten(path_);
        ForEachTemporary(
            folder_, fileName_, [&](const wchar_t* entry, const share::Temporary& temporary) {
                if (temporary.kind != share::TemporaryKind::Lock) return;
                const std::wstring path = folder_ + entry;
                bool leftover = temporary.machineTag == tag_ && temporary.pid != 0 &&
                                ProcessIsGone(temporary.pid);
                if (!leftover && own != 0) {
                    const std::uint64_t its = LastWritten(path);
                    leftover =
                        its != 0 && own >= its && own - its >= StaleLockSeconds * 10000000ULL;
                }
                if (leftover) ::DeleteFileW(path.c_str());
            });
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

    std::wstring folder_;
    std::wstring fileName_;
    std::string name_;  // fileName_ in UTF-8
    std::wstring path_;
    std::string machine_;
    std::uint32_t tag_;
    std::string line_;
    bool overflow_ = false;
    bool held_ = false;
};

// The append itself, under the lock.
int AppendInFolder(const std::wstring& folder, const std::wstring& fileName, std::int16_t grade) {
    RemoveLeftovers(folder, fileName);
    const std::wstring path = folder + fileName;
    const std::string name = Utf8(fileName);
    const auto temporaryName = [&name](std::uint64_t n) {
        share::Text temporary;
        share::DataTemporaryName(temporary, name.c_str(), ::GetCurrentProcessId(), n);
        return temporary;
    };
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
        const int result = CreateWhole(folder, temporaryName, path, record, 2);
        if (result == 0) return Confirm(path, grade, 0);
        if (result != kCreatedMeanwhile && result != kTemporaryGone) return result;
    }
    return ErrorAccessDenied;
}

}  // namespace

void share::ThisMachine(Text& into) { into.Add(MachineLine().c_str()); }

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
    lock.RemoveLeftoverTemporaries();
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
