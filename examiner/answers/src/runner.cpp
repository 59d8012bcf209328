/*
 * Puts one question from its data on the screen and hands it to the answer loop. RunQuestion draws
 * the variant, gets its named values, and fills them with the exam counters into lines, tables and
 * hint. All filling is done before AnswerLoop starts, since the loop changes the counters that the
 * placeholders read.
 */
#include "answers/runner.h"

#include <stdexcept>

#include "textio/utf8.h"

namespace answers {

std::string FillPlaceholders(const std::string& text, const ExamCounters& counters,
                             const Values& values) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        // Each turn copies the text before one placeholder, then its number: with AskedCount 4, "N
        // {Number}." gives "N ", then "5", and the tail "." is added after the loop. Inserted
        // digits are not scanned again.
        const std::size_t open = text.find('{', pos);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) throw std::logic_error("unclosed placeholder in: " + text);
        const std::string name = text.substr(open + 1, close - open - 1);
        long long value = 0;
        if (name == "MinutesLeft") {
            value = counters.MinutesLeft;
        } else if (name == "Number") {
            value = counters.AskedCount + 1;
        } else {
            bool known = false;
            // The built-in names are tested first and hide a value of the same name; among
            // duplicate keys the first one counts.
            for (const auto& [key, number] : values) {
                if (key == name) {
                    value = number;
                    known = true;
                    break;
                }
            }
            if (!known) throw std::logic_error("unknown placeholder {" + name + "} in: " + text);
        }
        out.append(text, pos, open - pos);
        out += std::to_string(value);
        pos = close + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

TableRows FillRows(const TableRows& rows, const ExamCounters& counters, const Values& values) {
    auto fill = [&](const std::vector<std::string>& texts) {
        std::vector<std::string> filled;
        filled.reserve(texts.size());
        // The cut comes after filling, so the inserted digits count towards the limit. A keyword
        // row that loses its closing "&" to the cut loses its last keyword in SplitKeywords.
        for (const std::string& text : texts)
            filled.emplace_back(
                textio::TakeChars(FillPlaceholders(text, counters, values), AnswerChars));
        return filled;
    };
    return {fill(rows.Keywords), fill(rows.Comments)};
}

AnswerTable BuildTable(const TableRows& rows, const ExamCounters& counters, const Values& values) {
    return MakeAnswerTable(FillRows(rows, counters, values));
}

void RunQuestion(const Question& question, Exam& exam, QuestionDevices& devices) {
    if (question.ClearsScreen && devices.ClearScreen) devices.ClearScreen();
    // Stays false when EnterGraphics returns false; the question then runs as text, with no scheme
    // drawn and no LeaveGraphics at the end.
    const bool graphics = question.Graphic && devices.Graph.EnterGraphics();
    int variant = 0;
    if (question.VariantCount > 0) {
        devices.Generator.Reseed();
        variant = devices.Generator.Uniform(question.VariantCount);
    }
    // A question without a VariantCount still has its function called, with variant 0.
    const Values values = question.VariantValues ? question.VariantValues(variant) : Values{};
    const ExamCounters& counters = exam.Counters;
    for (const std::string& line : question.LinesAbove)
        exam.Console.WriteLine(FillPlaceholders(line, counters, values));
    for (int i = 0; i < question.BandLines; ++i) exam.Console.EndLine();
    for (const std::string& line : question.LinesBelow)
        exam.Console.WriteLine(FillPlaceholders(line, counters, values));
    if (graphics && question.Scheme) question.Scheme(devices.Graph, variant);

    // Tables are made once, before the first attempt.
    std::vector<LoopStep> steps;
    steps.reserve(question.Steps.size());
    for (const Step& step : question.Steps) {
        LoopStep& loopStep =
            steps.emplace_back(LoopStep{step.Kind, {}, step.Threshold, step.Weight});
        if (step.Kind == StepKind::DiagnosticCheck || step.Kind == StepKind::ModelCheck)
            loopStep.Table = BuildTable(step.Table, counters, values);
    }
    // The hint is filled once, so each unclear answer repeats the same text.
    std::vector<std::string> hint;
    hint.reserve(question.Hint.size());
    for (const std::string& line : question.Hint)
        hint.push_back(FillPlaceholders(line, counters, values));

    AnswerLoop(exam, question.AnswerReader, steps, hint, question.MaxAttempts);
    if (graphics) devices.Graph.LeaveGraphics();
}

}  // namespace answers
