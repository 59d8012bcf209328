// IT network calculation questions 24, 25 and 29: the numbers computed for
// every variant, the accepted answers and the recognised wrong ones, the
// order of the steps, the exact screen of one variant and the pixels of the
// fault marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "answers/runner.h"
#include "answers/testing.h"
#include "bank/bank.h"
#include "bank/it_calc.h"
#include "screen/raster.h"

namespace bank {
namespace {

using answers::ExamCounters;
using answers::testing::NumberRow;
using answers::testing::QuestionRun;
using answers::testing::RunScripted;

// The unnamed namespace keeps this helper private to its source file, so a helper of the same name
// in another test can't clash with it. A number that isn't in the bank throws rather than yielding
// a null question.
const answers::Question& Get(int number) {
    const answers::Question* q = FindQuestion(number);
    if (q == nullptr) throw std::runtime_error("no question " + std::to_string(number));
    return *q;
}

// What the question writes after the answer was read.
std::string AfterAnswer(const std::string& transcript) {
    // Must equal the indented row printed once the answer is in, down to its spaces; the row above
    // the input has none.
    const std::string read = "     ------------------------------\n";
    // Searches from the end, so only what follows the last such row is judged.
    const std::size_t at = transcript.rfind(read);
    return at == std::string::npos ? "<no answer read>" : transcript.substr(at + read.size());
}

// The variant goes in as the scripted random draw. Draws are reduced modulo 10, so 0 to 9 select
// exactly that variant and 14 would select variant 4.
QuestionRun Answer(int number, int variant, const std::string& answer) {
    return RunScripted(Get(number), {answer, ""}, {}, {variant});
}

// Looks values up by name, so the order in which they are computed is irrelevant. A missing name
// throws; returning 0 instead could hide a misspelt key behind a misleading number.
long long ValueOf(const answers::Values& values, const std::string& name) {
    for (const auto& [key, value] : values) {
        if (key == name) return value;
    }
    throw std::runtime_error("no value " + name);
}

const std::string kExcellent = "  Точный ответ,   оценка- \"отлично\".\n";
// The same remark appears without the line feed in the table test below: the stored comment has
// none, the transcript does.
const std::string kSinglePhase = "   Ошибка:  определен однофазный ток КЗ. \n";
// Question 24's verdict for an answer that has digits but matches no row. Questions 25 and 29 use
// kTooHigh and kWrongResult in that place.
const std::string kWrongNumber = "   Ошибочный ответ.\n";
// Shared by questions 25 and 29, though they forbid different things: a comma or a point is
// refused in 25 and allowed in 29.
const std::string kForbidden = "   Ошибка: символы в записи числа недопустимы. \n";
const std::string kTooHigh = "   Результат завышен. \n";
const std::string kWrongResult = "   Результат неверный. \n";
const std::string kSorry = "   Очень жаль. Продолжим.\n";
const std::string kStop = "   Прерываем работу.\n";

// ---- Question 24: the rows of every line-wire resistance ----

struct ThreePhaseRows {
    // Line-wire resistance in milliohms, the key of the row and the only input that changes these
    // currents.
    int rl;
    // Accepted currents in amperes, paired by position with modelNames below. T is I3 rounded to
    // tens, so 2746 gives 2750 and T-10 gives 2740.
    std::vector<long long> model;        // I3, T, T-10, I3-1, I3+1, I'
    // Currents of the single-phase mistake, recognised so that they get their own remark. They fit
    // 220 V over two wires: 220 / (2·0.08) = 1375.
    std::vector<long long> singlePhase;  // I1, I1+1
};

// One row for each distinct resistance, since variants that share it share the currents. For 80
// milliohms I3 fits 380 / (1.73·0.08) = 2745.7, rounded to 2746, and I' fits 220 / 0.08 = 2750.
// With 1.732 the first would come out near 2742, so the short root matters. Values may repeat
// within a row, as 2750 does here.
const ThreePhaseRows kThreePhaseRows[] = {
    {80, {2746, 2750, 2740, 2745, 2747, 2750}, {1375, 1376}},
    {70, {3138, 3140, 3130, 3137, 3139, 3143}, {1571, 1572}},
    {60, {3661, 3660, 3650, 3660, 3662, 3667}, {1833, 1834}},
    {50, {4393, 4390, 4380, 4392, 4394, 4400}, {2200, 2201}},
    {40, {5491, 5490, 5480, 5490, 5492, 5500}, {2750, 2751}},
    {30, {7322, 7320, 7310, 7321, 7323, 7333}, {3667, 3668}},
};

// Names a failing row by its resistance instead of printing raw bytes.
void PrintTo(const ThreePhaseRows& rows, std::ostream* os) { *os << "Rl " << rows.rl; }

// Returns a reference into the constant table, valid for the whole run. A variant with a new
// resistance needs a new row here, or the tests that use it throw.
const ThreePhaseRows& RowsFor(int rl) {
    for (const auto& rows : kThreePhaseRows) {
        if (rows.rl == rl) return rows;
    }
    throw std::runtime_error("no rows for Rl " + std::to_string(rl));
}

// Several variants can share a resistance; the lowest index is enough to run the question. 80
// gives variant 0, 60 gives 3 and 40 gives 7.
int FirstVariantWith(int rl) {
    for (int v = 0; v < ItVariantCount; ++v) {
        if (ItLineWireResistance(v) == rl) return v;
    }
    throw std::runtime_error("no variant with Rl " + std::to_string(rl));
}

TEST(ItThreePhase, LineWireResistanceOfEveryVariant) {
    // Sized by ItVariantCount: with fewer variants this no longer compiles, and with more the
    // added entries are 0 and fail the comparison.
    const int expected[ItVariantCount] = {80, 80, 70, 60, 60, 50, 50, 40, 40, 30};
    for (int v = 0; v < ItVariantCount; ++v) EXPECT_EQ(ItLineWireResistance(v), expected[v]) << v;
}

// Checks the computation alone, without running the question, so a failure here points to the
// arithmetic and not to the matching of answers.
TEST(ItThreePhase, ComputedNumbersOfEveryVariant) {
    // The order must follow the model column of ThreePhaseRows, because names and numbers are
    // paired by index.
    const char* modelNames[] = {"I3", "T", "T-10", "I3-1", "I3+1", "I'"};
    const char* singleNames[] = {"I1", "I1+1"};
    for (int v = 0; v < ItVariantCount; ++v) {
        const ThreePhaseRows& rows = RowsFor(ItLineWireResistance(v));
        const answers::Values values = ItThreePhaseAnswers(v);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(ValueOf(values, modelNames[i]), rows.model[i]) << v;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(ValueOf(values, singleNames[i]), rows.singlePhase[i]) << v;
    }
}

// Checks the step between the computed numbers and the judged answers: the keyword tables filled
// in for each variant.
TEST(ItThreePhase, TablesOfEveryVariant) {
    const answers::Question& q = Get(24);
    // Must hold before steps 0 and 1 are indexed, so it ends the test on failure.
    ASSERT_EQ(q.Steps.size(), 5u);
    for (int v = 0; v < ItVariantCount; ++v) {
        const ThreePhaseRows& rows = RowsFor(ItLineWireResistance(v));
        const answers::Values values = q.VariantValues(v);
        // The single-phase table is step 0, ahead of the accepted numbers in step 1. That order
        // decides cases such as Rl 40, where an answer of 2750 is the single-phase current.
        const answers::TableRows single = answers::FillRows(q.Steps[0].Table, {}, values);
        EXPECT_EQ(single.Keywords, (std::vector<std::string>{NumberRow(rows.singlePhase[0]),
                                                             NumberRow(rows.singlePhase[1])}))
            << v;
        // Two keywords share this one comment, so both I1 and I1+1 lead to the same remark.
        EXPECT_EQ(single.Comments,
                  std::vector<std::string>{"   Ошибка:  определен однофазный ток КЗ. "})
            << v;
        const answers::TableRows model = answers::FillRows(q.Steps[1].Table, {}, values);
        // Six rows are expected even when numbers coincide, as with Rl 60, where T and I3-1 are
        // both 3660: duplicates are not merged.
        ASSERT_EQ(model.Keywords.size(), 6u) << v;
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(model.Keywords[i], NumberRow(rows.model[i])) << v;
        // Accepted rows carry no comment, which is why a right answer prints the verdict line and
        // nothing more.
        EXPECT_TRUE(model.Comments.empty()) << v;
    }
}

class ItThreePhaseAnswersByResistance : public ::testing::TestWithParam<ThreePhaseRows> {};

// Runs the full question for every number in a row. One variant per resistance suffices, as the
// tables are already checked for all of them.
TEST_P(ItThreePhaseAnswersByResistance, ModelNumbersAcceptedSinglePhaseDiagnosed) {
    const ThreePhaseRows& rows = GetParam();
    const int variant = FirstVariantWith(rows.rl);
    for (long long number : rows.model) {
        const QuestionRun run = Answer(24, variant, std::to_string(number));
        EXPECT_EQ(AfterAnswer(run.transcript), kExcellent) << number;
        // Question 24 knows no partial marks: I3 itself, its neighbours and the rounded forms all
        // earn the full 20.
        EXPECT_EQ(run.counters.PointSum, 20) << number;
        EXPECT_EQ(run.counters.RightCount, 1) << number;
        EXPECT_EQ(run.counters.WrongCount, 0) << number;
    }
    for (long long number : rows.singlePhase) {
        const QuestionRun run = Answer(24, variant, std::to_string(number));
        EXPECT_EQ(AfterAnswer(run.transcript), kSinglePhase) << number;
        EXPECT_EQ(run.counters.PointSum, 0) << number;
        EXPECT_EQ(run.counters.WrongCount, 1) << number;
    }
}

// The lambda names the tests Rl80, Rl70 and so on. GoogleTest needs these names to be unique, so a
// resistance may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(EveryLineWire, ItThreePhaseAnswersByResistance,
                         ::testing::ValuesIn(kThreePhaseRows),
                         [](const auto& p) { return "Rl" + std::to_string(p.param.rl); });

// ---- Answers with their outcome, in the order the steps run ----

struct Case {
    // Question and variant together fix the data; the rest describes the outcome of one answer.
    int question;
    int variant;
    const char* answer;
    std::string written;  // everything after the answer was read
    int mark;             // PointSum; WrongCount 1 when 0
    // Defaults to false, so only the rows that really leave the exam mention it. The others
    // thereby prove that the flag stays clear.
    bool exit = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "question " << c.question << " variant " << c.variant << " answer «" << c.answer << "»";
}

class ItAnswers : public ::testing::TestWithParam<Case> {};

// Common check for all three questions. Every outcome consumes two lines and counts one question
// as asked, even a request to leave.
TEST_P(ItAnswers, JudgedAsExpected) {
    const Case& c = GetParam();
    const QuestionRun run = Answer(c.question, c.variant, c.answer);
    EXPECT_EQ(AfterAnswer(run.transcript), c.written);
    EXPECT_EQ(run.counters.PointSum, c.mark);
    EXPECT_EQ(run.counters.RightCount, c.mark > 0 ? 1 : 0);
    EXPECT_EQ(run.counters.WrongCount, c.mark > 0 ? 0 : 1);
    EXPECT_EQ(run.counters.AskedCount, 1);
    EXPECT_EQ(run.exitRequested, c.exit);
    EXPECT_EQ(run.linesRead, 2u);
    // These questions draw a variant, so exactly one reseed is expected, whatever the answer.
    EXPECT_EQ(run.reseeds, 1);
}

// Repeats one answer for all variants; the exit flag keeps its default. Only the pointer to the
// answer is stored, so the text has to outlive the cases, as a string literal does.
std::vector<Case> EveryVariant(int question, const char* answer, const std::string& written,
                               int mark) {
    std::vector<Case> cases;
    for (int v = 0; v < ItVariantCount; ++v) cases.push_back({question, v, answer, written, mark});
    return cases;
}

// The hints are the last resort, for answers no step recognised: "много" here, a lone Latin "Q" or
// "V" in the other two questions.
const std::string kHint24 =
    "  Непонятный ответ. \n   Не приведено значение тока трехфазного КЗ в Амперах.\n";
const std::string kHint25 =
    "  Непонятный ответ. \n   Требуется написать число - величину тока (А) однофазного КЗ на корпус.\n";
const std::string kHint29 =
    "  Непонятный ответ. \n Требуется написать число - величину напряжения косвенного прикосновения.\n";

// Matching searches inside the answer, so units and extra digits don't hurt. Any digit leads to a
// verdict before the phrases are tried: "не знаю, 5" is a wrong number, and "выход 2746" earns 20
// without setting the exit flag.
INSTANTIATE_TEST_SUITE_P(
    Question24, ItAnswers,
    ::testing::Values(Case{24, 0, "2800", kWrongNumber, 0},
                      // Rl = 40: 2750 is the single-phase current there, not a model row.
                      Case{24, 7, "2750", kSinglePhase, 0}, Case{24, 0, "2750", kExcellent, 20},
                      Case{24, 0, "I=2746 A", kExcellent, 20},
                      Case{24, 0, "12746", kExcellent, 20},  // found inside a longer number
                      // The checks come first: don't-know and exit only see answers without digits.
                      Case{24, 0, "не знаю", kSorry, 0}, Case{24, 0, "не знаю, 5", kWrongNumber, 0},
                      Case{24, 0, "выход", kStop, 0, true},
                      Case{24, 0, "выход 2746", kExcellent, 20},
                      Case{24, 0, "выход 1375", kSinglePhase, 0},
                      Case{24, 0, "много", kHint24, 0}));

// Only 0 is right for every variant, because an isolated neutral leaves just the leakage through
// the insulation. In variant 4 that is 220 / 8000 = 0.0275 A per phase, and even three times that,
// 0.0825 A, rounds to 0.
INSTANTIATE_TEST_SUITE_P(Question25Accepts0, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(25, "0", kExcellent, 20)));
INSTANTIATE_TEST_SUITE_P(Question25Rejects1, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(25, "1", kTooHigh, 0)));
// The answer holds the accepted 0 and also a 5, yet gets the remark about symbols: the comma is
// tested before any digit.
INSTANTIATE_TEST_SUITE_P(Question25RejectsComma, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(25, "0,05", kForbidden, 0)));

