// The TN-C calculation questions 22, 23 and 28 put through the real runner:
// the tables each variant builds, the screen text, the judgement of typical
// answers and the scheme on the raster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tn_calc_testing.h"

namespace bank {
namespace {

using namespace tn_testing;

// The printed values of the nine variants.
const Printed kPrinted[9] = {
    {10, 20, 80, 10, 16000}, {12, 20, 80, 8, 16000}, {15, 30, 70, 8, 12000},
    {17, 32, 60, 7, 12000},  {19, 35, 60, 6, 8000},  {20, 40, 50, 5, 8000},
    {22, 40, 50, 4, 8000},   {25, 45, 40, 4, 6000},  {27, 50, 40, 3, 6000},
};

// One digit anywhere is enough to match these rows: "не знаю 7" gets the diagnosis in question 22.
// Between them the two rows cover all ten digits, so only an answer without digits gets past this
// check.
const std::vector<std::string> kDigits = {"&0&1&2&3&4&", "&5&6&7&8&9&"};
// Kept without a line end, because the same text is expected in two forms: bare as the comment row
// of a built step, and with the line end added by Said in the transcript.
const std::string kWrong = "   Результат неверный. ";
// Follows kUnclear in the expected text of question 23. Question 22 has no such constant, as its
// unclear answers bring no hint line.
const std::string kHint23 =
    "   Требуется написать число - величину тока (А) однофазного КЗ на корпус.\n";
const std::string kHint28 =
    "  Требуется написать число - величину напряжения косвенного прикосновения.\n";

// Comparing the whole vector fixes the order of the list as well as its members. Q then looks each
// number up in the bank and throws if it is missing, so the questions must be both in the list and
// in the bank.
TEST(TncCalcTest, QuestionsExistWithTheirNumbers) {
    std::vector<int> numbers;
    for (const auto& q : TncCalcQuestions()) numbers.push_back(q.Number);
    EXPECT_EQ(numbers, (std::vector<int>{22, 23, 28}));
    for (int n : numbers) {
        EXPECT_TRUE(Q(n).Graphic);
        // The loops over v < 9 and the tables of nine rows in this file rest on this count.
        EXPECT_EQ(Q(n).VariantCount, 9);
        EXPECT_EQ(Q(n).MaxAttempts, 1);
        // The plain reader writes the prompt held in kReader. CheckAnswer and ScreenText split the
        // transcript at that text, so another reader would break both.
        EXPECT_EQ(Q(n).AnswerReader, answers::Reader::Plain);
    }
}

// Question 22: I, I + 1, I - 1, I' by variant.
TEST(TncCalcTest, ThreePhaseStepsByVariant) {
    // The numbers agree with I = 380 / 1.73 / Rl and I' = 220 / Rl, rounded. For Rl = 80 milliohm
    // that is 2745.7, so 2746, and 2750. Only Rl matters, which is why variants with the same Rl,
    // such as 0 and 1, have equal rows.
    const std::vector<long long> accepted[9] = {
        {2746, 2747, 2745, 2750}, {2746, 2747, 2745, 2750}, {3138, 3139, 3137, 3143},
        {3661, 3662, 3660, 3667}, {3661, 3662, 3660, 3667}, {4393, 4394, 4392, 4400},
        {4393, 4394, 4392, 4400}, {5491, 5492, 5490, 5500}, {5491, 5492, 5490, 5500},
    };
    for (int v = 0; v < 9; ++v) {
        // The model check must precede the digit pattern, which would otherwise catch each right
        // number too. With the phrases last, "2746 не знаю" is accepted and "выход 12" is
        // diagnosed as wrong.
        const std::vector<BuiltStep> expected = {Model(NumberRows(accepted[v])),
                                                 Pattern(0.2, kDigits, kWrong), DontKnow(), Exit()};
        EXPECT_EQ(BuildSteps(Q(22), v), expected) << "variant " << v;
    }
}

// Question 23: I1, I1 + 1, I1 - 1, I1' by variant; the don't-know and exit
// tests come first.
TEST(TncCalcTest, EnclosureFaultStepsByVariant) {
    // I1 agrees with 220 / (2 Rl): 220 / 0.16 = 1375. I1' also takes in 2 Rt parallel to one Rl,
    // so it differs where Rl is the same: variants 3 and 4 both have 60 milliohm, but Rt of 7 and
    // 6 ohm give 1837 and 1838.
    const std::vector<long long> accepted[9] = {
        {1375, 1376, 1374, 1378}, {1375, 1376, 1374, 1378}, {1571, 1572, 1570, 1575},
        {1833, 1834, 1832, 1837}, {1833, 1834, 1832, 1838}, {2200, 2201, 2199, 2205},
        {2200, 2201, 2199, 2207}, {2750, 2751, 2749, 2757}, {2750, 2751, 2749, 2759},
    };
    for (int v = 0; v < 9; ++v) {
        // With the phrases in front, a don't-know or exit phrase wins over a right number: "1375
        // не знаю" counts as don't-know, the reverse of question 22.
        const std::vector<BuiltStep> expected = {DontKnow(), Exit(), Model(NumberRows(accepted[v])),
                                                 Pattern(0.2, kDigits, kWrong)};
        EXPECT_EQ(BuildSteps(Q(23), v), expected) << "variant " << v;
    }
}

// Question 28: the same tables in every variant; the pattern leaves out 4 and 5.
TEST(TncCalcTest, TouchVoltageStepsByVariant) {
    for (int v = 0; v < 9; ++v) {
        // Here the pattern comes first, so it has to let the digits of 55 and 54 through. "56" and
        // "550" are stopped by their 6 and 0, while "45" passes the pattern, matches no model row
        // and ends as unclear.
        const std::vector<BuiltStep> expected = {Pattern(0.2, {"&0&1&2&3&", "&6&7&8&9&"}, kWrong),
                                                 Model({"&55&", "&54&"}), DontKnow(), Exit()};
        EXPECT_EQ(BuildSteps(Q(28), v), expected) << "variant " << v;
    }
}

// The template holds names in braces, which FillScreen replaces wherever they occur; {Rl} stands
// twice in each screen, for the line wire and for the PEN wire.
struct ScreenCase {
    int Number;
    const char* Template;
};

// The texts are compared character by character, so their uneven spacing is part of the
// expectation: question 23 has a blank before its number, 22 and 28 have none.
const ScreenCase kScreens[] = {
    {22,
     "   Осталось {MinutesLeft} минут.     Вопрос{Number}\n"
     "  Дано: эл.сеть 380/220 В с режимом нейтрали TNC. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "  T-тр-р 10/0.4;  Q,Q1,Q2-автоматич. выключатели; P1,P2 - электроприемники.\n"
     "\n"
     "    В электроприемнике P2 произошло трехфазное КЗ. Параметры P2: \n"
     "  мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети:  \n"
     "  провод линии A,B,C:  Rл={Rl} миллиОм(mОм),\n"
     "  нейтральный и заземляющий-зануляющий провод PEN: Rpen={Rl} mOм, \n"
     "  заземляющее устройство Rt={Rt} Oм.\n"
     "  емкостное сопротивление изоляции провода линии A,B,C: Xc={Xc} Ом,\n"
     "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов\n"
     "  можно пренебречь. \n"
     "  Определить ток КЗ в Амперах, результат записать с точностью до целого.\n"},
    {23,
     "  Осталось {MinutesLeft} минут.      Вопрос {Number}\n"
     " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "  T-тр-р 10/0.4;  Q,Q1,Q2-автоматич. выключатели; P1,P2 - электроприемники.\n"
     "\n"
     "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: \n"
     "  мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети:  \n"
     "  провод линии A,B,C:  Rл={Rl} миллиОм(mОм),\n"
     "  нейтральный и заземляющий-зануляющий провод PEN: Rpen={Rl} mOм, \n"
     "  заземляющее устройство Rt={Rt} Oм.\n"
     "  емкостное сопротивление изоляции провода линии A,B,C: Xc={Xc} Ом,\n"
     "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов\n"
     "  пренебречь. \n"
     " Определить ток КЗ в Амперах, результат записать с точностью до целого.\n"},
    {28,
     "   Осталось {MinutesLeft} минут.     Вопрос{Number}\n"
     " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "  T-тр-р 10/0.4;  Q,Q1,Q2-автоматич. выключатели; P1,P2 - электроприемники.\n"
     "\n"
     "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: \n"
     "  мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети:  \n"
     "  провод линии A,B,C:  Rл={Rl} миллиОм(mОм),\n"
     "  нейтральный и заземляющий-зануляющий провод PEN: Rpen={Rl} mOм, \n"
     "  заземляющее устройство Rt={Rt} Oм.\n"
     "  емкостное сопротивление изоляции провода линии A,B,C: Xc={Xc} Ом,\n"
     "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов\n"
     "  пренебречь. \n"
     " Определить напряжение косвенного прикосновения (Вольт), результат записать \n"
     "  с точностью до целого. \n"},
};

TEST(TncCalcTest, ScreenTextOfEveryVariant) {
    for (const ScreenCase& s : kScreens) {
        for (int v = 0; v < 9; ++v) {
            // ScreenText runs with 6 minutes left and 2 questions asked, which is why FillScreen
            // puts in 6 and 3. If the prompt were not found, the whole transcript would be
            // compared and the difference would show it.
            EXPECT_EQ(ScreenText(s.Number, v), FillScreen(s.Template, kPrinted[v]))
                << "question " << s.Number << " variant " << v;
        }
    }
}

std::string Said(const std::string& line) { return line + "\n"; }

// Must stay below kWrong and the hints: the strings are copied into the cases at start-up, in the
// order of definition. Neighbouring cases mark the limits of a check: 2747 and 2750 are accepted
// in question 22 but 2748 is not, and 1838 is right for variant 4 of question 23 but wrong for
// variant 3.
const AnswerCase kAnswers[] = {
    // Question 22: the model check first, then any digit, then the phrases.
    {22, 0, "2746", Outcome::Accepted, kExcellent},
    {22, 0, "I=2746 А", Outcome::Accepted, kExcellent},
    {22, 0, "27460", Outcome::Accepted, kExcellent},
    {22, 0, "2747", Outcome::Accepted, kExcellent},
    {22, 0, "2745", Outcome::Accepted, kExcellent},
    {22, 1, "2750", Outcome::Accepted, kExcellent},
    {22, 2, "3143", Outcome::Accepted, kExcellent},
    {22, 8, "5500", Outcome::Accepted, kExcellent},
    {22, 0, "2 746", Outcome::Diagnosed, Said(kWrong)},
    {22, 0, "2748", Outcome::Diagnosed, Said(kWrong)},
    {22, 2, "2746", Outcome::Diagnosed, Said(kWrong)},
    {22, 0, "ответ", Outcome::Unclear, kUnclear},  // no hint line
    {22, 0, "не знаю", Outcome::DontKnow, kDontKnow},
    {22, 0, "2746 не знаю", Outcome::Accepted, kExcellent},
    {22, 0, "не знаю 7", Outcome::Diagnosed, Said(kWrong)},
    {22, 0, "выход", Outcome::Exit, kExit},
    {22, 0, "2746 выход", Outcome::Accepted, kExcellent},
    {22, 0, "выход 12", Outcome::Diagnosed, Said(kWrong)},
    // Question 23: the phrases first, then the model check, then any digit.
    {23, 0, "1375", Outcome::Accepted, kExcellent},
    {23, 0, "I=1375 А", Outcome::Accepted, kExcellent},
    {23, 1, "1378", Outcome::Accepted, kExcellent},
    {23, 4, "1838", Outcome::Accepted, kExcellent},
    {23, 8, "2759", Outcome::Accepted, kExcellent},
    {23, 3, "1838", Outcome::Diagnosed, Said(kWrong)},
    {23, 0, "1377", Outcome::Diagnosed, Said(kWrong)},
    {23, 0, "2746", Outcome::Diagnosed, Said(kWrong)},
    {23, 0, "много", Outcome::Unclear, kUnclear + kHint23},
    {23, 0, "не знаю", Outcome::DontKnow, kDontKnow},
    {23, 0, "1375 не знаю", Outcome::DontKnow, kDontKnow},
    {23, 0, "выход 1375", Outcome::Exit, kExit},
    {23, 0, "Выход", Outcome::Exit, kExit},
    {23, 0, "ток ж", Outcome::Unclear, kUnclear + kHint23},  // letters alone are not judged
    // Question 28: any digit but 4 and 5 first, then 55 or 54, then the phrases.
    {28, 0, "55", Outcome::Accepted, kExcellent},
    {28, 4, "54", Outcome::Accepted, kExcellent},
    {28, 8, "55 В", Outcome::Accepted, kExcellent},
    {28, 0, "55 не знаю", Outcome::Accepted, kExcellent},
    {28, 0, "56", Outcome::Diagnosed, Said(kWrong)},
    {28, 0, "550", Outcome::Diagnosed, Said(kWrong)},
    {28, 0, "45", Outcome::Unclear, kUnclear + kHint28},
    {28, 0, "напряжение", Outcome::Unclear, kUnclear + kHint28},
    {28, 0, "не помню", Outcome::DontKnow, kDontKnow},
    {28, 0, "выход", Outcome::Exit, kExit},
    {28, 0, "6 выход", Outcome::Diagnosed, Said(kWrong)},
};

TEST(TncCalcTest, AnswersAreJudgedInTheQuestionsOrder) {
    // A missing prompt ends only the CheckAnswer call it occurs in, so the cases after it still
    // run.
    for (const AnswerCase& c : kAnswers) CheckAnswer(c);
}

// k = 16, X0 = 48, Y0 = 64.
TEST(TncCalcTest, SchemeShowsTncNetworkAndTheFaultMark) {
    const screen::Raster q22 = Drawn(22, 0);
    const screen::Raster q23 = Drawn(23, 0);
    // Takes another variant than the two above, so the coordinates below must hold for a different
    // row of values as well.
    const screen::Raster q28 = Drawn(28, 5);
    for (const screen::Raster* r : {&q22, &q23, &q28}) {
        EXPECT_TRUE(r->Pixel(300, 96));    // PEN bus at Y0 + 2k
        EXPECT_FALSE(r->Pixel(300, 112));  // no PE bus at Y0 + 3k
        EXPECT_TRUE(r->Pixel(448, 150));   // repeated earth at X0 + 25k
        // CountLabels compares whole labels, so "PEN" is not counted as a "PE" in the next check.
        EXPECT_EQ(CountLabels(*r, U"PEN"), 1);
        EXPECT_EQ(CountLabels(*r, U"PE"), 0);
        EXPECT_EQ(CountLabels(*r, U"P1"), 1);
        EXPECT_EQ(CountLabels(*r, U"P2"), 1);
        EXPECT_EQ(CountLabels(*r, U"Q2"), 1);
    }
    // Question 22: a second repeated earth at X0 + 14k, three "Rt" labels.
    EXPECT_TRUE(q22.Pixel(272, 150));
    EXPECT_FALSE(q23.Pixel(272, 150));
    EXPECT_EQ(CountLabels(q22, U"Rt"), 3);
    EXPECT_EQ(CountLabels(q23, U"Rt"), 2);
    // Fault mark of 22 across the load resistors: T (544,192), V1 (528,176),
    // V2 (528,192), V3 (512,176).
    for (const screen::Point p : {screen::Point{536, 184}, {528, 184}, {520, 184}, {542, 188}}) {
        // The first three points are the middles of the strokes T-V1, V1-V2 and V2-V3: (544,192)
        // and (528,176) give (536,184). The fourth lies beside the first stroke, close to T.
        EXPECT_TRUE(q22.Pixel(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(q23.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    // Fault mark of 23 and 28 at the enclosure: T (504,192), V1 (488,176),
    // V2 (488,192), V3 (480,184).
    for (const screen::Point p : {screen::Point{500, 188}, {488, 184}, {484, 188}}) {
        EXPECT_TRUE(q23.Pixel(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_TRUE(q28.Pixel(p.x, p.y)) << p.x << "," << p.y;
        // Checking that the other mark is absent, here and in the loop above, catches a question
        // drawn with both marks or with the wrong one.
        EXPECT_FALSE(q22.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace bank
