// The real layers of the program that can be checked without a person: the
// screen clearing on a terminal and on a pipe, the generator's range.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "exam/system.h"

namespace exam {
namespace {

TEST(ClearTerminal, ControlSequenceOnlyOnTerminal) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::ostringstream onPipe;
    ClearTerminal(onPipe, pipeFds[1]);
    EXPECT_EQ(onPipe.str(), "");
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    std::ostringstream onTerminal;
    ClearTerminal(onTerminal, slave);
    EXPECT_EQ(onTerminal.str(), "\x1b[H\x1b[2J");
    ::close(slave);
    ::close(master);
}

TEST(SystemRandom, CoversTheWholeRange) {
    SystemRandom random;
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int v = random.Uniform(30);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 30);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(random.Uniform(1), 0);
}

}  // namespace
}  // namespace exam