// "100" contains the accepted 0 but is too high, so the digits 1 to 9 are tested before the 0. The
// phrases come before the Cyrillic letter test; otherwise "не знаю 0" would be refused for its
// letters.
INSTANTIATE_TEST_SUITE_P(
    Question25, ItAnswers,
    ::testing::Values(Case{25, 3, "0.5", kForbidden, 0}, Case{25, 3, "ноль", kForbidden, 0},
                      Case{25, 3, "I=0 A", kExcellent,
                           20},  // Latin letters are not in the letters table
                      Case{25, 3, "9", kTooHigh, 0}, Case{25, 3, "100", kTooHigh, 0},
                      // Don't-know and exit come before every check.
                      Case{25, 3, "не знаю 0", kSorry, 0}, Case{25, 3, "выход 0", kStop, 0, true},
                      Case{25, 3, "Q", kHint25, 0}));

// Both 0 and 1 are accepted. In variant 4 three phase shares through Rt give 0.0825 A · 6 ohm =
// 0.495 V, right next to the rounding limit.
INSTANTIATE_TEST_SUITE_P(Question29Accepts0, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(29, "0", kExcellent, 20)));
INSTANTIATE_TEST_SUITE_P(Question29Accepts1, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(29, "1", kExcellent, 20)));
// The point passes here, unlike in question 25, and the 4 is what fails the answer even though it
// also holds a 0.
INSTANTIATE_TEST_SUITE_P(Question29RejectsDigit4, ItAnswers,
                         ::testing::ValuesIn(EveryVariant(29, "0.4", kWrongResult, 0)));

