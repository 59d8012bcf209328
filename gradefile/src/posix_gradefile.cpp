// The append and the reader of a grade file on POSIX systems (Linux).
//
// What the append relies on, by kind of folder:
// - A local disk: one kernel sees every writer. An append-mode write lands at
//   the true end at once, and an open-file-description lock keeps two
//   appends apart while each checks its record.
// - A share (NFS, SMB, sshfs and any other file system not known as a local
//   disk): every PC has its own caches. Sizes and names seen may be stale
//   for seconds (sshfs keeps them up to 20 s, NFS and SMB about 1 to 60 s),
//   advisory locks reach the server on NFS and SMB but stay inside one PC on
//   sshfs, and an append-mode write lands at the server's end on sshfs (the
//   server itself opens the file for appending) but at the end the PC
//   believes on NFS and SMB. So, on a share:
//   * the PCs exclude one another with a lock file, made by an exclusive
//     create, which every server carries out at the server (NFSv3 and later,
//     SMB, SFTP);
//   * under it the size is asked of the server (statx with
//     AT_STATX_FORCE_SYNC, which also brings the PC's idea of the size up to
//     date, so that the append-mode write of NFS and SMB lands there too);
//   * the record is written in append mode, so that a stale size can never
//     make it overwrite another record;
//   * fsync and close report what the server refused (NFS and sshfs report
//     failed writes there only), and a new open (close-to-open consistency:
//     a fresh open sees what was closed before) reads the record back at
//     the place it was written.
//   The lock of a PC that died in an append is removed by the next append;
//   see StaleLockSeconds.
//
// Everything here that an append runs uses system calls only, no memory
// allocation and no locks of the C library, so that the examiner's signal
// handlers may store a grade through it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "gradefile/gradefile.h"

#include "reader_error.h"
#include "share_names.h"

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

using share::Text;

long long MonotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepMilliseconds(long milliseconds) {
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

// The size the server knows, not the one cached here: a network file system
// asks its server (and keeps the answer as its own idea of the size).
int FreshSize(int fd, off_t& size) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &info) == 0) {
        size = static_cast<off_t>(info.stx_size);
        return 0;
    }
    if (errno != ENOSYS && errno != EINVAL) return ErrorNumberFromErrno(errno);
    struct stat old {};
    if (::fstat(fd, &old) != 0) return ErrorNumberFromErrno(errno);
    size = old.st_size;
    return 0;
}

// Local disks, where one kernel sees every writer. Any other file system,
// known as a network one or not known at all, is taken as a share: the share
// protocol costs a lock file, a wrong guess the other way could cost grades.
bool IsLocalDisk(int folder) {
    struct statfs info {};
    if (::fstatfs(folder, &info) != 0) return false;
    constexpr unsigned long kLocal[] = {
        0xEF53,      // ext2, ext3, ext4
        0x58465342,  // XFS
        0x9123683E,  // Btrfs
        0x01021994,  // tmpfs
        0x858458F6,  // ramfs
        0x794C7630,  // overlayfs (containers)
        0xF2F52010,  // F2FS
        0x2FC12FC1,  // ZFS
        0xCA451A4E,  // bcachefs
        0x3153464A,  // JFS
        0x52654973,  // ReiserFS
        0x4D44,      // FAT
        0x2011BAB0,  // exFAT
        0x7366746E,  // NTFS (ntfs3)
    };
    for (const unsigned long type : kLocal) {
        if (static_cast<unsigned long>(info.f_type) == type) return true;
    }
    return false;
}

