#pragma once
// Shared checks of the TN-C and TN-S calculation questions: the steps and
// answer tables a question builds for a variant, and one answer put to the
// real question through the runner with a scripted student.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "answers/runner.h"
#include "answers/testing.h"
#include "bank/bank.h"
#include "screen/raster.h"
#include "screen/scheme.h"

namespace bank::tn_testing {

inline const answers::Question& Q(int number) {
    const answers::Question* q = FindQuestion(number);
    if (q == nullptr) throw std::logic_error("question " + std::to_string(number) + " missing");
    return *q;
}

// One step as the answer loop sees it: kind, threshold, weight and the rows
// of its table after the variant's numbers are filled in.
struct BuiltStep {
    answers::StepKind Kind;
    double Threshold = 0;
    double Weight = 0;
    std::vector<std::string> Keywords;
    std::vector<std::string> Comments;
    bool operator==(const BuiltStep&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BuiltStep& s) {
    out << "{kind " << static_cast<int>(s.Kind) << ", t " << s.Threshold << ", w " << s.Weight
        << ", keys [";
    for (const auto& k : s.Keywords) out << k << " ";
    out << "], comments [";
    for (const auto& c : s.Comments) out << "\"" << c << "\" ";
    return out << "]}";
}

inline BuiltStep Model(std::vector<std::string> keywords) {
    return {answers::StepKind::ModelCheck, 0.8, 1.0, std::move(keywords), {}};
}
inline BuiltStep Pattern(double threshold, std::vector<std::string> keywords, std::string comment) {
    return {answers::StepKind::DiagnosticCheck,
            threshold,
            0,
            std::move(keywords),
            {std::move(comment)}};
}
inline BuiltStep DontKnow() { return {answers::StepKind::DontKnow, 0, 0, {}, {}}; }
inline BuiltStep Exit() { return {answers::StepKind::Exit, 0, 0, {}, {}}; }

// A keyword row of each number: "&2746&".
inline std::vector<std::string> NumberRows(const std::vector<long long>& numbers) {
    std::vector<std::string> rows;
    for (long long n : numbers) rows.push_back(answers::testing::NumberRow(n));
    return rows;
}

// The steps of the question for the variant, with their rows filled as the
// runner fills them. A free keyword row, which would hide the rows after it,
// fails the test.
inline std::vector<BuiltStep> BuildSteps(const answers::Question& q, int variant) {
    const answers::Values values = q.VariantValues(variant);
    std::vector<BuiltStep> out;
    for (const answers::Step& step : q.Steps) {
        BuiltStep b{step.Kind, step.Threshold, step.Weight, {}, {}};
        if (step.Kind == answers::StepKind::ModelCheck ||
            step.Kind == answers::StepKind::DiagnosticCheck) {
            answers::TableRows filled = answers::FillRows(step.Table, {}, values);
            for (const std::string& row : filled.Keywords)
                EXPECT_FALSE(answers::IsFreeRow(row)) << '"' << row << '"';
            b.Keywords = std::move(filled.Keywords);
            b.Comments = std::move(filled.Comments);
        }
        out.push_back(std::move(b));
    }
    return out;
}

inline long long Value(const answers::Values& values, const std::string& name) {
    for (const auto& [key, v] : values)
        if (key == name) return v;
    throw std::logic_error("no value " + name);
}

// What the reader writes around the answer line (the scripted console does
// not echo the answer).
inline const std::string kReader =
    "\n"
    "  Напишите Ваш ответ и нажмите \"ВВОД\".\n"
    "------------------------------\n"
    "     "
    "------------------------------\n";

inline const std::string kExcellent = "  Точный ответ,   оценка- \"отлично\".\n";
inline const std::string kUnclear = "  Непонятный ответ. \n";
inline const std::string kDontKnow = "   Очень жаль. Продолжим.\n";
inline const std::string kExit = "   Прерываем работу.\n";

enum class Outcome { Accepted, Diagnosed, Unclear, DontKnow, Exit };

// One answer to one variant and every line written after the answer line.
struct AnswerCase {
    int Number;
    int Variant;
    const char* Answer;
    Outcome Kind;
    std::string Written;
};

inline std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
    return out << "question " << c.Number << " variant " << c.Variant << " answer «" << c.Answer
               << "»";
}

// Puts the answer with counters that show in the result: 20 is added to the
// point sum of an accepted answer, every other answer adds one wrong answer.
inline void CheckAnswer(const AnswerCase& c) {
    const answers::ExamCounters before{6, 1, 2, 17, 2};
    const auto run =
        answers::testing::RunScripted(Q(c.Number), {c.Answer, ""}, before, {c.Variant});
    const std::size_t at = run.transcript.rfind(kReader);
    ASSERT_NE(at, std::string::npos) << c;
    EXPECT_EQ(run.transcript.substr(at + kReader.size()), c.Written) << c;
    const bool accepted = c.Kind == Outcome::Accepted;
    EXPECT_EQ(run.counters.MinutesLeft, 6) << c;
    EXPECT_EQ(run.counters.RightCount, accepted ? 2 : 1) << c;
    EXPECT_EQ(run.counters.WrongCount, accepted ? 2 : 3) << c;
    EXPECT_EQ(run.counters.PointSum, accepted ? 37 : 17) << c;
    EXPECT_EQ(run.counters.AskedCount, 3) << c;
    EXPECT_EQ(run.exitRequested, c.Kind == Outcome::Exit) << c;
    EXPECT_EQ(run.linesRead, 2u) << c;  // the answer and the closing Enter
    EXPECT_EQ(run.reseeds, 1) << c;
}

// One row of printed values.
struct Printed {
    int P, In, Rl, Rt, Xc;
};

// The screen template with the counters of CheckScreen (6 minutes left,
// question 3) and the variant's values in place of "{Name}".
inline std::string FillScreen(std::string text, const Printed& v) {
    const std::pair<const char*, int> names[] = {
        {"{MinutesLeft}", 6}, {"{Number}", 3}, {"{P}", v.P},  {"{In}", v.In},
        {"{Rl}", v.Rl},       {"{Rt}", v.Rt},  {"{Xc}", v.Xc}};
    for (const auto& [from, value] : names) {
        const std::string to = std::to_string(value);
        for (std::size_t pos = text.find(from); pos != std::string::npos;
             pos = text.find(from, pos + to.size()))
            text.replace(pos, std::string(from).size(), to);
    }
    return text;
}

// Everything the question writes before the answer prompt.
inline std::string ScreenText(int number, int variant) {
    const auto run =
        answers::testing::RunScripted(Q(number), {"не знаю", ""}, {6, 1, 2, 17, 2}, {variant});
    const std::size_t at = run.transcript.find(kReader);
    return at == std::string::npos ? run.transcript : run.transcript.substr(0, at);
}

// The question drawn on the raster for the variant; the picture stays after
// the question leaves graphics.
inline screen::Raster Drawn(int number, int variant) {
    screen::Raster raster;
    answers::testing::RunScripted(Q(number), {"не знаю", ""}, {}, {variant}, &raster);
    return raster;
}

inline int CountLabels(const screen::Raster& raster, const std::u32string& text) {
    int n = 0;
    for (const screen::Label& l : raster.Labels()) n += l.text == text ? 1 : 0;
    return n;
}

}  // namespace bank::tn_testing
