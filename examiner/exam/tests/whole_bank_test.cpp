// Whole exams over the real question bank: every one of the 29 questions is
// drawn at least once, answered right with a fixed parameter variant, and
// after every exam the grade file's bytes and the grade arithmetic are
// checked. The generator records what the driver and the questions ask of
// it, so the draw itself (0..29, 0 taken as 1, repeats drawn anew) is
// checked call by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "answers/testing.h"
#include "bank/bank.h"
#include "exam/exam.h"
#include "exam/fixed_clock.h"
#include "testsupport/process.h"

namespace exam {
namespace {

// One question of the bank with a right answer for one parameter variant.
struct BankRow {
    int Number;
    int Variants;  // n of the variant draw Uniform(n); 0: the question draws none
    int Variant;   // the variant the generator gives (0 when none is drawn)
    bool Graphic;  // shows its scheme on the graphics screen
    const char* Answer;
    int Mark;
};

// Right answers. The numeric ones hold for the variant given:
//   14  variant 2, Rl 70:  380000 / (70 * 1.73) = 3137.9
//   15  variant 5, Rl 50, Rt 5:  220 / (0.1 + 10) = 21.8
//   17  variant 9, Rl 30:  380000 / (30 * 1.73) = 7321.8
//   21  variant 6, Rl 50:  220 / 0.1 = 2200
//   22  variant 8, Rl 40:  380 / (40 * 1.73 / 1000) = 5491.3
//   23  variant 3, Rl 60:  220 / 0.12 = 1833.3
//   24  variant 4, Rl 60:  380000 / (60 * 1.73) = 3660.9
//   26  variant 0, Rl 80, Rt 10:  2200 / (0.16 + 20) = 109.1
//   27  variant 3, Rl 60, Rt 7:  Rp = 840 / 14060, U = 220 Rp / (2 (0.06 + Rp)) = 54.9
const BankRow kBank[] = {
    {1, 0, 0, false, "открытая проводящая часть", 16},
    {2, 0, 0, false, "TT", 16},
    {3, 0, 0, false, "прямое прикосновение", 16},
    {4, 0, 0, false, "косвенное прикосновение", 16},
    {5, 0, 0, false, "УЗО", 18},
    {6, 0, 0, false, "IT", 18},
    {7, 0, 0, false, "3", 16},
    {8, 0, 0, false, "5 6", 18},
    {9, 0, 0, false, "TN-S", 18},
    {10, 0, 0, true, "TT", 18},
    {11, 0, 0, true, "TN-S", 18},
    {12, 0, 0, true, "TN-C", 18},
    {13, 0, 0, true, "IT", 18},
    {14, 9, 2, true, "3138", 20},
    {15, 9, 5, true, "22", 20},
    {16, 9, 7, true, "2", 16},
    {17, 10, 9, true, "7322", 20},
    {18, 0, 0, false, "TN-C, TN-S", 18},
    {19, 0, 0, false, "3", 18},
    {20, 0, 0, false, "4", 20},
    {21, 9, 6, true, "2200", 20},
    {22, 9, 8, true, "5491", 20},
    {23, 9, 3, true, "1833", 20},
    {24, 10, 4, true, "3661", 20},
    {25, 10, 1, true, "0", 20},
    {26, 9, 0, true, "109", 20},
    {27, 9, 3, true, "55", 20},
    {28, 9, 5, true, "55", 20},
    {29, 10, 9, true, "1", 20},
};

// Accepted answers that earn less than the full mark, for low grades.
const BankRow kPartial[] = {
    {1, 0, 0, false, "корпус", 12},   {3, 0, 0, false, "прямое", 10},
    {4, 0, 0, false, "косвенное", 5}, {6, 0, 0, false, "Изолированная", 8},
    {8, 0, 0, false, "5", 4},
};

const BankRow& RowOf(std::span<const BankRow> rows, int number) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [number](const BankRow& r) { return r.Number == number; });
    if (it == rows.end()) throw std::logic_error("no row for question " + std::to_string(number));
    return *it;
}

// Gives its values in order and logs every call: " R" for a reseed,
// " U<n>" for Uniform(n). A value outside 0..n-1 or a call beyond the
// script is a failure of the test.
class RecordingRandom : public answers::Random {
public:
    explicit RecordingRandom(std::vector<int> values) : values_(std::move(values)) {}
    void Reseed() override { log_ += " R"; }
    int Uniform(int n) override {
        log_ += " U" + std::to_string(n);
        if (next_ >= values_.size()) {
            ADD_FAILURE() << "generator asked more often than scripted:" << log_;
            return 0;
        }
        const int v = values_[next_++];
        if (v < 0 || v >= n) ADD_FAILURE() << "scripted value " << v << " is outside 0.." << n - 1;
        return v;
    }
    const std::string& Log() const { return log_; }
    std::size_t Taken() const { return next_; }
    std::size_t Scripted() const { return values_.size(); }

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
    std::string log_;
};

