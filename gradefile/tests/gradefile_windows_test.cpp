// The grade file on Windows: records, new files, refused kinds of file and
// UTF-8 names, through the Windows calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "gradefile/gradefile.h"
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

TEST_F(GradeFileWindowsTest, LeftoversOfKilledAppendsAreRemovedByTheNextAppend) {
    Write(".Петров.DOC.4242.0.tmp", {});  // left by a killed append, this system's
    Write(".Петров.DOC.77.3.tmp", {1});   // or another's: the same names
    Write(".Петров.DOC.lock.txt", {1});   // not a temporary file
    Write(".Другой.DOC.5.5.tmp", {1});    // another name's
    Write(".Петров.DOC.12.tmp", {1});     // not the pattern
    EXPECT_EQ(AppendGrade(Path("Петров.DOC"), 7), 0);
    EXPECT_EQ(testsupport::FileNames(folder_.Path()),
              (std::vector<std::string>{".Другой.DOC.5.5.tmp", ".Петров.DOC.12.tmp",
                                        ".Петров.DOC.lock.txt", "Петров.DOC"}));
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
