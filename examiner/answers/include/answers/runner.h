#pragma once
// The one routine that puts a question (question.h) to the student.
#include <functional>
#include <string>

#include "answers/question.h"
#include "answers/random.h"
#include "answers/toolkit.h"
#include "screen/graph.h"

namespace answers {

// What a question runs against besides the exam state.
struct QuestionDevices {
    screen::Graph& Graph;
    Random& Generator;
    // Clears the text screen (questions that start on a clean screen).
    std::function<void()> ClearScreen;
};

// The text of a line with its placeholders replaced (see question.h).
// Throws std::logic_error on an unknown placeholder.
std::string FillPlaceholders(const std::string& text, const ExamCounters& counters,
                             const Values& values);

// The rows with their placeholders replaced, each cut to its first 80
// characters.
TableRows FillRows(const TableRows& rows, const ExamCounters& counters, const Values& values);

// The answer table of a step's rows, filled for the variant.
AnswerTable BuildTable(const TableRows& rows, const ExamCounters& counters, const Values& values);

// Puts the question: clear screen or graphics on, the variant (reseeding the generator first), the
// lines above, the band and the lines below, the scheme, the tables, the answer loop with
// AskedCount + 1 and the wait for Enter, graphics off.
void RunQuestion(const Question& question, Exam& exam, QuestionDevices& devices);

}  // namespace answers