// One exam: the questions in the order they are put, the generator value
// that draws each, the five clock readings (start, before each turn, after
// the last), and what they must give.
struct ExamPlan {
    std::array<int, 3> Questions;
    std::array<int, 3> Draws;
    std::array<TimeOfDay, 5> Times;
    std::array<int, 3> MinutesLeft;  // shown by each question
    int Elapsed;
    int Grade;
};

// Ten exams over the 29 questions (question 1 twice: drawn by 0, then by 1).
// Grades: P = sum of marks, f = 1.2 - E*0.2/9, g = P*f/3, rounded, at most 20.
const ExamPlan kSeries[] = {
    // 16+20+20 = 56, E 4: 20.74, capped.
    {{1, 14, 27},
     {0, 14, 27},
     {{{10, 0, 0}, {10, 0, 10}, {10, 1, 40}, {10, 3, 0}, {10, 4, 29}}},
     {9, 7, 6},
     4,
     20},
    // 56, E 9 (the limit itself): 18.67.
    {{2, 15, 28},
     {2, 15, 28},
     {{{10, 10, 29}, {10, 10, 29}, {10, 12, 0}, {10, 14, 30}, {10, 19, 29}}},
     {9, 7, 4},
     9,
     19},
    // 16+16+20 = 52; a start at second 45 counts a minute more; E 9: 17.33.
    {{3, 16, 29},
     {3, 16, 29},
     {{{11, 0, 45}, {11, 0, 50}, {11, 1, 10}, {11, 1, 29}, {11, 9, 45}}},
     {9, 9, 9},
     9,
     17},
    // 56; the third question starts with 0 minutes left; E 9: 18.67.
    {{4, 17, 24},
     {4, 17, 24},
     {{{12, 0, 0}, {12, 0, 0}, {12, 3, 0}, {12, 8, 59}, {12, 9, 29}}},
     {9, 6, 0},
     9,
     19},
    // 18+18+20 = 56, E 8: 19.08.
    {{5, 18, 25},
     {5, 18, 25},
     {{{13, 30, 0}, {13, 30, 0}, {13, 31, 0}, {13, 32, 0}, {13, 38, 0}}},
     {9, 8, 7},
     8,
     19},
    // 56 at once: 22.4, capped.
    {{6, 19, 26},
     {6, 19, 26},
     {{{14, 0, 0}, {14, 0, 0}, {14, 0, 0}, {14, 0, 0}, {14, 0, 0}}},
     {9, 9, 9},
     0,
     20},
    // 16+20+18 = 54, E 5: 19.6 rounds up, under the cap.
    {{7, 20, 10},
     {7, 20, 10},
     {{{15, 0, 0}, {15, 0, 5}, {15, 2, 0}, {15, 4, 0}, {15, 5, 0}}},
     {9, 7, 5},
     5,
     20},
    // 18+20+18 = 56, E 6: 19.91.
    {{8, 21, 11},
     {8, 21, 11},
     {{{16, 0, 0}, {16, 0, 0}, {16, 2, 30}, {16, 4, 0}, {16, 6, 10}}},
     {9, 6, 5},
     6,
     20},
    // 56, E 7: 19.496 rounds down.
    {{9, 22, 12},
     {9, 22, 12},
     {{{17, 0, 0}, {17, 0, 0}, {17, 3, 0}, {17, 6, 0}, {17, 7, 0}}},
     {9, 6, 3},
     7,
     19},
    // 18+20+16 = 54, E 8: 18.4.
    {{13, 23, 1},
     {13, 23, 1},
     {{{18, 0, 0}, {18, 0, 0}, {18, 2, 0}, {18, 5, 0}, {18, 8, 0}}},
     {9, 7, 4},
     8,
     18},
};

// Exams with partial marks around the pass grade 9.
const ExamPlan kLowGrades[] = {
    // 12+8+4 = 24, E 9: 8, fails.
    {{1, 6, 8},
     {1, 6, 8},
     {{{9, 0, 0}, {9, 0, 0}, {9, 4, 0}, {9, 6, 0}, {9, 9, 0}}},
     {9, 5, 3},
     9,
     8},
    // 12+10+5 = 27, E 9: 9, passes.
    {{1, 3, 4},
     {0, 3, 4},
     {{{9, 20, 0}, {9, 20, 0}, {9, 21, 0}, {9, 25, 0}, {9, 29, 0}}},
     {9, 8, 4},
     9,
     9},
    // 5+8+4 = 17 at once: 6.8, fails.
    {{4, 6, 8},
     {4, 6, 8},
     {{{9, 40, 0}, {9, 40, 0}, {9, 40, 0}, {9, 40, 0}, {9, 40, 0}}},
     {9, 9, 9},
     0,
     7},
};