// Writes the record whole: in append mode at the end, otherwise at `at`.
// Returns 0 or an error number.
int WriteRecord(int fd, std::int16_t grade, off_t at, bool append) {
    const unsigned char record[2] = {static_cast<unsigned char>(grade & 0xFF),
                                     static_cast<unsigned char>((grade >> 8) & 0xFF)};
    std::size_t written = 0;
    while (written < 2) {
        const ssize_t n =
            append ? ::write(fd, record + written, 2 - written)
                   : ::pwrite(fd, record + written, 2 - written, at + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? ErrorNumberFromErrno(errno) : ErrorDiskWrite;
        written += static_cast<std::size_t>(n);
    }
    // Some file systems cannot sync; the record is written all the same. On a
    // share this is where a write the server refused comes to light.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return ErrorNumberFromErrno(errno);
    return 0;
}

// Holds the file against other appends while the record is written: an
// open-file-description lock, which NFS and SMB pass to their servers and
// which a local process meets in the same table as the locks that NFS and
// Samba servers take for their clients. Where the kernel lacks it, flock.
void LockWholeFile(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &whole) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL) {
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
        }
        return;  // without locks the append still goes on
    }
}

// Appends to a grade file that is open in append mode: only a regular file
// takes a grade. Sets `position` to where the record went.
int AppendToOpenFile(int fd, std::int16_t grade, off_t& position) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return ErrorNumberFromErrno(errno);
    if (!S_ISREG(info.st_mode)) return ErrorAccessDenied;
    LockWholeFile(fd);
    off_t size = 0;
    if (const int error = FreshSize(fd, size); error != 0) return error;
    position = size - size % 2;
    if (size % 2 == 0) return WriteRecord(fd, grade, position, true);
    // A torn last record (a foreign or damaged file): the new one takes its
    // place so that the records stay aligned, which append mode cannot do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0)
        return ErrorNumberFromErrno(errno);
    return WriteRecord(fd, grade, position, false);
}

