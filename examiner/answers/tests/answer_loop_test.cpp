// The answer loop: the order of steps and what every outcome does to the
// counters.
#include <gtest/gtest.h>

#include "answers/toolkit.h"

namespace answers {
namespace {

// An answer with a "2" fills this row to share 1 and, at threshold 0.5, brings the comment "
// wrong".
const AnswerTable kPattern = MakeAnswerTable({{"&2&"}, {"   wrong"}});
const AnswerTable kModel = MakeAnswerTable({{"&3&"}, {}});
// Steps are tried from top to bottom and the first that fires ends the attempt. So "2 3", which
// satisfies both tables, is judged wrong by the pattern, while "3, не знаю" is accepted before the
// don't-know step is reached.
const std::vector<LoopStep> kSteps = {
    {StepKind::DiagnosticCheck, kPattern, 0.5, 0},
    {StepKind::ModelCheck, kModel, 0.8, 0.8},
    {StepKind::DontKnow, {}, 0, 0},
    {StepKind::Exit, {}, 0, 0},
};
const std::vector<std::string> kHint = {"   hint 1", "   hint 2"};

// The prompt ends in five blanks without a line end, where the student would type. The scripted
// console does not echo the input, so in the expected output kAfter follows these blanks directly.
const std::string kPrompt =
    "\n  Напишите Ваш ответ и нажмите \"ВВОД\".\n------------------------------\n     ";
const std::string kAfter = "------------------------------\n";

struct LoopCase {
    const char* label;
    std::vector<std::string> input;
    int maxAttempts;
    // Field order: minutes left, right, wrong, point sum, asked. An accepted "3" has share 1 and
    // weight 0.8, a mark of 16, so the sum goes from 30 to 46.
    ExamCounters after;  // from {9, 2, 3, 30, 2}
    bool exitRequested;
    bool inputEnded;
    std::string output;
    // One line for each attempt that was read plus one for the closing Enter, which is awaited
    // once after the last attempt: three attempts read 4 lines.
    std::size_t linesRead;
};

TEST(AnswerLoop, CountersAndOutput) {
    const std::string verdict = "  Правильно,   оценка- \"хорошо\".\n";
    const std::string unclear = "  Непонятный ответ. \n   hint 1\n   hint 2\n";
    // Each failed attempt raises the wrong count, but the asked count rises once per question:
    // "2", "5", "3" gives wrong 3 + 2 = 5 and asked 2 + 1 = 3. Input that ends before an answer
    // also counts as wrong, and nothing follows the prompt. Input that ends at the closing wait
    // leaves the result as it was and just sets inputEnded.
    const LoopCase cases[] = {
        {"accepted", {"3", ""}, 1, {9, 3, 3, 46, 3}, false, false, kPrompt + kAfter + verdict, 2},
        {"pattern",
         {"2", ""},
         1,
         {9, 2, 4, 30, 3},
         false,
         false,
         kPrompt + kAfter + "   wrong\n",
         2},
        {"pattern wins over a later model check",
         {"2 3", ""},
         1,
         {9, 2, 4, 30, 3},
         false,
         false,
         kPrompt + kAfter + "   wrong\n",
         2},
        {"unclear", {"5", ""}, 1, {9, 2, 4, 30, 3}, false, false, kPrompt + kAfter + unclear, 2},
        {"don't know",
         {"не знаю", ""},
         1,
         {9, 2, 4, 30, 3},
         false,
         false,
         kPrompt + kAfter + "   Очень жаль. Продолжим.\n",
         2},
        {"model check before the don't-know test",
         {"3, не знаю", ""},
         1,
         {9, 3, 3, 46, 3},
         false,
         false,
         kPrompt + kAfter + verdict,
         2},
        {"exit",
         {"выход", ""},
         1,
         {9, 2, 4, 30, 3},
         true,
         false,
         kPrompt + kAfter + "   Прерываем работу.\n",
         2},
        {"end of input: no wait", {}, 1, {9, 2, 4, 30, 3}, false, true, kPrompt, 0},
        {"end of input at the wait",
         {"3"},
         1,
         {9, 3, 3, 46, 3},
         false,
         true,
         kPrompt + kAfter + verdict,
         1},
        {"three attempts, third accepted",
         {"2", "5", "3", ""},
         3,
         {9, 3, 5, 46, 3},
         false,
         false,
         kPrompt + kAfter + "   wrong\n" + kPrompt + kAfter + unclear + kPrompt + kAfter + verdict,
         4},
        {"three attempts, all failed",
         {"2", "5", "2", ""},
         3,
         {9, 2, 6, 30, 3},
         false,
         false,
         kPrompt + kAfter + "   wrong\n" + kPrompt + kAfter + unclear + kPrompt + kAfter +
             "   wrong\n" +
             "\n  Вы сделали 3 безуспешных попытки ответа на поставленный вопрос.\n Достаточно.\n",
         4},
    };
    for (const auto& c : cases) {
        textio::ScriptedConsole console(c.input);
        Exam exam(console);
        // Starting from values other than zero shows a counter that is overwritten instead of
        // raised.
        exam.Counters = {9, 2, 3, 30, 2};
        AnswerLoop(exam, Reader::Plain, kSteps, kHint, c.maxAttempts);
        EXPECT_EQ(exam.Counters.MinutesLeft, c.after.MinutesLeft) << c.label;
        EXPECT_EQ(exam.Counters.RightCount, c.after.RightCount) << c.label;
        EXPECT_EQ(exam.Counters.WrongCount, c.after.WrongCount) << c.label;
        EXPECT_EQ(exam.Counters.PointSum, c.after.PointSum) << c.label;
        EXPECT_EQ(exam.Counters.AskedCount, c.after.AskedCount) << c.label;
        EXPECT_EQ(exam.ExitRequested, c.exitRequested) << c.label;
        EXPECT_EQ(exam.InputEnded, c.inputEnded) << c.label;
        EXPECT_EQ(console.Output(), c.output) << c.label;
        EXPECT_EQ(console.LinesRead(), c.linesRead) << c.label;
    }
}

// The answer "3 выход" satisfies both steps. With the exit test in front, the model check gives no
// points and the request counts as one wrong answer; in the opposite order the same answer would
// earn 16 points.
TEST(AnswerLoop, ExitTestFirstWins) {
    const std::vector<LoopStep> steps = {{StepKind::Exit, {}, 0, 0},
                                         {StepKind::ModelCheck, kModel, 0.8, 0.8}};
    textio::ScriptedConsole console({"3 выход", ""});
    Exam exam(console);
    AnswerLoop(exam, Reader::Plain, steps, {});
    EXPECT_TRUE(exam.ExitRequested);
    EXPECT_EQ(exam.Counters.PointSum, 0);
    EXPECT_EQ(exam.Counters.WrongCount, 1);
    EXPECT_EQ(console.Output(), kPrompt + kAfter + "   Прерываем работу.\n");
}

}  // namespace
}  // namespace answers
