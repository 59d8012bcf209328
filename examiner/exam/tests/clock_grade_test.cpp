// The exam clock (minute marks, the limit, midnight) and the grade formula.
#include <gtest/gtest.h>

#include "exam/exam.h"

namespace exam {
namespace {

struct ClockCase {
    TimeOfDay start;
    TimeOfDay now;
    int elapsed;
    int left;
};

TEST(ExamClock, MinuteMarks) {
    const ClockCase cases[] = {
        {{10, 0, 29}, {10, 0, 30}, 1, 8},  // a second of 30 or more counts as a whole minute
        {{10, 0, 0}, {10, 0, 29}, 0, 9},
        {{10, 0, 0}, {10, 9, 29}, 9, 0},    // still within the limit
        {{10, 0, 0}, {10, 9, 30}, 10, -1},  // exceeded
        {{10, 0, 30}, {10, 10, 29}, 9, 0},
        {{9, 59, 45}, {10, 3, 10}, 3, 6},
        {{23, 58, 0}, {0, 3, 0}, 5, 4},     // across midnight: one day more
        {{23, 55, 10}, {0, 5, 0}, 10, -1},  // and the limit is still seen
        {{23, 59, 40}, {0, 0, 10}, 0, 9},   // 23:59:40 already counts as minute 1440
        {{12, 0, 0}, {12, 0, 0}, 0, 9},
        // The system clock set back a little (a time correction) is no
        // midnight: no time has passed, and the exam is not cut off.
        {{10, 0, 31}, {10, 0, 29}, 0, 9},
        {{10, 5, 0}, {10, 3, 0}, 0, 9},
        {{12, 0, 0}, {0, 1, 0}, 0, 9},       // half a day back is still a correction
        {{12, 0, 0}, {0, 0, 0}, 720, -711},  // more than that is the next day
    };
    for (const auto& c : cases) {
        const ClockReading r = ReadClock(c.start, c.now);
        EXPECT_EQ(r.ElapsedMinutes, c.elapsed)
            << c.start.Hour << ":" << c.start.Minute << " -> " << c.now.Hour << ":" << c.now.Minute
            << ":" << c.now.Second;
        EXPECT_EQ(r.MinutesLeft, c.left)
            << c.now.Hour << ":" << c.now.Minute << ":" << c.now.Second;
    }
    EXPECT_EQ(MinuteMark({23, 59, 59}), 1440);
    EXPECT_EQ(MinuteMark({0, 0, 29}), 0);
}

TEST(ExamGrade, Formula) {
    const struct {
        int points;
        int elapsed;
        int grade;
    } cases[] = {
        {48, 4, 18},                                     // f = 1.2 - 0.8/9, g = 17.78
        {60, 0, 20},                                     // 24, capped
        {60, 9, 20}, {24, 9, 8},                         // f = 1.0
        {27, 9, 9},  {0, 0, 0},  {0, 9, 0}, {16, 0, 6},  // 6.4
        {20, 2, 8},                                      // 20 * (1.2 - 0.4/9) / 3 = 7.70
        {50, 9, 17},                                     // 16.67
        {55, 0, 20},                                     // 22, capped
        {46, 5, 17},                                     // 46 * 1.0889 / 3 = 16.70
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeFor(c.points, c.elapsed), c.grade)
            << c.points << " points in " << c.elapsed << " min";
    }
}

}  // namespace
}  // namespace exam
