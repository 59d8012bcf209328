#include "gradefile/gradefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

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
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
};

TEST(StudentNameTest, Checks) {
    EXPECT_EQ(CheckStudentName(""), NameCheck::Empty);
    EXPECT_EQ(CheckStudentName("Иванов"), NameCheck::Ok);
    EXPECT_EQ(CheckStudentName("   "), NameCheck::Ok);
    EXPECT_EQ(CheckStudentName(".."), NameCheck::Ok);  // "...DOC" stays in this folder
    EXPECT_EQ(CheckStudentName("a/b"), NameCheck::Unsafe);
    EXPECT_EQ(CheckStudentName("/etc"), NameCheck::Unsafe);
    EXPECT_EQ(CheckStudentName(std::string_view("a\0b", 3)), NameCheck::Unsafe);
    EXPECT_EQ(GradeFileName("Петров"), "Петров.DOC");
    EXPECT_EQ(GradeFileName(" ab "), " ab .DOC");
}

TEST_F(GradeFileTest, AppendCreatesThenAppendsLittleEndianRecords) {
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 18), 0);
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 1), 0);
    EXPECT_EQ(AppendGrade(Path("s.DOC"), -2), 0);
    EXPECT_EQ(AppendGrade(Path("s.DOC"), 300), 0);
    EXPECT_EQ(Bytes("s.DOC"), (std::vector<unsigned char>{18, 0, 1, 0, 0xFE, 0xFF, 0x2C, 0x01}));
}

TEST_F(GradeFileTest, AppendAfterOddByteKeepsRecordAlignment) {
    WriteBytes("odd.DOC", {9, 0, 7});
    EXPECT_EQ(AppendGrade(Path("odd.DOC"), 20), 0);
    EXPECT_EQ(Bytes("odd.DOC"), (std::vector<unsigned char>{9, 0, 20, 0}));
}

TEST_F(GradeFileTest, AppendErrors) {
    EXPECT_EQ(AppendGrade(Path("missing/x.DOC"), 5), ErrorFileNotFound);
    WriteBytes("plain", {1});
    EXPECT_EQ(AppendGrade(Path("plain/x.DOC"), 5), ErrorPathNotFound);
    fs::create_directories(dir_ / "dir.DOC");
    EXPECT_EQ(AppendGrade(Path("dir.DOC"), 5), ErrorAccessDenied);
}

TEST_F(GradeFileTest, ConcurrentAppendsLoseNoRecord) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) ASSERT_EQ(AppendGrade(Path("c.DOC"), static_cast<std::int16_t>(t)), 0);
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

}  // namespace
}  // namespace gradefile