// The order is phrases, forbidden letters, wrong digits, accepted digits. So "1 в" fails on its
// Cyrillic letter despite the right number, and "выход 1" leaves the exam.
INSTANTIATE_TEST_SUITE_P(
    Question29, ItAnswers,
    ::testing::Values(Case{29, 5, "10", kExcellent, 20},  // holds both model keywords
                      Case{29, 5, "2", kWrongResult, 0},
                      Case{29, 5, "0,5", kWrongResult,
                           0},  // the comma is allowed here, the 5 is not
                      Case{29, 5, "а", kForbidden, 0}, Case{29, 5, "1 в", kForbidden, 0},
                      Case{29, 5, "не знаю 1", kSorry, 0}, Case{29, 5, "выход 1", kStop, 0, true},
                      Case{29, 5, "V", kHint29, 0}));

// ---- Screens ----

const std::string kNetworkData60 =
    "    Сопротивления элементов сети: провод линии A,B,C,N: Rл=60 миллиОм (mOм),\n"
    "   заземляющий провод PE: Rpe=60 mOм, заземляющее устройство Rt=6 Oм;\n"
    "   емкостное сопротивление изоляции провода линии A,B,C,N: Xc=8000 Ом.\n"
    "    Сопротивлением питающего трансформатора и реактивным сопротивлением\n"
    "   проводов пренебречь. \n";

