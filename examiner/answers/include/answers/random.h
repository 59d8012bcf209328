#pragma once
// The pseudo-random generator of the exam, behind an interface so tests fix
// its values (answers/fixed_random.h in the testing target).
namespace answers {

class Random {
public:
    virtual ~Random() = default;
    // Seeds the generator afresh from the clock.
    virtual void Reseed() = 0;
    // A uniformly distributed integer from 0 to n - 1 (n >= 1).
    virtual int Uniform(int n) = 0;
};

}  // namespace answers