const std::string kNamePrompt =
    "  Введите Ваше имя (максимум 8 символов), отличное от других студентов.\n";

std::string Verdict(int mark) {
    if (mark <= 12) return "  Близко к истине,  оценка- \"удовлетворительно\".\n";
    if (mark <= 16) return "  Правильно,   оценка- \"хорошо\".\n";
    return "  Точный ответ,   оценка- \"отлично\".\n";
}

// The line that closes the reading of an answer.
std::string AnswerReadEnd(answers::Reader reader) {
    return reader == answers::Reader::Lowercase ? "        --------------------------\n"
                                                : "     ------------------------------\n";
}

std::string Results(int elapsed, bool passed) {
    return "\n\n\n\n"
           "          Достигнутые результаты:\n"
           "      Общее количество вопросов-          3\n"
           "      Количество заданных вопросов-       3\n"
           "      Количество правильных ответов-      3\n"
           "      Количество неправильных ответов-    0\n"
           "      Затраченное время-                  " +
           std::to_string(elapsed) + " мин.\n\n" +
           (passed ? "       Зачет сдан, поздравляю!\n" : "       Зачет не сдан, сожалею!\n");
}

std::string GradeRecord(int grade) { return std::string{static_cast<char>(grade), '\0'}; }

class WholeBank : public ::testing::Test {
protected:
    // Runs one exam of the plan with the student's answers from `rows` and
    // checks all it must give; returns the grade record it should append.
    std::string RunPlan(const ExamPlan& plan, std::span<const BankRow> rows,
                        const std::string& student) {
        SCOPED_TRACE("exam of questions " + std::to_string(plan.Questions[0]) + ", " +
                     std::to_string(plan.Questions[1]) + ", " + std::to_string(plan.Questions[2]));
        std::vector<std::string> input = {student};
        std::vector<int> draws;
        std::string expectedLog = " R";  // the driver seeds once
        std::string expectedQuestions;
        std::string expectedGraphics;
        answers::ExamCounters counters;
        for (std::size_t turn = 0; turn < 3; ++turn) {
            const BankRow& row = RowOf(rows, plan.Questions[turn]);
            const answers::Question* question = bank::FindQuestion(row.Number);
            if (question == nullptr) {
                ADD_FAILURE() << "question " << row.Number << " is not in the bank";
                return "";
            }
            // Every question asked before comes out of the generator once
            // more first, latest first, and is drawn anew; question 1 comes
            // back as the other of 0 and 1.
            for (std::size_t earlier = turn; earlier-- > 0;) {
                const int value =
                    plan.Questions[earlier] == 1 ? 1 - plan.Draws[earlier] : plan.Draws[earlier];
                draws.push_back(value);
                expectedLog += " U30";
            }
            draws.push_back(plan.Draws[turn]);
            expectedLog += " U30";
            if (row.Variants > 0) {
                draws.push_back(row.Variant);
                expectedLog += " R U" + std::to_string(row.Variants);
            }
            input.push_back(row.Answer);
            input.push_back("");
            if (row.Graphic) expectedGraphics += "EnterGraphics LeaveGraphics ";

            // The question alone, with the counters it must see at its turn.
            counters.MinutesLeft = static_cast<std::int16_t>(plan.MinutesLeft[turn]);
            const auto alone =
                answers::testing::RunScripted(*question, {row.Answer, ""}, counters, {row.Variant});
            EXPECT_NE(
                alone.transcript.find(AnswerReadEnd(question->AnswerReader) + Verdict(row.Mark)),
                std::string::npos)
                << "question " << row.Number << " does not accept «" << row.Answer << "»";
            EXPECT_EQ(alone.counters.PointSum, counters.PointSum + row.Mark)
                << "question " << row.Number;
            EXPECT_EQ(alone.counters.RightCount, counters.RightCount + 1)
                << "question " << row.Number;
            EXPECT_EQ(alone.counters.WrongCount, 0) << "question " << row.Number;
            EXPECT_EQ(alone.reseeds, row.Variants > 0 ? 1 : 0) << "question " << row.Number;
            expectedQuestions += alone.transcript;
            counters = alone.counters;
        }
        input.push_back("");  // the closing wait

        textio::ScriptedConsole console(std::move(input));
        answers::testing::RecordingGraph graph;
        FixedClock clock({plan.Times.begin(), plan.Times.end()});
        RecordingRandom random(draws);
        std::ostringstream errors;
        Devices devices{
            console, graph,         clock, random, [&console] { console.WriteLine("<clear>"); },
            errors,  folder_.Path()};
        EXPECT_EQ(RunExam(devices, bank::FindQuestion), 0);

        EXPECT_EQ(random.Log(), expectedLog);
        EXPECT_EQ(random.Taken(), random.Scripted());
        EXPECT_EQ(clock.Reads(), 5u);
        EXPECT_EQ(console.LinesRead(), 8u);
        EXPECT_EQ(errors.str(), "");
        EXPECT_EQ(counters.PointSum, [&] {
            int sum = 0;
            for (int q : plan.Questions) sum += RowOf(rows, q).Mark;
            return sum;
        }());

        const std::string& out = console.Output();
        EXPECT_EQ(out.rfind("<clear>\n", 0), 0u);
        const std::size_t afterName = out.find(kNamePrompt);
        EXPECT_NE(afterName, std::string::npos);
        if (afterName != std::string::npos) {
            EXPECT_EQ(out.substr(afterName + kNamePrompt.size()),
                      expectedQuestions + Results(plan.Elapsed, plan.Grade >= PassGrade));
        }

        std::string graphics;
        for (const std::string& call : graph.calls) {
            if (call == "EnterGraphics" || call == "LeaveGraphics") graphics += call + " ";
        }
        EXPECT_EQ(graphics, expectedGraphics);
        return GradeRecord(plan.Grade);
    }