TEST(ItScreens, Question25Variant4) {
    // 14 taken modulo 10 gives variant 4: P 19, In 35, Rl 60, Rt 6, Xc 8000.
    const QuestionRun run = RunScripted(Get(25), {"0", ""}, ExamCounters{6, 1, 0, 16, 1}, {14});
    // The full transcript in order: heading, given data, legend, fault, network data, task, input
    // rows and verdict. All values come from variant 4, and the heading counts the question being
    // asked, not those answered.
    EXPECT_EQ(run.transcript,
              "    Осталось 6 минут.     Вопрос 2\n"
              "  Дано: эл.сеть 380/220 В с режимом нейтрали IT. \n" +
                  std::string(12, '\n') +
                  "     T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  \n"
                  "     P1,P2 -электроприемники; CPI - устройство контроля изоляции.\n"
                  "\n"
                  "    В электроприемнике P2 произошло однофазное замыкание на корпус.\n"
                  "   Параметры P2: мощность P=19 кВт, номинальный ток In=35 A.\n" +
                  kNetworkData60 +
                  "  Определить: ток замыкания в Амперах, результат округлить до целого.\n"
                  "\n"
                  "  Напишите Ваш ответ и нажмите \"ВВОД\".\n"
                  "------------------------------\n"
                  "     ------------------------------\n" +
                  kExcellent);
    // 16 points brought along plus 20 for this answer.
    EXPECT_EQ(run.counters.PointSum, 36);
    EXPECT_EQ(run.counters.RightCount, 2);
    EXPECT_EQ(run.counters.WrongCount, 0);
    EXPECT_EQ(run.counters.AskedCount, 2);
}

