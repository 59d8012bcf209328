/*
 * Asks for an answer, matches it against keyword tables and turns the result into messages and
 * counter changes. AnswerLoop reads a line, decodes it once to code points and passes it to Judge
 * step by step until one step decides. BestShare gives the matched share for grading and
 * diagnosis, while the don't-know and exit tests look for fixed phrases. The Exam object carries
 * the counters and the flags for an exit or ended input between them. Tables must come from
 * MakeAnswerTable, as WriteComments relies on its dropping of empty rows.
 */
#include "answers/toolkit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "textio/utf8.h"

namespace answers {
namespace {

const char* const kHyphens30 = "------------------------------";
const char* const kNoAnswer = "  Нет ответа, повторим ввод!";

// Matching is by substring and exact case, so "я не знаю" is caught by the first entry and
// spellings in capitals need entries of their own.
const char32_t* const kDontKnowPhrases[] = {U"не знаю",       U"неизвестно", U"забыл",
                                            U"не могу знать", U"не помню",   U"НЕ ЗНАЮ",
                                            U"НЕИЗВЕСТНО",    U"ЗАБЫЛ"};
const char32_t* const kExitWords[] = {U"Выход", U"выход", U"ВЫХОД"};

// Substring test on characters; an empty piece is never found.
bool Contains(std::u32string_view text, std::u32string_view piece) {
    // find reports an empty piece at position 0, so without the first test an empty keyword would
    // count as found.
    return !piece.empty() && text.find(piece) != std::u32string_view::npos;
}

bool ContainsAny(std::u32string_view text, std::span<const char32_t* const> pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [text](const char32_t* piece) { return Contains(text, piece); });
}

// Reads one answer line, asking again while it is empty.
std::optional<std::string> ReadNonEmpty(Exam& exam) {
    for (;;) {
        exam.Console.Write("     ");
        auto line = exam.Console.ReadLine(AnswerChars);
        if (!line) {
            exam.InputEnded = true;
            return std::nullopt;
        }
        if (!line->empty()) return line;
        exam.Console.WriteLine(kNoAnswer);
    }
}

// Writes the comment lines, those beginning with "&" left out when
// skipKeywordRows is set.
void WriteComments(Exam& exam, const AnswerTable& table, bool skipKeywordRows) {
    for (const std::string& text : table.Comments) {
        if (skipKeywordRows && text.front() == '&') continue;
        exam.Console.WriteLine(text);
    }
}

std::int16_t Plus(std::int16_t counter, int amount) {
    return static_cast<std::int16_t>(counter + amount);
}

}  // namespace

bool IsFreeRow(std::string_view row) { return row.empty() || row.front() == ' '; }

KeywordRow SplitKeywords(std::string_view row) {
    KeywordRow split;
    std::size_t start = row.find('&');
    // The "&" that closes one keyword opens the next: "&ab&c&" gives "ab" and "c", while in
    // "&ab&c" the unclosed "c" is dropped. "&ab&&" gives "ab" and an empty keyword, which holds
    // the row's share at 1/2 or less.
    while (start != std::string_view::npos) {
        const std::size_t end = row.find('&', start + 1);
        if (end == std::string_view::npos) break;
        split.Keywords.push_back(textio::Decode(row.substr(start + 1, end - start - 1)));
        start = end;
    }
    return split;
}

AnswerTable MakeAnswerTable(const TableRows& rows) {
    // The limit counts the rows as written, including those after a free row that the loop below
    // drops.
    if (rows.Keywords.size() > MaxKeywordRows || rows.Comments.size() > MaxCommentRows)
        throw std::logic_error("answer table has too many rows");
    AnswerTable table;
    for (const std::string& row : rows.Keywords) {
        if (IsFreeRow(row)) break;
        table.Rows.push_back(SplitKeywords(row));
    }
    for (const std::string& row : rows.Comments) {
        if (!row.empty() && row.front() == '$') break;
        if (!row.empty()) table.Comments.push_back(row);
    }
    return table;
}

double RowShare(std::u32string_view answer, const KeywordRow& row) {
    if (row.Keywords.empty()) return 0;
    const auto found =
        std::count_if(row.Keywords.begin(), row.Keywords.end(),
                      [answer](const std::u32string& k) { return Contains(answer, k); });
    return static_cast<double>(found) / static_cast<double>(row.Keywords.size());
}

