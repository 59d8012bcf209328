// Scheme identification questions 10 to 13: the answers that are accepted
// with their marks, the wrong answers that are recognised, the order of the
// don't-know and exit tests, the exact screen of one question and the pixels
// that tell the four schemes apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "answers/testing.h"
#include "bank/bank.h"
#include "screen/raster.h"

namespace bank {
namespace {

using answers::ExamCounters;
using answers::testing::QuestionRun;
using answers::testing::RunScripted;

// Turns an unknown question number into an exception, so GoogleTest fails just that test with the
// number in the message instead of the helper dereferencing null.
const answers::Question& Get(int number) {
    const answers::Question* q = FindQuestion(number);
    if (q == nullptr) throw std::runtime_error("no question " + std::to_string(number));
    return *q;
}

// Feeds two lines: the answer, then an empty line standing for the closing Enter. No counters are
// passed, so the tests can compare PointSum with the mark of this one question.
QuestionRun Answer(int number, const std::string& answer) {
    return RunScripted(Get(number), {answer, ""});
}

// What the question writes after the answer was read.
std::string AfterAnswer(const std::string& transcript) {
    // The five leading spaces matter: the screen also prints the same row of dashes without them
    // just before the answer is read, and that row must not match.
    const std::string read = "     ------------------------------\n";
    const std::size_t at = transcript.rfind(read);
    // Cuts after the last such row. If there is none, the marker text is returned; it equals no
    // expected text, so the comparison fails and shows the cause.
    return at == std::string::npos ? "<no answer read>" : transcript.substr(at + read.size());
}

// The verdict lines are compared character by character, double spaces included. In this suite
// "отлично" goes with 18 points, "хорошо" with 14 and "удовлетворительно" with 4 or 5.
const std::string kExcellent = "  Точный ответ,   оценка- \"отлично\".\n";
const std::string kGood = "  Правильно,   оценка- \"хорошо\".\n";
const std::string kFair = "  Близко к истине,  оценка- \"удовлетворительно\".\n";
// Follows kFair in questions 10 to 12, where the word earns 4 points. Question 13 shows an
// isolated neutral, so there the same word is an error worth 0.
const std::string kWordsRemark =
    "   Ответ \"заземленная\" неточен: по ПУЭ режим нейтрали обозначается заглавными \n"
    "  латинскими буквами.\n";
// Remark for the right letters in the wrong case or alphabet, used by questions 10 and 12.
// Questions 11 and 13 word it differently, as kNotLowerRemark, so the two can't be swapped.
const std::string kCapitalsRemark =
    "   Замечание: в обозначении должны быть использованы прописные (заглавные)\n"
    "  латинские буквы. \n";
const std::string kNotLowerRemark =
    "   Замечание: в обозначении должны быть использованы не строчные, \n"
    "  а прописные (заглавные) латинские буквы. \n";
// Giving up and leaving both score 0 and still count as a wrong answer. Only the text, and the
// exit flag checked further down, tell them apart.
const std::string kSorry = "   Очень жаль. Продолжим.\n";
const std::string kStop = "   Прерываем работу.\n";

// One answer and its full outcome. The right and wrong counts aren't stored, because they follow
// from the mark: above 0 means accepted.
struct Case {
    int question;
    const char* answer;
    std::string written;  // everything after the answer was read
    int mark;             // PointSum; 0 and WrongCount 1 when not accepted
};

// GoogleTest finds this overload through the argument's namespace and prints it for a failing
// case, in place of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "question " << c.question << " answer «" << c.answer << "»";
}

// Holds no state, so the cases don't depend on each other: each one runs its question from the
// beginning.
class IdentificationAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(IdentificationAnswers, JudgedAsExpected) {
    const Case& c = GetParam();
    // A single run feeds all the checks below, so text, points and counters describe the same pass
    // through the question.
    const QuestionRun run = Answer(c.question, c.answer);
    EXPECT_EQ(AfterAnswer(run.transcript), c.written);
    EXPECT_EQ(run.counters.PointSum, c.mark);
    // A mark of 4 already counts as right: "заземленная" in question 10 gives RightCount 1 and
    // WrongCount 0, while "IT" with mark 0 gives the reverse.
    EXPECT_EQ(run.counters.RightCount, c.mark > 0 ? 1 : 0);
    EXPECT_EQ(run.counters.WrongCount, c.mark > 0 ? 0 : 1);
    // The question counts as asked whatever the outcome, including after the don't-know phrase or
    // the exit word.
    EXPECT_EQ(run.counters.AskedCount, 1);
    EXPECT_EQ(run.linesRead, 2u);  // the answer and the closing Enter
}

// Cases are numbered by position in the generated test names, so inserting one in the middle
// renumbers those after it. The Latin "TT" and the Cyrillic one look alike in the source but must
// stay distinct: 18 points against 14.
INSTANTIATE_TEST_SUITE_P(
    Question10, IdentificationAnswers,
    ::testing::Values(
        Case{10, "TT", kExcellent, 18}, Case{10, "tt", kGood + kCapitalsRemark, 14},
        Case{10, "ТТ", kGood + kCapitalsRemark, 14},  // Cyrillic
        Case{10, "заземленная", kFair + kWordsRemark, 4},
        Case{
            10, "TT или IT",
            "   Ошибка: приведено несколько обозначений режима нейтрали, \n  но требуется лишь одно.\n",
            0},
        Case{
            10, "изолированная нейтраль",
            "   Ошибка: в соответствии с ГОСТ режим нейтрали обозначается латинскими \n заглвными буквами.\n",
            0},
        Case{
            10, "IT",
            "   Ошибка: в режиме  IT нейтраль изолирована от земли, а на данной \n  схеме она заземлена.\n",
            0},
        Case{10, "TN-S",
             "   Ошибка: в схеме TN корпуса соединены с нейтралью, источника,  \n"
             " а на приведенной схеме корпуса с нейтралью не соединены.\n",
             0},
        Case{10, "NT", "   Неправильное обозначение данного режима нейтрали. \n", 0},
        Case{
            10, "Т-Т",
            "  Непонятный ответ. \n Требовалось обозначение режима нейтрали, соответствующее ПУЭ и ГОСТу. \n",
            0},
        // Don't-know comes last: the table still judges an answer that holds the phrase.
        Case{10, "не знаю", kSorry, 0}, Case{10, "не знаю, TT", kExcellent, 18},
        // The exit test comes after step 3 and before step 5.
        Case{10, "выход TT", kStop, 0},
        Case{10, "выход TN",
             "   Ошибка: в схеме TN корпуса соединены с нейтралью, источника,  \n"
             " а на приведенной схеме корпуса с нейтралью не соединены.\n",
             0},
        Case{10, "выход IT", kStop, 0}));

// Here the hyphen decides between two wrong letters: "TN-C" still holds "TN" and earns 5, whereas
// "TNC" is refused. The accepted form wins over the don't-know phrase ("не знаю: TN-S" gets 18)
// but not over the exit word ("выход TN-S" stops).
INSTANTIATE_TEST_SUITE_P(
    Question11, IdentificationAnswers,
    ::testing::Values(
        Case{11, "TN-S", kExcellent, 18}, Case{11, "TNS", kExcellent, 18},
        Case{11, "tn-s", kGood + kNotLowerRemark, 14}, Case{11, "TNs", kGood + kNotLowerRemark, 14},
        Case{11, "TN", kFair + "   Ответ неточный: отсутствует третья буква обозначения.\n", 5},
        // TNC without the hyphen is caught, TN-C is only a TN without its third letter.
        Case{11, "TNC", "   Ошибка: в схеме TNC провода \"N\" и \"PE\" совмещены!  \n", 0},
        Case{11, "TN-C", kFair + "   Ответ неточный: отсутствует третья буква обозначения.\n", 5},
        Case{11, "заземленная", kFair + kWordsRemark, 4},
        Case{
            11, "TN-S или TT",
            "   Ошибка: приведены несколько обозначений режимов нейтрали, \n  но требуется только одно. \n",
            0},
        Case{11, "ИЗОЛИРОВАННАЯ",
             "   Двойная ошибка: обозначение режима нейтрали не соответствует ПУЭ и ГОСТ,\n"
             "  и нейтраль не изолирована, а заземлена. \n",
             0},
        Case{11, "тт", "   Ошибка: В режиме ТТ корпуса не присоединены к нейтрали источника. \n",
             0},
        Case{11, "it", "   Ошибка: в режиме IT нейтраль изолирована от земли! \n", 0},
        Case{
            11, "нуль",
            "  Непонятный ответ. \n   Для приведенной схемы нужно дать принятое в ГОСТ и ПУЭ обозначение \n"
            "системы заземления нейтрали. \n",
            0},
        Case{11, "не знаю", kSorry, 0}, Case{11, "не знаю: TN-S", kExcellent, 18},
        Case{11, "выход TN-S", kStop, 0}));

// Mirrors question 11 with the letters exchanged: "TNC" and "TN-C" get 18, "TN-S" passes as an
// incomplete TN for 5 and "TNS" scores 0. The remark about the third letter has its own wording
// here, so it isn't shared.
INSTANTIATE_TEST_SUITE_P(
    Question12, IdentificationAnswers,
    ::testing::Values(
        Case{12, "TN-C", kExcellent, 18}, Case{12, "TNC", kExcellent, 18},
        Case{12, "tn-c", kGood + kCapitalsRemark, 14}, Case{12, "Tnc", kGood + kCapitalsRemark, 14},
        Case{12, "TN-S", kFair + "   Ответ неточный: не хватает третьей буквы обозначения.\n", 5},
        Case{12, "TNS", "   Ошибка: в сети TNS провода \"N\" и \"PE\" разделены! \n", 0},
        Case{12, "заземленная", kFair + kWordsRemark, 4},
        Case{12, "TN, TT, IT",
             "   Вместо одного приведены несколько обозначений режимов нейтрали.\n  Это ошибка. \n",
             0},
        Case{12, "изолированная",
             "   Двойная ошибка: обозначение режима нейтрали не соответствует ПУЭ и ГОСТ,\n"
             "  и нейтраль не изолирована, а заземлена. \n",
             0},
        Case{12, "ТТ", "   Ошибка: в режиме \"ТТ\" корпуса не соединены с нейтралью источника.\n",
             0},
        Case{12, "IT", "   Ошибка: в сети \"IT\" нейтраль не заземлена. \n", 0},
        Case{
            12, "пен",
            "  Непонятный ответ. \n   Не приведено соответствующее ПУЭ обозначение режима нейтрали сети. \n",
            0},
        Case{12, "не знаю", kSorry, 0}, Case{12, "не знаю TNC", kExcellent, 18},
        Case{12, "выход TN-C", kStop, 0}));

// Shared ending of the TN and TT errors of question 13; each case puts its own first line in
// front.
const std::string kCpiHigh =
    "  между нейтралью и землей включено CPI, имеющее высокое сопротивление.\n";

// The same kind of answer ends differently than in question 10: "не знаю, IT" scores 0 here, while
// "не знаю, TT" gets 18 there. The TT error still comes before the exit test, so "выход TT" gives
// the TT message and "выход IT" stops.
INSTANTIATE_TEST_SUITE_P(
    Question13, IdentificationAnswers,
    ::testing::Values(
        Case{13, "IT", kExcellent, 18}, Case{13, "it", kGood + kNotLowerRemark, 14},
        Case{13, "It", kGood + kNotLowerRemark, 14}, Case{13, "iT", kGood + kNotLowerRemark, 14},
        Case{
            13, "изолированная",
            kFair +
                "   Ответ неточен: по ПУЭ режим нейтрали обозначается заглавными латинскими \n  буквами.\n",
            4},
        Case{13, "заземленная",
             "   Ошибка: в приведенной схеме между нейтралью и землей включено CPI, \n"
             "  имеющее высокое сопротивление. \n",
             0},
        Case{13, "IT или TT",
             "   Вместо одного приведены несколько обозначений режимов нейтрали.\n  Это ошибка. \n",
             0},
        Case{13, "TN-C",
             "   Ошибка: в сети TN нейтраль глухо заземлена, а в приведенной схеме  \n" + kCpiHigh,
             0},
        Case{13, "TT",
             "   Ошибка: в сети TТ нейтраль глухо заземлена, а в приведенной схеме  \n" + kCpiHigh,
             0},
        Case{
            13, "ИТ",
            "  Непонятный ответ. \n   Режим нейтрали по ПУЭ обозначается заглавными латинскими буквами.  \n",
            0},
        // Here the don't-know and exit tests come before the model checks.
        Case{13, "не знаю", kSorry, 0}, Case{13, "не знаю, IT", kSorry, 0},
        Case{13, "выход IT", kStop, 0},
        Case{13, "выход TT",
             "   Ошибка: в сети TТ нейтраль глухо заземлена, а в приведенной схеме  \n" + kCpiHigh,
             0}));

// Case has no field for the exit flag, so it is checked here, with the bare word. Leaving doesn't
// skip the rest: the closing Enter is still read and the question still counts as asked and wrong.
TEST(IdentificationQuestions, ExitWordSetsTheFlag) {
    for (int number : {10, 11, 12, 13}) {
        const QuestionRun run = Answer(number, "выход");
        EXPECT_TRUE(run.exitRequested) << number;
        EXPECT_EQ(run.counters.WrongCount, 1) << number;
        EXPECT_EQ(run.counters.AskedCount, 1) << number;
        EXPECT_EQ(run.linesRead, 2u) << number;
    }
}

TEST(IdentificationQuestions, ScreenOfQuestion10) {
    // Starts in the middle of an exam: 7 minutes left, one right answer, none wrong, 16 points,
    // one question asked. The heading therefore shows "Вопрос 2", the asked count plus one.
    const QuestionRun run = RunScripted(Get(10), {"TT", ""}, ExamCounters{7, 1, 0, 16, 1});
    // Compares the whole transcript, so extra text after the verdict would fail too. The fourteen
    // line feeds keep the legend below the space for the scheme.
    EXPECT_EQ(run.transcript,
              "\n"
              "  Осталось 7 минут.   Вопрос 2\n"
              "   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, \n"
              "схема которой приведена на рисунке.\n" +
                  std::string(14, '\n') +
                  "  T - трансформатор 10/0.4;  УЗО - устройство защитного отключения;\n"
                  "  R - электроприемник.\n"
                  "\n"
                  "  Напишите Ваш ответ и нажмите \"ВВОД\".\n"
                  "------------------------------\n"
                  "     ------------------------------\n" +
                  kExcellent);
    // The result is added to the starting counters: 16 + 18 = 34 points, and one right answer
    // becomes two.
    EXPECT_EQ(run.counters.PointSum, 34);
    EXPECT_EQ(run.counters.RightCount, 2);
    EXPECT_EQ(run.counters.AskedCount, 2);
    EXPECT_EQ(run.reseeds, 0);  // no variant is drawn
}

// Checks only how the screens start. Leading spaces, the gap before "Вопрос" and the legends
// differ between the questions, so each start is written out in full.
TEST(IdentificationQuestions, HeadersOfTheOthers) {
    const struct {
        int question;
        std::string start;
    } cases[] = {
        {11,
         "       \n Осталось 3 минут.  Вопрос 3\n   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, \n"
         "схема которой приведена на рисунке.\n" +
             std::string(14, '\n') +
             "  T - трансформатор 10/0.4;  Q,Q1,Q2 - автоматические выключатели;\n  R1,R2 - электроприемники.\n\n"},
        {12,
         " Осталось 3 минут.   Вопрос 3\n   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, \n"
         "  схема которой приведена на рисунке.\n" +
             std::string(14, '\n') +
             "  T - трансформатор 10/0.4;  Q,Q1,Q2 - автоматические выключатели;\n  R - электроприемник.\n\n"},
        {13,
         "   Осталось 3 минут.   Вопрос 3\n   Приведите принятое в ПУЭ обозначение режима нейтрали сети НН, \n"
         "схема которой приведена на рисунке.\n" +
             std::string(14, '\n') +
             "  T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  \n"
             "  R1,R2 -электроприемники; CPI - устройство контроля изоляции.\n\n"},
    };
    for (const auto& c : cases) {
        // Two questions already asked give "Вопрос 3", and 3 minutes remain. The answer "TT" has
        // no influence on the part compared.
        const QuestionRun run =
            RunScripted(Get(c.question), {"TT", ""}, ExamCounters{3, 0, 0, 0, 2});
        // Taking a prefix from position 0 can't throw: if the transcript is shorter than expected,
        // the comparison fails and prints what there was.
        EXPECT_EQ(run.transcript.substr(0, c.start.size()), c.start) << c.question;
    }
}

// ---- Schemes ----

screen::Raster Drawn(int number) {
    // The scheme is obtained by running the whole question with a raster attached, so the tests
    // see what the question itself draws. "TT" is wrong for three of the four, which doesn't
    // matter for the picture.
    screen::Raster raster;
    RunScripted(Get(number), {"TT", ""}, {}, {0}, &raster);
    return raster;
}

// Copies the texts, so the result stays valid when the raster passed in is a temporary, as in the
// loop of the label test.
std::vector<std::u32string> LabelTexts(const screen::Raster& raster) {
    std::vector<std::u32string> texts;
    for (const screen::Label& l : raster.Labels()) texts.push_back(l.text);
    return texts;
}

// Gives back the first match as a pointer to the label itself, so the raster has to outlive it.
// Callers keep the raster in a named variable for that.
const screen::Label* FindLabel(const screen::Raster& raster, std::u32string_view text) {
    for (const screen::Label& l : raster.Labels()) {
        if (l.text == text) return &l;
    }
    return nullptr;
}

// Each row probes one pixel in all four schemes. The false entries count as much as the true ones:
// they prove that an element of another network is not drawn. Every pair of schemes differs in at
// least one row.
TEST(IdentificationSchemes, PixelsTellTheNetworksApart) {
    // k = 16; questions 10 and 11 have their origin at (48, 96), 12 and 13 at (48, 80).
    const struct {
        const char* what;
        // Absolute screen coordinates, derived from the origin and k: 48 + 13.5·16 = 264 for the
        // separate earth. Moving an origin shifts the points, and two elements can meet: y 128 is
        // 96 + 2·16 in questions 10 and 11 but 80 + 3·16 in question 13.
        int x, y;
        bool q10, q11, q12, q13;
    } cases[] = {
        {"right edge of the residual-current ring at Q (TT)", 160, 104, true, false, false, false},
        {"separate PE earth line at X0+13.5k (TT, IT)", 264, 200, true, false, false, true},
        {"repeated earth at X0+14k (TN-S, TN-C)", 272, 200, false, true, true, false},
        {"repeated earth hanging from the PEN bus (TN-C)", 272, 120, false, false, true, false},
        {"PE bus at Y0+3k, origin 6k (TT, TN-S)", 400, 144, true, true, false, false},
        {"N bus at Y0+2k (origin 6k) or PE bus at Y0+3k (origin 5k)", 400, 128, true, true, false,
         true},
        {"PEN drop of consumer 1 at x0-0.8k (TN-C)", 307, 150, false, false, true, false},
        {"neutral line inside the insulation monitor's box", 80, 176, true, true, true, false},
        {"left side of the insulation monitor (IT)", 64, 176, false, false, false, true},
        {"N lead of consumer 1", 320, 130, true, true, false, true},
        {"N lead of consumer 2 (none in TN-C and in IT's three-pole P2)", 496, 130, true, true,
         false, false},
    };
    // Draws each scheme once and then probes it for all rows. The order must match q10 to q13,
    // because index i selects both the picture and the expectation.
    const screen::Raster schemes[] = {Drawn(10), Drawn(11), Drawn(12), Drawn(13)};
    for (const auto& c : cases) {
        const bool expected[] = {c.q10, c.q11, c.q12, c.q13};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(schemes[i].ArtPixel(c.x, c.y), expected[i])
                << "question " << 10 + i << ": " << c.what;
        }
    }
}

