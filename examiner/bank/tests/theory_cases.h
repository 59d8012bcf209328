#pragma once
// Table-driven checks of the theory questions: each answer is put to the
// real question through the runner with a scripted student, and the whole
// transcript and the counters after it are compared.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "answers/testing.h"
#include "bank/bank.h"

namespace bank::theory_testing {

// The screen of a question as the student sees it before the answer prompt,
// with "{M}" for the minutes left and "{N}" for the question's number.
struct ScreenCase {
    int Number;
    answers::Reader AnswerReader;
    const char* Screen;
    std::vector<std::string> Hint;
};

enum class Outcome { Accepted, Diagnosed, Unclear, DontKnow, Exit };

// One answer and what it must bring: the mark of an accepted answer and the
// lines written after the reader (verdict and comments, or the diagnosis).
// Unclear, don't-know and exit answers write fixed lines, so they give none.
struct AnswerCase {
    int Number;
    const char* Answer;
    Outcome Kind;
    int Mark = 0;
    const char* Written = "";
};

// Failures name the question and the answer instead of dumping bytes.
inline void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << "question " << c.Number << " answer " << c.Answer;
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

inline const ScreenCase& FindScreen(std::span<const ScreenCase> screens, int number) {
    for (const ScreenCase& s : screens) {
        if (s.Number == number) return s;
    }
    throw std::logic_error("no screen for question " + std::to_string(number));
}

inline std::string ExpectedScreen(const ScreenCase& s, int minutesLeft, int number) {
    return Replace(Replace(s.Screen, "{M}", std::to_string(minutesLeft)), "{N}",
                   std::to_string(number));
}

// What the reader writes around one accepted answer line (the answer itself
// is not echoed by the scripted console).
inline std::string ReaderPart(answers::Reader reader) {
    if (reader == answers::Reader::Lowercase)
        return "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"\n"
               "------------------------------\n"
               "     "
               "   --------------------------\n";
    return "\n"
           "  Напишите Ваш ответ и нажмите \"ВВОД\".\n"
           "------------------------------\n"
           "     "
           "------------------------------\n";
}

inline std::string WrittenAfterAnswer(const AnswerCase& c, const ScreenCase& s) {
    switch (c.Kind) {
        case Outcome::Unclear: {
            std::string text = "  Непонятный ответ. \n";
            for (const std::string& line : s.Hint) text += line + "\n";
            return text;
        }
        case Outcome::DontKnow: return "   Очень жаль. Продолжим.\n";
        case Outcome::Exit: return "   Прерываем работу.\n";
        default: return c.Written;
    }
}

// Counters before every case: 7 minutes left, 2 right, 1 wrong, 30 points,
// 3 questions asked (so the question shows number 4).
inline constexpr answers::ExamCounters kBefore{7, 2, 1, 30, 3};

inline void CheckAnswerCase(const AnswerCase& c, std::span<const ScreenCase> screens) {
    const answers::Question* question = FindQuestion(c.Number);
    ASSERT_NE(question, nullptr);
    const ScreenCase& screen = FindScreen(screens, c.Number);
    const auto run = answers::testing::RunScripted(*question, {c.Answer, ""}, kBefore);
    EXPECT_EQ(run.transcript, ExpectedScreen(screen, 7, 4) + ReaderPart(screen.AnswerReader) +
                                  WrittenAfterAnswer(c, screen));
    const bool accepted = c.Kind == Outcome::Accepted;
    EXPECT_EQ(run.counters.MinutesLeft, 7);
    EXPECT_EQ(run.counters.RightCount, accepted ? 3 : 2);
    EXPECT_EQ(run.counters.WrongCount, accepted ? 1 : 2);
    EXPECT_EQ(run.counters.PointSum, 30 + (accepted ? c.Mark : 0));
    EXPECT_EQ(run.counters.AskedCount, 4);
    EXPECT_EQ(run.exitRequested, c.Kind == Outcome::Exit);
    EXPECT_FALSE(run.inputEnded);
    EXPECT_EQ(run.linesRead, 2u);  // the answer and the closing Enter
}

// A question put first in an exam with no time used: its header shows the
// numbers 0 and 1 unpadded; a don't-know answer costs one wrong answer.
inline void CheckFreshHeader(const ScreenCase& s) {
    const answers::Question* question = FindQuestion(s.Number);
    ASSERT_NE(question, nullptr);
    const auto run = answers::testing::RunScripted(*question, {"не знаю", ""}, {});
    EXPECT_EQ(run.transcript,
              ExpectedScreen(s, 0, 1) + ReaderPart(s.AnswerReader) + "   Очень жаль. Продолжим.\n");
    EXPECT_EQ(run.counters.RightCount, 0);
    EXPECT_EQ(run.counters.WrongCount, 1);
    EXPECT_EQ(run.counters.PointSum, 0);
    EXPECT_EQ(run.counters.AskedCount, 1);
}

inline std::string CaseName(const AnswerCase& c, std::size_t index) {
    std::string name = "Q";
    name += std::to_string(c.Number);
    name += '_';
    name += std::to_string(index);
    return name;
}

}  // namespace bank::theory_testing
