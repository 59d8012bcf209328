// TT calculation and breaker questions 14, 15, 16 and 26.
#include "bank/bank.h"

namespace bank {

std::span<const answers::Question> TtCalcQuestions() { return {}; }

}  // namespace bank
