// IT network calculation questions 24, 25 and 29.
#include "bank/bank.h"

namespace bank {

std::span<const answers::Question> ItCalcQuestions() { return {}; }

}  // namespace bank
