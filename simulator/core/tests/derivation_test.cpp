// Derivations: how they are written, and that every value an experiment writes into
// a result box is the value of its derivation, whose numbers, put into its formula
// and worked out again, give the same value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "simcore/derivation.h"
#include "simcore/networks.h"
#include "simcore/numtext.h"
#include "simcore/value_fit.h"

namespace simcore {
namespace {

using testing::Sim;

// Every number with all its digits, so that the text works out to the same value.
Calc::NumberStyle Exact() {
    // Asks for 17 significant digits, enough for a double to come back unchanged from its text.
    // The plain form is empty for exponents outside -4 to 16, and the exponent form steps in
    // there.
    const auto all = [](double v) {
        const RoundedTexts t = RoundedTo(v, 17);
        return t.plain.empty() ? t.exponent : t.plain;
    };
    return {.given = all, .computed = all};
}

// Numbers as a reader sees them: the tests below expect given values in full, such as 0.05474, and
// computed ones shortened, such as 97.32772 to 97.33.
Calc::NumberStyle Plain() {
    return ReadableNumbers([](double v) { return FormatGeneral15(v); });
}

// Works out a formula written with numbers: + - · / ( ) √ ² round(), left to right
// within a level, as a double, in the order it is written.
class Evaluator {
public:
    explicit Evaluator(std::string text) : s_(std::move(text)) {}
    // Reads the text as one sum and reports whatever is left after it, so a formula understood
    // only in part does not pass unnoticed. A failure does not stop the parse or throw; the caller
    // has to look at error beside the value.
    double Whole() {
        const double v = Sum();
        Skip();
        if (i_ != s_.size()) Fail("left over");
        return v;
    }
    std::string error;

private:
    void Skip() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    // Compares bytes, so the multi-byte signs "·", "√" and "²" work as tokens like any other. At
    // the end of the text the rest is empty and the comparison fails; i_ moves past the token only
    // on a match.
    bool Take(const std::string& token) {
        Skip();
        if (s_.compare(i_, token.size(), token) != 0) return false;
        i_ += token.size();
        return true;
    }
    // Keeps the first failure, since later ones may only follow from it. The position is a byte
    // offset.
    void Fail(const std::string& why) {
        if (error.empty()) error = why + " at " + std::to_string(i_) + " of \"" + s_ + "\"";
    }
    // Lowest level of the grammar: Sum calls Product, Product calls Power, Power calls Atom, and a
    // bracket in Atom leads back to Sum. Each operand is folded into v at once, so 7 - 2 - 0.5 is
    // (7 - 2) - 0.5 = 4.5. The grouping matters even for additions, because the bracket test
    // compares doubles exactly.
    double Sum() {
        double v = Product();
        for (;;) {
            if (Take("+"))
                v = v + Product();
            else if (Take("-"))
                v = v - Product();
            else
                return v;
        }
    }
    double Product() {
        double v = Power();
        for (;;) {
            if (Take("·"))
                v = v * Power();
            else if (Take("/"))
                v = v / Power();
            else
                return v;
        }
    }
    // The square sign follows its operand, so (a + b)² squares the whole bracket. A root is taken
    // in Atom and covers just the next atom: √7² would be (√7)², which is why √(a² + b) needs its
    // brackets.
    double Power() {
        double v = Atom();
        while (Take("²")) v = v * v;
        return v;
    }
    double Atom() {
        if (Take("(")) {
            const double v = Sum();
            if (!Take(")")) Fail("no )");
            return v;
        }
        if (Take("√")) return std::sqrt(Atom());
        // The token includes the opening bracket, so only the closing one is left to take after
        // the sum.
        if (Take("round(")) {
            const double v = std::round(Sum());
            if (!Take(")")) Fail("no )");
            return v;
        }
        Skip();
        // The string's own terminator bounds strtod, and end tells how far the number went, so an
        // exponent such as e-07 is taken along with its digits.
        const char* start = s_.c_str() + i_;
        char* end = nullptr;
        const double v = std::strtod(start, &end);
        if (end == start || *start == '+' || *start == '-') {
            Fail("no number");
            return 0;
        }
        i_ += static_cast<std::size_t>(end - start);
        return v;
    }
    std::string s_;
    std::size_t i_ = 0;
};

TEST(Derivation, WritesTheFormulaAndTheSameFormulaWithItsNumbers) {
    const Calc ra = Calc::Input("Ra", 10, "Ом");
    const Calc rn = Calc::Input("Rn", 4, "Ом");
    const Calc upe = Calc::Named("Upe", "В", Calc::Number(1778) * Calc::Number(0.05474));
    const Calc uch = upe / (rn / ra + Calc::Number(1));
    EXPECT_EQ(uch.Formula(Plain()), "Upe / (Rn / Ra + 1)");
    EXPECT_EQ(uch.Numbers(Plain()), "97.33 / (4 / 10 + 1)");
    // Exact equality, so the expected value is worked out in the formula's own order. 97.32772 /
    // 1.4 is about 69.5198, shown below as 69.52.
    EXPECT_EQ(uch.Value(), 97.32772 / (4.0 / 10 + 1));
    EXPECT_EQ(DescribeResult("Uч", "В", uch, Plain()),
              (std::vector<std::string>{
                  "Введено: Ra = 10 Ом, Rn = 4 Ом", "Upe = 1778 · 0.05474 = 97.33 В",
                  "Uч = Upe / (Rn / Ra + 1) = 97.33 / (4 / 10 + 1) = 69.52 В"}));
}

// Brackets are checked by the expected text and again by working the text out, since a lost
// bracket changes the value: with 7, 2 and 0.5, a - (b - c) is 5.5 but a - b - c is 4.5.
TEST(Derivation, BracketsWhatTheOrderOfWorkingNeeds) {
    using N = Calc;
    const N a = N::Input("a", 7, ""), b = N::Input("b", 2, ""), c = N::Input("c", 0.5, "");
    struct Case {
        Calc value;
        const char* formula;
    };
    const Case cases[] = {
        {a - (b - c), "a - (b - c)"},
        {a - b - c, "a - b - c"},
        {a + (b + c), "a + (b + c)"},
        {(a + b) * c, "(a + b) · c"},
        {a / (b * c), "a / (b · c)"},
        {a * b / c, "a · b / c"},
        {Square(a + b), "(a + b)²"},
        {Square(a) + Square(b), "a² + b²"},
        {Sqrt(a), "√a"},
        {Sqrt(Square(a) + b), "√(a² + b)"},
        {Round(a / b), "round(a / b)"},
        {N::Number(-3) * a, "(-3) · a"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.value.Formula(Plain()), k.formula);
        Evaluator e(k.value.Numbers(Exact()));
        EXPECT_EQ(e.Whole(), k.value.Value()) << k.formula << " " << e.error;
    }
}

// Ra stands twice in u / (r + r), 220 / 8 = 27.5, yet is listed once. Inputs come first, and each
// named part has its line before the line that uses it.
TEST(Derivation, GivenValuesShowWithTheirMeaningAndEachLineOnce) {
    const Calc u = Calc::Given("Uф", 220, "В", "фазное напряжение сети");
    const Calc r = Calc::Input("Ra", 4, "Ом");
    const Calc i = Calc::Named("I", "А", u / (r + r));
    EXPECT_EQ(
        DescribeResult("Ic", "А", i + Calc::Given("Iн", 4, "А", "ток нагрузки"), Plain()),
        (std::vector<std::string>{"Введено: Ra = 4 Ом", "Uф = 220 В — фазное напряжение сети",
                                  "I = Uф / (Ra + Ra) = 220 / (4 + 4) = 27.5 А",
                                  "Iн = 4 А — ток нагрузки", "Ic = I + Iн = 27.5 + 4 = 31.5 А"}));
    // A box that holds a given value, one without a symbol in the box's unit.
    EXPECT_EQ(DescribeResult("Uч", "В", u, Plain()),
              std::vector<std::string>{"Uч = Uф = 220 В — фазное напряжение сети"});
    EXPECT_EQ(DescribeResult("Ia", "А", Calc::Given("", 0, "", "ЭП2 отключён"), Plain()),
              std::vector<std::string>{"Ia = 0 А — ЭП2 отключён"});
}

// The separator comes from the function handed to ReadableNumbers, and the computed 0,1667 must
// follow it just as the typed 0,5 does. In the last case the given number keeps the function's
// e-07, while the computed one reads e-7.
TEST(Derivation, ComputedValuesTakeTheDecimalSeparatorOfThePlatform) {
    const Calc::NumberStyle comma =
        ReadableNumbers([](double v) { return FormatGeneral15(v, ","); });
    const Calc v = Calc::Input("Ra", 0.5, "Ом") / Calc::Number(3);
    EXPECT_EQ(v.Numbers(comma), "0,5 / 3");
    EXPECT_EQ(DescribeResult("Un", "В", v, comma).back(), "Un = Ra / 3 = 0,5 / 3 = 0,1667 В");
    EXPECT_EQ(DescribeResult("Un", "В", Calc::Number(3.893e-7) * Calc::Number(1), comma).back(),
              "Un = 3,893e-07 · 1 = 3,893e-7 В");
}

// ---- Every write of every experiment ----

struct Inputs {
    const char* box;
    const char* text;
};

// The inputs of a case typed before the runs (the defaults stay in the others).
struct RunCase {
    const char* network;
    std::vector<Inputs> inputs;
};

// The experiments whose values are computed from the inputs.
const char* Computing(const std::string& network) {
    // The digits are experiment numbers, searched for as characters in the test below, which works
    // while every number has a single digit.
    if (network == "TT") return "1236";
    return "123";
}

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter when a case fails.
void PrintTo(const RunCase& k, std::ostream* out) {
    *out << k.network;
    for (const Inputs& in : k.inputs) *out << " " << in.box << "=" << in.text;
}

// The run value an input of a derivation stands for.
double RunValueOf(const RunValues& v, const std::string& symbol) {
    if (symbol == "Ra") return v.Ra;
    if (symbol == "Rn") return v.Rn;
    if (symbol == "L") return v.L;
    ADD_FAILURE() << "an input named " << symbol;
    return std::nan("");
}

// The input box whose text the run read for the input (TT and IT show it clamped).
std::string ReadFrom(const WindowModel& f, const std::string& network, const std::string& symbol) {
    if (symbol == "Rn") return f.Rn.text;
    if (symbol == "L") return f.Lka.text;
    return network == "TNS" || network == "TNC" ? f.Raa.text : f.Ratt.text;
}

class EveryWrite : public ::testing::TestWithParam<RunCase> {};

// Checks at the moment of each write, not at the end of the run, because a box can be written more
// than once and the derivation has to match every time. Each experiment gets a new Sim, so nothing
// carries over from the one before.
TEST_P(EveryWrite, IsItsDerivationsValueAndNamesTheInputsAsRead) {
    const RunCase& k = GetParam();
    const NetworkType& type = *FindNetworkType(k.network);
    const int count = static_cast<int>(type.experiments.size());
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("experiment " + std::to_string(n));
        Sim sim;
        WindowModel& f = sim.form;
        sim.Start();
        sim.Confirm(k.network);
        for (const Inputs& in : k.inputs) f.TypeText(*f.Find(in.box), in.text);
        int checked = 0;
        bool namedInputs = false;
        f.OnControlWatched = [&](const Control& c, ControlProperty what) {
            if (what != ControlProperty::Text) return;
            const ResultBox* box = nullptr;
            // The table holds pointers to members, so comparing addresses within this form tells
            // whether the changed control is a result box.
            for (const ResultBox& r : kResultBoxes)
                if (&(f.*(r.box)) == &c) box = &r;
            if (box == nullptr) return;
            ++checked;
            SCOPED_TRACE(c.name + " = " + c.text);
            const Calc* d = f.DerivationOf(c);
            // A failed ASSERT returns from this callback only; the run goes on and later writes
            // are still checked.
            ASSERT_NE(d, nullptr) << "written without its derivation";
            EXPECT_EQ(FormatGeneral15(d->Value()), c.text);
            // The value and every value computed on the way, each worked out again
            // from its formula with the numbers put in.
            std::vector<Calc> steps = d->Parts();
            steps.push_back(*d);
            for (const Calc& step : steps) {
                const std::string numbers = step.Definition().Numbers(Exact());
                Evaluator e(numbers);
                const double again = e.Whole();
                EXPECT_EQ(e.error, "");
                // Both sides go through the 15-digit text that a box holds, so a difference beyond
                // those digits does not count.
                EXPECT_EQ(FormatGeneral15(again), FormatGeneral15(step.Value()))
                    << step.Symbol() << " = " << numbers;
            }
            const std::vector<std::string> lines = f.DerivationLines(c);
            ASSERT_FALSE(lines.empty());
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(lines.back().rfind(std::string(box->heading) + " = ", 0), 0u) << lines.back();
            const std::string unit = std::string(" ") + box->unit;
            const std::string& last = lines.back();
            // The unit either ends the line or is followed by a dash and the value's meaning. The
            // size check comes first, as the subtraction in compare would wrap on a shorter line.
            EXPECT_TRUE(last.size() > unit.size() &&
                        (last.compare(last.size() - unit.size(), unit.size(), unit) == 0 ||
                         last.find(unit + " — ") != std::string::npos))
                << last;
            if (!d->Inputs().empty()) namedInputs = true;
            for (const Calc& input : d->Inputs()) {
                const std::string read = FormatGeneral15(RunValueOf(f.Values, input.Symbol()));
                EXPECT_EQ(FormatGeneral15(input.Value()), read) << input.Symbol();
                EXPECT_EQ(ReadFrom(f, k.network, input.Symbol()), read) << input.Symbol();
                // The blank at the end keeps "Ra = 4" from being found in "Ra = 40".
                EXPECT_NE(lines.front().find(input.Symbol() + " = " + read + " "),
                          std::string::npos)
                    << lines.front();
            }
        };
        f.TypeText(f.ListOf(type), std::to_string(n));
        f.Click(f.OkOf(type));
        // The callback refers to locals of this loop pass, so it is taken off as soon as the run
        // is over.
        f.OnControlWatched = nullptr;
        EXPECT_TRUE(sim.platform.errors.empty());
        // Without this a run that wrote no result box would pass with nothing checked.
        EXPECT_GT(checked, 0);
        // The experiments that compute from the inputs name them.
        EXPECT_EQ(namedInputs,
                  std::string(Computing(k.network)).find(std::to_string(n)) != std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScenarioCases, EveryWrite,
    ::testing::Values(RunCase{"TNS", {}}, RunCase{"TNS", {{"Raa", "10"}}},
                      RunCase{"TNS", {{"Raa", "0.5"}, {"Rn", "30"}}}, RunCase{"TNC", {}},
                      RunCase{"TNC", {{"Raa", "2.5"}, {"Rn", "7"}}}, RunCase{"TT", {}},
                      RunCase{"TT", {{"Ratt", "1"}, {"Rn", "999"}}},
                      RunCase{"TT", {{"Ratt", "30"}, {"Rn", "4.5"}}}, RunCase{"IT", {}},
                      RunCase{"IT", {{"Lka", "0.1"}, {"Ratt", "500"}}},
                      RunCase{"IT", {{"Lka", "1234"}, {"Ratt", "7.5"}}}),
    [](const ::testing::TestParamInfo<RunCase>& param) {
        // Test names may hold only letters, digits and underscores and must differ, so a dot
        // becomes p: Raa 0.5 with Rn 30 gives TNS_Raa_0p5_Rn_30.
        std::string name = param.param.network;
        for (const Inputs& in : param.param.inputs) {
            name += std::string("_") + in.box + "_";
            for (const char* ch = in.text; *ch; ++ch) name += *ch == '.' ? 'p' : *ch;
        }
        return name;
    });

}  // namespace
}  // namespace simcore
