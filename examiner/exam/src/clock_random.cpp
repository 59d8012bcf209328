// The parts of the program's real devices that are the same on every
// system: the clock, the generator and the error lines.
#include <chrono>
#include <ctime>

#include "exam/system.h"
#include "gradefile/gradefile.h"
#include "textio/standard_streams.h"

namespace exam {
TimeOfDay SystemClock::Now() {
    const std::time_t now = std::time(nullptr);
    // One thread reads the clock; std::localtime is the call both systems have.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return {local->tm_hour, local->tm_min, local->tm_sec};
}

void SystemRandom::Reseed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(
        static_cast<unsigned long long>(ticks) ^ (static_cast<unsigned long long>(ticks) >> 32)));
}

int SystemRandom::Uniform(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void ReportInputError(std::ostream& errors, int errnoValue) {
    textio::ReportErrno(errors, "Ошибка чтения ввода: ", errnoValue);
}

int FinishWithOutputCheck(std::ostream& errors, int outputErrno, int code) {
    return textio::ExitCodeAfterOutput(errors, "Ошибка вывода: ", outputErrno, code,
                                       gradefile::ErrorDiskWrite);
}

}  // namespace exam
