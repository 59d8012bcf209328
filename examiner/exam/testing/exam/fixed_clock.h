#pragma once
// The clock of the tests: fixed times of day instead of the system's.
#include <cstddef>
#include <utility>
#include <vector>

#include "exam/exam.h"

namespace exam {

// Gives its times in order, then repeats the last one.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::vector<TimeOfDay> times) : times_(std::move(times)) {}
    TimeOfDay Now() override {
        const TimeOfDay t = times_[next_ < times_.size() ? next_ : times_.size() - 1];
        ++next_;
        return t;
    }
    std::size_t Reads() const { return next_; }

private:
    std::vector<TimeOfDay> times_;
    std::size_t next_ = 0;
};

}  // namespace exam