TEST(ItScreens, Questions24And29Variant4) {
    // Heading line and line feeds common to both screens; only the line with the minutes and the
    // legend around it differ.
    const std::string given =
        "  Дано: эл.сеть 380/220 В с режимом нейтрали IT. \n" + std::string(12, '\n');
    const struct {
        int question;
        std::string text;
    } cases[] = {
        {24, "   Осталось 6 минут.      Вопрос 2\n" + given +
                 "  T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  \n"
                 "  P1,P2 -электроприемники; CPI - устройство контроля изоляции.\n"
                 "\n"
                 "    В электроприемнике P2 произошло трехфазное КЗ. Параметры P2: \n"
                 "   мощность P=19 кВт, номинальный ток In=35 A.\n" +
                 kNetworkData60 +
                 "  Определить: ток КЗ в Амперах, результат округлить до целого.\n\n"},
        {29, "    Осталось 6 минут.     Вопрос 2\n" + given +
                 "     P1,P2 -электроприемники; CPI - устройство контроля изоляции.\n"
                 "\n"
                 "    В электроприемнике P2 произошло однофазное замыкание на корпус.\n"
                 "   Параметры P2: мощность P=19 кВт, номинальный ток In=35 A.\n" +
                 kNetworkData60 +
                 "  Определить: напряжение косвенного прикосновения в Вольтах, результат \n"
                 "   округлить до целого. \n\n"},
    };
    for (const auto& c : cases) {
        // "0" is wrong for question 24 and right for 29, which is harmless because the comparison
        // ends before the answer.
        const QuestionRun run =
            RunScripted(Get(c.question), {"0", ""}, ExamCounters{6, 1, 0, 16, 1}, {14});
        EXPECT_EQ(run.transcript.substr(0, c.text.size()), c.text) << c.question;
    }
}

