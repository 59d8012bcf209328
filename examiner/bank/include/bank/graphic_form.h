#pragma once
// What every graphic question of the bank shares: the frame fields of the
// question (graphics on, the blank band, one attempt, the scheme drawn from
// its description) and the rounding of the numeric questions.
#include <cmath>
#include <utility>

#include "answers/question.h"
#include "screen/scheme.h"

namespace bank {

// Nearest integer, halves away from zero.
inline long long Round(double value) { return std::llround(value); }

// The named values of a variant followed by more of them.
inline answers::Values Join(answers::Values values, const answers::Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// A graphic question with its frame set: graphics for the whole question,
// `variantCount` parameter variants (0 for none), a blank band of
// `bandLines` lines, one attempt, read with ReadAnswer, and the scheme.
inline answers::Question GraphicQuestion(int number, int variantCount, int bandLines, screen::SchemeSpec scheme) {
    answers::Question q;
    q.Number = number;
    q.AnswerReader = answers::Reader::Plain;
    q.Graphic = true;
    q.VariantCount = variantCount;
    q.BandLines = bandLines;
    q.MaxAttempts = 1;
    q.Scheme = [scheme = std::move(scheme)](screen::Graph& graph, int) { screen::DrawScheme(graph, scheme); };
    return q;
}

}  // namespace bank
