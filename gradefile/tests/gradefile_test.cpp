#include "gradefile/gradefile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/process.h"

namespace gradefile {
namespace {

namespace fs = std::filesystem;

class GradeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("gradefile_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<unsigned char> Bytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
};

}  // namespace

// For the test names: the folder kind in words.
void PrintTo(FolderKind kind, std::ostream* out) {
    *out << (kind == FolderKind::Shared ? "shared folder" : "folder as its file system tells");
}

namespace {

// The append tests run on a local folder both ways: as a local disk and with
// the protocol of a shared folder.
class AppendTest : public GradeFileTest, public ::testing::WithParamInterface<FolderKind> {
protected:
    int Append(const std::string& name, std::int16_t grade,
               NewFileWay way = NewFileWay::Unnamed) const {
        return AppendGrade(Path(name), grade, way, GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Folders, AppendTest,
                         ::testing::Values(FolderKind::Detect, FolderKind::Shared),
                         [](const ::testing::TestParamInfo<FolderKind>& kind) {
                             return kind.param == FolderKind::Shared ? "Shared" : "Local";
                         });

TEST_P(AppendTest, AppendCreatesThenAppendsLittleEndianRecords) {
    EXPECT_EQ(Append("s.DOC", 18), 0);
    EXPECT_EQ(Append("s.DOC", 1), 0);
    EXPECT_EQ(Append("s.DOC", -2), 0);
    EXPECT_EQ(Append("s.DOC", 300), 0);
    EXPECT_EQ(Bytes("s.DOC"), (std::vector<unsigned char>{18, 0, 1, 0, 0xFE, 0xFF, 0x2C, 0x01}));
}

TEST_P(AppendTest, AppendAfterOddByteKeepsRecordAlignment) {
    WriteBytes("odd.DOC", {9, 0, 7});
    EXPECT_EQ(Append("odd.DOC", 20), 0);
    EXPECT_EQ(Bytes("odd.DOC"), (std::vector<unsigned char>{9, 0, 20, 0}));
}

TEST_P(AppendTest, AppendErrors) {
    EXPECT_EQ(Append("missing/x.DOC", 5), ErrorFileNotFound);
    WriteBytes("plain", {1});
    EXPECT_EQ(Append("plain/x.DOC", 5), ErrorPathNotFound);
    fs::create_directories(dir_ / "dir.DOC");
    EXPECT_EQ(Append("dir.DOC", 5), ErrorAccessDenied);
}

TEST_P(AppendTest, ConcurrentAppendsLoseNoRecord) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(Append("c.DOC", static_cast<std::int16_t>(t)), 0);
        });
    for (auto& w : writers) w.join();
    const auto bytes = Bytes("c.DOC");
    ASSERT_EQ(bytes.size(), 8u * 50u * 2u);
    std::vector<int> perWriter(8, 0);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        ASSERT_EQ(bytes[i + 1], 0);
        ASSERT_LT(bytes[i], 8);
        ++perWriter[bytes[i]];
    }
    for (int n : perWriter) EXPECT_EQ(n, 50);
}

TEST_F(GradeFileTest, ReaderCountsWholeRecordsAndReadsThemInOrder) {
    WriteBytes("r.DOC", {18, 0, 0xFF, 0xFF, 9, 0, 4});
    GradeReader reader;
    ASSERT_EQ(reader.Open(Path("r.DOC")), 0);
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

TEST_F(GradeFileTest, ReaderOpenErrors) {
    GradeReader reader;
    EXPECT_EQ(reader.Open(Path("none.DOC")), ErrorFileNotFound);
    WriteBytes("plain", {1});
    EXPECT_EQ(reader.Open(Path("plain/x.DOC")), ErrorPathNotFound);
    fs::create_directories(dir_ / "d.DOC");
    EXPECT_EQ(reader.Open(Path("d.DOC")), ErrorAccessDenied);
    WriteBytes("empty.DOC", {});
    ASSERT_EQ(reader.Open(Path("empty.DOC")), 0);
    EXPECT_EQ(reader.Count(), 0u);
}

std::vector<std::string> Names(const fs::path& dir) { return testsupport::FileNames(dir.string()); }

TEST_P(AppendTest, NewFileAppearsWithItsRecordEitherWay) {
    for (const NewFileWay way : {NewFileWay::Unnamed, NewFileWay::NamedTemporary}) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(Append("n.DOC", 17, way), 0);
        ASSERT_EQ(Append("n.DOC", 3, way), 0);
        EXPECT_EQ(Bytes("n.DOC"), (std::vector<unsigned char>{17, 0, 3, 0}));
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"n.DOC"}) << "no temporary file is left";
        struct stat info {};
        ASSERT_EQ(::stat(Path("n.DOC").c_str(), &info), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << "the usual permissions of a new file";
    }
}

