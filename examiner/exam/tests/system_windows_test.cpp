// The grade keeper on Windows: one record per exam, whichever way out the
// exam takes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "exam/system.h"
#include "testsupport/process.h"
#include "textio/path.h"

namespace exam {
namespace {

TEST(SignalGradeKeeper, StoreWritesTheGradeOnce) {
    testsupport::TempFolder folder;
    SignalGradeKeeper keeper;
    keeper.Arm(textio::PathFromUtf8(folder.Path()), "Петров.DOC");
    EXPECT_EQ(keeper.Store(18), 0);
    EXPECT_EQ(folder.Read("Петров.DOC"), std::string("\x12\0", 2));
    EXPECT_EQ(keeper.Store(5), 0) << "disarmed: the exam has its record";
    EXPECT_EQ(folder.Read("Петров.DOC"), std::string("\x12\0", 2));
}

// An exception nobody catches ends the program through std::terminate; the
// exam under way keeps grade 1. The death test's child runs this test again
// from its start: it finds the parent's folder in the environment.
TEST(SignalGradeKeeperDeathTest, UncaughtExceptionStoresGradeOne) {
    const wchar_t* inherited = ::_wgetenv(L"LAB_KEEPER_TEST_FOLDER");
    if (inherited != nullptr) {
        SignalGradeKeeper keeper;
        keeper.Arm(std::filesystem::path(inherited), "Сидоров.DOC");
        std::terminate();
    }
    testsupport::TempFolder folder;
    ::_wputenv_s(L"LAB_KEEPER_TEST_FOLDER", textio::PathFromUtf8(folder.Path()).c_str());
    EXPECT_DEATH(std::abort(), "");  // the child ends in the branch above
    ::_wputenv_s(L"LAB_KEEPER_TEST_FOLDER", L"");
    EXPECT_EQ(folder.Read("Сидоров.DOC"), std::string("\x01\0", 2));
}

// A console event sent to the examiner once the name is accepted stores
// grade 1, as a signal does on Linux, and the system's own handler then ends
// the examiner. An event reaches only the processes of one console, so the
// test runs a host of its own (this program again, told by the environment)
// on a console of its own; the host starts the examiner there, types the
// name, keeps the input open and sends the event.
struct ConsoleEvent {
    const char* label;
    DWORD event;
};

void PrintTo(const ConsoleEvent& e, std::ostream* out) { *out << e.label; }

// What the host saw, as one line for the test.
struct HostReport {
    std::string failed;   // the step that failed, if one did
    DWORD sendError = 0;  // GenerateConsoleCtrlEvent's error, when it refused
    bool ended = false;   // the examiner ended within 20 s of the event
    std::string after;    // what it wrote after the event
};

HostReport HostExaminerAndSend(DWORD event, const wchar_t* folder) {
    HostReport report;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr;
    if (!::CreatePipe(&inRead, &inWrite, &inherit, 0) ||
        !::CreatePipe(&outRead, &outWrite, &inherit, 0)) {
        report.failed = "pipes";
        return report;
    }
    ::SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = outWrite;
    std::wstring command = L"\"" + textio::PathFromUtf8(EXAMINER_BINARY).wstring() + L"\"";
    // Ctrl+Break goes to one process group, the examiner's own; Ctrl+C to
    // every process of the console (a new group would ignore it), so the
    // host ignores it itself once the examiner runs.
    const DWORD group = event == CTRL_BREAK_EVENT ? CREATE_NEW_PROCESS_GROUP : 0;
    PROCESS_INFORMATION examiner{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, group, nullptr, folder,
                          &startup, &examiner)) {
        report.failed = "start";
        return report;
    }
    ::CloseHandle(inRead);
    ::CloseHandle(outWrite);
    if (event == CTRL_C_EVENT) ::SetConsoleCtrlHandler(nullptr, TRUE);
    const char name[] = "Событие\n";
    DWORD written = 0;
    ::WriteFile(inWrite, name, sizeof name - 1, &written, nullptr);
    // The answer line shows once the name is accepted and the keeper armed.
    std::string out;
    while (out.find("------------------------------\n     ") == std::string::npos) {
        char buffer[4096];
        DWORD got = 0;
        if (!::ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) || got == 0) {
            report.failed = "answer line";
            return report;
        }
        out.append(buffer, got);
    }
    ::Sleep(50);  // the moment to reach its read
    std::thread drain([outRead, &report] {
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got != 0)
            report.after.append(buffer, got);
    });
    if (!::GenerateConsoleCtrlEvent(event, event == CTRL_BREAK_EVENT ? examiner.dwProcessId : 0))
        report.sendError = ::GetLastError();
    else
        report.ended = ::WaitForSingleObject(examiner.hProcess, 20000) == WAIT_OBJECT_0;
    // Ended otherwise, the examiner stores nothing: the end of its input,
    // which would store grade 1 too, never comes first.
    if (!report.ended) ::TerminateProcess(examiner.hProcess, 1);
    ::WaitForSingleObject(examiner.hProcess, INFINITE);
    ::CloseHandle(inWrite);
    drain.join();
    return report;
}

class ConsoleEventE2E : public ::testing::TestWithParam<ConsoleEvent> {};

TEST_P(ConsoleEventE2E, EventAfterTheNameStoresGradeOne) {
    const ConsoleEvent& e = GetParam();
    const wchar_t* hosting = ::_wgetenv(L"LAB_CONSOLE_EVENT_FOLDER");
    if (hosting != nullptr && *hosting != L'\0') {
        // The host: a console of its own, which the examiner shares; the
        // report goes to the pipe the test reads.
        const HANDLE pipe = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::FreeConsole();
        HostReport report;
        if (!::AllocConsole())
            report.failed = "console";
        else
            report = HostExaminerAndSend(e.event, hosting);
        const std::string line =
            "failed=" + report.failed + " refused=" + std::to_string(report.sendError) +
            " ended=" + std::to_string(report.ended) + " after=" + report.after;
        DWORD written = 0;
        ::WriteFile(pipe, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        std::_Exit(0);
    }
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    testsupport::TempFolder folder;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto host = testsupport::RunProcess(textio::Utf8FromPath(std::filesystem::path(self)),
                                              folder.Path(), "", std::chrono::seconds(40),
                                              {"LAB_CONSOLE_EVENT_FOLDER=" + folder.Path()},
                                              {"--gtest_filter=Events/ConsoleEventE2E." + test});
    const std::size_t at = host.out.find("failed=");
    ASSERT_NE(at, std::string::npos) << host.out << host.err;
    const std::string line = host.out.substr(at);
    // wine sends Ctrl+C but refuses Ctrl+Break to a process group.
    if (line.rfind("failed= ", 0) == 0 && line.find(" refused=0 ") == std::string::npos)
        GTEST_SKIP() << "the system refused to send " << e.label << ": " << line;
    EXPECT_EQ(line, "failed= refused=0 ended=1 after=")
        << e.label << ": the examiner ends at once and writes nothing more";
    EXPECT_EQ(testsupport::FileNames(folder.Path()), std::vector<std::string>{"Событие.DOC"});
    EXPECT_EQ(folder.Read("Событие.DOC"), std::string("\x01\0", 2)) << e.label;
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleEventE2E,
                         ::testing::Values(ConsoleEvent{"Ctrl+C", CTRL_C_EVENT},
                                           ConsoleEvent{"Ctrl+Break", CTRL_BREAK_EVENT}),
                         [](const ::testing::TestParamInfo<ConsoleEvent>& e) {
                             return e.param.event == CTRL_C_EVENT ? "CtrlC" : "CtrlBreak";
                         });

}  // namespace
}  // namespace exam
