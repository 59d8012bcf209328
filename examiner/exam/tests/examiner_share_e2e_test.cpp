// The real examiner on a grade folder that two PCs share: one folder of a
// local OpenSSH server mounted twice with sshfs, so that each mount keeps
// caches of its own as two PCs of a lab do. Exams one after another through
// alternating mounts, twenty at a time, exams killed in their append, and
// Linux and Windows PCs at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>

#include "testsupport/process.h"
#include "testsupport/sshfs_share.h"

namespace {

namespace fs = std::filesystem;

// The exit word at the first answer: grade 1. "не знаю" to all three: grade 0.
std::string ExitInput(const std::string& name) { return name + "\nвыход\n\n\n"; }
std::string DontKnowInput(const std::string& name) {
    return name + "\nне знаю\n\nне знаю\n\nне знаю\n\n";
}

// The grades of a file as the server has it (the server's own folder, not a mount).
std::vector<int> ServerGrades(const testsupport::SshfsShare& share, const std::string& file) {
    std::ifstream in(share.ServerFolder() + "/" + file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> grades;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        grades.push_back(static_cast<unsigned char>(bytes[i]) |
                         static_cast<signed char>(bytes[i + 1]) << 8);
    if (bytes.size() % 2 != 0) grades.push_back(-1000);  // a torn record
    return grades;
}

#define SKIP_WITHOUT_SHARE(share) \
    if (!(share).Unavailable().empty()) GTEST_SKIP() << "sshfs share: " << (share).Unavailable()

TEST(ExaminerShare, ExamsOneAfterAnotherThroughAlternatingMountsKeepEveryRecordInOrder) {
    const testsupport::SshfsShare share;
    SKIP_WITHOUT_SHARE(share);
    const std::vector<int> grades = {1, 0, 0, 1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const std::string input = grades[i] == 1 ? ExitInput("Ivanov") : DontKnowInput("Ivanov");
        const auto result =
            testsupport::RunProcess(EXAMINER_BINARY, share.Mount(static_cast<int>(i % 2)), input);
        ASSERT_EQ(result.exitCode, 0) << "exam " << i << ": " << result.err;
        EXPECT_EQ(result.err, "") << "exam " << i;
    }
    EXPECT_EQ(ServerGrades(share, "Ivanov.DOC"), grades);
    EXPECT_EQ(testsupport::FileNames(share.ServerFolder()), std::vector<std::string>{"Ivanov.DOC"})
        << "no lock or temporary file is left";
}

TEST(ExaminerShare, TwentyExamsAtATimeOnTwoMountsLoseNoRecord) {
    const testsupport::SshfsShare share;
    SKIP_WITHOUT_SHARE(share);
    constexpr int kAtOnce = 20;
    constexpr int kEach = 20;
    std::mutex mutex;
    std::map<std::string, int> outcomes;  // exit code and error text -> exams
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pcs;
    for (int t = 0; t < kAtOnce; ++t) {
        pcs.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const auto result =
                    testsupport::RunProcess(EXAMINER_BINARY, share.Mount((t + i) % 2),
                                            ExitInput("Petrov"), std::chrono::seconds(120));
                const std::lock_guard<std::mutex> hold(mutex);
                ++outcomes[std::to_string(result.exitCode) + " " + result.err];
            }
        });
    }
    for (auto& pc : pcs) pc.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<int> stored = ServerGrades(share, "Petrov.DOC");
    std::ostringstream summary;
    summary << kAtOnce * kEach << " exams, " << kAtOnce << " at a time: " << stored.size()
            << " records in " << seconds << " s\n";
    for (const auto& [outcome, n] : outcomes) summary << "  exit " << outcome << ": " << n << "\n";
    std::cout << summary.str();
    // Every grade is stored and none twice: every exam exits 0 and the file
    // holds exactly one record per exam. Since all records are alike, "one
    // per exam that exited 0" is what tells that no exam said it stored a
    // lost grade.
    const int succeeded = outcomes["0 "];
    EXPECT_EQ(succeeded, kAtOnce * kEach) << "every exam stored its grade\n" << summary.str();
    EXPECT_GE(static_cast<int>(stored.size()), succeeded) << "no exam said it stored a lost grade\n"
                                                          << summary.str();
    EXPECT_LE(stored.size(), static_cast<std::size_t>(kAtOnce * kEach))
        << "no record beyond the exams\n"
        << summary.str();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 1), static_cast<long>(stored.size()));
    EXPECT_EQ(testsupport::FileNames(share.ServerFolder()), std::vector<std::string>{"Petrov.DOC"});
}

