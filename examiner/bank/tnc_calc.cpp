// TN-C calculation questions 22, 23 and 28: a fault in consumer P2 of a
// 380/220 V network whose PEN wire is both neutral and protective conductor.
// Each question draws one of nine parameter rows, prints it, draws the TN-C
// scheme with its fault mark and judges one number.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
using answers::TableRows;
using answers::Values;

constexpr int kVariantCount = 9;

// Rated power P (kW) and rated current In (A) of consumer 2.
struct LoadRow {
    std::int16_t P;
    std::int16_t In;
};
// Line wire Rl (milliohm, also the PEN wire), earth electrode Rt (ohm),
// insulation reactance Xc (ohm).
struct ResistanceRow {
    std::int16_t Rl;
    std::int16_t Rt;
    std::int16_t Xc;
};

// The three questions hold the same nine rows.
constexpr std::array<LoadRow, kVariantCount> kLoadTable = {{
    {10, 20}, {12, 20}, {15, 30}, {17, 32}, {19, 35}, {20, 40}, {22, 40}, {25, 45}, {27, 50},
}};
constexpr std::array<ResistanceRow, kVariantCount> kResistanceTable = {{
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


// The printed values of a variant; P, In and Xc enter no formula.
Values TableValues(int variant) {
    const LoadRow& load = kLoadTable.at(static_cast<std::size_t>(variant));
    const ResistanceRow& r = kResistanceTable.at(static_cast<std::size_t>(variant));
    return {{"P", load.P}, {"In", load.In}, {"Rl", r.Rl}, {"Rt", r.Rt}, {"Xc", r.Xc}};
}

int Rl(int variant) { return kResistanceTable.at(static_cast<std::size_t>(variant)).Rl; }
int Rt(int variant) { return kResistanceTable.at(static_cast<std::size_t>(variant)).Rt; }

// Question 22: three-phase current I = 380 / (Rl * 1.73 / 1000) and the
// form I' = 220000 / Rl.
Values ThreePhaseValues(int variant) {
    const int rl = Rl(variant);
    const long long i = Round(380 / (rl * 1.73 / 1000));
    const long long iAlt = Round(220000.0 / rl);
    Values v = TableValues(variant);
    v.insert(v.end(), {{"I", i}, {"I+1", i + 1}, {"I-1", i - 1}, {"I'", iAlt}});
    return v;
}

// Question 23: phase wire and PEN wire in series, I1 = 220 / (2 Rl / 1000);
// the form I1' counts the PEN wire in parallel with the two earth electrodes
// in series, Rp = Rl * 1000 Rt * 2 / (2 Rt 1000 + Rl) milliohm.
Values EnclosureFaultValues(int variant) {
    const int rl = Rl(variant);
    const int rt = Rt(variant);
    const long long i1 = Round(220 / ((2 * rl) / 1000.0));
    const double rp = static_cast<double>(rl * (1000 * rt) * 2) / (2 * rt * 1000 + rl);
    const long long i1Alt = Round(220000 / (rl + rp));
    Values v = TableValues(variant);
    v.insert(v.end(), {{"I1", i1}, {"I1+1", i1 + 1}, {"I1-1", i1 - 1}, {"I1'", i1Alt}});
    return v;
}

// Any digit of an answer without an accepted number.
TableRows DigitsTable() { return {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {"   Результат неверный. "}}; }

// Question 23 also keeps this table of letters that do not belong in a
// number, but none of its steps consults it: an answer with letters is judged
// by its digits alone. It stays here as the question's data and is never put
// to the student.
[[maybe_unused]] TableRows LettersInNumberTable() {
    return {{"&а&б&в&г&е&ж&з&и&к&.&", "&л&м&н&о&п&у&р&с&т&,&"},
            {"   Ошибка: символы в записи числа недопустимы. "}};
}

// What differs between the texts of the three questions; the rest is shared.
struct TncText {
    std::string Header;
    std::string Given;
    std::string Fault;
    std::string Neglect;
    std::vector<std::string> Task;
};

// The TN-C scheme: head with "Rt" at every earth, the repeated electrodes on
// the PEN bus, consumers P1 and P2 fed by the PEN wire, the fault mark.
screen::SchemeSpec TncScheme(std::array<double, 2> repeatedEarths, const screen::FaultArrowSpec& arrow) {
    screen::SchemeSpec s;
    s.linesAboveBand = 2;
    s.type = screen::NetworkType::TnC;
    s.head.repeatedEarths = repeatedEarths;
    s.head.earthLabels = true;
    s.consumers = {{
        {screen::ConsumerKind::Pen, {17, 4}, {"Q1", "P1", ""}},
        {screen::ConsumerKind::Pen, {28, 4}, {"Q2", "P2", ""}},
    }};
    s.arrow = arrow;
    return s;
}

// Three electrodes in all; the fault mark across the three load resistors of P2.
screen::SchemeSpec ThreePhaseScheme() { return TncScheme({14, 25}, {{31, 8}, {30, 7}, {30, 8}, {29, 7}}); }
// Two electrodes in all; the fault mark from a phase to the enclosure of P2.
screen::SchemeSpec EnclosureScheme() { return TncScheme({25, 0}, {{28.5, 8}, {27.5, 7}, {27.5, 8}, {27, 7.5}}); }

Question TncQuestion(int number, TncText text, screen::SchemeSpec scheme) {
    Question q = GraphicQuestion(number, kVariantCount, 12, std::move(scheme));
    q.LinesAbove = {std::move(text.Header), std::move(text.Given)};
    q.LinesBelow = {
        "  T-тр-р 10/0.4;  Q,Q1,Q2-автоматич. выключатели; P1,P2 - электроприемники.",
        "",
        std::move(text.Fault),
        "  мощность P={P} кВт, номинальный ток In={In} A.",
        "    Сопротивления элементов сети:  ",
        "  провод линии A,B,C:  Rл={Rl} миллиОм(mОм),",
        "  нейтральный и заземляющий-зануляющий провод PEN: Rpen={Rl} mOм, ",
        "  заземляющее устройство Rt={Rt} Oм.",
        "  емкостное сопротивление изоляции провода линии A,B,C: Xc={Xc} Ом,",
        "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
        std::move(text.Neglect),
    };
    for (std::string& line : text.Task) q.LinesBelow.push_back(std::move(line));
    return q;
}

constexpr const char* kHeader22 = "   Осталось {MinutesLeft} минут.     Вопрос{Number}";

Question TncThreePhaseFaultQuestion() {
    Question q = TncQuestion(22,
                             {kHeader22,
                              "  Дано: эл.сеть 380/220 В с режимом нейтрали TNC. ",
                              "    В электроприемнике P2 произошло трехфазное КЗ. Параметры P2: ",
                              "  можно пренебречь. ",
                              {"  Определить ток КЗ в Амперах, результат записать с точностью до целого."}},
                             ThreePhaseScheme());
    q.VariantValues = ThreePhaseValues;
    q.Steps = {
        ModelCheck(0.8, 1.0, {{"&{I}&", "&{I+1}&", "&{I-1}&", "&{I'}&"}, {}}),
        DiagnosticCheck(0.2, DigitsTable()),
        DontKnowTest(),
        ExitTest(),
    };
    // No hint: an unclear answer gets the unclear-answer line alone.
    return q;
}

Question TncEnclosureFaultQuestion() {
    Question q = TncQuestion(23,
                             {"  Осталось {MinutesLeft} минут.      Вопрос {Number}",
                              " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. ",
                              "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
                              "  пренебречь. ",
                              {" Определить ток КЗ в Амперах, результат записать с точностью до целого."}},
                             EnclosureScheme());
    q.VariantValues = EnclosureFaultValues;
    q.Steps = {
        DontKnowTest(),
        ExitTest(),
        ModelCheck(0.8, 1.0, {{"&{I1}&", "&{I1+1}&", "&{I1-1}&", "&{I1'}&"}, {}}),
        DiagnosticCheck(0.2, DigitsTable()),
    };
    q.Hint = {"   Требуется написать число - величину тока (А) однофазного КЗ на корпус."};
    return q;
}

Question TncTouchVoltageQuestion() {
    Question q = TncQuestion(28,
                             {kHeader22,
                              " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. ",
                              "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
                              "  пренебречь. ",
                              {" Определить напряжение косвенного прикосновения (Вольт), результат записать ",
                               "  с точностью до целого. "}},
                             EnclosureScheme());
    // The touch voltage is half the phase voltage in every variant: nothing
    // is computed. The pattern leaves out 4 and 5, the digits of 54 and 55.
    q.VariantValues = TableValues;
    q.Steps = {
        DiagnosticCheck(0.2, {{"&0&1&2&3&", "&6&7&8&9&"}, {"   Результат неверный. "}}),
        ModelCheck(0.8, 1.0, {{"&55&", "&54&"}, {}}),
        DontKnowTest(),
        ExitTest(),
    };
    q.Hint = {"  Требуется написать число - величину напряжения косвенного прикосновения."};
    return q;
}

}  // namespace

std::span<const answers::Question> TncCalcQuestions() {
    static const std::array<Question, 3> questions = {
        TncThreePhaseFaultQuestion(),
        TncEnclosureFaultQuestion(),
        TncTouchVoltageQuestion(),
    };
    return questions;
}

}  // namespace bank