    testsupport::TempFolder folder_;
};

TEST_F(WholeBank, EveryNumberHasAQuestion) {
    std::vector<int> all(29);
    for (int n = 1; n <= 29; ++n) all[static_cast<std::size_t>(n - 1)] = n;
    EXPECT_EQ(bank::AvailableNumbers(), all);
    for (int n = 1; n <= 29; ++n) {
        const answers::Question* q = bank::FindQuestion(n);
        ASSERT_NE(q, nullptr) << n;
        EXPECT_EQ(q->Number, n);
        const BankRow& row = RowOf(kBank, n);
        EXPECT_EQ(q->VariantCount, row.Variants) << "question " << n;
        EXPECT_EQ(q->Graphic, row.Graphic) << "question " << n;
    }
    EXPECT_EQ(std::count_if(std::begin(kBank), std::end(kBank),
                            [](const BankRow& r) { return r.Graphic; }),
              17);
}

// Ten exams of one student: every question is drawn and answered right, and
// the grade file grows by one record per exam.
TEST_F(WholeBank, SeriesOverTheWholeBank) {
    std::vector<int> drawn;
    for (const ExamPlan& plan : kSeries)
        drawn.insert(drawn.end(), plan.Questions.begin(), plan.Questions.end());
    for (int n = 1; n <= 29; ++n)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), n), drawn.end()) << n;

    std::string file;
    for (const ExamPlan& plan : kSeries) {
        file += RunPlan(plan, kBank, "Иванова");
        EXPECT_EQ(folder_.Read("Иванова.DOC"), file);
    }
    EXPECT_EQ(file.size(), 20u);
}

TEST_F(WholeBank, LowGradesAroundThePassGrade) {
    std::string file;
    for (const ExamPlan& plan : kLowGrades) {
        file += RunPlan(plan, kPartial, "Ли");
        EXPECT_EQ(folder_.Read("Ли.DOC"), file);
    }
    EXPECT_EQ(file, std::string("\x08\0\x09\0\x07\0", 6));
}

// The generator values 0 and 1 both give question 1, 29 gives question 29;
// values of questions asked already, however often they come, are drawn
// anew; every draw asks for Uniform(30).
TEST_F(WholeBank, DrawClampsZeroAndSkipsRepeats) {
    const BankRow& q1 = RowOf(kBank, 1);
    const BankRow& q29 = RowOf(kBank, 29);
    const BankRow& q2 = RowOf(kBank, 2);
    textio::ScriptedConsole console({"Ab", q1.Answer, "", q29.Answer, "", q2.Answer, "", ""});
    answers::testing::RecordingGraph graph;
    FixedClock clock({{10, 0, 0}});
    // Turn 1: 1. Turn 2: 0 and 1 are question 1 again, then 29 with its
    // variant. Turn 3: 29, 0, 1, 29 are all asked already, then 2.
    RecordingRandom random({1, 0, 1, 29, q29.Variant, 29, 0, 1, 29, 2});
    std::ostringstream errors;
    Devices devices{console, graph, clock, random, {}, errors, folder_.Path()};
    EXPECT_EQ(RunExam(devices, bank::FindQuestion), 0);
    EXPECT_EQ(random.Log(), " R U30 U30 U30 U30 R U10 U30 U30 U30 U30 U30");
    EXPECT_EQ(random.Taken(), random.Scripted());
    // 16 + 20 + 16 = 52 at once: 20.8, capped.
    EXPECT_EQ(folder_.Read("Ab.DOC"), GradeRecord(20));
    EXPECT_NE(console.Output().find(Results(0, true)), std::string::npos);
}

}  // namespace
}  // namespace exam
