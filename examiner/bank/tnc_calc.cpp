// TN-C calculation questions 22, 23 and 28: a fault in consumer P2 of a
// 380/220 V network whose PEN wire is both neutral and protective conductor.
// Each question draws one of nine parameter rows, prints it, draws the TN-C
// scheme with its fault mark and judges one number.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "answer_names.h"
#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "calc_formulas.h"
#include "screen/scheme.h"

namespace bank {
namespace {

// The three questions draw their variant from the first nine rows.
constexpr ParameterTable kTncRows = kNineRows;

int Rl(int variant) { return RowOf(kTncRows, variant).Rl; }
int Rt(int variant) { return RowOf(kTncRows, variant).Rt; }

// Question 22: three-phase current I = 380 / (Rl * 1.73 / 1000), divided in
// this order rather than as ThreePhaseCurrentOf does, and the form
// I' = 220000 / Rl.
Values ThreePhaseValues(int variant) {
    const int rl = Rl(variant);
    const long long i = Round(380 / (rl * 1.73 / 1000));
    return {{"I", i}, {"I+1", i + 1}, {"I-1", i - 1}, {"I'", Round(220000.0 / rl)}};
}

// Question 23: phase wire and PEN wire in series, and the PEN wire in
// parallel with the two earth electrodes in series.
Values EnclosureFaultValues(int variant) { return TnEnclosureFaultForms(Rl(variant), Rt(variant)); }

// Any digit of an answer without an accepted number.
TableRows DigitsTable() { return AnyDigitTable("   Результат неверный. "); }

// Question 23 also keeps this table of letters that do not belong in a
// number, but none of its steps consults it: an answer with letters is judged
// by its digits alone. It stays here as the question's data and is never put
// to the student.
[[maybe_unused]] TableRows LettersInNumberTable() {
    return {{"&а&б&в&г&е&ж&з&и&к&.&", "&л&м&н&о&п&у&р&с&т&,&"},
            {"   Ошибка: символы в записи числа недопустимы. "}};
}

// The lines below the band: the legend, the fault, the load and the network
// data are the same in the three questions but for the fault line, the line
// of what is neglected and the task.
std::vector<std::string> TncBelow(std::string fault, std::string neglect,
                                  std::vector<std::string> task) {
    std::vector<std::string> lines = {
        "  T-тр-р 10/0.4;  Q,Q1,Q2-автоматич. выключатели; P1,P2 - электроприемники.",
        "",
        std::move(fault),
        "  мощность P={P} кВт, номинальный ток In={In} A.",
        "    Сопротивления элементов сети:  ",
        "  провод линии A,B,C:  Rл={Rl} миллиОм(mОм),",
        "  нейтральный и заземляющий-зануляющий провод PEN: Rpen={Rl} mOм, ",
        "  заземляющее устройство Rt={Rt} Oм.",
        "  емкостное сопротивление изоляции провода линии A,B,C: Xc={Xc} Ом,",
        "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
        std::move(neglect),
    };
    for (std::string& line : task) lines.push_back(std::move(line));
    return lines;
}

// The TN-C scheme: head with "Rt" at every earth, the repeated electrodes on
// the PEN bus, consumers P1 and P2 fed by the PEN wire, the fault mark.
screen::SchemeSpec TncScheme(std::array<double, 2> repeatedEarths,
                             const screen::FaultArrowSpec& arrow) {
    screen::SchemeSpec s;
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
screen::SchemeSpec ThreePhaseScheme() {
    return TncScheme({14, 25}, {{31, 8}, {30, 7}, {30, 8}, {29, 7}});
}
// Two electrodes in all; the fault mark from a phase to the enclosure of P2.
screen::SchemeSpec EnclosureScheme() {
    return TncScheme({25, 0}, {{28.5, 8}, {27.5, 7}, {27.5, 8}, {27, 7.5}});
}

Question TncThreePhaseFaultQuestion() {
    return GraphicQuestion({
        .Number = 22,
        .Table = kTncRows,
        .Above = {"   Осталось {MinutesLeft} минут.     Вопрос{Number}",
                  "  Дано: эл.сеть 380/220 В с режимом нейтрали TNC. "},
        .Below =
            TncBelow("    В электроприемнике P2 произошло трехфазное КЗ. Параметры P2: ",
                     "  можно пренебречь. ",
                     {"  Определить ток КЗ в Амперах, результат записать с точностью до целого."}),
        .Scheme = ThreePhaseScheme(),
        .Answers = ThreePhaseValues,
        .Steps =
            {
                ModelCheck(0.8, 1.0, {{"&{I}&", "&{I+1}&", "&{I-1}&", "&{I'}&"}, {}}),
                DiagnosticCheck(0.2, DigitsTable()),
                DontKnowTest(),
                ExitTest(),
            },
        // No hint: an unclear answer gets the unclear-answer line alone.
    });
}

Question TncEnclosureFaultQuestion() {
    return GraphicQuestion({
        .Number = 23,
        .Table = kTncRows,
        .Above = {"  Осталось {MinutesLeft} минут.      Вопрос {Number}",
                  " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. "},
        .Below =
            TncBelow("    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
                     "  пренебречь. ",
                     {" Определить ток КЗ в Амперах, результат записать с точностью до целого."}),
        .Scheme = EnclosureScheme(),
        .Answers = EnclosureFaultValues,
        .Steps =
            {
                DontKnowTest(),
                ExitTest(),
                TnEnclosureFaultCheck(),
                DiagnosticCheck(0.2, DigitsTable()),
            },
        .Hint = kEnclosureFaultCurrentHint,
    });
}

// The touch voltage is half the phase voltage in every variant: nothing is
// computed. The pattern leaves out 4 and 5, the digits of 54 and 55.
Question TncTouchVoltageQuestion() {
    return GraphicQuestion({
        .Number = 28,
        .Table = kTncRows,
        .Above = {"   Осталось {MinutesLeft} минут.     Вопрос{Number}",
                  " Дано: эл.сеть 380/220 В с режимом нейтрали TNC. "},
        .Below = TncBelow(
            "    В электроприемнике P2 произошло однофазное КЗ на корпус. Параметры P2: ",
            "  пренебречь. ",
            {" Определить напряжение косвенного прикосновения (Вольт), результат записать ",
             "  с точностью до целого. "}),
        .Scheme = EnclosureScheme(),
        .Steps =
            {
                DiagnosticCheck(0.2, {{"&0&1&2&3&", "&6&7&8&9&"}, {"   Результат неверный. "}}),
                ModelCheck(0.8, 1.0, {{"&55&", "&54&"}, {}}),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = {"  Требуется написать число - величину напряжения косвенного прикосновения."},
    });
}

}  // namespace

std::span<const answers::Question> TncCalcQuestions() {
    static const std::array questions = {
        TncThreePhaseFaultQuestion(),
        TncEnclosureFaultQuestion(),
        TncTouchVoltageQuestion(),
    };
    return questions;
}

}  // namespace bank
