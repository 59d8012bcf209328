#include "answers/toolkit.h"

#include <cmath>
#include <string>

#include "textio/utf8.h"

namespace answers {
namespace {

const char* const kHyphens30 = "------------------------------";
const char* const kNoAnswer = "  Нет ответа, повторим ввод!";

// Substring test on characters: both texts are decoded, so a malformed byte
// of the answer never joins a keyword's character.
bool Contains(const std::u32string& text, std::string_view piece) {
    if (piece.empty()) return false;
    return text.find(textio::Decode(piece)) != std::u32string::npos;
}

// Reads one answer line into CurrentAnswer, asking again while it is empty.
bool ReadNonEmpty(Exam& exam) {
    for (;;) {
        exam.Console.Write("     ");
        auto line = exam.Console.ReadLine(AnswerChars);
        if (!line) {
            exam.InputEnded = true;
            return false;
        }
        if (!line->empty()) {
            exam.CurrentAnswer = std::move(*line);
            return true;
        }
        exam.Console.WriteLine(kNoAnswer);
    }
}

// Writes comment rows 17 to 20 until a row beginning with "$". Empty rows
// are skipped, and rows beginning with "&" too when skipKeywordRows is set.
void WriteComments(Exam& exam, const AnswerTable& table, bool skipKeywordRows) {
    for (int row = FirstCommentRow; row <= AnswerTableRows; ++row) {
        const std::string& text = table[static_cast<std::size_t>(row - 1)];
        if (!text.empty() && text.front() == '$') break;
        if (text.empty()) continue;
        if (skipKeywordRows && text.front() == '&') continue;
        exam.Console.WriteLine(text);
    }
}

// Best RowShare over the keyword rows from row 1 to the first free row.
void FindBestShare(Exam& exam, const AnswerTable& table) {
    exam.RowShare = 0;
    exam.BestShare = 0;
    for (int row = 1; row <= LastKeywordRow; ++row) {
        if (IsFreeRow(table[static_cast<std::size_t>(row - 1)])) break;
        MatchKeywordRow(exam, table, row);
        if (exam.RowShare > exam.BestShare) exam.BestShare = exam.RowShare;
    }
}

}  // namespace

bool IsFreeRow(std::string_view row) { return row.empty() || row.front() == ' '; }

int CountCyrillicCapitals(std::string_view text) {
    int count = 0;
    for (char32_t c : textio::Decode(text)) {
        if (c >= U'\u0410' && c <= U'\u042F') ++count;
    }
    return count;
}

int MarkFor(double share, double weight) {
    const double mark = std::round(share * 20 * weight);
    return mark > 20 ? 20 : static_cast<int>(mark);
}

bool ReadLowercaseAnswer(Exam& exam) {
    exam.Console.WriteLine(
        "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"");
    exam.Console.WriteLine(kHyphens30);
    for (;;) {
        if (!ReadNonEmpty(exam)) return false;
        const int capitals = CountCyrillicCapitals(exam.CurrentAnswer);
        if (capitals == 0) break;
        exam.Console.WriteLine("  Имеется " + std::to_string(capitals) +
                               " строчных(больших) букв в Вашем ответе, повторим ввод!");
    }
    exam.Console.WriteLine("   --------------------------");
    return true;
}

bool ReadAnswer(Exam& exam) {
    exam.Console.EndLine();
    exam.Console.WriteLine("  Напишите Ваш ответ и нажмите \"ВВОД\".");
    exam.Console.WriteLine(kHyphens30);
    if (!ReadNonEmpty(exam)) return false;
    exam.Console.WriteLine(kHyphens30);
    return true;
}

void MatchKeywordRow(Exam& exam, const AnswerTable& table, int row) {
    if (row < 1 || row > AnswerTableRows) return;
    const std::string& text = table[static_cast<std::size_t>(row - 1)];
    if (IsFreeRow(text)) return;
    const std::u32string answer = textio::Decode(exam.CurrentAnswer);
    // The keywords are the pieces between consecutive "&".
    int keywords = 0;
    int found = 0;
    std::size_t start = text.find('&');
    while (start != std::string::npos) {
        const std::size_t end = text.find('&', start + 1);
        if (end == std::string::npos) break;
        ++keywords;
        if (Contains(answer, std::string_view(text).substr(start + 1, end - start - 1))) ++found;
        start = end;
    }
    // A row without a pair of "&" holds no keyword and matches nothing.
    exam.RowShare = keywords == 0 ? 0.0 : static_cast<double>(found) / keywords;
}

bool GradeAgainstModel(Exam& exam, const AnswerTable& table, double threshold) {
    FindBestShare(exam, table);
    const int mark = MarkFor(exam.BestShare, exam.MarkWeight);
    if (!(exam.BestShare > threshold)) return false;
    exam.Counters.PointSum = static_cast<std::int16_t>(exam.Counters.PointSum + mark);
    exam.Counters.RightCount = static_cast<std::int16_t>(exam.Counters.RightCount + 1);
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

bool DiagnoseAgainstPattern(Exam& exam, const AnswerTable& table, double threshold) {
    FindBestShare(exam, table);
    if (!(exam.BestShare >= threshold)) return false;
    WriteComments(exam, table, false);
    return true;
}

bool CheckDontKnow(Exam& exam) {
    static const char* const kPhrases[] = {"не знаю",  "неизвестно", "забыл",      "не могу знать",
                                           "не помню", "НЕ ЗНАЮ",    "НЕИЗВЕСТНО", "ЗАБЫЛ"};
    const std::u32string answer = textio::Decode(exam.CurrentAnswer);
    exam.BestShare = 0;
    for (const char* phrase : kPhrases) {
        if (Contains(answer, phrase)) exam.BestShare = 1;
    }
    if (!(exam.BestShare > 0)) return false;
    exam.Console.WriteLine("   Очень жаль. Продолжим.");
    exam.Counters.WrongCount = static_cast<std::int16_t>(exam.Counters.WrongCount + 1);
    return true;
}

bool CheckExitRequest(Exam& exam) {
    const std::u32string answer = textio::Decode(exam.CurrentAnswer);
    if (Contains(answer, "Выход") || Contains(answer, "выход") || Contains(answer, "ВЫХОД")) {
        exam.ExitRequested = true;
        exam.Console.WriteLine("   Прерываем работу.");
        exam.Counters.WrongCount = static_cast<std::int16_t>(exam.Counters.WrongCount + 1);
    }
    return exam.ExitRequested;
}

void ClearAnswerTable(AnswerTable& table) {
    for (std::string& row : table) row.clear();
}

void ReportFailedAttempts(Exam& exam) {
    if (exam.AttemptCount == 1) return;
    exam.Console.EndLine();
    exam.Console.WriteLine("  Вы сделали " + std::to_string(exam.AttemptCount) +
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

void AnswerLoop(Exam& exam, Reader reader, std::span<const LoopStep> steps,
                std::span<const std::string> hint, int maxAttempts) {
    ExamCounters& counters = exam.Counters;
    exam.AttemptCount = -1;
    // Every attempt below adds 1 to WrongCount first; an accepted answer
    // leaves the loop before the next attempt, so it costs nothing.
    counters.WrongCount = static_cast<std::int16_t>(counters.WrongCount - 1);
    for (;;) {
        exam.AttemptCount = static_cast<std::int16_t>(exam.AttemptCount + 1);
        counters.WrongCount = static_cast<std::int16_t>(counters.WrongCount + 1);
        if (exam.AttemptCount >= maxAttempts) {
            ReportFailedAttempts(exam);
            break;
        }
        const bool read =
            reader == Reader::Lowercase ? ReadLowercaseAnswer(exam) : ReadAnswer(exam);
        if (!read) {
            // Nobody is left to answer: the question ends as abandoned, counted
            // like an exit request.
            counters.WrongCount = static_cast<std::int16_t>(counters.WrongCount + 1);
            counters.AskedCount = static_cast<std::int16_t>(counters.AskedCount + 1);
            return;
        }
        enum class Outcome { Unclear, Failed, Left } outcome = Outcome::Unclear;
        for (const LoopStep& step : steps) {
            switch (step.Kind) {
                case StepKind::DiagnosticCheck:
                    exam.MatchThreshold = step.Threshold;
                    if (DiagnoseAgainstPattern(exam, *step.Table, exam.MatchThreshold))
                        outcome = Outcome::Failed;
                    break;
                case StepKind::ModelCheck:
                    exam.MatchThreshold = step.Threshold;
                    exam.MarkWeight = step.Weight;
                    if (GradeAgainstModel(exam, *step.Table, exam.MatchThreshold))
                        outcome = Outcome::Left;
                    break;
                case StepKind::DontKnow:
                    if (CheckDontKnow(exam)) outcome = Outcome::Left;
                    break;
                case StepKind::Exit:
                    if (CheckExitRequest(exam)) outcome = Outcome::Left;
                    break;
            }
            if (outcome != Outcome::Unclear) break;
        }
        if (outcome == Outcome::Left) break;
        if (outcome == Outcome::Failed) continue;
        SayUnclearAnswer(exam);
        for (const std::string& line : hint) exam.Console.WriteLine(line);
    }
    counters.AskedCount = static_cast<std::int16_t>(counters.AskedCount + 1);
    WaitForEnter(exam);
}

}  // namespace answers