// SIGKILL at random moments around the append on the share, spread over ten
// students' files: a killed append may leave its lock or temporary file, but
// the file itself is missing or holds whole records, and the next append to
// the name removes whatever was left.
TEST(ExaminerShare, KilledAppendsLeaveNothingAfterTheNextAppend) {
    const testsupport::SshfsShare share;
    SKIP_WITHOUT_SHARE(share);
    constexpr int kKills = 120;
    constexpr int kNames = 10;
    // How long one exam takes on the share, to spread the kills over its end.
    const auto probeStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i)
        testsupport::RunProcess(EXAMINER_BINARY, share.Mount(i % 2), ExitInput("Probe"));
    const auto each = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - probeStart) /
                      4;
    fs::remove(share.ServerFolder() + "/Probe.DOC");
    std::mt19937 random(4242);
    std::uniform_int_distribution<long> delay(each.count() / 3, each.count() * 5 / 4);
    std::vector<std::size_t> records(kNames, 0);
    int leftovers = 0;
    for (int i = 0; i < kKills; ++i) {
        const std::string name = "K" + std::to_string(i % kNames);
        testsupport::Child child(EXAMINER_BINARY, share.Mount(i % 2));
        child.Write(ExitInput(name));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        child.Signal(SIGKILL);
        child.Wait(std::chrono::seconds(30));
        const std::vector<int> grades = ServerGrades(share, name + ".DOC");
        ASSERT_TRUE(grades.size() == records[i % kNames] ||
                    grades.size() == records[i % kNames] + 1)
            << "kill " << i << ": at most the one new record";
        ASSERT_EQ(std::count(grades.begin(), grades.end(), 1), static_cast<long>(grades.size()))
            << "kill " << i << ": whole records of grade 1";
        records[i % kNames] = grades.size();
        leftovers = std::max(
            leftovers, static_cast<int>(testsupport::FileNames(share.ServerFolder()).size()) -
                           static_cast<int>(std::count_if(records.begin(), records.end(),
                                                          [](std::size_t n) { return n > 0; })));
    }
    std::vector<std::string> expected;
    for (int n = 0; n < kNames; ++n) {
        const std::string name = "K" + std::to_string(n);
        const auto result =
            testsupport::RunProcess(EXAMINER_BINARY, share.Mount(n % 2), ExitInput(name));
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
        EXPECT_EQ(ServerGrades(share, name + ".DOC").size(), records[n] + 1) << name;
        expected.push_back(name + ".DOC");
    }
    EXPECT_EQ(testsupport::FileNames(share.ServerFolder()), expected)
        << "every lock and temporary file of the killed appends is gone";
    std::cout << "kills: " << kKills << ", records kept: "
              << std::accumulate(records.begin(), records.end(), std::size_t{0})
              << ", most files left over at once: " << leftovers << "\n";
}

// Linux PCs and Windows PCs on one share at once. The Windows examiner (run
// under wine, given by LAB_WINDOWS_EXAMINER, which ./dev windows sets) works
// in the server's own folder: it keeps to the share protocol on any folder,
// so it meets the Linux PCs there as a Windows PC on the share would. Every
// record is kept and no lock or temporary file of either system is left:
// each took the other's lock and lock temporaries for what they are.
// The program of that name in a folder of PATH; empty when there is none.
std::string InPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

TEST(ExaminerShare, LinuxAndWindowsPcsAtOnceLoseNoRecord) {
    const char* windowsExaminer = std::getenv("LAB_WINDOWS_EXAMINER");
    if (windowsExaminer == nullptr || *windowsExaminer == '\0')
        GTEST_SKIP() << "no Windows examiner given (LAB_WINDOWS_EXAMINER, set by ./dev windows)";
    const std::string wine = InPath("wine");
    if (wine.empty()) GTEST_SKIP() << "no wine in PATH";
    const testsupport::SshfsShare share;
    SKIP_WITHOUT_SHARE(share);
    constexpr int kEachKind = 4;  // PCs of each system at once
    constexpr int kRounds = 10;
    std::mutex mutex;
    std::map<std::string, int> outcomes;  // system, exit code and error text -> exams
    std::vector<std::thread> pcs;
    for (int t = 0; t < 2 * kEachKind; ++t) {
        pcs.emplace_back([&, t] {
            const bool windows = t % 2 == 1;
            for (int i = 0; i < kRounds; ++i) {
                const auto result =
                    windows
                        ? testsupport::RunProcess(wine, share.ServerFolder(), ExitInput("Общий"),
                                                  std::chrono::seconds(120), {}, {windowsExaminer})
                        : testsupport::RunProcess(EXAMINER_BINARY, share.Mount(t / 2 % 2),
                                                  ExitInput("Общий"), std::chrono::seconds(120));
                const std::lock_guard<std::mutex> hold(mutex);
                ++outcomes[std::string(windows ? "windows " : "linux ") +
                           std::to_string(result.exitCode) + " " + result.err];
            }
        });
    }
    for (auto& pc : pcs) pc.join();
    const std::vector<int> stored = ServerGrades(share, "Общий.DOC");
    std::ostringstream summary;
    for (const auto& [outcome, n] : outcomes) summary << "  " << outcome << ": " << n << "\n";
    EXPECT_EQ(outcomes["linux 0 "], kEachKind * kRounds) << summary.str();
    EXPECT_EQ(outcomes["windows 0 "], kEachKind * kRounds) << summary.str();
    EXPECT_EQ(stored, std::vector<int>(2 * kEachKind * kRounds, 1)) << summary.str();
    EXPECT_EQ(testsupport::FileNames(share.ServerFolder()), std::vector<std::string>{"Общий.DOC"});
}

}  // namespace