TEST_P(AppendTest, OnlyRegularFilesTakeOrGiveGrades) {
    WriteBytes("target", {1, 2, 3});
    fs::create_symlink(dir_ / "target", dir_ / "link.DOC");
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.DOC");
    ASSERT_EQ(::mkfifo(Path("fifo.DOC").c_str(), 0666), 0);
    const struct {
        const char* label;
        const char* name;
    } cases[] = {{"symbolic link to a file", "link.DOC"},
                 {"dangling symbolic link", "dangling.DOC"},
                 {"FIFO", "fifo.DOC"},
                 {"directory", "dir.DOC"}};
    fs::create_directories(dir_ / "dir.DOC");
    for (const auto& c : cases) {
        for (const NewFileWay way : {NewFileWay::Unnamed, NewFileWay::NamedTemporary})
            EXPECT_EQ(Append(c.name, 5, way), ErrorAccessDenied) << c.label;
        GradeReader reader;
        EXPECT_EQ(reader.Open(Path(c.name)), ErrorAccessDenied)
            << c.label;  // a FIFO does not block
    }
    EXPECT_EQ(Bytes("target"), (std::vector<unsigned char>{1, 2, 3}))
        << "the link's target is untouched";
    EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "the dangling link's target is not created";
}

// The descriptors open in this process.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_P(AppendTest, EveryWayOutClosesWhatItOpened) {
    ASSERT_EQ(::mkfifo(Path("fifo.DOC").c_str(), 0666), 0);
    fs::create_directories(dir_ / "dir.DOC");
    WriteBytes("old.DOC", {7, 0});
    const std::size_t before = OpenDescriptors();
    for (const NewFileWay way : {NewFileWay::Unnamed, NewFileWay::NamedTemporary}) {
        const std::string fresh = way == NewFileWay::Unnamed ? "new1.DOC" : "new2.DOC";
        EXPECT_EQ(Append(fresh, 5, way), 0);
        EXPECT_EQ(Append("old.DOC", 6, way), 0);
        EXPECT_EQ(Append("fifo.DOC", 6, way), ErrorAccessDenied);
        EXPECT_EQ(Append("dir.DOC", 6, way), ErrorAccessDenied);
        EXPECT_NE(Append("none/x.DOC", 6, way), 0);
        EXPECT_EQ(OpenDescriptors(), before) << "append, way " << static_cast<int>(way);
    }
    for (const char* name : {"old.DOC", "fifo.DOC", "dir.DOC", "missing.DOC"}) {
        {
            GradeReader reader;
            reader.Open(Path(name));
        }
        EXPECT_EQ(OpenDescriptors(), before) << "reader of " << name;
    }
}

