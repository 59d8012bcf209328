#include "exam/system.h"

#include <chrono>
#include <ctime>

namespace exam {

TimeOfDay SystemClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

void SystemRandom::Reseed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(static_cast<unsigned long long>(ticks) ^
                                                        (static_cast<unsigned long long>(ticks) >> 32)));
}

int SystemRandom::Uniform(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace exam
