#pragma once
// A value computed together with how it was computed. A Calc is built from the
// inputs as a run read them, the lab's given values and plain numbers, with the
// arithmetic the run does; each operation works out its value at once, in the same
// order of operations as the run, and keeps its operands, so the formula in symbols
// and the same formula with the numbers put in are read from the very expression
// whose value goes into a box.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace simcore {

class Calc {
public:
    enum class Kind { Number, Input, Given, Named, Operation };

    // A number of a formula (the 1 of Rn / Ra + 1), written as itself.
    static Calc Number(double value);
    // An input as the run read it: Input("Rn", 4, "Ом").
    static Calc Input(std::string symbol, double value, std::string unit);
    // A value the lab gives, with its meaning: Given("Iз", 9, "А", "ток замыкания ...").
    // A given without a symbol is written by its number alone.
    static Calc Given(std::string symbol, double value, std::string unit, std::string meaning);
    // A value computed on the way, shown by its symbol in the formulas that use it
    // and derived in a line of its own: Named("Upe", "В", Ik * Rpe).
    static Calc Named(std::string symbol, std::string unit, const Calc& definition);

    double Value() const;
    Kind Type() const;
    const std::string& Symbol() const;
    const std::string& Unit() const;
    const std::string& Meaning() const;

    friend Calc operator+(const Calc& a, const Calc& b);
    friend Calc operator-(const Calc& a, const Calc& b);
    friend Calc operator*(const Calc& a, const Calc& b);
    friend Calc operator/(const Calc& a, const Calc& b);
    friend Calc Sqrt(const Calc& a);
    friend Calc Square(const Calc& a);  // a * a, written a²
    friend Calc Round(const Calc& a);   // to the nearest whole number, halves away from zero

    // How the numbers of a derivation are written.
    struct NumberStyle {
        std::function<std::string(double)> given;     // inputs, given values, numbers
        std::function<std::string(double)> computed;  // values computed on the way
    };

    // The formula in symbols: "Upe / (Rn / Ra + 1)", its plain numbers written in the
    // style's given way. A named value is its symbol.
    std::string Formula(const NumberStyle& style) const;
    // The formula with every symbol replaced by its number: "97.33 / (4 / 10 + 1)".
    std::string Numbers(const NumberStyle& style) const;
    // The named values and the given values with a symbol this uses (itself not),
    // each once, a named value after the values its own formula uses.
    std::vector<Calc> Parts() const;
    // The inputs it uses, each once, in the order of their symbols (so that every
    // derivation of a run lists them alike).
    std::vector<Calc> Inputs() const;
    // What a named value stands for (anything else: itself).
    Calc Definition() const;

    struct Node;

private:
    explicit Calc(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// The lines that derive a value written into a result box named `symbol`:
//   "Введено: Ra = 10 Ом, Rn = 4 Ом"                  (the inputs used, as read)
//   "Upe = 0.2737 В — падение напряжения на PE"     (the given values)
//   "Ik = round(...) = 1778 А"                         (the values computed on the way)
//   "Uч = Upe / (Rn / Ra + 1) = 0.2737 / (4 / 10 + 1) = 0.1955 В"
// A value that is a given one is the one line "Ic = Iз = 9 А — ток замыкания ...".
std::vector<std::string> DescribeResult(const std::string& symbol, const std::string& unit,
                                        const Calc& value, const Calc::NumberStyle& style);

// The number style of what the student reads: given values as the platform writes
// them (`given`), computed ones rounded to four significant digits with the decimal
// separator that `given` writes.
Calc::NumberStyle ReadableNumbers(std::function<std::string(double)> given);

}  // namespace simcore
