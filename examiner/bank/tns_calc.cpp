// TN-S calculation questions 17, 21 and 27: a fault in consumer 2 of a
// 380/220 V network whose neutral N and protective conductor PE are separate
// wires from the transformer on. Each question draws one parameter row,
// prints it, draws the TN-S scheme with the fault at the enclosure of
// consumer 2 and judges one number.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "screen/scheme.h"

namespace bank {
namespace {

using answers::DiagnosticCheck;
using answers::DontKnowTest;
using answers::ExitTest;
using answers::ModelCheck;
using answers::Question;
using answers::Values;

// Rated power P (kW) and rated current In (A) of consumer 2.
struct LoadRow {
    std::int16_t P;
    std::int16_t In;
};
// Line wire Rl (milliohm, also the PE wire), earth electrode Rt (ohm),
// insulation reactance Xc (ohm).
struct ResistanceRow {
    std::int16_t Rl;
    std::int16_t Rt;
    std::int16_t Xc;
};
// Question 17 has no Xc column.
struct ResistanceRowNoXc {
    std::int16_t Rl;
    std::int16_t Rt;
};

// Questions 21 and 27: nine rows.
constexpr std::array<LoadRow, 9> kLoadTable = {{
    {10, 20}, {12, 20}, {15, 30}, {17, 32}, {19, 35}, {20, 40}, {22, 40}, {25, 45}, {27, 50},
}};
constexpr std::array<ResistanceRow, 9> kResistanceTable = {{
    {80, 10, 16000},
    {80, 8, 16000},
    {70, 8, 12000},
    {60, 7, 12000},
    {60, 6, 8000},
    {50, 5, 8000},
    {50, 4, 8000},
    {40, 4, 6000},
    {40, 3, 6000},
}};

// Question 17: ten rows.
constexpr std::array<LoadRow, 10> kLoadTable17 = {{
    {10, 20}, {12, 20}, {15, 30}, {17, 32}, {19, 35}, {20, 40}, {22, 40}, {25, 45}, {27, 50}, {30, 55},
}};
constexpr std::array<ResistanceRowNoXc, 10> kResistanceTable17 = {{
    {80, 10}, {80, 8}, {70, 8}, {60, 7}, {60, 6}, {50, 5}, {50, 4}, {40, 4}, {40, 3}, {30, 3},
}};


// Question 17: three-phase current I = 380000 / (Rl * 1.73) with the
// accepted forms T (I to tens), T - 10, I - 1, I + 1 and I' = 220000 / Rl;
// the single-phase current I1 = 220 / (2 Rl / 1000) and I1 + 1 added before
// rounding are the known wrong answer.
Values ThreePhaseValues(int variant) {
    const LoadRow& load = kLoadTable17.at(static_cast<std::size_t>(variant));
    const ResistanceRowNoXc& r = kResistanceTable17.at(static_cast<std::size_t>(variant));
    const int rl = r.Rl;
    const long long i = Round(380000 / (rl * 1.73));
    const long long tens = Round(static_cast<double>(i) / 10) * 10;
    const double i1Exact = 220 / ((2 * rl) / 1000.0);
    return {
        {"P", load.P},    {"In", load.In},   {"Rl", r.Rl},   {"Rt", r.Rt},
        {"I", i},         {"T", tens},       {"T-10", tens - 10},
        {"I-1", i - 1},   {"I+1", i + 1},    {"I'", Round(220000.0 / rl)},
        {"I1", Round(i1Exact)},              {"I1+", Round(i1Exact + 1)},
    };
}

Values NineRowValues(int variant) {
    const LoadRow& load = kLoadTable.at(static_cast<std::size_t>(variant));
    const ResistanceRow& r = kResistanceTable.at(static_cast<std::size_t>(variant));
    return {{"P", load.P}, {"In", load.In}, {"Rl", r.Rl}, {"Rt", r.Rt}, {"Xc", r.Xc}};
}

// Question 21: phase wire and PE wire in series, I1 = 220 / (2 Rl / 1000);
// the form I1' counts the PE wire in parallel with the two earth electrodes
// in series, Rp = Rl * 1000 Rt * 2 / (2 Rt 1000 + Rl) milliohm.
Values EnclosureFaultValues(int variant) {
    const ResistanceRow& r = kResistanceTable.at(static_cast<std::size_t>(variant));
    const int rl = r.Rl;
    const int rt = r.Rt;
    const long long i1 = Round(220 / ((2 * rl) / 1000.0));
    const double rp = static_cast<double>(rl * (1000 * rt) * 2) / (2 * rt * 1000 + rl);
    Values v = NineRowValues(variant);
    v.insert(v.end(), {{"I1", i1}, {"I1+1", i1 + 1}, {"I1-1", i1 - 1}, {"I1'", Round(220000 / (rl + rp))}});
    return v;
}

// Question 27, in ohm and volt: Rp the PE wire in parallel with the two
// electrodes in series, Z the loop of one phase wire and that path, U the
// share of the loop voltage across the enclosure (55 V in every row).
Values TouchVoltageValues(int variant) {
    const ResistanceRow& r = kResistanceTable.at(static_cast<std::size_t>(variant));
    const int rl = r.Rl;
    const int rt = r.Rt;
    const double rp = (2 * rl * rt) / ((rl / 1000.0 + 2 * rt) * 1000);
    const double z = rl / 1000.0 + rp;
    const long long u = Round((220 * rp) / (2 * z));
    Values v = NineRowValues(variant);
    v.insert(v.end(), {{"U", u}, {"U+1", u + 1}, {"U-1", u - 1}});
    return v;
}

// The scheme of the three questions: head with "Rt" at both earths and one
// repeated electrode on the PE bus, two four-pole consumers, the fault at the
// enclosure of consumer 2.
screen::SchemeSpec TnsScheme(std::string_view consumer1, std::string_view consumer2) {
    screen::SchemeSpec s;
    s.linesAboveBand = 2;
    s.type = screen::NetworkType::TnS;
    s.head.repeatedEarths = {25, 0};
    s.head.earthLabels = true;
    s.consumers = {{
        {screen::ConsumerKind::FourPole, {17, 4}, {"Q1", consumer1, ""}},
        {screen::ConsumerKind::FourPole, {28, 4}, {"Q2", consumer2, ""}},
    }};
    s.arrow = screen::FaultArrowSpec{{27, 8}, {26, 7}, {26, 8}, {25.5, 7.5}};
    return s;
}

Question TnsQuestion(int number, int variantCount, screen::SchemeSpec scheme) {
    return GraphicQuestion(number, variantCount, 12, std::move(scheme));
}

Question TnsThreePhaseFaultQuestion() {
    Question q = TnsQuestion(17, 10, TnsScheme("R1", "R2"));
    q.VariantValues = ThreePhaseValues;
    q.LinesAbove = {
        "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
        "  Дано: эл.сеть 380/220 В с режимом нейтрали TNS. ",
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
        DiagnosticCheck(0.8, {{"&{I1}&", "&{I1+}&"}, {"   Ошибка:  определен однофазный ток КЗ. "}}),
        ModelCheck(0.8, 1.0, {{"&{I}&", "&{T}&", "&{T-10}&", "&{I-1}&", "&{I+1}&", "&{I'}&"}, {}}),
        DiagnosticCheck(0.1, {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Ошибочный ответ."}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Не приведено значение тока трехфазного КЗ в Амперах."};
    return q;
}

Question TnsEnclosureFaultQuestion() {
    Question q = TnsQuestion(21, 9, TnsScheme("R1", "R2"));
    q.VariantValues = EnclosureFaultValues;
    q.LinesAbove = {
        "  Осталось {MinutesLeft} минут.       Вопрос {Number}",
        "  Дано: эл.сеть 380/220 с режимом нейтрали TNS. ",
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
        "  Определить ток КЗ в Амперах, результат записать с точностью до целого.",
    };
    q.Steps = {
        ModelCheck(0.8, 1.0, {{"&{I1}&", "&{I1+1}&", "&{I1-1}&", "&{I1'}&"}, {}}),
        DiagnosticCheck(0.2, {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Результат неверен. "}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Требуется написать число - величину тока (А) однофазного КЗ на корпус."};
    return q;
}

Question TnsTouchVoltageQuestion() {
    Question q = TnsQuestion(27, 9, TnsScheme("P1", "P2"));
    q.VariantValues = TouchVoltageValues;
    q.LinesAbove = {
        "   Осталось {MinutesLeft} минут.     Вопрос{Number}",
        " Дано: эл.сеть 380/220 с режимом нейтрали TNS. ",
    };
    q.LinesBelow = {
        "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
        "  мощность P={P} кВт, номинальный ток In={In} A.",
        "    Сопротивления элементов сети:  ",
        "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),",
        "  заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм, ",
        "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом.",
        "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
        "  пренебречь. ",
        " Определить напряжение косвенного прикосновения в Вольтах, результат ",
        "  записать с точностью до целого. ",
    };
    q.Steps = {
        ModelCheck(0.8, 1.0, {{"&{U}&", "&{U+1}&", "&{U-1}&"}, {}}),
        DiagnosticCheck(0.2, {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Результат неверный. "}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"   Требуется написать число - напряжение (В) косвенного прикосновения."};
    return q;
}

}  // namespace

std::span<const answers::Question> TnsCalcQuestions() {
    static const std::array<Question, 3> questions = {
        TnsThreePhaseFaultQuestion(),
        TnsEnclosureFaultQuestion(),
        TnsTouchVoltageQuestion(),
    };
    return questions;
}

}  // namespace bank
