// TT calculation and breaker questions 14, 15, 16 and 26: a TT network whose
// consumers are protected by a breaker and a residual-current device each.
#include <array>
#include <cstddef>
#include <string_view>

#include "answer_names.h"
#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "bank/tt_calc.h"
#include "calc_formulas.h"
#include "screen/scheme.h"

namespace bank {
namespace {

// A variant is an index into kTtRows. The printed data and the expected numbers both come from
// that row, so they agree as long as the same index is used for both.
const ParameterRow& Row(int variant) { return RowOf(kTtRows, variant); }

// Settings of breaker Q2 in question 16: magnetic trip Iм, thermal trip Iт.
struct BreakerSetting {
    int Im;
    int It;
};

// Rows pair with kTtRows by index, so adding, removing or moving a row there needs the same change
// here. Question 16 accepts answer 2 for every variant, so the three-phase current of each row has
// to exceed its Im. In each row Im is ten times It, as in 250 A and 25 A.
constexpr std::array<BreakerSetting, TtVariantCount> kBreakerTable{{
    {250, 25},
    {250, 25},
    {300, 30},
    {350, 35},
    {400, 40},
    {450, 45},
    {450, 45},
    {500, 50},
    {600, 60},
}};

// The fault loop of a phase-to-enclosure fault in ohm: the phase wire, the PE
// wire and the two earth electrodes.
double FaultLoop(const ParameterRow& v) { return 2 * v.Rl / 1000.0 + 2 * v.Rt; }

// Filled during static initialization and read when the questions are built, so TtCalcQuestions
// must not be called from the static initializer of another source file. It matches any digit, so
// it has to follow the check that holds the accepted numbers, or it would catch correct answers
// too.
const TableRows kDigits = AnyDigitTable("   Результат неверный. ");

// The letters arrive as views. The callers pass string literals, so the text stays valid however
// long the scheme is kept.
screen::SchemeSpec TtScheme(std::string_view consumerLetter1, std::string_view consumerLetter2,
                            screen::ArrowHead head) {
    screen::SchemeSpec scheme;
    scheme.type = screen::NetworkType::Tt;
    scheme.head.earthLabels = true;
    scheme.head.rcdAtQ = true;
    scheme.consumers = {{
        {screen::ConsumerKind::Rcd, {17, 4}, {"Q1", consumerLetter1, "D1"}},
        {screen::ConsumerKind::Rcd, {28, 4}, {"Q2", consumerLetter2, "D2"}},
    }};
    // Only the arrow head differs between the questions: question 16 passes LevelSecondStroke, the
    // others Standard.
    scheme.arrow = screen::FaultArrowSpec{{27, 8}, {25.5, 6.5}, {25.5, 7.5}, {24, 6}, head};
    return scheme;
}

Question ThreePhaseFault() {
    return GraphicQuestion({
        .Number = 14,
        .Table = kTtRows,
        .Above =
            {
                "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
                "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. ",
            },
        .Below = kThreePhaseFaultInR2,
        .Scheme = TtScheme("R1", "R2", screen::ArrowHead::Standard),
        .Answers = ThreePhaseAnswers,
        .Steps =
            {
                DontKnowTest(),
                ExitTest(),
                DiagnosticCheck(0.2, {{"&.&,&"}, {"  Ошибка: результат не округлен до целого. "}}),
                ThreePhaseCurrentCheck("I"),
                DiagnosticCheck(0.2, kDigits),
            },
        .Hint = {" Вы не написали величину тока трехфазного КЗ в Амперах.", " "},
    });
}

// The names in braces must be spelled as in EnclosureFaultAnswers, which supplies their numbers
// for the drawn variant.
Question EnclosureFault() {
    return GraphicQuestion({
        .Number = 15,
        .Table = kTtRows,
        .Above =
            {
                "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
                "  Дано: эл.сеть 380/220 с режимом нейтрали TT. ",
            },
        .Below =
            Join({kEnclosureFaultInR2,
                  {" Определить ток КЗ в Амперах, результат записать с точностью до целого."}}),
        .Scheme = TtScheme("R1", "R2", screen::ArrowHead::Standard),
        .Answers = EnclosureFaultAnswers,
        .Steps =
            {
                ModelCheck(0.8, 1.0, {{"&{I1}&", "&{I1+}&", "&{I1-}&", "&{I0}&"}, {}}),
                DiagnosticCheck(0.2, kDigits),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = kEnclosureFaultCurrentHint,
    });
}

// The student picks from numbered options, so the accepted answer is constant and the variant
// changes only the printed data. The check for several numbers at once comes first, because such
// an answer also matches the checks for the single numbers 1, 3 and 4.
Question BreakerTrip() {
    return GraphicQuestion({
        .Number = 16,
        .Table = kTtRows,
        .Above =
            {
                "  Осталось {MinutesLeft} минут.      Вопрос {Number}",
                "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. ",
                "   Внутри электроприемника(ЭП) R2 произошло трехфазное КЗ , ток Iк={Ik} A. ",
            },
        .Below =
            {
                "   Параметры ЭП R2: мощность Р={P} кВт, номинальный ток In={In} A.",
                "   Автомат Q2: ток теплового расцепителя Iт={It} A,",
                "   уставка электромагнитного расцепителя Iм={Im} A, уставка УЗО D2 - 0,5 А",
                "    ",
                "  Вопрос: отключится ли автомат Q2? Если да, то под действием какой защиты?",
                "                         Варианты ответов: ",
                "  1. Отключится тепловым расцепителем.",
                "  2. Отключится электромагнитным расцепителем.",
                "  3. Отключится под действием УЗО.",
                "  4. Не отключится, т.к. ни одна из защит не сработает.",
                "        Укажите номер(а) правильного(ых) варианта(ов).",
            },
        .Scheme = TtScheme("R1", "R2", screen::ArrowHead::LevelSecondStroke),
        .Answers =
            [](int variant) {
                // at() throws std::out_of_range for a bad variant, a negative one included, since
                // the cast turns it into a huge index.
                const BreakerSetting& b = kBreakerTable.at(static_cast<std::size_t>(variant));
                // These values fill {Ik}, {It} and {Im} in the question text; no check refers to
                // them.
                return Values{{"Ik", ThreePhaseCurrent(variant)}, {"It", b.It}, {"Im", b.Im}};
            },
        .Steps =
            {
                DiagnosticCheck(0.4, {{"&1&2&3&4&"}, {"   Ошибка: слишком много ответов сразу!"}}),
                DiagnosticCheck(
                    0.8, {{"&1&"}, {"  Ошибка: тепловой расцепитель не успеет сработать.  "}}),
                DiagnosticCheck(
                    0.8, {{"&3&"}, {"   Ошибка: УЗО не сработает, т.к. нет утечки на землю."}}),
                DiagnosticCheck(0.8, {{"&4&"}, {"   Ошибка: автомат Q2 отключится!"}}),
                ModelCheck(0.8, 0.8, {{"&2&"}, {}}),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = {"  Требуется дать номер правильного ответа.   "},
    });
}

// The tolerance runs upward only: the computed voltage and the next two whole numbers are
// accepted, under the names that TouchVoltageAnswers gives them.
Question TouchVoltage() {
    return GraphicQuestion({
        .Number = 26,
        .Table = kTtRows,
        .Above =
            {
                "   Осталось {MinutesLeft} минут.     Вопрос{Number}",
                "  Дано: эл.сеть 380/220 с режимом нейтрали TT. ",
            },
        .Below =
            {
                "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
                "  мощность P={P} кВт, номинальный ток In={In} A.",
                "    Сопротивления элементов сети:  ",
                "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),",
                "  заземляющий провод PE: Rpe={Rl} mOм, заземляющие устройства Rt={Rt} Oм, ",
                "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом.",
                "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
                "  пренебречь. ",
                " Определить напряжение косвенного прикосновения (Вольт), результат округлить",
                "  до целого. ",
            },
        .Scheme = TtScheme("P1", "P2", screen::ArrowHead::Standard),
        .Answers = TouchVoltageAnswers,
        .Steps =
            {
                DiagnosticCheck(0.15, {{"&2&3&4&5&6&7&"}, {"   Результат неверный. "}}),
                ModelCheck(0.8, 1.0, {{"&{U}&", "&{U+1}&", "&{U+2}&"}, {}}),
                DiagnosticCheck(0.15, kDigits),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = {"   Требуется написать число - величину напряжения прикосновения в Вольтах."},
    });
}

}  // namespace

// Question 16 prints this value as Ik, while question 14 asks for the three-phase current itself.
long long ThreePhaseCurrent(int variant) { return ThreePhaseCurrentOf(Row(variant).Rl); }

// The prefix "I" must equal the one given to ThreePhaseCurrentCheck in question 14, which looks
// the values up by name.
Values ThreePhaseAnswers(int variant) { return ThreePhaseForms(Row(variant).Rl, "I"); }

// I0 leaves out the wires and counts the two electrodes alone, so Rt must not be zero. For
// example, Rl = 100 mOhm and Rt = 10 Ohm give a loop of 20.2 Ohm and 10.89 A: I1 is 11, I1+ is 12,
// I1- is 10 and I0 is 11.
Values EnclosureFaultAnswers(int variant) {
    const ParameterRow& v = Row(variant);
    const double z = FaultLoop(v);
    return {{"I1", Round(220 / z)},
            {"I1+", Round(220 / z + 1)},
            {"I1-", Round(220 / z - 1)},
            {"I0", Round(220.0 / (2 * v.Rt))}};
}

// The voltage is the share of 220 V across one electrode. With wires of nonzero resistance Rt is
// less than half the loop, so the result stays below 110 V. For Rl = 100 mOhm and Rt = 10 Ohm it
// is 2200 / 20.2 = 108.9, giving 109, 110 and 111.
Values TouchVoltageAnswers(int variant) {
    const ParameterRow& v = Row(variant);
    const double voltage = (220 * v.Rt) / FaultLoop(v);
    return {{"U", Round(voltage)}, {"U+1", Round(voltage + 1)}, {"U+2", Round(voltage + 2)}};
}

// The array is built once, on the first call, and lives until the program ends, so the returned
// span and pointers into it stay valid.
std::span<const answers::Question> TtCalcQuestions() {
    static const std::array questions{ThreePhaseFault(), EnclosureFault(), BreakerTrip(),
                                      TouchVoltage()};
    return questions;
}

}  // namespace bank
