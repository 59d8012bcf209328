// TN-S calculation questions 17, 21 and 27: a fault in consumer 2 of a
// 380/220 V network whose neutral N and protective conductor PE are separate
// wires from the transformer on. Each question draws one parameter row,
// prints it, draws the TN-S scheme with the fault at the enclosure of
// consumer 2 and judges one number.
#include <array>
#include <string_view>

#include "answer_names.h"
#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "calc_formulas.h"
#include "screen/scheme.h"

namespace bank {
namespace {

// Question 17 draws its variant from all ten rows, questions 21 and 27 (the
// enclosure fault and its touch voltage) from the first nine.
constexpr ParameterTable kThreePhaseRows = kTenRows;
constexpr ParameterTable kEnclosureFaultRows = kNineRows;

// Question 17: the three-phase current and its accepted forms; the
// single-phase current is the known wrong answer.
Values ThreePhaseValues(int variant) {
    const int rl = RowOf(kThreePhaseRows, variant).Rl;
    return Join(ThreePhaseForms(rl, "I"), SinglePhaseForms(rl));
}

// Question 21: phase wire and PE wire in series, and the PE wire in parallel
// with the two earth electrodes in series.
Values EnclosureFaultValues(int variant) {
    const ParameterRow& r = RowOf(kEnclosureFaultRows, variant);
    return TnEnclosureFaultForms(r.Rl, r.Rt);
}

// Question 27, in ohm and volt: Rp the PE wire in parallel with the two
// electrodes in series, Z the loop of one phase wire and that path, U the
// share of the loop voltage across the enclosure (55 V in every row).
Values TouchVoltageValues(int variant) {
    const ParameterRow& r = RowOf(kEnclosureFaultRows, variant);
    const int rl = r.Rl;
    const int rt = r.Rt;
    const double rp = (2 * rl * rt) / ((rl / 1000.0 + 2 * rt) * 1000);
    const double z = rl / 1000.0 + rp;
    const long long u = Round((220 * rp) / (2 * z));
    return {{"U", u}, {"U+1", u + 1}, {"U-1", u - 1}};
}

// The scheme of the three questions: head with "Rt" at both earths and one
// repeated electrode on the PE bus, two four-pole consumers, the fault at the
// enclosure of consumer 2.
screen::SchemeSpec TnsScheme(std::string_view consumer1, std::string_view consumer2) {
    screen::SchemeSpec s;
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

Question TnsThreePhaseFaultQuestion() {
    return GraphicQuestion({
        .Number = 17,
        .Table = kThreePhaseRows,
        .Above =
            {
                "   Осталось {MinutesLeft} минут.      Вопрос {Number}",
                "  Дано: эл.сеть 380/220 В с режимом нейтрали TNS. ",
            },
        .Below = kThreePhaseFaultInR2,
        .Scheme = TnsScheme("R1", "R2"),
        .Answers = ThreePhaseValues,
        .Steps =
            {
                SinglePhaseCurrentGivenCheck(),
                ThreePhaseCurrentCheck("I"),
                DiagnosticCheck(0.1, AnyDigitTable("   Ошибочный ответ.")),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = kThreePhaseCurrentHint,
    });
}

Question TnsEnclosureFaultQuestion() {
    return GraphicQuestion({
        .Number = 21,
        .Table = kEnclosureFaultRows,
        .Above =
            {
                "  Осталось {MinutesLeft} минут.       Вопрос {Number}",
                "  Дано: эл.сеть 380/220 с режимом нейтрали TNS. ",
            },
        .Below =
            Join({kEnclosureFaultInR2,
                  {"  Определить ток КЗ в Амперах, результат записать с точностью до целого."}}),
        .Scheme = TnsScheme("R1", "R2"),
        .Answers = EnclosureFaultValues,
        .Steps =
            {
                TnEnclosureFaultCheck(),
                DiagnosticCheck(0.2, AnyDigitTable("   Результат неверен. ")),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = kEnclosureFaultCurrentHint,
    });
}

Question TnsTouchVoltageQuestion() {
    return GraphicQuestion({
        .Number = 27,
        .Table = kEnclosureFaultRows,
        .Above =
            {
                "   Осталось {MinutesLeft} минут.     Вопрос{Number}",
                " Дано: эл.сеть 380/220 с режимом нейтрали TNS. ",
            },
        .Below =
            {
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
            },
        .Scheme = TnsScheme("P1", "P2"),
        .Answers = TouchVoltageValues,
        .Steps =
            {
                ModelCheck(0.8, 1.0, {{"&{U}&", "&{U+1}&", "&{U-1}&"}, {}}),
                DiagnosticCheck(0.2, AnyDigitTable("   Результат неверный. ")),
                DontKnowTest(),
                ExitTest(),
            },
        .Hint = {"   Требуется написать число - напряжение (В) косвенного прикосновения."},
    });
}

}  // namespace

std::span<const answers::Question> TnsCalcQuestions() {
    static const std::array questions = {
        TnsThreePhaseFaultQuestion(),
        TnsEnclosureFaultQuestion(),
        TnsTouchVoltageQuestion(),
    };
    return questions;
}

}  // namespace bank
