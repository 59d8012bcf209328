#pragma once
// The numbers behind the TT calculation questions, for each parameter
// variant 0 to 8 (the questions themselves are in TtCalcQuestions()).
#include "answers/question.h"
#include "bank/parameter_table.h"

namespace bank {

// The four questions draw their variant from the first nine rows.
inline constexpr ParameterTable kTtRows = kNineRows;
inline constexpr int TtVariantCount = VariantCount(kTtRows);

// Round(380000 / (Rl * 1.73)): the three-phase short-circuit current, A.
long long ThreePhaseCurrent(int variant);
// Question 14: I, T (I to tens), T-10, I-1, I+1 and I' = Round(220000 / Rl).
answers::Values ThreePhaseAnswers(int variant);
// Question 15: Round(220/Z), Round(220/Z + 1), Round(220/Z - 1), Round(220 / 2Rt).
answers::Values EnclosureFaultAnswers(int variant);
// Question 26: U = Round(v), Round(v + 1), Round(v + 2), v = 220 Rt / Z.
answers::Values TouchVoltageAnswers(int variant);

}  // namespace bank
