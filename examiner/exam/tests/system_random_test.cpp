// The real generator of the exam program, the same on every system: its range.
#include <gtest/gtest.h>

#include <set>

#include "exam/system.h"

namespace exam {
namespace {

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
