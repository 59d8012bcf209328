#pragma once
// The generator of the tests and tools: fixed values instead of random ones.
#include <cstddef>
#include <utility>
#include <vector>

#include "answers/random.h"

namespace answers {

// Test double: gives its values in order (each taken modulo n), then repeats
// the last one. Reseeding changes nothing.
class FixedRandom : public Random {
public:
    explicit FixedRandom(std::vector<int> values) : values_(std::move(values)) {}
    void Reseed() override { ++reseeds_; }
    int Uniform(int n) override {
        int v = values_.empty() ? 0 : values_[next_ < values_.size() ? next_ : values_.size() - 1];
        if (next_ < values_.size()) ++next_;
        return n > 0 ? ((v % n) + n) % n : 0;
    }
    int Reseeds() const { return reseeds_; }
    std::size_t Taken() const { return next_; }

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
};

}  // namespace answers
