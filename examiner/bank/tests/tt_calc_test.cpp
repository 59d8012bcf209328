/*
 * Tests the four TT network questions from the numbers they accept to the screen, the marks and
 * the drawn scheme. Most tests play a question through RunScripted with prepared input lines,
 * starting counters and a fixed variant, then inspect the transcript and counters that come back.
 * Answer shortens this call and Verdict cuts the transcript down to the reaction to the answer.
 * The accepted numbers are first compared with written-out tables and then typed back in, so the
 * calculation and the judging are checked against each other. For the scheme, a raster or a
 * recorder of drawing calls is passed to the run and examined afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answers/testing.h"
#include "bank/bank.h"
#include "bank/tt_calc.h"
#include "screen/raster.h"
#include "textio/utf8.h"

namespace bank {
namespace {

using answers::testing::QuestionRun;
using answers::testing::RecordingGraph;
using answers::testing::RunScripted;

// The full mark is worth 20 points in the cases below, and kGood, which only question 16 gives, is
// worth 16.
const std::string kExcellent = "  Точный ответ,   оценка- \"отлично\".\n";
const std::string kGood = "  Правильно,   оценка- \"хорошо\".\n";
const std::string kWrong = "   Результат неверный. \n";
const std::string kFraction = "  Ошибка: результат не округлен до целого. \n";
const std::string kUnclear = "  Непонятный ответ. \n";
const std::string kDontKnow = "   Очень жаль. Продолжим.\n";
const std::string kExit = "   Прерываем работу.\n";

// Throwing on a missing question makes the test fail with a message instead of dereferencing a
// null pointer.
const answers::Question& Q(int number) {
    const answers::Question* q = FindQuestion(number);
    if (q == nullptr) throw std::logic_error("question missing");
    return *q;
}

// Looks a value up by its name, so the tests using it do not depend on the order of the rows. The
// first match wins, and an unknown name throws.
long long Value(const answers::Values& values, const std::string& name) {
    for (const auto& [key, v] : values)
        if (key == name) return v;
    throw std::logic_error("no value " + name);
}

// The part of the transcript after the answer line.
std::string Verdict(const QuestionRun& run) {
    // The two dashed lines are the last thing printed before the answer is read, and the typed
    // answer itself does not appear in the transcript. What follows them is therefore the verdict
    // alone. If they are missing, the placeholder text makes the comparison fail legibly.
    const std::string marker =
        "------------------------------\n     ------------------------------\n";
    const auto pos = run.transcript.find(marker);
    return pos == std::string::npos ? "<no answer read>"
                                    : run.transcript.substr(pos + marker.size());
}

// The second, empty line is the Enter that closes the question. The counters start from their
// defaults, so the points and counts after the run belong to this one answer.
QuestionRun Answer(int number, int variant, const std::string& answer) {
    return RunScripted(Q(number), {answer, ""}, {}, {variant});
}

TEST(TtCalcTest, QuestionsExistWithTheirNumbers) {
    // The group's own list gives the numbers and their order, while Q in the loop below finds each
    // question through the bank, so both routes are covered.
    std::vector<int> numbers;
    for (const auto& q : TtCalcQuestions()) numbers.push_back(q.Number);
    EXPECT_EQ(numbers, (std::vector<int>{14, 15, 16, 26}));
    for (int n : numbers) {
        EXPECT_TRUE(Q(n).Graphic);
        EXPECT_EQ(Q(n).VariantCount, 9);
        EXPECT_EQ(Q(n).MaxAttempts, 1);
    }
}

// Accepted numbers by variant, in the order of the model rows.
TEST(TtCalcTest, ThreePhaseAcceptedNumbers) {
    const std::vector<long long> expected[9] = {
        {2746, 2750, 2740, 2745, 2747, 2750}, {2746, 2750, 2740, 2745, 2747, 2750},
        {3138, 3140, 3130, 3137, 3139, 3143}, {3661, 3660, 3650, 3660, 3662, 3667},
        {3661, 3660, 3650, 3660, 3662, 3667}, {4393, 4390, 4380, 4392, 4394, 4400},
        {4393, 4390, 4380, 4392, 4394, 4400}, {5491, 5490, 5480, 5490, 5492, 5500},
        {5491, 5490, 5480, 5490, 5492, 5500},
    };
    for (int variant = 0; variant < TtVariantCount; ++variant) {
        std::vector<long long> got;
        for (const auto& [name, v] : ThreePhaseAnswers(variant)) got.push_back(v);
        EXPECT_EQ(got, expected[variant]) << "variant " << variant;
        // ThreePhaseCurrent must agree with the head of the table. Question 16 prints the same
        // number as a given, for instance 3661 A in variant 3.
        EXPECT_EQ(ThreePhaseCurrent(variant), expected[variant][0]);
    }
}

TEST(TtCalcTest, EnclosureFaultAcceptedNumbers) {
    // The row is I, I + 1, I - 1 and I'. The numbers fit 220 / (2 * Rt + Rl) for I, and the same
    // without Rl for I'. Variant 8 has Rt = 3 and Rl = 0.04: 220 / 6.04 = 36.4 gives 36, and 220 /
    // 6 = 36.7 gives 37. In variant 0 both round to 11, so the number is listed twice.
    const std::vector<long long> expected[9] = {
        {11, 12, 10, 11}, {14, 15, 13, 14}, {14, 15, 13, 14}, {16, 17, 15, 16}, {18, 19, 17, 18},
        {22, 23, 21, 22}, {27, 28, 26, 28}, {27, 28, 26, 28}, {36, 37, 35, 37},
    };
    for (int variant = 0; variant < TtVariantCount; ++variant) {
        std::vector<long long> got;
        for (const auto& [name, v] : EnclosureFaultAnswers(variant)) got.push_back(v);
        EXPECT_EQ(got, expected[variant]) << "variant " << variant;
    }
}

TEST(TtCalcTest, TouchVoltageIs109InEveryVariant) {
    for (int variant = 0; variant < TtVariantCount; ++variant) {
        const auto values = TouchVoltageAnswers(variant);
        // The tolerance runs upward only: U, U + 1 and U + 2.
        EXPECT_EQ(Value(values, "U"), 109) << variant;
        EXPECT_EQ(Value(values, "U+1"), 110) << variant;
        EXPECT_EQ(Value(values, "U+2"), 111) << variant;
    }
}

// Every accepted number of every variant earns the full mark through the
// real answer loop.
TEST(TtCalcTest, EveryAcceptedNumberEarnsTheMark) {
    // A pointer to the function that computes the accepted numbers lets three questions share one
    // loop. Question 16 is left out because it is answered with a choice and earns 16 points, not
    // 20.
    struct Case {
        int number;
        answers::Values (*answers)(int);
    };
    const Case cases[] = {
        {14, ThreePhaseAnswers}, {15, EnclosureFaultAnswers}, {26, TouchVoltageAnswers}};
    for (const auto& c : cases) {
        for (int variant = 0; variant < TtVariantCount; ++variant) {
            for (const auto& [name, value] : c.answers(variant)) {
                // This also shows that no earlier step catches an accepted number. In question 26
                // a table of the digits 2 to 7 runs before the model check, and 109, 110 and 111
                // pass it because they contain none of them.
                const auto run = Answer(c.number, variant, std::to_string(value));
                EXPECT_EQ(Verdict(run), kExcellent) << c.number << " v" << variant << " " << value;
                EXPECT_EQ(run.counters.PointSum, 20);
                EXPECT_EQ(run.counters.RightCount, 1);
                EXPECT_EQ(run.counters.WrongCount, 0);
                EXPECT_EQ(run.counters.AskedCount, 1);
            }
        }
    }
}

// One typed answer with all its expected effects. The points also decide which counter must grow:
// above zero the answer counts as right, at zero as wrong.
struct AnswerCase {
    int number;
    int variant;
    std::string answer;
    std::string verdict;  // everything after the answer line
    int points;
    // Set only in the rows where the word for exit is the step that fires.
    bool exit = false;
};

TEST(TtCalcTest, AnswersAndTheirVerdicts) {
    // The verdict is compared to the last character, so the extra line with a single blank at the
    // end of this hint has to stay.
    const std::string hint14 = " Вы не написали величину тока трехфазного КЗ в Амперах.\n \n";
    const std::string hint15 =
        "   Требуется написать число - величину тока (А) однофазного КЗ на корпус.\n";
    const std::string hint16 = "  Требуется дать номер правильного ответа.   \n";
    const std::string hint26 =
        "   Требуется написать число - величину напряжения прикосновения в Вольтах.\n";
    // The same words can end differently because the step order differs: "не знаю, 2746" is a
    // don't-know in question 14, while "11 не знаю" is accepted in question 15. Numbers are
    // searched for inside the text, so "110" passes in question 15 through its "11", but "1" does
    // not. In question 14 a fraction is refused with either a point or a comma, even as "2746.0".
    // In question 16 "12" counts as two choices, and "5" is no choice at all.
    const AnswerCase cases[] = {
        // Question 14: the don't-know and exit tests come first.
        {14, 0, "2746", kExcellent, 20},
        {14, 0, "I=2746 A", kExcellent, 20},
        {14, 0, "2746.0", kFraction, 0},
        {14, 0, "2746,3", kFraction, 0},
        {14, 0, "2000", kWrong, 0},
        {14, 0, "не знаю, 2746", kDontKnow, 0},
        {14, 0, "выход 2746", kExit, 0, true},
        {14, 0, "много", kUnclear + hint14, 0},
        {14, 2, "3143", kExcellent, 20},
        // Question 15: the model table comes first.
        {15, 0, "11", kExcellent, 20},
        {15, 0, "110", kExcellent, 20},
        {15, 0, "1", kWrong, 0},
        {15, 6, "28", kExcellent, 20},
        {15, 6, "25", kWrong, 0},
        {15, 0, "11 не знаю", kExcellent, 20},
        {15, 0, "не знаю", kDontKnow, 0},
        {15, 0, "Выход", kExit, 0, true},
        {15, 0, "ток", kUnclear + hint15, 0},
        // Question 16: choice 2 in every variant.
        {16, 0, "2", kGood, 16},
        {16, 8, "ответ 2", kGood, 16},
        {16, 0, "2 и 3", "   Ошибка: слишком много ответов сразу!\n", 0},
        {16, 0, "12", "   Ошибка: слишком много ответов сразу!\n", 0},
        {16, 0, "1", "  Ошибка: тепловой расцепитель не успеет сработать.  \n", 0},
        {16, 0, "3", "   Ошибка: УЗО не сработает, т.к. нет утечки на землю.\n", 0},
        {16, 0, "4", "   Ошибка: автомат Q2 отключится!\n", 0},
        {16, 0, "5", kUnclear + hint16, 0},
        {16, 0, "не знаю", kDontKnow, 0},
        {16, 0, "ВЫХОД", kExit, 0, true},
        // Question 26: nothing below U is accepted.
        {26, 0, "109", kExcellent, 20},
        {26, 4, "111 В", kExcellent, 20},
        {26, 0, "108", kWrong, 0},
        {26, 0, "105", kWrong, 0},
        {26, 0, "не помню", kDontKnow, 0},
        {26, 0, "выход", kExit, 0, true},
        {26, 0, "вольт", kUnclear + hint26, 0},
    };
    for (const auto& c : cases) {
        const auto run = Answer(c.number, c.variant, c.answer);
        const std::string label = std::to_string(c.number) + " «" + c.answer + "»";
        EXPECT_EQ(Verdict(run), c.verdict) << label;
        EXPECT_EQ(run.counters.PointSum, c.points) << label;
        EXPECT_EQ(run.counters.RightCount, c.points > 0 ? 1 : 0) << label;
        // A don't-know, an unclear answer and an exit all count as wrong, just like a false
        // number.
        EXPECT_EQ(run.counters.WrongCount, c.points > 0 ? 0 : 1) << label;
        // The question counts as asked even when the answer was a request to exit.
        EXPECT_EQ(run.counters.AskedCount, 1) << label;
        EXPECT_EQ(run.exitRequested, c.exit) << label;
        // Two lines read means that a bad answer brings no second prompt and that the closing
        // Enter is awaited on exit as well.
        EXPECT_EQ(run.linesRead, 2u) << label << ": one answer and the closing Enter";
    }
}

// "108" would be read by the mid-digits table before the model check if it
// held one of 2..7; it holds none, so the digits table after the model
// check answers. "105" is caught before the model check runs.
TEST(TtCalcTest, TouchVoltageCheckOrder) {
    const auto& steps = Q(26).Steps;
    // A fatal check, because the lines below index into the vector.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].Kind, answers::StepKind::DiagnosticCheck);
    EXPECT_EQ(steps[0].Threshold, 0.15);
    EXPECT_EQ(steps[1].Kind, answers::StepKind::ModelCheck);
    EXPECT_EQ(steps[2].Kind, answers::StepKind::DiagnosticCheck);
    // "1055" holds a 5 and is caught by the first table, but "108", caught after the model check,
    // gets the same text. The verdict cannot tell which table answered, so the order is pinned by
    // the step kinds above.
    EXPECT_EQ(Verdict(Answer(26, 0, "1055")), kWrong);
}

TEST(TtCalcTest, ThreePhaseScreenTranscript) {
    answers::ExamCounters counters;
    counters.MinutesLeft = 7;
    // The screen shows the number of questions already asked plus one, so 1 here prints "Вопрос
    // 2", and the counter stands at 2 after the run.
    counters.AskedCount = 1;
    const auto run = RunScripted(Q(14), {"2746", ""}, counters, {0});
    std::string expected =
        "   Осталось 7 минут.      Вопрос 2\n"
        "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. \n";
    // These empty lines keep the text clear of the band where the scheme is drawn.
    for (int i = 0; i < 12; ++i) expected += "\n";
    expected +=
        "    В электроприемнике R2 произошло трехфазное КЗ. Параметры R2: \n"
        "   мощность P=10 кВт, номинальный ток In=20 A.\n"
        "    Сопротивления элементов сети: провод линии A,B,C,N: Rл=80 mOм,\n"
        "   заземляющий провод PE: Rpe=80 mOм, заземляющее устройство Rt=10 Oм.\n"
        "    Сопротивлением питающего трансформатора и реактивным сопротивлением\n"
        "   проводов можно пренебречь. \n"
        "  Определить: ток КЗ в Амперах.\n"
        "    Напишите результат расчета, округленный до целого. \n"
        "\n"
        "  Напишите Ваш ответ и нажмите \"ВВОД\".\n"
        "------------------------------\n"
        "     ------------------------------\n" +
        kExcellent;
    // Comparing the whole transcript also catches extra output, which the searches for single
    // lines in the next test would miss.
    EXPECT_EQ(run.transcript, expected);
    EXPECT_EQ(run.counters.AskedCount, 2);
    EXPECT_EQ(run.reseeds, 1) << "the generator is seeded afresh before the variant";
}

TEST(TtCalcTest, ScreensShowTheVariantValues) {
    struct Case {
        int number;
        int variant;
        std::vector<std::string> lines;
    };
    // In question 16 the variant decides the numbers but not the answer: the fault current of 3661
    // A is far above the 350 A setting of the electromagnetic release, so choice 2 is right. The
    // settings follow the variant too, with the electromagnetic one ten times the thermal one, 350
    // to 35.
    const Case cases[] = {
        {15,
         8,
         {"  провод линии A,B,C,N:  Rл=40миллиОм(mОм),\n",
          "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc=6000 Ом,\n",
          "  заземляющее устройство Rt=3 Oм.\n",
          "  мощность P=27 кВт, номинальный ток In=50 A.\n"}},
        {16,
         3,
         {"  Осталось 0 минут.      Вопрос 1\n",
          "   Внутри электроприемника(ЭП) R2 произошло трехфазное КЗ , ток Iк=3661 A. \n",
          "   Автомат Q2: ток теплового расцепителя Iт=35 A,\n",
          "   уставка электромагнитного расцепителя Iм=350 A, уставка УЗО D2 - 0,5 А\n"}},
        {26,
         5,
         {"   Осталось 0 минут.     Вопрос1\n",
          "  заземляющий провод PE: Rpe=50 mOм, заземляющие устройства Rt=5 Oм, \n",
          "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc=8000 Ом.\n"}},
    };
    for (const auto& c : cases) {
        // The screen is written before the answer is read, so any answer that ends the question
        // would do here.
        const auto run = RunScripted(Q(c.number), {"не знаю", ""}, {}, {c.variant});
        for (const auto& line : c.lines)
            EXPECT_NE(run.transcript.find(line), std::string::npos) << c.number << ": " << line;
    }
}

// Every line the other three questions write before the answer prompt, blanks
// included: the lines above the band, the band of 12 empty lines and the
// problem lines with the variant's values.
TEST(TtCalcTest, WholeScreensOfTheOtherQuestions) {
    // The lines are listed without newlines, and the band between the two lists is added when the
    // expected text is built. Question 16 has three lines above the band where the others have
    // two.
    struct Case {
        int number;
        int variant;
        std::vector<std::string> above;
        std::vector<std::string> below;
    };
    const Case cases[] = {
        {15,
         8,
         {"   Осталось 4 минут.      Вопрос 3", "  Дано: эл.сеть 380/220 с режимом нейтрали TT. "},
         {"    В электроприемнике R2 произошло однофазное КЗ на корпус. Параметры R2: ",
          "  мощность P=27 кВт, номинальный ток In=50 A.",
          "    Сопротивления элементов сети:  ", "  провод линии A,B,C,N:  Rл=40миллиОм(mОм),",
          "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc=6000 Ом,",
          "  заземляющий провод PE: Rpe=40 mOм, ", "  заземляющее устройство Rt=3 Oм.",
          "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
          "  пренебречь. ",
          " Определить ток КЗ в Амперах, результат записать с точностью до целого."}},
        {16,
         2,
         {"  Осталось 4 минут.      Вопрос 3", "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. ",
          "   Внутри электроприемника(ЭП) R2 произошло трехфазное КЗ , ток Iк=3138 A. "},
         {"   Параметры ЭП R2: мощность Р=15 кВт, номинальный ток In=30 A.",
          "   Автомат Q2: ток теплового расцепителя Iт=30 A,",
          "   уставка электромагнитного расцепителя Iм=300 A, уставка УЗО D2 - 0,5 А", "    ",
          "  Вопрос: отключится ли автомат Q2? Если да, то под действием какой защиты?",
          "                         Варианты ответов: ", "  1. Отключится тепловым расцепителем.",
          "  2. Отключится электромагнитным расцепителем.", "  3. Отключится под действием УЗО.",
          "  4. Не отключится, т.к. ни одна из защит не сработает.",
          "        Укажите номер(а) правильного(ых) варианта(ов)."}},
        {26,
         7,
         {"   Осталось 4 минут.     Вопрос3", "  Дано: эл.сеть 380/220 с режимом нейтрали TT. "},
         {"    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
          "  мощность P=25 кВт, номинальный ток In=45 A.",
          "    Сопротивления элементов сети:  ", "  провод линии A,B,C,N:  Rл=40миллиОм(mОм),",
          "  заземляющий провод PE: Rpe=40 mOм, заземляющие устройства Rt=4 Oм, ",
          "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc=6000 Ом.",
          "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
          "  пренебречь. ",
          " Определить напряжение косвенного прикосновения (Вольт), результат округлить",
          "  до целого. "}},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const auto& line : c.above) expected += line + "\n";
        expected += std::string(12, '\n');
        for (const auto& line : c.below) expected += line + "\n";
        expected += "\n  Напишите Ваш ответ и нажмите \"ВВОД\".\n";
        answers::ExamCounters counters;
        counters.MinutesLeft = 4;
        // Two questions already asked give "Вопрос 3" in the expected lines.
        counters.AskedCount = 2;
        const auto run = RunScripted(Q(c.number), {"не знаю", ""}, counters, {c.variant});
        // Only the beginning is compared, up to and including the prompt. A transcript that is too
        // short fails too, since substr then returns just what there is.
        EXPECT_EQ(run.transcript.substr(0, expected.size()), expected) << c.number;
        EXPECT_EQ(run.reseeds, 1) << c.number;
    }
}

// The consumer labels: R1, R2 in questions 14 to 16, P1, P2 in question 26,
// the relay labels D1, D2 and the "D" of the device at Q in all four.
TEST(TtCalcTest, ConsumerLabelsOfEachQuestion) {
    struct Case {
        int number;
        std::vector<std::u32string> labels;
    };
    const Case cases[] = {
        {14, {U"Q1", U"R1", U"D1", U"Q2", U"R2", U"D2"}},
        {15, {U"Q1", U"R1", U"D1", U"Q2", U"R2", U"D2"}},
        {16, {U"Q1", U"R1", U"D1", U"Q2", U"R2", U"D2"}},
        {26, {U"Q1", U"P1", U"D1", U"Q2", U"P2", U"D2"}},
    };
    for (const auto& c : cases) {
        screen::Raster raster;
        // The raster receives the drawing during the run and keeps its labels, which are read once
        // the question is over.
        RunScripted(Q(c.number), {"не знаю", ""}, {}, {0}, &raster);
        std::vector<std::u32string> texts;
        for (const auto& l : raster.Labels()) texts.push_back(l.text);
        for (const auto& label : c.labels)
            EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1)
                << c.number << " " << textio::Encode(label);
        // The consumer name of the other naming scheme must not turn up. This would reveal a label
        // left unchanged when the scheme is shared between questions.
        const std::u32string other = c.number == 26 ? U"R2" : U"P2";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), other), 0) << c.number;
        // Labels are compared whole, so D1 and D2 do not count towards "D".
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"D"), 1) << c.number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Rt"), 2) << c.number;
    }
}

// Question 16 has three lines above the band (Y0 = 5k) and a level second
// arrow-head stroke; the others have two lines (Y0 = 4k) and the usual head.
TEST(TtCalcTest, SchemeOriginAndFaultArrow) {
    struct Case {
        int number;
        int y0;
        std::string secondStroke;
    };
    // k = 16, X0 = 48; T = (X0 + 27k, Y0 + 8k).
    const Case cases[] = {
        {14, 64, "Line 480 192 472 188"},
        {15, 64, "Line 480 192 472 188"},
        {26, 64, "Line 480 192 472 188"},
        {16, 80, "Line 480 208 472 208"},
    };
    for (const auto& c : cases) {
        // The recorder keeps each drawing call as text, so a stroke can be checked by its end
        // points, which single pixels would not show.
        RecordingGraph graph;
        RunScripted(Q(c.number), {"не знаю", ""}, {}, {0}, &graph);
        const auto& calls = graph.calls;
        // Must be fatal: front and back on an empty vector are undefined.
        ASSERT_FALSE(calls.empty());
        // With EnterGraphics first and LeaveGraphics last, nothing is drawn outside graphics mode.
        EXPECT_EQ(calls.front(), "EnterGraphics");
        EXPECT_EQ(calls.back(), "LeaveGraphics");
        // The transformer circles stand at (X0, Y0) and (X0 + 2k, Y0).
        EXPECT_NE(
            std::find(calls.begin(), calls.end(), "Circle 48 " + std::to_string(c.y0) + " 24"),
            calls.end())
            << c.number;
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.secondStroke), calls.end()) << c.number;
    }
}

TEST(TtCalcTest, SchemePixelsOfTheTtNetwork) {
    screen::Raster raster;
    RunScripted(Q(14), {"не знаю", ""}, {}, {0}, &raster);
    // Buses A, B, C, N at Y0 - k .. Y0 + 2k run to X0 + 33.5k = 584.
    for (int y : {48, 64, 80, 96}) EXPECT_TRUE(raster.Pixel(584, y)) << y;
    // The separate PE bus starts at X0 + 13.5k = 264 (it is not joined to the neutral).
    EXPECT_TRUE(raster.Pixel(264, 112));
    EXPECT_TRUE(raster.Pixel(584, 112));
    // The PE bus lies at Y0 + 3k = 112. A blank pixel at x = 200, left of its start at 264, shows
    // that it does not reach back towards the transformer, as it would if it were tied to the
    // neutral there.
    EXPECT_FALSE(raster.Pixel(200, 112));
    // Consumer labels.
    std::vector<std::string> labels;
    // Labels are stored as UTF-32 and converted to UTF-8 to compare with the plain literals below.
    // Only their presence is checked here, since the test of the consumer labels counts them.
    for (const auto& l : raster.Labels()) labels.push_back(textio::Encode(l.text));
    for (const char* expected : {"Q1", "R1", "D1", "Q2", "R2", "D2", "D", "Rt", "T"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
}

}  // namespace
}  // namespace bank