// Runs body in a child process under a file-size limit of 0 bytes with
// SIGXFSZ ignored (as the examiner has it); returns the child's exit code.
int UnderZeroFileSizeLimit(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit zero{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &zero);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

TEST_P(AppendTest, FileSizeLimitIsAWriteErrorAndLeavesNoEmptyFile) {
    for (const NewFileWay way : {NewFileWay::Unnamed, NewFileWay::NamedTemporary}) {
        EXPECT_EQ(UnderZeroFileSizeLimit([&] { return Append("z.DOC", 9, way); }), ErrorDiskWrite);
        EXPECT_TRUE(Names(dir_).empty()) << "no grade file and no temporary file";
    }
    WriteBytes("old.DOC", {4, 0});
    EXPECT_EQ(UnderZeroFileSizeLimit([&] { return Append("old.DOC", 9); }), ErrorDiskWrite);
    EXPECT_EQ(Bytes("old.DOC"), (std::vector<unsigned char>{4, 0}));
}

TEST_P(AppendTest, ReadOnlyFolderIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Append("r.DOC", 9), ErrorAccessDenied);
    EXPECT_EQ(Append("r.DOC", 9, NewFileWay::NamedTemporary), ErrorAccessDenied);
    fs::permissions(dir_, fs::perms::owner_all);
}

// A process id that no process has: a child that has ended and been reaped.
pid_t GonePid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// When a process started, in clock ticks since boot: the 22nd field of
// /proc/<pid>/stat, counted after the command name in parentheses.
std::string StartOf(const std::string& pid) {
    std::ifstream file("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int n = 3; n <= 22; ++n) fields >> field;
    return field;
}

// The line a lock of this machine holds for a process (see gradefile.h); the
// start time is the process's own unless given.
std::string Machine() {
    std::ifstream boot("/proc/sys/kernel/random/boot_id");
    std::string id;
    boot >> id;
    return id + " " + fs::read_symlink("/proc/self/ns/pid").string();
}

std::string LockLine(const std::string& pid, std::string start = "") {
    if (start.empty()) start = fs::exists("/proc/" + pid) ? StartOf(pid) : "1";
    return Machine() + " " + pid + " " + start + "-0\n";
}

// The number of a machine in the temporary names of locks: 32-bit FNV-1a of
// "<boot id> <pid namespace>" (see gradefile.h), this machine's by default.
std::string MachineTag(const std::string& machine = Machine()) {
    std::uint32_t hash = 2166136261u;
    for (const char c : machine) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::to_string(hash);
}

// The line of a Windows PC in a lock's temporary name.
const std::string kWindowsPc = "windows:PC7:1766650000 windows";

TEST_P(AppendTest, LeftoversOfKilledAppendsAreRemovedByTheNextAppend) {
    const std::string gone = std::to_string(GonePid());
    const std::string alive = std::to_string(::getpid());
    // Besides names of other shapes, the locks that a Windows PC and another
    // Linux PC are making: their process ids mean nothing here.
    const std::vector<std::string> others = {
        ".y.DOC." + gone + ".0.tmp",
        "x.DOC." + gone + ".0.tmp",
        ".x.DOC." + gone + ".tmp",
        ".x.DOC.a.0.tmp",
        ".x.DOC.lock." + MachineTag(kWindowsPc) + "." + gone + ".0.tmp",
        ".x.DOC.lock." + MachineTag("another-boot pid:[1]") + "." + gone + ".0.tmp"};
    WriteBytes(".x.DOC." + gone + ".0.tmp", {5, 0});
    WriteBytes(".x.DOC." + gone + ".12.tmp", {});
    WriteBytes(".x.DOC." + alive + ".7.tmp", {});
    for (const auto& other : others) WriteBytes(other, {1});
    ASSERT_EQ(Append("x.DOC", 9), 0);
    std::vector<std::string> expected = others;
    expected.push_back("x.DOC");
    // On a local disk a live process may still be making its file; under the
    // lock of a share no append is under way but this one.
    if (GetParam() == FolderKind::Detect) expected.push_back(".x.DOC." + alive + ".7.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_), expected);
    EXPECT_EQ(Bytes("x.DOC"), (std::vector<unsigned char>{9, 0}));
}

// A waiting append's lock is made as ".<name>.lock.<machine>.<pid>.<n>.tmp"
// and linked into place; the holder of the lock must not take it for a
// leftover while that append runs, but one of a killed append goes: at once
// when it is this machine's, after StaleLockSeconds by the server's clock when
// another machine's.
TEST_F(GradeFileTest, LockTemporariesOfKilledAppendsGoThoseOfWaitingOnesStay) {
    const std::string prefix = ".s.DOC.lock.";
    const std::string waiting = prefix + MachineTag() + "." + std::to_string(::getpid()) + ".0.tmp";
    const std::string killed = prefix + MachineTag() + "." + std::to_string(GonePid()) + ".3.tmp";
    const std::string otherFresh = prefix + "1.4242.0.tmp";
    const std::string windowsFresh =
        prefix + MachineTag(kWindowsPc) + "." + std::to_string(GonePid()) + ".0.tmp";
    const std::string otherOld = prefix + "1.4243.0.tmp";
    for (const auto& name : {waiting, killed, otherFresh, windowsFresh, otherOld})
        WriteBytes(name, {});
    fs::last_write_time(dir_ / otherOld, fs::file_time_type::clock::now() -
                                             std::chrono::seconds(StaleLockSeconds + 5));
    ASSERT_EQ(AppendGrade(Path("s.DOC"), 4, NewFileWay::Unnamed, FolderKind::Shared), 0);
    std::vector<std::string> expected = {waiting, otherFresh, windowsFresh, "s.DOC"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_), expected);
    EXPECT_EQ(Bytes("s.DOC"), (std::vector<unsigned char>{4, 0}));
}

TEST_F(GradeFileTest, ShareLockOfAProcessThatIsGoneIsTakenOverAtOnce) {
    const std::string line = LockLine(std::to_string(GonePid()));
    WriteBytes(".s.DOC.lock", std::vector<unsigned char>(line.begin(), line.end()));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 4, NewFileWay::Unnamed, FolderKind::Shared), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"s.DOC"});
    EXPECT_EQ(Bytes("s.DOC"), (std::vector<unsigned char>{4, 0}));
}