// Pins the placement of two labels, then counts labels in all four schemes.
TEST(IdentificationSchemes, Labels) {
    const screen::Raster tt = Drawn(10);
    // "Y30" centre/top at (X0+6.5k, Y0+3.8k+k/6) = (152, 96+61+3).
    const screen::Label* relay = FindLabel(tt, U"Y30");
    // Stops the test here if the label is missing, since the next lines dereference the pointer.
    ASSERT_NE(relay, nullptr);
    // The label is centred: three characters 8 pixels wide make 24, so it starts 12 left of x 152.
    EXPECT_EQ(relay->left, 152 - 12);
    // The terms are rounded one by one: 3.8·16 = 60.8 becomes 61 and 16/6 becomes 3. Rounding
    // their sum, 63.47, would give 159.
    EXPECT_EQ(relay->top, 160);
    // "T" at magnification 2, centre/top at (X0+k, Y0+1.5k) in question 10, Y0+1.7k elsewhere.
    const screen::Label* t10 = FindLabel(tt, U"T");
    ASSERT_NE(t10, nullptr);
    EXPECT_EQ(t10->magnification, 2);
    // The centre is 48 + 16 = 64. At magnification 2 a single character is 16 pixels wide, so it
    // starts at 56.
    EXPECT_EQ(t10->left, 56);
    EXPECT_EQ(t10->top, 96 + 24);
    const screen::Raster tns = Drawn(11);
    const screen::Label* t11 = FindLabel(tns, U"T");
    ASSERT_NE(t11, nullptr);
    // 1.7·16 = 27.2, rounded to 27, three pixels lower than in question 10.
    EXPECT_EQ(t11->top, 96 + 27);

    for (int number : {10, 11, 12, 13}) {
        const auto texts = LabelTexts(Drawn(number));
        // The earth resistance carries no label in these four schemes, and the conditional counts
        // below tie "PEN" to question 12 and "CPI" to question 13 alone.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Rt"), 0) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"R1"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Q2"), 1) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"PEN"), number == 12 ? 1 : 0) << number;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), U"CPI"), number == 13 ? 1 : 0) << number;
    }
}

}  // namespace
}  // namespace bank
