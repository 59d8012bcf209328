#pragma once
// The answer-matching toolkit shared by every question: the two answer
// readers, keyword matching against answer tables, grading and diagnosis,
// the don't-know and exit tests, the messages, and the answer loop that every
// question runs around them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "textio/console.h"

namespace answers {

// The five counters of one exam, handed to every question in this order.
struct ExamCounters {
    std::int16_t MinutesLeft = 0;
    std::int16_t RightCount = 0;
    std::int16_t WrongCount = 0;
    std::int16_t PointSum = 0;
    std::int16_t AskedCount = 0;
};

// 20 rows of at most 80 characters. Rows 1 to 16 are keyword rows
// ("&key&key&"), rows 17 to 20 comment lines ended by a row beginning with
// "$". Row r (1-based) is element r - 1.
inline constexpr int AnswerTableRows = 20;
inline constexpr int LastKeywordRow = 16;
inline constexpr int FirstCommentRow = 17;
inline constexpr std::size_t AnswerChars = 80;
using AnswerTable = std::array<std::string, AnswerTableRows>;

// The state one exam shares between the driver, the toolkit and the questions.
struct Exam {
    explicit Exam(textio::Console& console) : Console(console) {}

    textio::Console& Console;
    ExamCounters Counters;
    // Set by CheckExitRequest; the driver ends the exam before the next question.
    bool ExitRequested = false;
    // Set when the input ended at any read of a question; the question ends at
    // once and the driver ends the exam as for an exit request.
    bool InputEnded = false;
    // Set with InputEnded when the input ended at a question's closing wait,
    // after its answer had been judged.
    bool InputEndedAtWait = false;

    // The toolkit's exam-wide values; they are kept between questions.
    std::string CurrentAnswer;
    double RowShare = 0;
    double BestShare = 0;
    double MatchThreshold = 0;
    double MarkWeight = 0;
    std::int16_t AttemptCount = 0;
};

// Both readers prompt, read into CurrentAnswer (first 80 characters) and ask
// again while the answer is refused. They return false at end of input (and
// set InputEnded).
bool ReadLowercaseAnswer(Exam& exam);  // refuses capital Cyrillic letters А to Я
bool ReadAnswer(Exam& exam);

// True when the row holds no keywords: empty or beginning with a blank.
bool IsFreeRow(std::string_view row);
// Number of capital Cyrillic letters А to Я (not Ё) in the text.
int CountCyrillicCapitals(std::string_view text);
// Mark of a grading: Round(share * 20 * weight), at most 20.
int MarkFor(double share, double weight);

// Sets RowShare from keyword row `row` (1-based) unless that row is free.
void MatchKeywordRow(Exam& exam, const AnswerTable& table, int row);
// Sets BestShare; when BestShare > threshold adds the mark, writes the
// verdict and the comments and returns true.
bool GradeAgainstModel(Exam& exam, const AnswerTable& table, double threshold);
// Sets BestShare; when BestShare >= threshold writes the comments and
// returns true. Changes no counter.
bool DiagnoseAgainstPattern(Exam& exam, const AnswerTable& table, double threshold);
// Sets BestShare to 1 or 0; when 1 writes its message and adds 1 to WrongCount.
bool CheckDontKnow(Exam& exam);
// When the exit word occurs sets ExitRequested, writes its message and adds
// 1 to WrongCount. Returns ExitRequested.
bool CheckExitRequest(Exam& exam);
void ClearAnswerTable(AnswerTable& table);
void ReportFailedAttempts(Exam& exam);
void SayUnclearAnswer(Exam& exam);
// Reads one line and discards it; returns false at end of input (and sets
// InputEnded and InputEndedAtWait).
bool WaitForEnter(Exam& exam);

// ---- The answer loop ----

enum class Reader { Lowercase, Plain };  // ReadLowercaseAnswer, ReadAnswer

enum class StepKind {
    DiagnosticCheck,  // a recognised pattern ends the attempt as failed
    ModelCheck,       // an awarded mark leaves the loop
    DontKnow,         // a don't-know phrase leaves the loop
    Exit,             // the exit word leaves the loop
};

struct LoopStep {
    StepKind Kind = StepKind::DontKnow;
    const AnswerTable* Table = nullptr;  // checks only
    double Threshold = 0;                // checks only
    double Weight = 0;                   // model checks only
};

// Runs the answer loop of one question whose screen is written and whose
// tables are filled: attempts, reading, the steps in order, the unclear
// answer and the hint, then AskedCount + 1 and the wait for Enter. At end of
// input it stops at once, counted like an exit request (InputEnded set,
// WrongCount + 1, AskedCount + 1, no wait).
void AnswerLoop(Exam& exam, Reader reader, std::span<const LoopStep> steps,
                std::span<const std::string> hint, int maxAttempts = 1);

}  // namespace answers
