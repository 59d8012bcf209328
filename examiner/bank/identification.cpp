// Scheme identification questions 10 to 13.
#include "bank/bank.h"

namespace bank {

std::span<const answers::Question> IdentificationQuestions() { return {}; }

}  // namespace bank