TEST_F(GradeFileTest, ShareLockOfALiveProcessIsWaitedFor) {
    const std::string line = LockLine(std::to_string(::getpid()));
    WriteBytes(".s.DOC.lock", std::vector<unsigned char>(line.begin(), line.end()));
    int result = -1;
    std::thread exam(
        [&] { result = AppendGrade(Path("s.DOC"), 4, NewFileWay::Unnamed, FolderKind::Shared); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(fs::exists(dir_ / "s.DOC")) << "no record while another append holds the lock";
    fs::remove(dir_ / ".s.DOC.lock");
    exam.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"s.DOC"});
}

// A killed append's lock whose process id went to a later process of this
// machine: the start time in the line is not that process's, so the lock is
// taken over at once instead of being waited for as a live holder's.
TEST_F(GradeFileTest, ShareLockWhoseProcessIdWasUsedAgainIsTakenOverAtOnce) {
    const pid_t later = ::fork();
    if (later == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string pid = std::to_string(later);
    const std::string start = StartOf(pid);
    ASSERT_FALSE(start.empty());
    const std::string line = LockLine(pid, std::to_string(std::stoul(start) + 100));
    WriteBytes(".s.DOC.lock", std::vector<unsigned char>(line.begin(), line.end()));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 4, NewFileWay::Unnamed, FolderKind::Shared), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ::kill(later, SIGKILL);
    ::waitpid(later, nullptr, 0);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"s.DOC"});
    EXPECT_EQ(Bytes("s.DOC"), (std::vector<unsigned char>{4, 0}));
}

// A lock of another machine whose line never changes: that machine died in
// its append, and the lock is taken over after StaleLockSeconds.
TEST_F(GradeFileTest, ShareLockOfAnotherMachineThatNeverChangesIsTakenOverWhenStale) {
    const std::string line = "another-boot pid:[1] 4242 7-0\n";
    WriteBytes(".s.DOC.lock", std::vector<unsigned char>(line.begin(), line.end()));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 4, NewFileWay::Unnamed, FolderKind::Shared), 0);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::seconds(StaleLockSeconds));
    EXPECT_LT(waited, std::chrono::seconds(StaleLockSeconds + 5));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"s.DOC"});
}

}  // namespace
}  // namespace gradefile
