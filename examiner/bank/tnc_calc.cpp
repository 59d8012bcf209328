// TN-C calculation questions 22, 23 and 28.
#include "bank/bank.h"

namespace bank {

std::span<const answers::Question> TncCalcQuestions() { return {}; }

}  // namespace bank
