// The question runner: a text question and a numeric graphic question written
// as data, put to a scripted student.
#include <gtest/gtest.h>

#include <cmath>

#include "answers/runner.h"
#include "answers/testing.h"

namespace answers {
namespace {

using testing::RecordingGraph;
using testing::RunScripted;

// A theory question in the form the bank uses.
Question TextQuestion() {
    Question q;
    // This is the number in the bank and not what {Number} shows: the placeholder takes the asked
    // count plus one, so the transcript below says "Вопрос 2" for question 3.
    q.Number = 3;
    q.AnswerReader = Reader::Lowercase;
    q.ClearsScreen = true;
    q.LinesAbove = {
        "", "", "   Осталось {MinutesLeft} минут.    Вопрос {Number}", "", "   Сколько фаз?", ""};
    // The order decides the verdict. A single "1" or "2" has share 0.5 of the first row and is
    // refused at once, even beside a right "3". The full answer has to stand before the partial
    // one, because "три фазы" also fills "&тр&фаз&" and would then earn a lower mark.
    q.Steps = {
        DiagnosticCheck(0.2, {{"&1&2&"}, {"   Ответ неверный."}}),
        ModelCheck(0.8, 0.8, {{"&три&", "&3&"}, {}}),
        ModelCheck(0.4, 0.5, {{"&тр&фаз&"}, {"   Ответ неполный. "}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Требуется написать число фаз."};
    return q;
}

// A numeric graphic question: the variant picks the table row, the right
// answer is computed from it and becomes a keyword row.
Question NumericQuestion() {
    // Static, because the VariantValues lambda uses the table without a capture and runs after
    // this function has returned.
    static const int kRl[] = {80, 70, 60};
    Question q;
    q.Number = 24;
    q.Graphic = true;
    q.VariantCount = 3;
    q.LinesAbove = {"   Осталось {MinutesLeft} минут.      Вопрос {Number}", "  Дано: Rл={Rl}"};
    // The band shows in the transcript as two empty lines between the lines above and the lines
    // below.
    q.BandLines = 2;
    q.LinesBelow = {"  Определить ток."};
    // The variant indexes kRl without a check, so VariantCount must not exceed its three entries.
    // Variant 0 gives 380000 / 138.4 = 2745.7, so I3 = 2746 and I3plus1 = 2747.
    q.VariantValues = [](int variant) {
        const int rl = kRl[variant];
        const long long i3 = std::llround(380000 / (rl * 1.73));
        return Values{{"Rl", rl}, {"I3", i3}, {"I3plus1", i3 + 1}};
    };
    q.Scheme = [](screen::Graph& g, int variant) { g.Line(0, 0, variant, 1); };
    // The model check must come first. The diagnostic rows catch digits: one digit found out of
    // five is share 0.2, above the threshold 0.1, so a correct number would be called an error if
    // this step ran earlier.
    q.Steps = {
        ModelCheck(0.8, 1.0, {{"&{I3}&", "&{I3plus1}&"}, {}}),
        DiagnosticCheck(0.1, {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Ошибочный ответ."}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Не приведено значение тока."};
    return q;
}

TEST(QuestionRunner, TextQuestionTranscript) {
    // One question was asked before, hence number 2. The answer contains "три", which fills a row
    // of one keyword: 1 * 0.8 * 20 = 16 points.
    const auto run = RunScripted(TextQuestion(), {"три фазы", ""}, {7, 0, 0, 0, 1});
    EXPECT_EQ(run.transcript,
              "<clear>\n\n\n   Осталось 7 минут.    Вопрос 2\n\n   Сколько фаз?\n\n"
              "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"\n"
              "------------------------------\n     "
              "   --------------------------\n"
              "  Правильно,   оценка- \"хорошо\".\n");
    EXPECT_EQ(run.counters.PointSum, 16);
    EXPECT_EQ(run.counters.RightCount, 1);
    EXPECT_EQ(run.counters.WrongCount, 0);
    EXPECT_EQ(run.counters.AskedCount, 2);
    EXPECT_EQ(run.linesRead, 2u);
    EXPECT_EQ(run.reseeds, 0);
}

// "много" contains none of the keywords, so no step fires and the hint follows the message about
// an unclear answer.
TEST(QuestionRunner, UnclearAnswerWritesHint) {
    const auto run = RunScripted(TextQuestion(), {"много", ""});
    EXPECT_NE(run.transcript.find("  Непонятный ответ. \n   Требуется написать число фаз.\n"),
              std::string::npos);
    EXPECT_EQ(run.counters.WrongCount, 1);
    EXPECT_EQ(run.counters.AskedCount, 1);
}

TEST(QuestionRunner, NumericGraphicQuestion) {
    RecordingGraph graph;
    // Variant 1: Rl = 70, I3 = Round(380000 / 121.1) = 3138.
    const auto run =
        RunScripted(NumericQuestion(), {"I=3139 А", ""}, {5, 1, 1, 16, 1}, {1}, &graph);
    EXPECT_EQ(run.transcript,
              "   Осталось 5 минут.      Вопрос 2\n  Дано: Rл=70\n\n\n  Определить ток.\n"
              "\n  Напишите Ваш ответ и нажмите \"ВВОД\".\n------------------------------\n     "
              "------------------------------\n"
              "  Точный ответ,   оценка- \"отлично\".\n");
    EXPECT_EQ(run.counters.PointSum, 36);
    EXPECT_EQ(run.counters.RightCount, 2);
    EXPECT_EQ(run.counters.WrongCount, 1);
    // The question with variants reseeds the generator once; the text question above does not
    // touch it.
    EXPECT_EQ(run.reseeds, 1);
    EXPECT_EQ(graph.calls,
              (std::vector<std::string>{"EnterGraphics", "Line 0 0 1 1", "LeaveGraphics"}));
}

// When graphics cannot be entered, the scheme is not drawn and LeaveGraphics is not called, but
// the question is still asked. Value 0 picks Rl = 80, and "12" hits two digits of five, share 0.4,
// so the diagnosis fires.
TEST(QuestionRunner, NoGraphicsMeansNoDrawing) {
    RecordingGraph graph(false);
    const auto run = RunScripted(NumericQuestion(), {"12", ""}, {}, {0}, &graph);
    EXPECT_NE(run.transcript.find("   Ошибочный ответ.\n"), std::string::npos);
    EXPECT_EQ(graph.calls, (std::vector<std::string>{"EnterGraphics"}));
}

TEST(QuestionRunner, PlaceholdersAndTables) {
    const ExamCounters counters{3, 0, 0, 0, 4};
    EXPECT_EQ(FillPlaceholders("{MinutesLeft}/{Number}/{X}", counters, {{"X", -12}}), "3/5/-12");
    // An unknown name throws instead of staying in the text, so a misspelt placeholder in a
    // question does not reach the student.
    EXPECT_THROW(FillPlaceholders("{Y}", counters, {}), std::logic_error);
    // FillRows keeps the rows as they stand, the empty comment included; BuildTable also splits
    // the keywords and leaves that empty comment out.
    const TableRows filled = FillRows({{"&{X}&"}, {"a{Number}", ""}}, counters, {{"X", 7}});
    EXPECT_EQ(filled.Keywords, std::vector<std::string>{"&7&"});
    EXPECT_EQ(filled.Comments, (std::vector<std::string>{"a5", ""}));
    const AnswerTable t = BuildTable({{"&{X}&"}, {"a{Number}", ""}}, counters, {{"X", 7}});
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].Keywords, std::vector<std::u32string>{U"7"});
    EXPECT_EQ(t.Comments, std::vector<std::string>{"a5"});
    // A row is cut to 80 characters after its placeholders are filled: the
    // last keyword loses its closing "&" and with it its place in the row.
    const std::string row = "&" + std::string(74, 'x') + "&{X}&";
    EXPECT_EQ(FillRows({{row}, {}}, counters, {{"X", 1234}}).Keywords[0],
              "&" + std::string(74, 'x') + "&1234");
    EXPECT_EQ(BuildTable({{row}, {}}, counters, {{"X", 1234}}).Rows[0].Keywords.size(), 1u);
}

}  // namespace
}  // namespace answers
