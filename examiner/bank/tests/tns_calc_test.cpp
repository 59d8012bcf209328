// The TN-S calculation questions 17, 21 and 27 put through the real runner:
// the tables each variant builds, the screen text, the judgement of typical
// answers and the scheme on the raster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tn_calc_testing.h"

namespace bank {
namespace {

using namespace tn_testing;

// The printed values; question 17 has a tenth row and prints no Xc.
const Printed kPrinted[10] = {
    {10, 20, 80, 10, 16000}, {12, 20, 80, 8, 16000}, {15, 30, 70, 8, 12000}, {17, 32, 60, 7, 12000},
    {19, 35, 60, 6, 8000},   {20, 40, 50, 5, 8000},  {22, 40, 50, 4, 8000},  {25, 45, 40, 4, 6000},
    {27, 50, 40, 3, 6000},   {30, 55, 30, 3, 0},
};

// The two rows hold all ten digits between them, so an answer containing a digit matches one of
// them. The table has to stand after the model check, where a number still unjudged can only be
// wrong. Before it, even "2746" would be refused.
const std::vector<std::string> kDigits = {"&0&1&2&3&4&", "&5&6&7&8&9&"};
// No newline here, because the same strings are compared with the texts held in the built steps.
// Said adds the newline where the screen output is expected.
const std::string kSinglePhase = "   Ошибка:  определен однофазный ток КЗ. ";
const std::string kFaulty = "   Ошибочный ответ.";
const std::string kWrong21 = "   Результат неверен. ";
const std::string kWrong27 = "   Результат неверный. ";
// The hints, unlike the diagnoses above, end with their own newline: kAnswers joins them straight
// to kUnclear without Said.
const std::string kHint17 = "   Не приведено значение тока трехфазного КЗ в Амперах.\n";
const std::string kHint21 =
    "   Требуется написать число - величину тока (А) однофазного КЗ на корпус.\n";
const std::string kHint27 =
    "   Требуется написать число - напряжение (В) косвенного прикосновения.\n";

TEST(TnsCalcTest, QuestionsExistWithTheirNumbers) {
    std::vector<int> numbers;
    for (const auto& q : TnsCalcQuestions()) numbers.push_back(q.Number);
    // The vectors must agree in order as well as in content.
    EXPECT_EQ(numbers, (std::vector<int>{17, 21, 27}));
    // Ten variants use all ten rows of kPrinted. Questions 21 and 27 stop at nine, so the last
    // row, with its Xc of 0, is not used for them.
    EXPECT_EQ(Q(17).VariantCount, 10);
    EXPECT_EQ(Q(21).VariantCount, 9);
    EXPECT_EQ(Q(27).VariantCount, 9);
    for (int n : numbers) {
        EXPECT_TRUE(Q(n).Graphic);
        // With one attempt the first typed answer is final, which is why each row of kAnswers
        // holds a single answer.
        EXPECT_EQ(Q(n).MaxAttempts, 1);
        EXPECT_EQ(Q(n).AnswerReader, answers::Reader::Plain);
    }
}

// Question 17: the single-phase values first, then I, T, T - 10, I - 1,
// I + 1, I', then any digit.
TEST(TnsCalcTest, ThreePhaseStepsByVariant) {
    struct Row {
        std::vector<long long> accepted, singlePhase;
    };
    // Worked for variant 0, where Rl = 80 mOhm: I' = 220 / 0.08 = 2750, and the single-phase value
    // is 220 / (2 * 0.08) = 1375, listed with its successor 1376. I = 2746 rounds to the ten T =
    // 2750, then come 2740, 2745 and 2747. T and I' coincide here and the duplicate stays in the
    // table, so the expected row repeats it. Variants with equal Rl, such as 0 and 1, have equal
    // rows.
    const Row rows[10] = {
        {{2746, 2750, 2740, 2745, 2747, 2750}, {1375, 1376}},
        {{2746, 2750, 2740, 2745, 2747, 2750}, {1375, 1376}},
        {{3138, 3140, 3130, 3137, 3139, 3143}, {1571, 1572}},
        {{3661, 3660, 3650, 3660, 3662, 3667}, {1833, 1834}},
        {{3661, 3660, 3650, 3660, 3662, 3667}, {1833, 1834}},
        {{4393, 4390, 4380, 4392, 4394, 4400}, {2200, 2201}},
        {{4393, 4390, 4380, 4392, 4394, 4400}, {2200, 2201}},
        {{5491, 5490, 5480, 5490, 5492, 5500}, {2750, 2751}},
        {{5491, 5490, 5480, 5490, 5492, 5500}, {2750, 2751}},
        {{7322, 7320, 7310, 7321, 7323, 7333}, {3667, 3668}},
    };
    for (int v = 0; v < 10; ++v) {
        // The order of steps is part of the expectation. The single-phase table precedes the model
        // check so that an answer naming both 2746 and 1375 is told of the mistake instead of
        // being accepted.
        const std::vector<BuiltStep> expected = {
            Pattern(0.8, NumberRows(rows[v].singlePhase), kSinglePhase),
            Model(NumberRows(rows[v].accepted)), Pattern(0.1, kDigits, kFaulty), DontKnow(),
            Exit()};
        EXPECT_EQ(BuildSteps(Q(17), v), expected) << "variant " << v;
    }
}

// Question 21: I1, I1 + 1, I1 - 1, I1' by variant.
TEST(TnsCalcTest, EnclosureFaultStepsByVariant) {
    // I1 depends on Rl alone, but I1' also moves with Rt. The numbers fit 220 / (Rl + Rl in
    // parallel with 2 * Rt). Variants 3 and 4 both have Rl = 0.06 Ohm: with Rt = 7 the sum is
    // 0.11974 and gives 1837, with Rt = 6 it is 0.11970 and gives 1838.
    const std::vector<long long> accepted[9] = {
        {1375, 1376, 1374, 1378}, {1375, 1376, 1374, 1378}, {1571, 1572, 1570, 1575},
        {1833, 1834, 1832, 1837}, {1833, 1834, 1832, 1838}, {2200, 2201, 2199, 2205},
        {2200, 2201, 2199, 2207}, {2750, 2751, 2749, 2757}, {2750, 2751, 2749, 2759},
    };
    for (int v = 0; v < 9; ++v) {
        // There is no single-phase table in this question, because that current is what it asks
        // for: 1375, an error in question 17, heads the accepted row here.
        const std::vector<BuiltStep> expected = {
            Model(NumberRows(accepted[v])), Pattern(0.2, kDigits, kWrong21), DontKnow(), Exit()};
        EXPECT_EQ(BuildSteps(Q(21), v), expected) << "variant " << v;
    }
}

// Question 27: U = 55 computed in every variant, with U + 1 and U - 1.
TEST(TnsCalcTest, TouchVoltageStepsByVariant) {
    for (int v = 0; v < 9; ++v) {
        // Checking the computed value apart from the steps shows whether a failure lies in the
        // calculation or in the table built from it.
        EXPECT_EQ(Value(Q(27).VariantValues(v), "U"), 55) << "variant " << v;
        const std::vector<BuiltStep> expected = {
            Model({"&55&", "&56&", "&54&"}), Pattern(0.2, kDigits, kWrong27), DontKnow(), Exit()};
        EXPECT_EQ(BuildSteps(Q(27), v), expected) << "variant " << v;
    }
}

// Template is the whole screen with names in braces. FillScreen puts in the values of one kPrinted
// row, so a single template serves all variants of a question.
struct ScreenCase {
    int Number;
    int Variants;
    const char* Template;
};

// Blanks and line breaks are compared exactly, so small differences between the questions must
// stay, such as "Вопрос{Number}" without a space in question 27. Rpe is filled from {Rl}: the line
// and the PE conductor have the same resistance in these problems.
const ScreenCase kScreens[] = {
    {17, 10,
     "   Осталось {MinutesLeft} минут.      Вопрос {Number}\n"
     "  Дано: эл.сеть 380/220 В с режимом нейтрали TNS. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "    В электроприемнике R2 произошло трехфазное КЗ. Параметры R2: \n"
     "   мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети: провод линии A,B,C,N: Rл={Rl} mOм,\n"
     "   заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм.\n"
     "    Сопротивлением питающего трансформатора и реактивным сопротивлением\n"
     "   проводов можно пренебречь. \n"
     "  Определить: ток КЗ в Амперах.\n"
     "    Напишите результат расчета, округленный до целого. \n"},
    {21, 9,
     "  Осталось {MinutesLeft} минут.       Вопрос {Number}\n"
     "  Дано: эл.сеть 380/220 с режимом нейтрали TNS. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "    В электроприемнике R2 произошло однофазное КЗ на корпус. Параметры R2: \n"
     "  мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети:  \n"
     "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),\n"
     "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом,\n"
     "  заземляющий провод PE: Rpe={Rl} mOм, \n"
     "  заземляющее устройство Rt={Rt} Oм.\n"
     "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов\n"
     "  пренебречь. \n"
     "  Определить ток КЗ в Амперах, результат записать с точностью до целого.\n"},
    {27, 9,
     "   Осталось {MinutesLeft} минут.     Вопрос{Number}\n"
     " Дано: эл.сеть 380/220 с режимом нейтрали TNS. \n"
     "\n\n\n\n\n\n\n\n\n\n\n\n"  // the band: 12 empty lines
     "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: \n"
     "  мощность P={P} кВт, номинальный ток In={In} A.\n"
     "    Сопротивления элементов сети:  \n"
     "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),\n"
     "  заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм, \n"
     "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом.\n"
     "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов\n"
     "  пренебречь. \n"
     " Определить напряжение косвенного прикосновения в Вольтах, результат \n"
     "  записать с точностью до целого. \n"},
};

TEST(TnsCalcTest, ScreenTextOfEveryVariant) {
    for (const ScreenCase& s : kScreens) {
        for (int v = 0; v < s.Variants; ++v) {
            EXPECT_EQ(ScreenText(s.Number, v), FillScreen(s.Template, kPrinted[v]))
                << "question " << s.Number << " variant " << v;
        }
    }
}

std::string Said(const std::string& line) { return line + "\n"; }

// Each row gives question, variant, typed answer, outcome and printed text. Accepted numbers
// belong to one variant: 1838 passes in variant 4 of question 21, but variant 3 takes only 1833,
// 1834, 1832 and 1837, so there it falls through to the digits table. 1377 fails in variant 0
// because it lies in the gap between 1376 and 1378. The phrases are tested last, so "забыл 3" and
// "выход 7" are judged as wrong numbers, while a bare "выход" ends the work in any of the letter
// cases tried.
const AnswerCase kAnswers[] = {
    // Question 17: the single-phase values win over everything else.
    {17, 0, "2746", Outcome::Accepted, kExcellent},
    {17, 0, "2750", Outcome::Accepted, kExcellent},
    {17, 0, "2740", Outcome::Accepted, kExcellent},
    {17, 0, "2745", Outcome::Accepted, kExcellent},
    {17, 1, "2747", Outcome::Accepted, kExcellent},
    {17, 3, "3650", Outcome::Accepted, kExcellent},
    {17, 3, "3655", Outcome::Diagnosed, Said(kFaulty)},
    {17, 9, "7333", Outcome::Accepted, kExcellent},
    {17, 9, "I=7322 А", Outcome::Accepted, kExcellent},
    {17, 9, "3668", Outcome::Diagnosed, Said(kSinglePhase)},
    {17, 0, "1375", Outcome::Diagnosed, Said(kSinglePhase)},
    {17, 0, "1376", Outcome::Diagnosed, Said(kSinglePhase)},
    {17, 0, "2746 или 1375", Outcome::Diagnosed, Said(kSinglePhase)},
    {17, 7, "2750", Outcome::Diagnosed, Said(kSinglePhase)},  // I1 of this variant
    {17, 0, "1374", Outcome::Diagnosed, Said(kFaulty)},
    {17, 0, "ответ", Outcome::Unclear, kUnclear + kHint17},
    {17, 0, "не знаю", Outcome::DontKnow, kDontKnow},
    {17, 0, "2746 не знаю", Outcome::Accepted, kExcellent},
    {17, 0, "забыл 3", Outcome::Diagnosed, Said(kFaulty)},
    {17, 0, "выход", Outcome::Exit, kExit},
    {17, 0, "1375 выход", Outcome::Diagnosed, Said(kSinglePhase)},
    {17, 0, "2746 выход", Outcome::Accepted, kExcellent},
    // Question 21: the model check first, then any digit, then the phrases.
    {21, 0, "1375", Outcome::Accepted, kExcellent},
    {21, 0, "I=1375 А", Outcome::Accepted, kExcellent},
    {21, 0, "1378", Outcome::Accepted, kExcellent},
    {21, 4, "1838", Outcome::Accepted, kExcellent},
    {21, 8, "2749", Outcome::Accepted, kExcellent},
    {21, 3, "1838", Outcome::Diagnosed, Said(kWrong21)},
    {21, 0, "1377", Outcome::Diagnosed, Said(kWrong21)},
    {21, 0, "много", Outcome::Unclear, kUnclear + kHint21},
    {21, 0, "не знаю", Outcome::DontKnow, kDontKnow},
    {21, 0, "1375 не знаю", Outcome::Accepted, kExcellent},
    {21, 0, "Выход", Outcome::Exit, kExit},
    {21, 0, "выход 7", Outcome::Diagnosed, Said(kWrong21)},
    // Question 27: 55, 56 or 54 in every variant.
    {27, 0, "55", Outcome::Accepted, kExcellent},
    {27, 3, "56", Outcome::Accepted, kExcellent},
    {27, 8, "U=54 В", Outcome::Accepted, kExcellent},
    {27, 0, "53", Outcome::Diagnosed, Said(kWrong27)},
    {27, 5, "57", Outcome::Diagnosed, Said(kWrong27)},
    {27, 0, "вольт", Outcome::Unclear, kUnclear + kHint27},
    {27, 0, "неизвестно", Outcome::DontKnow, kDontKnow},
    {27, 0, "55 не знаю", Outcome::Accepted, kExcellent},
    {27, 0, "ВЫХОД", Outcome::Exit, kExit},
    {27, 0, "ВЫХОД 0", Outcome::Diagnosed, Said(kWrong27)},
};

TEST(TnsCalcTest, AnswersAreJudgedInTheQuestionsOrder) {
    for (const AnswerCase& c : kAnswers) CheckAnswer(c);
}

// The variant drawn from the generator: ten rows in question 17, nine in 21.
TEST(TnsCalcTest, VariantCountOfTheDraw) {
    // Rl = 30 stands only in the tenth row, so finding it shows that a draw of 9 reaches that row.
    EXPECT_NE(ScreenText(17, 9).find("Rл=30 mOм,"), std::string::npos);
    EXPECT_NE(ScreenText(21, 9).find("Rл=80миллиОм(mОм),"), std::string::npos);  // 9 mod 9 is row 0
}

// k = 16, X0 = 48, Y0 = 64.
TEST(TnsCalcTest, SchemeShowsTnsNetworkAndTheFaultMark) {
    // Three different variants are drawn on purpose: the checks in the loop must hold whatever
    // values the variant has.
    const screen::Raster q17 = Drawn(17, 0);
    const screen::Raster q21 = Drawn(21, 3);
    const screen::Raster q27 = Drawn(27, 8);
    // Question 22 serves as the contrast picture, drawn without the fault mark at these points.
    const screen::Raster tnc = Drawn(22, 0);
    for (const screen::Raster* r : {&q17, &q21, &q27}) {
        EXPECT_TRUE(r->Pixel(300, 96));    // N bus at Y0 + 2k
        EXPECT_TRUE(r->Pixel(300, 112));   // PE bus at Y0 + 3k
        EXPECT_TRUE(r->Pixel(448, 150));   // repeated earth at X0 + 25k
        EXPECT_FALSE(r->Pixel(272, 150));  // and none at X0 + 14k
        // One N, one PE and no PEN label together say that the neutral and the protective
        // conductor are shown as separate buses.
        EXPECT_EQ(CountLabels(*r, U"N"), 1);
        EXPECT_EQ(CountLabels(*r, U"PE"), 1);
        EXPECT_EQ(CountLabels(*r, U"PEN"), 0);
        EXPECT_EQ(CountLabels(*r, U"Rt"), 2);
        EXPECT_EQ(CountLabels(*r, U"Q1"), 1);
        EXPECT_EQ(CountLabels(*r, U"Q2"), 1);
        // Fault mark at the enclosure of consumer 2: T (480,192),
        // V1 (464,176), V2 (464,192), V3 (456,184).
        for (const screen::Point p :
             {screen::Point{472, 184}, {464, 184}, {460, 188}, {478, 188}}) {
            // The first three points are the midpoints of the strokes T-V1, V1-V2 and V2-V3, for
            // example (480 + 464) / 2 = 472 and (192 + 176) / 2 = 184. Moving a corner of the mark
            // therefore means recalculating them.
            EXPECT_TRUE(r->Pixel(p.x, p.y)) << p.x << "," << p.y;
            // The same pixels must be blank in question 22, which proves that they come from the
            // mark and not from the common part of the network.
            EXPECT_FALSE(tnc.Pixel(p.x, p.y)) << p.x << "," << p.y;
        }
    }
    // Questions 17 and 21 call the consumers R1 and R2, question 27 calls them P1 and P2. The
    // labels must agree with the names in the problem text.
    for (const screen::Raster* r : {&q17, &q21}) {
        EXPECT_EQ(CountLabels(*r, U"R1"), 1);
        EXPECT_EQ(CountLabels(*r, U"R2"), 1);
        EXPECT_EQ(CountLabels(*r, U"P2"), 0);
    }
    EXPECT_EQ(CountLabels(q27, U"P1"), 1);
    EXPECT_EQ(CountLabels(q27, U"P2"), 1);
    EXPECT_EQ(CountLabels(q27, U"R2"), 0);
}

}  // namespace
}  // namespace bank