// Reads the record back through a new open: 0 when it is at `position`,
// else ErrorNotConfirmed.
int Confirm(int folder, const char* fileName, std::int16_t grade, off_t position) {
    const Descriptor file(
        ::openat(folder, fileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) return ErrorNotConfirmed;
    off_t size = 0;
    if (FreshSize(file.Get(), size) != 0 || size < position + 2) return ErrorNotConfirmed;
    unsigned char record[2] = {};
    std::size_t got = 0;
    while (got < 2) {
        const ssize_t n =
            ::pread(file.Get(), record + got, 2 - got, position + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return ErrorNotConfirmed;
        got += static_cast<std::size_t>(n);
    }
    const bool same = record[0] == static_cast<unsigned char>(grade & 0xFF) &&
                      record[1] == static_cast<unsigned char>((grade >> 8) & 0xFF);
    return same ? 0 : ErrorNotConfirmed;
}

bool ProcessIsGone(std::uint64_t pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// When the process `pid` started, in clock ticks since boot (the 22nd field of
// /proc/<pid>/stat), or 0 when it cannot be read. Ids are used again once a
// process is gone; the start time tells the process that wrote a lock from a
// later one that got its id. Read with open and read only, into the stack.
std::uint64_t ProcessStart(std::uint64_t pid) {
    Text path;
    path.Add("/proc/").Add(pid).Add("/stat");
    const Descriptor file(::open(path.Get(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return 0;
    char stat[1024] = {};
    const ssize_t n = ::read(file.Get(), stat, sizeof stat - 1);
    if (n <= 0) return 0;
    // The command name in parentheses may hold blanks and parentheses of its
    // own: the fields are counted from the last ')', which stands before the
    // third field.
    const char* at = nullptr;
    for (ssize_t i = 0; i < n; ++i) {
        if (stat[i] == ')') at = stat + i;
    }
    if (at == nullptr) return 0;
    ++at;
    for (int field = 3; field <= 22; ++field) {
        if (*at != ' ') return 0;
        ++at;
        if (field == 22) break;
        while (*at != ' ' && *at != '\0') ++at;
    }
    std::uint64_t start = 0;
    while (*at >= '0' && *at <= '9') start = start * 10 + static_cast<std::uint64_t>(*at++ - '0');
    return start;
}

// Calls visit with the name of every entry of the folder. The folder is read
// with getdents64 into a buffer on the stack: nothing is allocated.
template <typename Visit>
void ForEachEntry(int folder, Visit visit) {
    const Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.IsOpen()) return;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t n = ::getdents64(listing.Get(), buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            visit(entry->d_name);
        }
    }
}

// Removes the temporary files that killed appends to fileName left behind.
// Under the lock of a share no other append to the name is under way, so
// every one is a leftover; on a local disk only those of processes that are
// gone.
void RemoveLeftovers(int folder, const char* fileName, bool underLock) {
    ForEachEntry(folder, [&](const char* name) {
        const share::Temporary temporary = share::ParseTemporary(name, fileName);
        if (temporary.kind != share::TemporaryKind::Data) return;
        if (!underLock && (temporary.pid == 0 || !ProcessIsGone(temporary.pid))) return;
        ::unlinkat(folder, name, 0);
    });
}

// The new file holds its record before it gets its name. First an unnamed
// file in the folder, linked into place through /proc; where the file system
// or the kernel refuses that (network shares), a uniquely named file that is
// linked into place and removed again.
int CreateWithRecord(int folder, const char* fileName, std::int16_t grade, NewFileWay way,
                     bool underLock) {
    if (way == NewFileWay::Unnamed) {
        Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            // On failure the file never had a name: nothing is left behind.
            const int result = WriteRecord(file.Get(), grade, 0, false);
            if (result != 0) return result;
            Text self;
            self.Add("/proc/self/fd/").Add(static_cast<unsigned long>(file.Get()));
            const int error =
                ::linkat(AT_FDCWD, self.Get(), folder, fileName, AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                         : errno;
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
    Text temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = Text();
        share::DataTemporaryName(temporary, fileName, static_cast<std::uint64_t>(::getpid()),
                                 counter.fetch_add(1));
        if (temporary.Overflow()) return ErrorPathNotFound;
        fd = ::openat(folder, temporary.Get(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd < 0 && errno != EEXIST) return ErrorNumberFromErrno(errno);
    }
    if (fd < 0) return ErrorAccessDenied;
    const Descriptor file(fd);
    int result = WriteRecord(file.Get(), grade, 0, false);
    if (result == 0 && ::linkat(folder, temporary.Get(), folder, fileName, 0) != 0) {
        const int error = errno;
        // A share may report a failed link that did happen.
        struct stat info {};
        const bool linked = ::fstat(file.Get(), &info) == 0 && info.st_nlink == 2;
        if (!linked && underLock && (error == ENOSYS || error == EOPNOTSUPP)) {
            // A share without hard links: under the lock the name is known
            // to be free, so a rename puts the file in place.
            result = ::renameat(folder, temporary.Get(), folder, fileName) == 0
                         ? 0
                         : ErrorNumberFromErrno(errno);
        } else if (!linked && underLock) {
            // Under the lock nobody else makes the name, but a share's
            // caches may have hidden a file that is there (sshfs reports
            // that link as EPERM, a stale name as ENOENT): opened again,
            // the file is appended to, or made anew.
            result = kCreatedMeanwhile;
        } else if (!linked) {
            result = error == EEXIST ? kCreatedMeanwhile : ErrorNumberFromErrno(error);
        }
    }
    ::unlinkat(folder, temporary.Get(), 0);
    return result;
}

}  // namespace

// "<boot id> <pid namespace>": the same only for processes of one running
// system that see each other's process ids ("-" for a part that cannot be read).
void share::ThisMachine(Text& into) {
    char boot[64] = {};
    const Descriptor file(::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC));
    ssize_t n = file.IsOpen() ? ::read(file.Get(), boot, sizeof boot - 1) : -1;
    while (n > 0 && (boot[n - 1] == '\n' || boot[n - 1] == ' ')) boot[--n] = '\0';
    char space[64] = {};
    const ssize_t m = ::readlink("/proc/self/ns/pid", space, sizeof space - 1);
    for (ssize_t i = 0; i < m; ++i) {
        if (space[i] == ' ' || space[i] == '\n') space[i] = '_';
    }
    into.Add(n > 0 ? boot : "-").Add(" ").Add(m > 0 ? space : "-");
}

namespace {

// The lock of a share: ".<fileName>.lock", made by an exclusive create and
// holding its holder's line. See the protocol in gradefile.h.
class ShareLock {
public:
    ShareLock(int folder, const char* fileName) : folder_(folder) {
        fileName_.Add(fileName);
        share::LockName(name_, fileName);
        share::ThisMachine(machine_);
        tag_ = share::MachineTag(machine_.Get());
        static std::atomic<unsigned long> nonce{0};
        // The holder's start time with a number of its own: a line that no
        // other append, now or later, writes.
        const auto pid = static_cast<unsigned long>(::getpid());
        share::HolderLine(line_, machine_.Get(), pid, ProcessStart(pid), nonce.fetch_add(1));
    }
    ShareLock(const ShareLock&) = delete;
    ShareLock& operator=(const ShareLock&) = delete;
    ~ShareLock() { Release(); }

    // Waits for the lock; 0, or an error number when it cannot be made at
    // all or stays taken by live appends for kGiveUpMilliseconds.
    int Acquire() {
        if (name_.Overflow()) return ErrorPathNotFound;
        const long long start = MonotonicMilliseconds();
        char seen[sizeof line_] = {};
        long long seenSince = start;
        long pause = 2;
        int refused = 0;
        for (;;) {
            const int error = TryToTake();
            if (error == 0) return 0;
            if (error > 0) return error;
            // sshfs reports an exclusive create or a link that lost against
            // another PC's as EPERM (SFTP has no "exists" status), and one
            // that met a lock removed meanwhile as ENOENT: whether the lock
            // is there tells.
            char holder[sizeof line_] = {};
            // Reading the lock also asks the server whether it is still
            // there: a PC may keep a removed name in its caches (sshfs for
            // up to 20 s), and a failed open clears that.
            const int read = ReadLine(holder, sizeof holder);
            if (read == ENOENT) {
                // Refused three times without a lock in the way: a share
                // without hard links, where the lock is made in place
                // instead; after that, the folder itself refuses.
                if (-error == EEXIST || ++refused < 3) continue;
                if (linked_) {
                    linked_ = false;
                    refused = 0;
                    continue;
                }
                return ErrorNumberFromErrno(-error);
            }
            refused = 0;
            const long long now = MonotonicMilliseconds();
            if (std::strcmp(holder, seen) != 0) {
                std::memcpy(seen, holder, sizeof seen);
                seenSince = now;
            }
            // A live holder of this machine is only slow (a loaded PC): it is
            // waited for. Of another machine only the time can tell.
            const share::Holder state = HolderOf(holder);
            if (state == share::Holder::Gone ||
                (state == share::Holder::Unknown && now - seenSince >= StaleLockSeconds * 1000LL)) {
                ::unlinkat(folder_, name_.Get(), 0);
                continue;
            }
            if (now - start >= kGiveUpMilliseconds) return ErrorAccessDenied;
            // A pause that grows, spread by the process id so that waiters
            // do not knock in step.
            SleepMilliseconds(pause + static_cast<long>(::getpid() % 3));
            if (pause < 40) pause *= 2;
        }
    }

    // Removes the lock if it is still this append's. A server may refuse to
    // remove a file another PC has open for a moment (SMB): tried again.
    void Release() {
        if (!held_) return;
        held_ = false;
        for (int attempt = 0; attempt < 50; ++attempt) {
            char holder[sizeof line_] = {};
            if (ReadLine(holder, sizeof holder) == 0 && std::strcmp(holder, line_.Get()) != 0)
                return;  // taken over as stale: the lock is another append's now
            if (::unlinkat(folder_, name_.Get(), 0) == 0 || errno == ENOENT) return;
            SleepMilliseconds(10);
        }
    }

    // Under the lock: removes the temporary files of locks that killed
    // appends left behind. Those of this machine's processes that are gone
    // go at once; any other goes once the server's time on it is
    // StaleLockSeconds older than on this lock (a killed append of another
    // machine: a live one links and removes its own within moments, and one
    // removed all the same only makes a new one).
    void RemoveLeftoverTemporaries() const {
        struct statx own {};
        const bool timed = ::statx(folder_, name_.Get(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
                                   STATX_MTIME, &own) == 0 &&
                           (own.stx_mask & STATX_MTIME) != 0;
        ForEachEntry(folder_, [&](const char* name) {
            const share::Temporary temporary = share::ParseTemporary(name, fileName_.Get());
            if (temporary.kind != share::TemporaryKind::Lock) return;
            bool leftover = temporary.machineTag == tag_ && KnowsOwnProcesses() &&
                            temporary.pid != 0 && ProcessIsGone(temporary.pid);
            struct statx its {};
            if (!leftover && timed &&
                ::statx(folder_, name, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_MTIME,
                        &its) == 0 &&
                (its.stx_mask & STATX_MTIME) != 0)
                leftover = own.stx_mtime.tv_sec - its.stx_mtime.tv_sec >= StaleLockSeconds;
            if (leftover) ::unlinkat(folder_, name, 0);
        });
    }

private:
    static constexpr long long kGiveUpMilliseconds = 60 * 1000;

    // One try: 0 when the lock is taken, -errno when someone else's is in
    // the way (or seems to be), an error number when it cannot be made.
    // The lock is linked into place from a temporary file that already
    // holds the line, so that it never exists without it; where the share
    // has no hard links it is made in place and the line written after.
    // The temporary file has a name of its own (see share::LockTemporaryName): the
    // append that holds the lock removes every leftover of a data file's
    // name, and a waiting append's temporary file must not be taken for one.
    int TryToTake() {
        static std::atomic<unsigned long> counter{0};
        Text temporary;
        const char* into = name_.Get();
        int fd = -1;
        if (linked_) {
            // A name that is there already belongs to a process of the same
            // id on another PC (sshfs says EPERM); one that vanished between
            // the create and its check (ENOENT on sshfs) was removed as a
            // leftover: either way a new name is tried.
            int error = 0;
            for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
                temporary = Text();
                share::LockTemporaryName(temporary, fileName_.Get(), tag_,
                                         static_cast<std::uint64_t>(::getpid()),
                                         counter.fetch_add(1));
                if (temporary.Overflow()) return ErrorPathNotFound;
                fd = ::openat(folder_, temporary.Get(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                error = errno;
                if (fd < 0 && error != EEXIST && error != EPERM && error != ENOENT)
                    return ErrorNumberFromErrno(error);
            }
            if (fd < 0) return ErrorNumberFromErrno(error);
            into = temporary.Get();
        } else {
            fd =
                ::openat(folder_, into, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0) {
                return errno == EEXIST || errno == EPERM || errno == EACCES || errno == ENOENT
                           ? -errno
                           : ErrorNumberFromErrno(errno);
            }
        }
        Descriptor file(fd);
        std::size_t written = 0;
        while (written < line_.Length()) {
            const ssize_t n = ::write(file.Get(), line_.Get() + written, line_.Length() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        const bool whole = written == line_.Length();
        if (file.Close() != 0 || !whole) {
            ::unlinkat(folder_, into, 0);
            return ErrorDiskWrite;
        }
        if (!linked_) {
            held_ = true;
            return 0;
        }
        const int error = ::linkat(folder_, into, folder_, name_.Get(), 0) == 0 ? 0 : errno;
        ::unlinkat(folder_, into, 0);
        if (error == 0) {
            held_ = true;
            return 0;
        }
        return -error;
    }

    // The lock's line into `into` (empty when it has none yet): 0, ENOENT when
    // the lock is gone, another errno value when it cannot be read.
    int ReadLine(char* into, std::size_t size) const {
        into[0] = '\0';
        const Descriptor file(
            ::openat(folder_, name_.Get(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.IsOpen()) return errno;
        off_t length = 0;
        FreshSize(file.Get(), length);  // the size the server knows, so the whole line is read
        std::size_t got = 0;
        while (got + 1 < size) {
            const ssize_t n =
                ::pread(file.Get(), into + got, size - 1 - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        into[got] = '\0';
        return 0;
    }

    // Whether this machine can tell its own processes by their ids.
    bool KnowsOwnProcesses() const {
        return std::strncmp(machine_.Get(), "- ", 2) != 0 &&
               std::strstr(machine_.Get(), " -") == nullptr;
    }

    share::Holder HolderOf(const char* holder) const {
        if (!KnowsOwnProcesses()) return share::Holder::Unknown;
        return share::JudgeHolder(
            holder, machine_.Get(), [](std::uint64_t pid) { return ProcessIsGone(pid); },
            [](std::uint64_t pid) { return ProcessStart(pid); });
    }

    int folder_;
    bool linked_ = true;  // the lock is linked into place (false: made in place)
    Text fileName_;
    Text name_;
    Text machine_;
    std::uint32_t tag_ = 0;
    Text line_;
    bool held_ = false;
};

// The append itself, under the lock on a share.
int AppendInFolder(int dir, const char* fileName, std::int16_t grade, NewFileWay way, bool shared) {
    RemoveLeftovers(dir, fileName, shared);
    // A file created by another writer between the two steps is appended to;
    // the bound only guards against a folder that keeps changing under us.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Never through a symbolic link; a FIFO must not block the open.
        Descriptor file(
            ::openat(dir, fileName, O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.IsOpen()) {
            off_t position = 0;
            int result = AppendToOpenFile(file.Get(), grade, position);
            // Closing reports what the server refused; it also ends the lock.
            if (file.Close() != 0 && result == 0 && errno != EINTR) result = ErrorDiskWrite;
            return result == 0 ? Confirm(dir, fileName, grade, position) : result;
        }
        if (errno == ELOOP) return ErrorAccessDenied;  // a symbolic link
        if (errno != ENOENT) return ErrorNumberFromErrno(errno);
        const int result = CreateWithRecord(dir, fileName, grade, way, shared);
        if (result == 0) return Confirm(dir, fileName, grade, 0);
        if (result != kCreatedMeanwhile) return result;
    }
    return ErrorAccessDenied;
}

}  // namespace

int AppendGradeIn(const char* folder, const char* fileName, std::int16_t grade, NewFileWay way,
                  FolderKind kind) {
    const Descriptor folderFile(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFile.IsOpen()) return ErrorNumberFromErrno(errno);
    const int dir = folderFile.Get();
    const bool shared = kind == FolderKind::Shared || !IsLocalDisk(dir);
    if (!shared) return AppendInFolder(dir, fileName, grade, way, false);
    ShareLock lock(dir, fileName);
    if (const int error = lock.Acquire(); error != 0) return error;
    lock.RemoveLeftoverTemporaries();
    return AppendInFolder(dir, fileName, grade, way, true);
}

int GradeReader::Open(const std::string& path) {
    Close();
    // Never through a symbolic link, and a FIFO must not block the open.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) return errno == ELOOP ? ErrorAccessDenied : ErrorNumberFromErrno(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return ErrorNumberFromErrno(errno);
    if (!S_ISREG(info.st_mode)) return ErrorAccessDenied;
    // On a share the size cached here may miss the records of other PCs.
    off_t size = 0;
    if (const int error = FreshSize(fd.Get(), size); error != 0) return error;
    file_ = ::fdopen(fd.Get(), "rb");
    if (file_ == nullptr) return ErrorNumberFromErrno(errno);
    fd.Release();  // the stream owns it now
    count_ = static_cast<std::uint64_t>(size) / 2;
    read_ = 0;
    return 0;
}

int ShortReadError(std::FILE* file) {
    return std::ferror(file) ? ErrorNumberFromErrno(errno) : ErrorDiskRead;
}

}  // namespace gradefile
