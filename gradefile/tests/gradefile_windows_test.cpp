// The grade file on Windows: records, new files, refused kinds of file,
// UTF-8 names and the lock of a shared folder, through the Windows calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "gradefile/gradefile.h"
#include "share_names.h"
#include "testsupport/process.h"
#include "textio/path.h"

namespace gradefile {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

class GradeFileWindowsTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }
    Bytes Read(const std::string& name) const {
        const std::string text = folder_.Read(name);
        return Bytes(text.begin(), text.end());
    }
    void Write(const std::string& name, const Bytes& bytes) const {
        folder_.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    testsupport::TempFolder folder_;
};

TEST_F(GradeFileWindowsTest, AppendCreatesThenAppendsLittleEndianRecords) {
    EXPECT_EQ(AppendGrade(Path("Петров.DOC"), 18), 0);
    EXPECT_EQ(AppendGrade(Path("Петров.DOC"), 1), 0);
    EXPECT_EQ(AppendGrade(Path("Петров.DOC"), -2), 0);
    EXPECT_EQ(Read("Петров.DOC"), (Bytes{18, 0, 1, 0, 0xFE, 0xFF}));
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{"Петров.DOC"})
        << "the UTF-8 name, and no temporary file left";
}

TEST_F(GradeFileWindowsTest, AppendAfterOddByteKeepsRecordAlignment) {
    Write("odd.DOC", {9, 0, 7});
    EXPECT_EQ(AppendGrade(Path("odd.DOC"), 20), 0);
    EXPECT_EQ(Read("odd.DOC"), (Bytes{9, 0, 20, 0}));
}

TEST_F(GradeFileWindowsTest, ErrorsAreTheClassicNumbers) {
    EXPECT_EQ(AppendGrade(Path("missing/x.DOC"), 5), ErrorFileNotFound);
    Write("plain", {1});
    EXPECT_EQ(AppendGrade(Path("plain/x.DOC"), 5), ErrorPathNotFound);
    GradeReader reader;
    EXPECT_EQ(reader.Open(Path("none.DOC")), ErrorFileNotFound);
    EXPECT_EQ(reader.Open(Path("missing/x.DOC")), ErrorPathNotFound);
}

TEST_F(GradeFileWindowsTest, OnlyRegularFilesTakeOrGiveGrades) {
    fs::create_directory(textio::PathFromUtf8(Path("dir.DOC")));
    std::vector<std::string> refused = {Path("dir.DOC"), "NUL"};
    Write("target", {1, 2, 3});
    const std::wstring link = textio::PathFromUtf8(Path("link.DOC")).wstring();
    const std::wstring target = textio::PathFromUtf8(Path("target")).wstring();
    // A symbolic link where the system makes one (wine says it did, and
    // makes none).
    ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        refused.push_back(Path("link.DOC"));
    for (const auto& path : refused) {
        EXPECT_EQ(AppendGrade(path, 5), ErrorAccessDenied) << path;
        GradeReader reader;
        EXPECT_EQ(reader.Open(path), ErrorAccessDenied) << path;
    }
    EXPECT_EQ(Read("target"), (Bytes{1, 2, 3})) << "a link's target is untouched";
}

TEST_F(GradeFileWindowsTest, ConcurrentAppendsLoseNoRecord) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < 25; ++i)
                ASSERT_EQ(AppendGrade(Path("c.DOC"), static_cast<std::int16_t>(t)), 0);
        });
    for (auto& w : writers) w.join();
    const Bytes bytes = Read("c.DOC");
    ASSERT_EQ(bytes.size(), 4u * 25u * 2u);
    std::vector<int> perWriter(4, 0);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        ASSERT_EQ(bytes[i + 1], 0);
        ASSERT_LT(bytes[i], 4);
        ++perWriter[bytes[i]];
    }
    for (int n : perWriter) EXPECT_EQ(n, 25);
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{"c.DOC"});
}

TEST_F(GradeFileWindowsTest, ReaderCountsWholeRecordsAndReadsThemInOrder) {
    Write("Иванов.DOC", {18, 0, 0xFF, 0xFF, 9, 0, 4});
    GradeReader reader;
    ASSERT_EQ(reader.Open(Path("Иванов.DOC")), 0);
    EXPECT_EQ(reader.Count(), 3u);
    std::int16_t g = 0;
    ASSERT_EQ(reader.Next(g), 0);
    EXPECT_EQ(g, 18);
    ASSERT_EQ(reader.Next(g), 0);
    EXPECT_EQ(g, -1);
    ASSERT_EQ(reader.Next(g), 0);
    EXPECT_EQ(g, 9);
    EXPECT_EQ(reader.Next(g), ErrorDiskRead);
}

TEST_F(GradeFileWindowsTest, AFileBeingReadStillTakesAGrade) {
    Write("r.DOC", {7, 0});
    GradeReader reader;
    ASSERT_EQ(reader.Open(Path("r.DOC")), 0);
    EXPECT_EQ(AppendGrade(Path("r.DOC"), 8), 0);
    EXPECT_EQ(Read("r.DOC"), (Bytes{7, 0, 8, 0}));
}

