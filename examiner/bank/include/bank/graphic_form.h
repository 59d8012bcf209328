#pragma once
// The common form of the graphic questions (10 to 17 and 21 to 29): the
// frame of every one of them (graphics on, the lines above, the blank band,
// the lines below, one attempt read with ReadAnswer, the scheme drawn from
// its description) and, for the numeric ones, the parameter table their
// variant is drawn from with the numbers computed from the drawn row.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "answers/question.h"
#include "bank/parameter_table.h"
#include "screen/scheme.h"

namespace bank {

// Nearest integer, halves away from zero.
inline long long Round(double value) { return std::llround(value); }

// The named values of a variant followed by more of them.
inline answers::Values Join(answers::Values values, const answers::Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// The values a question prints of its row: {P}, {In}, {Rl}, {Rt}, {Xc}.
inline answers::Values PrintedValues(const ParameterRow& row) {
    return {{"P", row.P}, {"In", row.In}, {"Rl", row.Rl}, {"Rt", row.Rt}, {"Xc", row.Xc}};
}

struct GraphicForm {
    int Number = 0;
    ParameterTable Table{};            // the variants; empty: the question draws none
    int BandLines = 12;                // empty lines of the blank band
    std::vector<std::string> Above{};  // header and the lines above the band
    std::vector<std::string> Below{};  // legend and task, after the band
    screen::SchemeSpec Scheme{};       // its origin follows from the lines above
    // The numbers computed for a variant (right answers and known wrong
    // ones), after the printed values of its row; none where nothing is
    // computed.
    std::function<answers::Values(int variant)> Answers{};
    std::vector<answers::Step> Steps{};  // in their order
    std::vector<std::string> Hint{};
};

// The question of the form: as many variants as its table has rows, the
// scheme's origin two rows below the last line above the band.
inline answers::Question GraphicQuestion(GraphicForm form) {
    answers::Question q;
    q.Number = form.Number;
    q.AnswerReader = answers::Reader::Plain;
    q.Graphic = true;
    q.VariantCount = VariantCount(form.Table);
    q.BandLines = form.BandLines;
    q.MaxAttempts = 1;
    form.Scheme.linesAboveBand = static_cast<int>(form.Above.size());
    q.LinesAbove = std::move(form.Above);
    q.LinesBelow = std::move(form.Below);
    q.Steps = std::move(form.Steps);
    q.Hint = std::move(form.Hint);
    if (!form.Table.empty()) {
        q.VariantValues = [table = form.Table, computed = std::move(form.Answers)](int variant) {
            answers::Values values = PrintedValues(RowOf(table, variant));
            return computed ? Join(std::move(values), computed(variant)) : values;
        };
    }
    q.Scheme = [scheme = std::move(form.Scheme)](screen::Graph& graph, int) {
        screen::DrawScheme(graph, scheme);
    };
    return q;
}

}  // namespace bank
