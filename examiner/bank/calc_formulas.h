#pragma once
// The formulas that the calculation questions of more than one network share,
// each with the names its numbers take in the questions' tables. Every
// computation after the integer table values is done in floating point in the
// order written; Round rounds halves away from zero.
#include <string>
#include <utility>

#include "answers/question.h"
#include "bank/graphic_form.h"

namespace bank {

// The three-phase short-circuit current in consumer 2, A:
// Round(380000 / (Rl * 1.73)), the product formed first.
inline long long ThreePhaseCurrentOf(int rl) { return Round(380000 / (rl * 1.73)); }

// The accepted forms of that current: I itself (named `current`), T = I to
// tens, T-10, I-1, I+1 (named after `current`) and I' = Round(220000 / Rl).
inline answers::Values ThreePhaseForms(int rl, const std::string& current) {
    const long long i = ThreePhaseCurrentOf(rl);
    const long long tens = Round(static_cast<double>(i) / 10) * 10;
    return {
        {current, i},
        {"T", tens},
        {"T-10", tens - 10},
        {current + "-1", i - 1},
        {current + "+1", i + 1},
        {"I'", Round(220000.0 / rl)},
    };
}

// The current of a fault through one phase wire and the PE (PEN) wire in
// series, A, not rounded: 220 / ((2 Rl) / 1000).
inline double SinglePhaseCurrentOf(int rl) { return 220 / ((2 * rl) / 1000.0); }

// That current given for the three-phase one: I1 = Round(220 / ((2 Rl) /
// 1000)) and I1+1, the 1 added before rounding.
inline answers::Values SinglePhaseForms(int rl) {
    const double current = SinglePhaseCurrentOf(rl);
    return {{"I1", Round(current)}, {"I1+1", Round(current + 1)}};
}

// A phase-to-enclosure fault in a TN network: I1, that current rounded, I1+1
// and I1-1, and I1' = Round(220000 / (Rl + Rp)) with the PE (PEN) wire in
// parallel with the two earth electrodes in series, Rp = Rl * 1000 Rt * 2 /
// (2 Rt 1000 + Rl) milliohm (the integer products exact).
inline answers::Values TnEnclosureFaultForms(int rl, int rt) {
    const long long i1 = Round(SinglePhaseCurrentOf(rl));
    const double rp = static_cast<double>(rl * (1000 * rt) * 2) / (2 * rt * 1000 + rl);
    return {{"I1", i1}, {"I1+1", i1 + 1}, {"I1-1", i1 - 1}, {"I1'", Round(220000 / (rl + rp))}};
}

// The pattern table that takes any digit of an answer without an accepted
// number, with the question's comment.
inline answers::TableRows AnyDigitTable(std::string comment) {
    return {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {std::move(comment)}};
}

}  // namespace bank