// This PC's line and tag of the share protocol (see gradefile.h).
std::string Machine() {
    share::Text machine;
    share::ThisMachine(machine);
    return machine.Get();
}

std::string Tag(const std::string& machine) {
    return std::to_string(share::MachineTag(machine.c_str()));
}

// The id of a process of this PC that has ended: the test program itself,
// started to run no test.
DWORD GonePid() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=-*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!::CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &child))
        return 0;
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    return child.dwProcessId;
}

// When this process was created, as a lock's line on Windows has it.
std::uint64_t OwnStart() {
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::string LockLine(const std::string& machine, std::uint64_t pid, std::uint64_t start) {
    return machine + " " + std::to_string(pid) + " " + std::to_string(start) + "-0\n";
}

// The line is the same for every process of this running Windows: another
// process, this program started again, tells its own.
TEST(ShareMachineWindowsTest, ThisPcsLineIsTheSameInEveryProcess) {
    if (::_wgetenv(L"LAB_TELL_MACHINE") != nullptr) {
        std::printf("machine=[%s]\n", Machine().c_str());
        std::fflush(stdout);
        std::_Exit(0);
    }
    const std::string machine = Machine();
    EXPECT_EQ(machine.rfind("windows:", 0), 0u) << machine;
    ASSERT_GE(machine.size(), 8u);
    EXPECT_EQ(machine.substr(machine.size() - 8), " windows") << machine;
    EXPECT_EQ(std::count(machine.begin(), machine.end(), ' '), 1) << machine;
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    testsupport::TempFolder folder;
    for (int run = 0; run < 3; ++run) {
        const auto other = testsupport::RunProcess(
            textio::Utf8FromPath(fs::path(self)), folder.Path(), "", std::chrono::seconds(20),
            {"LAB_TELL_MACHINE=1"},
            {"--gtest_filter=ShareMachineWindowsTest.ThisPcsLineIsTheSameInEveryProcess"});
        EXPECT_NE(other.out.find("machine=[" + machine + "]"), std::string::npos) << other.out;
    }
}

// Under the lock every data temporary of the name is a leftover of a killed
// append, of whichever system; a lock's temporary of another machine is not
// one, whatever its process id (a Linux PC's append waiting for this lock).
TEST_F(GradeFileWindowsTest, LeftoversOfKilledAppendsAreRemovedByTheNextAppend) {
    const std::string linuxLock =
        ".Петров.DOC.lock." + Tag("0f3a-boot-id pid:[4026531836]") + ".4242.0.tmp";
    Write(".Петров.DOC.4242.0.tmp", {});  // left by a killed append, this system's
    Write(".Петров.DOC.77.3.tmp", {1});   // or another's: the same names
    Write(linuxLock, {1});                // another machine's lock, being made
    Write(".Петров.DOC.lock.txt", {1});   // not a temporary file
    Write(".Другой.DOC.5.5.tmp", {1});    // another name's
    Write(".Петров.DOC.12.tmp", {1});     // not the pattern
    EXPECT_EQ(AppendGrade(Path("Петров.DOC"), 7), 0);
    EXPECT_EQ(testsupport::FileNames(folder_.Path()),
              (std::vector<std::string>{".Другой.DOC.5.5.tmp", ".Петров.DOC.12.tmp", linuxLock,
                                        ".Петров.DOC.lock.txt", "Петров.DOC"}));
}

// The temporaries of locks: of this PC's processes that are gone at once, of
// another machine when written StaleLockSeconds before the lock; a waiting
// append's (of this PC or of another machine) stays.
TEST_F(GradeFileWindowsTest, LockTemporariesOfKilledAppendsGoThoseOfWaitingOnesStay) {
    const DWORD gone = GonePid();
    ASSERT_NE(gone, 0u);
    const std::string prefix = ".s.DOC.lock.";
    const std::string own = Tag(Machine());
    const std::string waiting =
        prefix + own + "." + std::to_string(::GetCurrentProcessId()) + ".0.tmp";
    const std::string killed = prefix + own + "." + std::to_string(gone) + ".3.tmp";
    const std::string linuxFresh = prefix + Tag("0f3a-boot-id pid:[4026531836]") + ".4242.0.tmp";
    const std::string otherOld = prefix + "1.4243.0.tmp";
    for (const auto& name : {waiting, killed, linuxFresh, otherOld}) Write(name, {});
    fs::last_write_time(
        textio::PathFromUtf8(Path(otherOld)),
        fs::file_time_type::clock::now() - std::chrono::seconds(StaleLockSeconds + 5));
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 4), 0);
    std::vector<std::string> expected = {waiting, linuxFresh, "s.DOC"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), expected);
    EXPECT_EQ(Read("s.DOC"), (Bytes{4, 0}));
}

