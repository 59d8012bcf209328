#pragma once
// The numbers behind the IT calculation questions 24, 25 and 29 for each
// parameter variant 0 to 9 (the questions themselves are in ItCalcQuestions()).
#include "answers/question.h"
#include "bank/parameter_table.h"

namespace bank {

// The three questions draw their variant from all ten rows.
inline constexpr ParameterTable kItRows = kTenRows;
inline constexpr int ItVariantCount = VariantCount(kItRows);

// Resistance Rl of one line wire of the variant, milliohm.
int ItLineWireResistance(int variant);

// Question 24, from Rl:
//   I3   = Round(380000 / (Rl * 1.73)), the three-phase current, A
//   T    = Round(I3 / 10) * 10, and T-10, I3-1, I3+1
//   I'   = Round(220000 / Rl)
//   I1   = Round(220 / ((2 Rl) / 1000)), the single-phase current, and
//   I1+1 = Round(220 / ((2 Rl) / 1000) + 1)
answers::Values ItThreePhaseAnswers(int variant);
// Question 25: I1 = Round(880 / Xc), the current of a single enclosure fault.
answers::Values ItEnclosureFaultAnswers(int variant);

}  // namespace bank
