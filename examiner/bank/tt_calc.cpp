// TT calculation and breaker questions 14, 15, 16 and 26: a TT network whose
// consumers are protected by a breaker and a residual-current device each.
#include <array>

#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "bank/tt_calc.h"
#include "screen/scheme.h"

namespace bank {
namespace {

using answers::DiagnosticCheck;
using answers::DontKnowTest;
using answers::ExitTest;
using answers::ModelCheck;
using answers::Question;
using answers::TableRows;
using answers::Values;

// Values shared by the four questions, indexed by the parameter variant.
struct TtVariant {
    int P;   // rated power of consumer 2, kW
    int In;  // rated current of consumer 2, A
    int Rl;  // one line wire (and the PE wire), milliohm
    int Rt;  // each earth electrode, ohm
    int Xc;  // capacitive reactance of one wire's insulation, ohm
};

constexpr std::array<TtVariant, TtVariantCount> kVariants{{
    {10, 20, 80, 10, 16000},
    {12, 20, 80, 8, 16000},
    {15, 30, 70, 8, 12000},
    {17, 32, 60, 7, 12000},
    {19, 35, 60, 6, 8000},
    {20, 40, 50, 5, 8000},
    {22, 40, 50, 4, 8000},
    {25, 45, 40, 4, 6000},
    {27, 50, 40, 3, 6000},
}};

// Settings of breaker Q2 in question 16: magnetic trip Iм, thermal trip Iт.
struct BreakerSetting {
    int Im;
    int It;
};

constexpr std::array<BreakerSetting, TtVariantCount> kBreakerTable{{
    {250, 25}, {250, 25}, {300, 30}, {350, 35}, {400, 40}, {450, 45}, {450, 45}, {500, 50}, {600, 60},
}};

// The fault loop of a phase-to-enclosure fault in ohm: the phase wire, the PE
// wire and the two earth electrodes.
double FaultLoop(const TtVariant& v) { return 2 * v.Rl / 1000.0 + 2 * v.Rt; }

const TableRows kDigits{{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Результат неверный. "}};

screen::SchemeSpec TtScheme(int linesAboveBand, std::string_view consumerLetter1, std::string_view consumerLetter2,
                            screen::ArrowHead head) {
    screen::SchemeSpec scheme;
    scheme.linesAboveBand = linesAboveBand;
    scheme.type = screen::NetworkType::Tt;
    scheme.head.earthLabels = true;
    scheme.head.rcdAtQ = true;
    scheme.consumers = {{
        {screen::ConsumerKind::Rcd, {17, 4}, {"Q1", consumerLetter1, "D1"}},
        {screen::ConsumerKind::Rcd, {28, 4}, {"Q2", consumerLetter2, "D2"}},
    }};
    scheme.arrow = screen::FaultArrowSpec{{27, 8}, {25.5, 6.5}, {25.5, 7.5}, {24, 6}, head};
    return scheme;
}

Values TableValues(int variant) {
    const TtVariant& v = kVariants.at(static_cast<std::size_t>(variant));
    return {{"P", v.P}, {"In", v.In}, {"Rl", v.Rl}, {"Rt", v.Rt}, {"Xc", v.Xc}};
}

Question ThreePhaseFault() {
    Question q = GraphicQuestion(14, TtVariantCount, 12, TtScheme(2, "R1", "R2", screen::ArrowHead::Standard));
    q.LinesAbove = {
        "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
        "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. ",
    };
    q.LinesBelow = {
        "    В электроприемнике R2 произошло трехфазное КЗ. Параметры R2: ",
        "   мощность P={P} кВт, номинальный ток In={In} A.",
        "    Сопротивления элементов сети: провод линии A,B,C,N: Rл={Rl} mOм,",
        "   заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм.",
        "    Сопротивлением питающего трансформатора и реактивным сопротивлением",
        "   проводов можно пренебречь. ",
        "  Определить: ток КЗ в Амперах.",
        "    Напишите результат расчета, округленный до целого. ",
    };
    q.Steps = {
        DontKnowTest(),
        ExitTest(),
        DiagnosticCheck(0.2, {{"&.&,&"}, {"  Ошибка: результат не округлен до целого. "}}),
        ModelCheck(0.8, 1.0, {{"&{I}&", "&{T}&", "&{T-10}&", "&{I-1}&", "&{I+1}&", "&{I'}&"}, {}}),
        DiagnosticCheck(0.2, kDigits),
    };
    q.Hint = {" Вы не написали величину тока трехфазного КЗ в Амперах.", " "};
    q.VariantValues = [](int variant) { return Join(TableValues(variant), ThreePhaseAnswers(variant)); };
    return q;
}

Question EnclosureFault() {
    Question q = GraphicQuestion(15, TtVariantCount, 12, TtScheme(2, "R1", "R2", screen::ArrowHead::Standard));
    q.LinesAbove = {
        "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
        "  Дано: эл.сеть 380/220 с режимом нейтрали TT. ",
    };
    q.LinesBelow = {
        "    В электроприемнике R2 произошло однофазное КЗ на корпус. Параметры R2: ",
        "  мощность P={P} кВт, номинальный ток In={In} A.",
        "    Сопротивления элементов сети:  ",
        "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),",
        "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом,",
        "  заземляющий провод PE: Rpe={Rl} mOм, ",
        "  заземляющее устройство Rt={Rt} Oм.",
        "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
        "  пренебречь. ",
        " Определить ток КЗ в Амперах, результат записать с точностью до целого.",
    };
    q.Steps = {
        ModelCheck(0.8, 1.0, {{"&{I1}&", "&{I1+}&", "&{I1-}&", "&{I0}&"}, {}}),
        DiagnosticCheck(0.2, kDigits),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Требуется написать число - величину тока (А) однофазного КЗ на корпус."};
    q.VariantValues = [](int variant) { return Join(TableValues(variant), EnclosureFaultAnswers(variant)); };
    return q;
}

Question BreakerTrip() {
    Question q = GraphicQuestion(16, TtVariantCount, 12, TtScheme(3, "R1", "R2", screen::ArrowHead::LevelSecondStroke));
    q.LinesAbove = {
        "  Осталось {MinutesLeft} минут.      Вопрос {Number}",
        "  Дано: эл.сеть 380/220 В с режимом нейтрали TT. ",
        "   Внутри электроприемника(ЭП) R2 произошло трехфазное КЗ , ток Iк={Ik} A. ",
    };
    q.LinesBelow = {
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
    };
    q.Steps = {
        DiagnosticCheck(0.4, {{"&1&2&3&4&"}, {"   Ошибка: слишком много ответов сразу!"}}),
        DiagnosticCheck(0.8, {{"&1&"}, {"  Ошибка: тепловой расцепитель не успеет сработать.  "}}),
        DiagnosticCheck(0.8, {{"&3&"}, {"   Ошибка: УЗО не сработает, т.к. нет утечки на землю."}}),
        DiagnosticCheck(0.8, {{"&4&"}, {"   Ошибка: автомат Q2 отключится!"}}),
        ModelCheck(0.8, 0.8, {{"&2&"}, {}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"  Требуется дать номер правильного ответа.   "};
    q.VariantValues = [](int variant) {
        const BreakerSetting& b = kBreakerTable.at(static_cast<std::size_t>(variant));
        return Join(TableValues(variant), {{"Ik", ThreePhaseCurrent(variant)}, {"It", b.It}, {"Im", b.Im}});
    };
    return q;
}

Question TouchVoltage() {
    Question q = GraphicQuestion(26, TtVariantCount, 12, TtScheme(2, "P1", "P2", screen::ArrowHead::Standard));
    q.LinesAbove = {
        "   Осталось {MinutesLeft} минут.     Вопрос{Number}",
        "  Дано: эл.сеть 380/220 с режимом нейтрали TT. ",
    };
    q.LinesBelow = {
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
    };
    q.Steps = {
        DiagnosticCheck(0.15, {{"&2&3&4&5&6&7&"}, {"   Результат неверный. "}}),
        ModelCheck(0.8, 1.0, {{"&{U}&", "&{U+1}&", "&{U+2}&"}, {}}),
        DiagnosticCheck(0.15, kDigits),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Требуется написать число - величину напряжения прикосновения в Вольтах."};
    q.VariantValues = [](int variant) { return Join(TableValues(variant), TouchVoltageAnswers(variant)); };
    return q;
}

}  // namespace

long long ThreePhaseCurrent(int variant) {
    const TtVariant& v = kVariants.at(static_cast<std::size_t>(variant));
    return Round(380000 / (v.Rl * 1.73));
}

Values ThreePhaseAnswers(int variant) {
    const TtVariant& v = kVariants.at(static_cast<std::size_t>(variant));
    const long long i = ThreePhaseCurrent(variant);
    const long long tens = Round(static_cast<double>(i) / 10) * 10;
    return {{"I", i}, {"T", tens}, {"T-10", tens - 10}, {"I-1", i - 1}, {"I+1", i + 1},
            {"I'", Round(220000.0 / v.Rl)}};
}

Values EnclosureFaultAnswers(int variant) {
    const TtVariant& v = kVariants.at(static_cast<std::size_t>(variant));
    const double z = FaultLoop(v);
    return {{"I1", Round(220 / z)}, {"I1+", Round(220 / z + 1)}, {"I1-", Round(220 / z - 1)},
            {"I0", Round(220.0 / (2 * v.Rt))}};
}

Values TouchVoltageAnswers(int variant) {
    const TtVariant& v = kVariants.at(static_cast<std::size_t>(variant));
    const double voltage = (220 * v.Rt) / FaultLoop(v);
    return {{"U", Round(voltage)}, {"U+1", Round(voltage + 1)}, {"U+2", Round(voltage + 2)}};
}

std::span<const answers::Question> TtCalcQuestions() {
    static const std::array<Question, 4> questions{ThreePhaseFault(), EnclosureFault(), BreakerTrip(), TouchVoltage()};
    return questions;
}

}  // namespace bank
