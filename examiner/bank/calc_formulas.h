#pragma once
// The formulas that the calculation questions of more than one network share,
// each with the names its numbers take in the questions' tables and the checks
// that judge those numbers, and the texts that stand the same in questions of
// more than one network. Every computation after the integer table values is
// done in floating point in the order written; Round rounds halves away from
// zero.
#include <string>
#include <utility>
#include <vector>

#include "answers/question.h"
#include "bank/graphic_form.h"

namespace bank {

// The three-phase short-circuit current in consumer 2, A:
// Round(380000 / (Rl * 1.73)), the product formed first.
inline long long ThreePhaseCurrentOf(int rl) { return Round(380000 / (rl * 1.73)); }

// The accepted forms of that current: I itself (named `current`), T = I to
// tens, T-10, I-1, I+1 (named after `current`) and I' = Round(220000 / Rl).
inline answers::Values ThreePhaseForms(int rl, const std::string& current) {
    const long long i = ThreePhaseCurrentOf(rl);
    const long long tens = Round(static_cast<double>(i) / 10) * 10;
    return {
        {current, i},
        {"T", tens},
        {"T-10", tens - 10},
        {current + "-1", i - 1},
        {current + "+1", i + 1},
        {"I'", Round(220000.0 / rl)},
    };
}

// The current of a fault through one phase wire and the PE (PEN) wire in
// series, A, not rounded: 220 / ((2 Rl) / 1000).
inline double SinglePhaseCurrentOf(int rl) { return 220 / ((2 * rl) / 1000.0); }

// That current given for the three-phase one: I1 = Round(220 / ((2 Rl) /
// 1000)) and I1+1, the 1 added before rounding.
inline answers::Values SinglePhaseForms(int rl) {
    const double current = SinglePhaseCurrentOf(rl);
    return {{"I1", Round(current)}, {"I1+1", Round(current + 1)}};
}

// A phase-to-enclosure fault in a TN network: I1, that current rounded, I1+1
// and I1-1, and I1' = Round(220000 / (Rl + Rp)) with the PE (PEN) wire in
// parallel with the two earth electrodes in series, Rp = Rl * 1000 Rt * 2 /
// (2 Rt 1000 + Rl) milliohm (the integer products exact).
inline answers::Values TnEnclosureFaultForms(int rl, int rt) {
    const long long i1 = Round(SinglePhaseCurrentOf(rl));
    const double rp = static_cast<double>(rl * (1000 * rt) * 2) / (2 * rt * 1000 + rl);
    return {{"I1", i1}, {"I1+1", i1 + 1}, {"I1-1", i1 - 1}, {"I1'", Round(220000 / (rl + rp))}};
}

// The model check of the three-phase current: I itself (named `current`), T,
// T-10, I-1, I+1 and I', as ThreePhaseForms names them.
inline answers::Step ThreePhaseCurrentCheck(const std::string& current) {
    const std::string i = "&{" + current;
    return answers::ModelCheck(
        0.8, 1.0, {{i + "}&", "&{T}&", "&{T-10}&", i + "-1}&", i + "+1}&", "&{I'}&"}, {}});
}

// The single-phase current I1 or I1+1 of SinglePhaseForms given for the
// three-phase one.
inline answers::Step SinglePhaseCurrentGivenCheck() {
    return answers::DiagnosticCheck(
        0.8, {{"&{I1}&", "&{I1+1}&"}, {"   Ошибка:  определен однофазный ток КЗ. "}});
}

// The model check of the enclosure fault current of TnEnclosureFaultForms.
inline answers::Step TnEnclosureFaultCheck() {
    return answers::ModelCheck(0.8, 1.0, {{"&{I1}&", "&{I1+1}&", "&{I1-1}&", "&{I1'}&"}, {}});
}

// The pattern table that takes any digit of an answer without an accepted
// number, with the question's comment.
inline answers::TableRows AnyDigitTable(std::string comment) {
    return {{"&0&1&2&3&4&", "&5&6&7&8&9&"}, {std::move(comment)}};
}

// The lines of several parts one after another.
inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// The lines below the band of a three-phase fault in consumer R2 with its
// load and the network's resistances, to the task.
inline const std::vector<std::string> kThreePhaseFaultInR2 = {
    "    В электроприемнике R2 произошло трехфазное КЗ. Параметры R2: ",
    "   мощность P={P} кВт, номинальный ток In={In} A.",
    "    Сопротивления элементов сети: провод линии A,B,C,N: Rл={Rl} mOм,",
    "   заземляющий провод PE: Rpe={Rl} mOм, заземляющее устройство Rt={Rt} Oм.",
    "    Сопротивлением питающего трансформатора и реактивным сопротивлением",
    "   проводов можно пренебречь. ",
    "  Определить: ток КЗ в Амперах.",
    "    Напишите результат расчета, округленный до целого. ",
};

// The lines below the band of a phase-to-enclosure fault in consumer R2 with
// its load and the network's resistances, up to the task.
inline const std::vector<std::string> kEnclosureFaultInR2 = {
    "    В электроприемнике R2 произошло однофазное КЗ на корпус. Параметры R2: ",
    "  мощность P={P} кВт, номинальный ток In={In} A.",
    "    Сопротивления элементов сети:  ",
    "  провод линии A,B,C,N:  Rл={Rl}миллиОм(mОм),",
    "  емкостное сопротивление изоляции провода линии A,B,C,N:  Xc={Xc} Ом,",
    "  заземляющий провод PE: Rpe={Rl} mOм, ",
    "  заземляющее устройство Rt={Rt} Oм.",
    "    Сопротивлением трансформатора Т и реактивным сопротивлением проводов",
    "  пренебречь. ",
};

// The hints of an answer without the three-phase current and without the
// enclosure fault current.
inline const std::vector<std::string> kThreePhaseCurrentHint = {
    "   Не приведено значение тока трехфазного КЗ в Амперах."};
inline const std::vector<std::string> kEnclosureFaultCurrentHint = {
    "   Требуется написать число - величину тока (А) однофазного КЗ на корпус."};

}  // namespace bank
