// IT network calculation questions 24, 25 and 29: a 380/220 V network whose
// transformer neutral is insulated from earth and watched by an insulation
// monitor. Each question draws one of ten parameter rows, prints it, draws
// the IT scheme with its fault mark and judges one number: the three-phase
// short-circuit current in P2 (24), the current of a single fault to P2's
// enclosure (25) and the indirect touch voltage of that fault (29).
#include <string>
#include <vector>

#include "answer_names.h"
#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "bank/it_calc.h"
#include "calc_formulas.h"
#include "screen/scheme.h"

namespace bank {
namespace {

const ParameterRow& Row(int variant) { return RowOf(kItRows, variant); }

// ---- Texts ----

const std::string kGiven = "  Дано: эл.сеть 380/220 В с режимом нейтрали IT. ";
const std::string kTwoLegend1 = "  T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  ";
const std::string kTwoLegend2 = "  P1,P2 -электроприемники; CPI - устройство контроля изоляции.";
const std::string kEnclosureFault =
    "    В электроприемнике P2 произошло однофазное замыкание на корпус.";
const std::string kLoad = "   Параметры P2: мощность P={P} кВт, номинальный ток In={In} A.";

// The network's resistances and what is neglected: the same five lines in
// every question.
const std::vector<std::string> kNetworkData = {
    "    Сопротивления элементов сети: провод линии A,B,C,N: Rл={Rl} миллиОм (mOм),",
    "   заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм;",
    "   емкостное сопротивление изоляции провода линии A,B,C,N: Xc={Xc} Ом.",
    "    Сопротивлением питающего трансформатора и реактивным сопротивлением",
    "   проводов пренебречь. ",
};

// ---- Tables of wrong answers ----

// Letters that do not belong in a number; question 25 also counts the decimal
// point and the comma.
TableRows LettersTable29() {
    return {{"&а&б&в&г&е&ж&з&и&к&", "&л&м&н&о&п&у&р&с&т&"},
            {"   Ошибка: символы в записи числа недопустимы. "}};
}
TableRows LettersTable25() {
    return {{"&а&б&в&г&е&ж&з&и&к&.&", "&л&м&н&о&п&у&р&с&т&,&"},
            {"   Ошибка: символы в записи числа недопустимы. "}};
}

// ---- The scheme ----

// The IT head with "Rt" at both earths, the four-pole consumer P1, the
// three-pole consumer P2 and the question's fault mark.
screen::SchemeSpec ItScheme(const screen::FaultArrowSpec& arrow) {
    screen::SchemeSpec s;
    s.type = screen::NetworkType::It;
    s.head.earthLabels = true;
    s.consumers = {
        screen::ConsumerSpec{screen::ConsumerKind::FourPole, {17, 4}, {"Q1", "P1", ""}},
        screen::ConsumerSpec{screen::ConsumerKind::ThreePole, {28, 4}, {"Q2", "P2", ""}},
    };
    s.arrow = arrow;
    return s;
}

// Across the three load resistors of P2.
constexpr screen::FaultArrowSpec kThreePhaseArrow{{31, 8}, {30, 7}, {30, 8}, {29, 7}};
// From the left wall of P2's enclosure to the load resistor of phase C.
constexpr screen::FaultArrowSpec kEnclosureArrow{{29, 8}, {28, 7}, {28, 8}, {27, 7}};

// Question 24: three-phase short circuit in P2.
Question ThreePhaseQuestion() {
    return GraphicQuestion({
        .Number = 24,
        .Table = kItRows,
        .Above = {"   Осталось {MinutesLeft} минут.      Вопрос {Number}", kGiven},
        .Below = Join({{kTwoLegend1, kTwoLegend2, "",
                        "    В электроприемнике P2 произошло трехфазное КЗ. Параметры P2: ",
                        "   мощность P={P} кВт, номинальный ток In={In} A."},
                       kNetworkData,
                       {"  Определить: ток КЗ в Амперах, результат округлить до целого."}}),
        .Scheme = ItScheme(kThreePhaseArrow),
        .Answers = ItThreePhaseAnswers,
        .Steps =
            {
                // The single-phase current through phase and PE wire.
                SinglePhaseCurrentGivenCheck(),
                ThreePhaseCurrentCheck("I3"),
                // Any other number.
                DiagnosticCheck(0.1, AnyDigitTable("   Ошибочный ответ.")),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = kThreePhaseCurrentHint,
    });
}

// Question 25: current of a single fault to P2's enclosure.
Question EnclosureFaultQuestion() {
    return GraphicQuestion({
        .Number = 25,
        .Table = kItRows,
        .Above = {"    Осталось {MinutesLeft} минут.     Вопрос {Number}", kGiven},
        .Below = Join({{"     T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  ",
                        "     P1,P2 -электроприемники; CPI - устройство контроля изоляции.", "",
                        kEnclosureFault, kLoad},
                       kNetworkData,
                       {"  Определить: ток замыкания в Амперах, результат округлить до целого."}}),
        .Scheme = ItScheme(kEnclosureArrow),
        .Answers = ItEnclosureFaultAnswers,
        .Steps =
            {
                DontKnowTest(),
                ExitTest(),
                DiagnosticCheck(0.08, LettersTable25()),
                // Any digit but 0 makes the current too large.
                DiagnosticCheck(0.1, {{"&1&2&3&4&", "&5&6&7&8&9&"}, {"   Результат завышен. "}}),
                ModelCheck(0.8, 1.0, {{"&{I1}&"}, {}}),
            },
        .Hint = kEnclosureFaultCurrentHint,
    });
}

// Question 29: indirect touch voltage of that fault; 0 or 1 V in every
// variant, nothing is computed.
Question TouchVoltageQuestion() {
    return GraphicQuestion({
        .Number = 29,
        .Table = kItRows,
        .Above = {"    Осталось {MinutesLeft} минут.     Вопрос {Number}", kGiven},
        .Below = Join({{"     P1,P2 -электроприемники; CPI - устройство контроля изоляции.", "",
                        kEnclosureFault, kLoad},
                       kNetworkData,
                       {"  Определить: напряжение косвенного прикосновения в Вольтах, результат ",
                        "   округлить до целого. "}}),
        .Scheme = ItScheme(kEnclosureArrow),
        .Steps =
            {
                DontKnowTest(),
                ExitTest(),
                DiagnosticCheck(0.1, LettersTable29()),
                DiagnosticCheck(0.15, {{"&2&3&4&", "&5&6&7&8&9&"}, {"   Результат неверный. "}}),
                ModelCheck(0.8, 1.0, {{"&0&", "&1&"}, {}}),
            },
        .Hint = {" Требуется написать число - величину напряжения косвенного прикосновения."},
    });
}

const std::vector<Question>& Questions() {
    static const std::vector<Question> questions = {
        ThreePhaseQuestion(),
        EnclosureFaultQuestion(),
        TouchVoltageQuestion(),
    };
    return questions;
}

}  // namespace

int ItLineWireResistance(int variant) { return Row(variant).Rl; }

Values ItThreePhaseAnswers(int variant) {
    const int rl = Row(variant).Rl;
    return Join(ThreePhaseForms(rl, "I3"), SinglePhaseForms(rl));
}

Values ItEnclosureFaultAnswers(int variant) { return {{"I1", Round(880.0 / Row(variant).Xc)}}; }

std::span<const answers::Question> ItCalcQuestions() { return Questions(); }

}  // namespace bank
