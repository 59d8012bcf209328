// The grade keeper of the program against real crashes (the generator is
// checked in system_random_test.cpp).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "exam/system.h"
#include "testsupport/process.h"

namespace exam {
namespace {

// Stack frames that the compiler cannot fold away, until the stack runs out
// (the bound lies far beyond any stack).
volatile long g_depthLimit = 1L << 40;
long Deeper(long depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_depthLimit) return frame[0];
    return Deeper(depth + 1) + frame[0];
}

char* volatile g_kept = nullptr;

// An exception that leaves this function ends the program through
// std::terminate, as one that leaves main does (and not in the test runner).
void WithoutCatching(const std::function<void()>& body) noexcept { body(); }

// Runs body in a child whose keeper is armed for "Crash.DOC" of folder and
// whose terminal hook leaves a file "restored" there. Returns 1000 + the
// signal that ended the child, or its exit code.
int CrashInChild(const testsupport::TempFolder& folder, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        SignalGradeKeeper keeper([] {
            const int fd = ::open("restored", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        });
        if (::chdir(folder.Path().c_str()) != 0) ::_exit(126);
        keeper.Arm(".", "Crash.DOC");
        WithoutCatching(body);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(SignalGradeKeeper, CrashesStoreGradeOneAndGiveTheTerminalBack) {
    const struct {
        const char* label;
        std::function<void()> crash;
        int end;
    } cases[] = {
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer reports these itself and exits
        {"stack overflow", [] { Deeper(0); }, 1000 + SIGSEGV},
        {"write through a null pointer",
         [] {
             volatile int* nowhere = nullptr;
             *nowhere = 1;
         },
         1000 + SIGSEGV},
#endif
        {"exception nobody catches", [] { throw std::runtime_error("lost"); }, 1000 + SIGABRT},
#if !defined(__SANITIZE_ADDRESS__)
        {"out of memory",
         [] {
             volatile std::size_t huge = std::size_t{1} << 62;  // more than any address space
             g_kept = new char[huge];  // kept, so that the allocation is not left out
         },
         1000 + SIGABRT},
#endif
        {"abort", [] { std::abort(); }, 1000 + SIGABRT},
        {"exit", [] { std::exit(3); }, 3},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        EXPECT_EQ(CrashInChild(folder, c.crash), c.end) << c.label;
        EXPECT_EQ(folder.Read("Crash.DOC"), std::string("\x01\0", 2)) << c.label;
        if (c.end != 3) {
            EXPECT_EQ(testsupport::FileNames(folder.Path()),
                      (std::vector<std::string>{"Crash.DOC", "restored"}))
                << c.label;
        }
    }
}

}  // namespace
}  // namespace exam