TEST(ItScreens, TenVariantsAreDrawn) {
    // 19 modulo 10 is the last variant (Rl 30); modulo 9 it would be the second one.
    for (int number : {24, 25, 29}) {
        const QuestionRun run = RunScripted(Get(number), {"0", ""}, {}, {19});
        // The resistance and the rated current together identify the last variant. Variant 1 has
        // Rl 80, so a draw reduced modulo 9 would fail here.
        EXPECT_NE(run.transcript.find("Rл=30 миллиОм"), std::string::npos) << number;
        EXPECT_NE(run.transcript.find("In=55 A."), std::string::npos) << number;
        EXPECT_EQ(run.reseeds, 1) << number;
    }
}

// ---- Schemes ----

screen::Raster Drawn(int number) {
    // Uses variant 0 throughout. The tests rely only on the lines and labels of the scheme, not on
    // the numbers in the text.
    screen::Raster raster;
    RunScripted(Get(number), {"0", ""}, {}, {0}, &raster);
    return raster;
}

// Tells the three-phase fault mark of question 24 from the single-phase one shared by 25 and 29.
// The later rows confirm that the network around the mark is the same in all three.
TEST(ItSchemes, FaultArrowsAndHead) {
    // k = 16, origin (48, 64); consumer P2 stands at (496, 128), its load
    // resistors between y 176 and 200 around x 512, 528 and 544.
    const struct {
        const char* what;
        // Absolute coordinates again: the monitor's left side is at 48 + 16 = 64, the separate
        // earth at 48 + 13.5·16 = 264.
        int x, y;
        bool q24, q25, q29;
    } cases[] = {
        {"arrow 24: body V1-V2 inside the middle resistor", 528, 184, true, false, false},
        {"arrow 24: head stroke towards (T.x-0.25k, T.y-0.5k)", 542, 188, true, false, false},
        {"arrow 24: body V2-V3", 520, 184, true, false, false},
        {"arrow 25/29: body V1-V2 on the axis of P2's missing N lead", 496, 184, false, true, true},
        {"arrow 25/29: body V2-V3 towards the enclosure's left wall", 488, 184, false, true, true},
        {"left side of the insulation monitor", 64, 160, true, true, true},
        {"separate PE earth at X0+13.5k", 264, 180, true, true, true},
        {"no N lead in the three-pole P2", 496, 120, false, false, false},
        {"N lead of the four-pole P1", 320, 120, true, true, true},
    };
    // The question numbers aren't consecutive, so the failure message takes them from this array.
    // Its order must match the schemes and the expectations below.
    const int numbers[] = {24, 25, 29};
    const screen::Raster schemes[] = {Drawn(24), Drawn(25), Drawn(29)};
    for (const auto& c : cases) {
        const bool expected[] = {c.q24, c.q25, c.q29};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(schemes[i].ArtPixel(c.x, c.y), expected[i])
                << "question " << numbers[i] << ": " << c.what;
        }
    }
}

// Counts labels exactly, so a doubled one fails as well as a missing one. Consumers are named P1
// and P2 here, hence no "R1", and "Rt" is expected twice.
TEST(ItSchemes, EarthAndConsumerLabels) {
    for (int number : {24, 25, 29}) {
        const screen::Raster raster = Drawn(number);
        std::vector<std::u32string> texts;
        for (const screen::Label& l : raster.Labels()) texts.push_back(l.text);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Rt"), 2) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"P1"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"P2"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Q2"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"CPI"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"R1"), 0) << number;
    }
}

}  // namespace
}  // namespace bank
