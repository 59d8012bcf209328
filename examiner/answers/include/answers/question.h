#pragma once
// A question of the bank written as data: its screen, its reader, its ordered
// steps with their tables, its hint, and for numeric and graphic questions the
// values of the drawn variant and the scheme. One runner (runner.h) puts every
// question to the student.
//
// Text in lines, keyword rows and comment rows may hold placeholders "{Name}"
// replaced by a decimal integer when the question is put:
//   {MinutesLeft}  the minutes left, from the exam counters
//   {Number}       AskedCount + 1, the question's number in this exam
//   any name that the question's Values function returns for the variant
// A "{" not followed by a known name and "}" is an error in the question.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "answers/toolkit.h"
#include "screen/graph.h"

namespace answers {

// One step of the answer loop. Checks carry their table; the don't-know and
// exit tests carry nothing.
struct Step {
    StepKind Kind = StepKind::DontKnow;
    double Threshold = 0;  // MatchThreshold of a check
    double Weight = 0;     // MarkWeight of a model check
    TableRows Table;       // the rows of a check's table (toolkit.h)
};

inline Step DiagnosticCheck(double threshold, TableRows table) {
    return {StepKind::DiagnosticCheck, threshold, 0, std::move(table)};
}
inline Step ModelCheck(double threshold, double weight, TableRows table) {
    return {StepKind::ModelCheck, threshold, weight, std::move(table)};
}
inline Step DontKnowTest() { return {StepKind::DontKnow, 0, 0, {}}; }
inline Step ExitTest() { return {StepKind::Exit, 0, 0, {}}; }

// Named integers of one drawn variant, e.g. {"Rl", 80}, {"I3", 2746}.
using Values = std::vector<std::pair<std::string, long long>>;

struct Question {
    int Number = 0;  // its number in the bank, from 1
    Reader AnswerReader = Reader::Plain;
    bool ClearsScreen = false;            // theory questions start on a clean screen
    bool Graphic = false;                 // graphics on for the whole question, scheme drawn
    int VariantCount = 0;                 // numeric questions: variant drawn from 0..VariantCount-1
    std::vector<std::string> LinesAbove;  // written first (empty strings are empty lines)
    int BandLines = 0;                    // empty lines of the blank band
    std::vector<std::string> LinesBelow;  // written after the band
    std::vector<Step> Steps;              // in their order
    std::vector<std::string> Hint;  // HintLine: written after "  Непонятный ответ. "
    int MaxAttempts = 1;
    // Numeric questions: the numbers of the variant (table values and right
    // answers) used by the placeholders.
    std::function<Values(int variant)> VariantValues;
    // Graphic questions: draws the scheme (k and origin computed inside).
    std::function<void(screen::Graph&, int variant)> Scheme;
};

}  // namespace answers