// A lock of this PC is taken over at once when its process is gone or its id
// went to a later process; a live holder's is waited for, also past
// StaleLockSeconds.
TEST_F(GradeFileWindowsTest, ShareLockOfThisPcIsJudgedByItsProcess) {
    const DWORD gone = GonePid();
    ASSERT_NE(gone, 0u);
    const DWORD self = ::GetCurrentProcessId();
    for (const std::string& line :
         {LockLine(Machine(), gone, 1), LockLine(Machine(), self, OwnStart() + 1)}) {
        folder_.Write(".s.DOC.lock", line);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(AppendGrade(Path("s.DOC"), 9), 0) << line;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << line;
        EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{"s.DOC"})
            << line;
    }
    EXPECT_EQ(Read("s.DOC"), (Bytes{9, 0, 9, 0}));
}

// The names of the files made in a folder while it is watched.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder)
        : folder_(::CreateFileW(textio::PathFromUtf8(folder).wstring().c_str(), FILE_LIST_DIRECTORY,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                                nullptr)),
          event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        Ask();
    }
    ~FolderWatch() {
        ::CancelIoEx(folder_, &pending_);
        DWORD got = 0;
        ::GetOverlappedResult(folder_, &pending_, &got, TRUE);
        ::CloseHandle(event_);
        ::CloseHandle(folder_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Collects the names made for `time`.
    void Collect(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        for (auto now = std::chrono::steady_clock::now(); now < end;
             now = std::chrono::steady_clock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
            if (::WaitForSingleObject(event_, static_cast<DWORD>(left.count()) + 1) !=
                WAIT_OBJECT_0)
                continue;
            DWORD got = 0;
            if (!::GetOverlappedResult(folder_, &pending_, &got, FALSE)) return;
            for (std::size_t at = 0; got != 0;) {
                const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
                if (change->Action == FILE_ACTION_ADDED ||
                    change->Action == FILE_ACTION_RENAMED_NEW_NAME)
                    made_.push_back(textio::Utf8FromPath(
                        fs::path(std::wstring(change->FileName, change->FileNameLength / 2))));
                if (change->NextEntryOffset == 0) break;
                at += change->NextEntryOffset;
            }
            Ask();
        }
    }
    const std::vector<std::string>& Made() const { return made_; }

private:
    void Ask() {
        ::ResetEvent(event_);
        pending_ = OVERLAPPED{};
        pending_.hEvent = event_;
        ::ReadDirectoryChangesW(folder_, buffer_, sizeof buffer_, FALSE,
                                FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &pending_, nullptr);
    }

    HANDLE folder_;
    HANDLE event_;
    OVERLAPPED pending_{};
    alignas(DWORD) unsigned char buffer_[64 * 1024];
    std::vector<std::string> made_;
};

// A live holder of this PC is waited for, also past StaleLockSeconds. The
// waiting append makes its lock whole under a lock's temporary name of this
// PC and process, which no append's clearing of data temporaries, on Linux or
// Windows, takes for a leftover.
TEST_F(GradeFileWindowsTest, ShareLockOfALiveProcessIsWaitedFor) {
    const std::string line = LockLine(Machine(), ::GetCurrentProcessId(), OwnStart());
    folder_.Write(".s.DOC.lock", line);
    int result = -1;
    auto watch = std::make_unique<FolderWatch>(folder_.Path());
    std::thread exam([&] { result = AppendGrade(Path("s.DOC"), 4); });
    watch->Collect(std::chrono::seconds(StaleLockSeconds + 1));
    EXPECT_FALSE(watch->Made().empty()) << "the waiting append tries to make the lock";
    std::vector<std::string> others;  // names of any other shape, kind, machine or process
    for (const std::string& name : watch->Made()) {
        const share::Temporary made = share::ParseTemporary(name.c_str(), "s.DOC");
        if (made.kind != share::TemporaryKind::Lock ||
            std::to_string(made.machineTag) != Tag(Machine()) ||
            made.pid != ::GetCurrentProcessId())
            others.push_back(name);
    }
    EXPECT_EQ(others, std::vector<std::string>{});
    watch.reset();
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{".s.DOC.lock"})
        << "no record while a live append of this PC holds the lock";
    EXPECT_EQ(folder_.Read(".s.DOC.lock"), line);
    fs::remove(textio::PathFromUtf8(Path(".s.DOC.lock")));
    exam.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Read("s.DOC"), (Bytes{4, 0}));
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{"s.DOC"});
}

// The lock of an append on a PC that died never changes: it is taken over
// after StaleLockSeconds, whichever system left it.
TEST_F(GradeFileWindowsTest, LockOfAnotherMachineThatNeverChangesIsTakenOverWhenStale) {
    const std::string line = "0f3a-boot-id pid:[4026531836] 4242 1-0\n";
    folder_.Write(".s.DOC.lock", line);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 9), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(StaleLockSeconds) - std::chrono::milliseconds(100));
    EXPECT_EQ(Read("s.DOC"), (Bytes{9, 0}));
    EXPECT_EQ(testsupport::FileNames(folder_.Path()), std::vector<std::string>{"s.DOC"})
        << "the stale lock gone, this append's removed";
}

}  // namespace
}  // namespace gradefile