double BestShare(std::u32string_view answer, const AnswerTable& table) {
    double best = 0;
    // Rows are alternatives and their hits are not added up: with 1 of 2 keywords found in one row
    // and 2 of 3 in another, the result is 2/3.
    for (const KeywordRow& row : table.Rows) best = std::max(best, RowShare(answer, row));
    return best;
}

int MarkFor(double share, double weight) {
    // With weight 1, a share of 2/3 gives 13.33 and the mark 13; with weight 1.5, a full share
    // gives 30, cut to 20.
    const double mark = std::round(share * 20 * weight);
    return mark > 20 ? 20 : static_cast<int>(mark);
}

bool SaysDontKnow(std::u32string_view answer) { return ContainsAny(answer, kDontKnowPhrases); }

bool AsksToExit(std::u32string_view answer) { return ContainsAny(answer, kExitWords); }

int CountCyrillicCapitals(std::string_view text) {
    int count = 0;
    for (char32_t c : textio::Decode(text)) {
        // Decoding first makes each letter one element instead of two UTF-8 bytes. Ё is U+0401,
        // below this range.
        if (c >= U'\u0410' && c <= U'\u042F') ++count;
    }
    return count;
}

std::optional<std::string> ReadLowercaseAnswer(Exam& exam) {
    exam.Console.WriteLine(
        "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"");
    exam.Console.WriteLine(kHyphens30);
    for (;;) {
        // Refused lines are asked again inside the reader, so they never use up an attempt of
        // AnswerLoop.
        auto answer = ReadNonEmpty(exam);
        if (!answer) return std::nullopt;
        const int capitals = CountCyrillicCapitals(*answer);
        if (capitals == 0) {
            exam.Console.WriteLine("   --------------------------");
            return answer;
        }
        exam.Console.WriteLine("  Имеется " + std::to_string(capitals) +
                               " строчных(больших) букв в Вашем ответе, повторим ввод!");
    }
}

std::optional<std::string> ReadAnswer(Exam& exam) {
    exam.Console.EndLine();
    exam.Console.WriteLine("  Напишите Ваш ответ и нажмите \"ВВОД\".");
    exam.Console.WriteLine(kHyphens30);
    auto answer = ReadNonEmpty(exam);
    if (answer) exam.Console.WriteLine(kHyphens30);
    return answer;
}

bool GradeAgainstModel(Exam& exam, std::u32string_view answer, const AnswerTable& table,
                       double threshold, double weight) {
    const double share = BestShare(answer, table);
    // The comparison is strict: with threshold 0.5, one keyword of two is not enough here, though
    // it is for DiagnoseAgainstPattern.
    if (!(share > threshold)) return false;
    const int mark = MarkFor(share, weight);
    exam.Counters.PointSum = Plus(exam.Counters.PointSum, mark);
    exam.Counters.RightCount = Plus(exam.Counters.RightCount, 1);
    // With weight 1, 3 of 5 keywords give 12 and the lowest verdict, 4 of 5 give 16 and the middle
    // one, and 5 of 5 give 20 and the best.
    if (mark <= 12) {
        exam.Console.WriteLine("  Близко к истине,  оценка- \"удовлетворительно\".");
    } else if (mark <= 16) {
        exam.Console.WriteLine("  Правильно,   оценка- \"хорошо\".");
    } else {
        exam.Console.WriteLine("  Точный ответ,   оценка- \"отлично\".");
    }
    WriteComments(exam, table, true);
    return true;
}

bool DiagnoseAgainstPattern(Exam& exam, std::u32string_view answer, const AnswerTable& table,
                            double threshold) {
    // A threshold of 0 is reached by every answer, even with an empty table.
    if (!(BestShare(answer, table) >= threshold)) return false;
    WriteComments(exam, table, false);
    return true;
}

bool CheckDontKnow(Exam& exam, std::u32string_view answer) {
    if (!SaysDontKnow(answer)) return false;
    exam.Console.WriteLine("   Очень жаль. Продолжим.");
    exam.Counters.WrongCount = Plus(exam.Counters.WrongCount, 1);
    return true;
}

bool CheckExitRequest(Exam& exam, std::u32string_view answer) {
    if (AsksToExit(answer)) {
        exam.ExitRequested = true;
        exam.Console.WriteLine("   Прерываем работу.");
        exam.Counters.WrongCount = Plus(exam.Counters.WrongCount, 1);
    }
    // The flag is never cleared here, so once it is set, later calls return true whatever the
    // answer says.
    return exam.ExitRequested;
}

void ReportFailedAttempts(Exam& exam, int attempts) {
    if (attempts == 1) return;
    exam.Console.EndLine();
    exam.Console.WriteLine("  Вы сделали " + std::to_string(attempts) +
                           " безуспешных попытки ответа на поставленный вопрос.");
    exam.Console.WriteLine(" Достаточно.");
}

void SayUnclearAnswer(Exam& exam) { exam.Console.WriteLine("  Непонятный ответ. "); }

bool WaitForEnter(Exam& exam) {
    if (exam.Console.ReadLine(AnswerChars)) return true;
    exam.InputEnded = true;
    exam.InputEndedAtWait = true;
    return false;
}

namespace {

// Unclear passes the answer to the next step, Failed ends the attempt and Left ends the question.
enum class Outcome { Unclear, Failed, Left };

// What one step makes of the answer.
Outcome Judge(Exam& exam, const LoopStep& step, std::u32string_view answer) {
    switch (step.Kind) {
        case StepKind::DiagnosticCheck:
            if (DiagnoseAgainstPattern(exam, answer, step.Table, step.Threshold))
                return Outcome::Failed;
            break;
        case StepKind::ModelCheck:
            if (GradeAgainstModel(exam, answer, step.Table, step.Threshold, step.Weight))
                return Outcome::Left;
            break;
        case StepKind::DontKnow:
            if (CheckDontKnow(exam, answer)) return Outcome::Left;
            break;
        case StepKind::Exit:
            if (CheckExitRequest(exam, answer)) return Outcome::Left;
            break;
    }
    return Outcome::Unclear;
}

}  // namespace

void AnswerLoop(Exam& exam, Reader reader, std::span<const LoopStep> steps,
                std::span<const std::string> hint, int maxAttempts) {
    ExamCounters& counters = exam.Counters;
    // Every attempt below adds 1 to WrongCount first; an accepted answer
    // leaves the loop before the next attempt, so it costs nothing.
    counters.WrongCount = Plus(counters.WrongCount, -1);
    for (int attempt = 0;; ++attempt) {
        counters.WrongCount = Plus(counters.WrongCount, 1);
        // Here attempt equals the number of failed attempts. With maxAttempts 3, three unclear
        // answers leave WrongCount 3 higher: the opening -1, then +1 on each of four passes.
        if (attempt >= maxAttempts) {
            ReportFailedAttempts(exam, attempt);
            break;
        }
        const std::optional<std::string> read =
            reader == Reader::Lowercase ? ReadLowercaseAnswer(exam) : ReadAnswer(exam);
        if (!read) {
            // Nobody is left to answer: the question ends as abandoned, counted
            // like an exit request.
            counters.WrongCount = Plus(counters.WrongCount, 1);
            counters.AskedCount = Plus(counters.AskedCount, 1);
            return;
        }
        const std::u32string answer = textio::Decode(*read);
        Outcome outcome = Outcome::Unclear;
        // The first step that decides wins, so their order matters: an answer that satisfies a
        // model check and also holds a don't-know phrase is judged by whichever step comes first.
        for (const LoopStep& step : steps) {
            outcome = Judge(exam, step, answer);
            if (outcome != Outcome::Unclear) break;
        }
        if (outcome == Outcome::Left) break;
        // A diagnosis writes its table's comments in place of the unclear message and the hint.
        if (outcome == Outcome::Failed) continue;
        SayUnclearAnswer(exam);
        for (const std::string& line : hint) exam.Console.WriteLine(line);
    }
    // Counted before the wait, so input that ends there still leaves the question complete in the
    // counters.
    counters.AskedCount = Plus(counters.AskedCount, 1);
    WaitForEnter(exam);
}

}  // namespace answers
