#pragma once
// The answer-matching toolkit shared by every question: the two answer
// readers, keyword matching against answer tables, grading and diagnosis,
// the don't-know and exit tests, the messages, and the answer loop that every
// question runs around them.
//
// Matching is pure: an answer, decoded once per attempt, and a table made
// once per question give a share. The steps of the loop act on that share:
// they write the verdicts and the comments and change the counters.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Characters kept of an answer and of every row of a table.
inline constexpr std::size_t AnswerChars = 80;
// Rows an answer table holds at the most.
inline constexpr std::size_t MaxKeywordRows = 16;
inline constexpr std::size_t MaxCommentRows = 4;

// The rows of an answer table as a question writes them. Keyword rows
// ("&key&key&") come first and end at the first free row. Comment rows are
// written, in order, after the table matched; a row beginning with "$" ends
// them and empty rows are skipped.
struct TableRows {
    std::vector<std::string> Keywords;
    std::vector<std::string> Comments;
};

// One keyword row split into its keywords, the pieces between consecutive
// "&", decoded. A keyword may hold blanks; an empty one is never found. A
// row without a pair of "&" holds no keyword and matches nothing.
struct KeywordRow {
    std::vector<std::u32string> Keywords;
};

// An answer table ready for matching.
struct AnswerTable {
    std::vector<KeywordRow> Rows;       // the keyword rows before the first free row
    std::vector<std::string> Comments;  // the comment lines before a "$" row, none empty
};

// True when the row holds no keywords: empty or beginning with a blank.
bool IsFreeRow(std::string_view row);
KeywordRow SplitKeywords(std::string_view row);
// Makes the table of rows whose placeholders are filled. Throws
// std::logic_error when the rows are more than a table holds.
AnswerTable MakeAnswerTable(const TableRows& rows);

// The share of the row's keywords that occur in the answer (exact
// characters, case-sensitive).
double RowShare(std::u32string_view answer, const KeywordRow& row);
// The best RowShare over the table's keyword rows; 0 for a table without one.
double BestShare(std::u32string_view answer, const AnswerTable& table);
// Mark of a grading: Round(share * 20 * weight), at most 20.
int MarkFor(double share, double weight);
// True when the answer holds a don't-know phrase.
bool SaysDontKnow(std::u32string_view answer);
// True when the answer holds the exit word.
bool AsksToExit(std::u32string_view answer);
// Number of capital Cyrillic letters А to Я (not Ё) in the text.
int CountCyrillicCapitals(std::string_view text);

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
};

// Both readers prompt, read an answer (its first 80 characters) and ask again
// while the answer is refused. They return nothing at end of input (and set
// InputEnded).
std::optional<std::string> ReadLowercaseAnswer(Exam& exam);  // refuses capitals А to Я
std::optional<std::string> ReadAnswer(Exam& exam);

// When the answer's best share in the model table is above the threshold:
// adds the mark to PointSum and 1 to RightCount, writes the verdict and the
// comments (those beginning with "&" left out) and returns true.
bool GradeAgainstModel(Exam& exam, std::u32string_view answer, const AnswerTable& table,
                       double threshold, double weight);
// When the answer's best share in the pattern table reaches the threshold:
// writes the comments and returns true. Changes no counter.
bool DiagnoseAgainstPattern(Exam& exam, std::u32string_view answer, const AnswerTable& table,
                            double threshold);
// When the answer holds a don't-know phrase: writes its message, adds 1 to
// WrongCount and returns true.
bool CheckDontKnow(Exam& exam, std::u32string_view answer);
// When the answer holds the exit word: sets ExitRequested, writes its message
// and adds 1 to WrongCount. Returns ExitRequested.
bool CheckExitRequest(Exam& exam, std::u32string_view answer);
// Writes the failed-attempts lines unless the attempts are 1.
void ReportFailedAttempts(Exam& exam, int attempts);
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
    AnswerTable Table;     // checks only
    double Threshold = 0;  // checks only
    double Weight = 0;     // model checks only
};

// Runs the answer loop of one question whose screen is written: attempts,
// reading, the steps in order, the unclear answer and the hint, then
// AskedCount + 1 and the wait for Enter. At end of input it stops at once,
// counted like an exit request (InputEnded set, WrongCount + 1,
// AskedCount + 1, no wait).
void AnswerLoop(Exam& exam, Reader reader, std::span<const LoopStep> steps,
                std::span<const std::string> hint, int maxAttempts = 1);

}  // namespace answers
