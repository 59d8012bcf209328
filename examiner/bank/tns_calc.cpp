// TN-S calculation questions 17, 21 and 27.
#include "bank/bank.h"

namespace bank {

std::span<const answers::Question> TnsCalcQuestions() { return {}; }

}  // namespace bank
