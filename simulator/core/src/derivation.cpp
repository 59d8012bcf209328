// Values computed together with their formulas, and the lines that derive a result.
#include "simcore/derivation.h"

#include <algorithm>
#include <cmath>

#include "simcore/value_fit.h"

namespace simcore {

// Keeps each computed value together with the way it was reached, so that a result can be
// explained line by line. A Calc holds a shared, constant node; the operators compute the value at
// once and link the operands, so expressions form a graph whose parts can be reused. Write turns a
// graph into text with symbols or numbers, the Collect functions find the named, given and entered
// values in it, and DescribeResult joins these into lines. A Named node keeps its definition in
// `a`; leaves have neither operand.
struct Calc::Node {
    Kind kind = Kind::Number;
    double value = 0;
    std::string symbol, unit, meaning;
    char op = 0;  // '+', '-', '*', '/'; 's' square root, 'q' square, 'r' round
    std::shared_ptr<const Node> a, b;
};

namespace {

using NodePtr = std::shared_ptr<const Calc::Node>;

// How tightly a written term binds: a term of lower binding is put in brackets where
// it is an operand of a tighter one.
constexpr int kSum = 1, kProduct = 2, kPower = 3, kAtom = 4;

int Binding(char op) {
    switch (op) {
        case '+':
        case '-': return kSum;
        case '*':
        case '/': return kProduct;
        case 'q': return kPower;
        // Square root and rounding count as atoms because Write already encloses their operands
        // where needed.
        default: return kAtom;
    }
}

const char* OperatorText(char op) {
    switch (op) {
        case '+': return " + ";
        case '-': return " - ";
        case '*': return " · ";
        // Division is the default; the one-operand operators never get here, since Write returns
        // before it asks for their text.
        default: return " / ";
    }
}

struct Written {
    std::string text;
    // The binding of the outermost operator in the text, from kSum to kAtom; the term around it
    // decides on brackets by this alone.
    int binding;
};

std::string Bracketed(const Written& w, bool needed) {
    return needed ? "(" + w.text + ")" : w.text;
}

// A leaf written as a number; a negative one binds as a sum (its sign).
Written NumberTerm(const std::string& text) {
    // So -3 as a right operand is written "a - (-3)" and as a factor "(-3) · a", but at the start
    // of a sum it stays bare: "-3 + a".
    return {text, !text.empty() && text[0] == '-' ? kSum : kAtom};
}

// The term in symbols, or with every symbol replaced by its number.
Written Write(const Calc::Node& n, const Calc::NumberStyle& style, bool numbers) {
    switch (n.kind) {
        case Calc::Kind::Number: return NumberTerm(style.given(n.value));
        case Calc::Kind::Input:
        case Calc::Kind::Given:
            // A given value without a symbol has only its number to show, so it appears as a
            // number in the symbolic formula too.
            if (numbers || n.symbol.empty()) return NumberTerm(style.given(n.value));
            return {n.symbol, kAtom};
        case Calc::Kind::Named:
            // A named value is written as its symbol or its result, never as its definition; that
            // has a line of its own. Its number uses the computed style, while entered and given
            // ones use the given style.
            if (numbers) return NumberTerm(style.computed(n.value));
            return {n.symbol, kAtom};
        case Calc::Kind::Operation: break;
    }
    const Written a = Write(*n.a, style, numbers);
    switch (n.op) {
        case 's': return {"√" + Bracketed(a, a.binding < kAtom), kAtom};
        // A square is not an atom, so squaring it again gives "(a²)²" and its root is "√(a²)".
        case 'q': return {Bracketed(a, a.binding < kAtom) + "²", kPower};
        case 'r': return {"round(" + a.text + ")", kAtom};
        default: break;
    }
    // The right operand in brackets also at the same binding: a - (b - c), and
    // a + (b + c) too, which is summed in that order.
    const int binding = Binding(n.op);
    // Read only here because the one-operand operators, which have no right operand, have returned
    // above.
    const Written b = Write(*n.b, style, numbers);
    // For (a + b) · c the left term binds at 1, below 2, and gets brackets; a · b + c needs none.
    // In a / (b · c) the right term binds equally at 2 and keeps its brackets, without which the
    // value would change.
    return {
        Bracketed(a, a.binding < binding) + OperatorText(n.op) + Bracketed(b, b.binding <= binding),
        binding};
}

NodePtr Make(Calc::Node node) { return std::make_shared<const Calc::Node>(std::move(node)); }

// Gathers the given and named values depth first. With `self` false the starting node is left out,
// though what it is built from is still collected.
void CollectParts(const NodePtr& n, bool self, std::vector<NodePtr>& out) {
    if (!n) return;
    // One line for each symbol: a given value made twice is still one.
    const auto seen = [&] {
        // Only symbols are compared, so of two values with one symbol the first met is kept, even
        // if their numbers differ.
        return std::any_of(out.begin(), out.end(),
                           [&](const NodePtr& o) { return o->symbol == n->symbol; });
    };
    switch (n->kind) {
        case Calc::Kind::Given:
            if (self && !n->symbol.empty() && !seen()) out.push_back(n);
            return;
        case Calc::Kind::Named:
            // The definition goes first, so each named value comes after the parts it is computed
            // from and the lines read from top to bottom.
            CollectParts(n->a, true, out);
            if (self && !seen()) out.push_back(n);
            return;
        // Numbers and inputs have no operands, so both calls end at the null check; inputs are
        // gathered separately by CollectInputs.
        default: CollectParts(n->a, true, out); CollectParts(n->b, true, out);
    }
}

void CollectInputs(const NodePtr& n, std::vector<NodePtr>& out) {
    if (!n) return;
    if (n->kind == Calc::Kind::Input) {
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const NodePtr& o) { return o->symbol == n->symbol; });
        if (!seen) out.push_back(n);
        return;
    }
    // For a named value this leads into its definition, so inputs hidden behind several names are
    // found too.
    CollectInputs(n->a, out);
    CollectInputs(n->b, out);
}

// "S = formula = numbers = value unit", the steps that say nothing new left out.
std::string Chain(const std::vector<std::string>& steps, const std::string& unit) {
    std::string line;
    for (const std::string& step : steps) {
        if (step.empty()) continue;
        if (!line.empty()) {
            // The comparison is with the text after the last " = ", as the lead may itself hold
            // one: "Ua = Ek" followed by the step "Ek" adds nothing. Steps I, U / R, 220 / 4 and
            // 55 give "I = U / R = 220 / 4 = 55", while I, 4, 4 and 4 give "I = 4".
            const std::size_t last = line.rfind(" = ");
            const std::string previous = last == std::string::npos ? line : line.substr(last + 3);
            if (previous == step) continue;
            line += " = ";
        }
        line += step;
    }
    return unit.empty() ? line : line + " " + unit;
}

// A given value in the unit of its own, or in `unit` (the box's) where it has none.
std::string GivenLine(const std::string& lead, const Calc& c, const Calc::NumberStyle& style,
                      const std::string& unit = "") {
    // An empty lead is dropped by Chain, and a lead equal to the symbol is written once.
    std::string line =
        Chain({lead, c.Symbol(), style.given(c.Value())}, c.Unit().empty() ? unit : c.Unit());
    return c.Meaning().empty() ? line : line + " — " + c.Meaning();
}

// Takes the definition, not the named value itself, whose Formula would be just its symbol.
std::string NamedLine(const std::string& lead, const Calc& definition, const std::string& unit,
                      const Calc::NumberStyle& style) {
    return Chain({lead, definition.Formula(style), definition.Numbers(style),
                  style.computed(definition.Value())},
                 unit);
}

}  // namespace

namespace {
Calc::Node Leaf(Calc::Kind kind, double value, std::string symbol = "", std::string unit = "",
                std::string meaning = "") {
    Calc::Node n;
    n.kind = kind;
    n.value = value;
    n.symbol = std::move(symbol);
    n.unit = std::move(unit);
    n.meaning = std::move(meaning);
    return n;
}
}  // namespace

Calc Calc::Number(double value) { return Calc(Make(Leaf(Kind::Number, value))); }

Calc Calc::Input(std::string symbol, double value, std::string unit) {
    return Calc(Make(Leaf(Kind::Input, value, std::move(symbol), std::move(unit))));
}

Calc Calc::Given(std::string symbol, double value, std::string unit, std::string meaning) {
    return Calc(
        Make(Leaf(Kind::Given, value, std::move(symbol), std::move(unit), std::move(meaning))));
}

Calc Calc::Named(std::string symbol, std::string unit, const Calc& definition) {
    // The value is taken from the definition now and carries over unchanged; the link to the
    // definition serves only the explanation.
    Node n = Leaf(Kind::Named, definition.Value(), std::move(symbol), std::move(unit));
    n.a = definition.node_;
    return Calc(Make(std::move(n)));
}

double Calc::Value() const { return node_->value; }
Calc::Kind Calc::Type() const { return node_->kind; }
const std::string& Calc::Symbol() const { return node_->symbol; }
const std::string& Calc::Unit() const { return node_->unit; }
const std::string& Calc::Meaning() const { return node_->meaning; }

namespace {
// The caller has already computed the value; `op` and the operands are stored for writing.
// One-operand operators leave `b` null.
Calc::Node Operation(char op, double value, NodePtr a, NodePtr b = nullptr) {
    Calc::Node n = Leaf(Calc::Kind::Operation, value);
    n.op = op;
    n.a = std::move(a);
    n.b = std::move(b);
    return n;
}
}  // namespace

Calc operator+(const Calc& a, const Calc& b) {
    return Calc(Make(Operation('+', a.Value() + b.Value(), a.node_, b.node_)));
}
Calc operator-(const Calc& a, const Calc& b) {
    return Calc(Make(Operation('-', a.Value() - b.Value(), a.node_, b.node_)));
}
Calc operator*(const Calc& a, const Calc& b) {
    return Calc(Make(Operation('*', a.Value() * b.Value(), a.node_, b.node_)));
}
Calc operator/(const Calc& a, const Calc& b) {
    return Calc(Make(Operation('/', a.Value() / b.Value(), a.node_, b.node_)));
}
Calc Sqrt(const Calc& a) { return Calc(Make(Operation('s', std::sqrt(a.Value()), a.node_))); }
Calc Square(const Calc& a) { return Calc(Make(Operation('q', a.Value() * a.Value(), a.node_))); }
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. The operand keeps its unrounded
// value in the graph.
Calc Round(const Calc& a) { return Calc(Make(Operation('r', std::round(a.Value()), a.node_))); }

std::string Calc::Formula(const NumberStyle& style) const {
    return Write(*node_, style, false).text;
}

std::string Calc::Numbers(const NumberStyle& style) const {
    return Write(*node_, style, true).text;
}

// Opens one level of naming; any other kind returns itself, so callers need not check the type
// first.
Calc Calc::Definition() const { return node_->kind == Kind::Named ? Calc(node_->a) : *this; }

std::vector<Calc> Calc::Parts() const {
    std::vector<NodePtr> nodes;
    // The value itself is left out because DescribeResult writes it as the last line, under the
    // symbol of its box.
    CollectParts(node_, false, nodes);
    std::vector<Calc> parts;
    for (const NodePtr& n : nodes) parts.push_back(Calc(n));
    return parts;
}

std::vector<Calc> Calc::Inputs() const {
    std::vector<NodePtr> nodes;
    CollectInputs(node_, nodes);
    // Sorted by symbol, so the order does not depend on where the inputs stand in the formula.
    std::sort(nodes.begin(), nodes.end(),
              [](const NodePtr& a, const NodePtr& b) { return a->symbol < b->symbol; });
    std::vector<Calc> inputs;
    for (const NodePtr& n : nodes) inputs.push_back(Calc(n));
    return inputs;
}

// Writes the entered values on one line, then a line for each part in the order of computation,
// then the result under the box's symbol. The first line is missing when nothing entered takes
// part.
std::vector<std::string> DescribeResult(const std::string& symbol, const std::string& unit,
                                        const Calc& value, const Calc::NumberStyle& style) {
    std::vector<std::string> lines;
    const std::vector<Calc> inputs = value.Inputs();
    if (!inputs.empty()) {
        std::string line = "Введено:";
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Inputs Ra = 4 and Rn = 10 in Ом become "Введено: Ra = 4 Ом, Rn = 10 Ом".
            line += (i == 0 ? " " : ", ") + inputs[i].Symbol() + " = " +
                    style.given(inputs[i].Value()) + " " + inputs[i].Unit();
        }
        lines.push_back(line);
    }
    for (const Calc& part : value.Parts()) {
        if (part.Type() == Calc::Kind::Given) {
            lines.push_back(GivenLine("", part, style));
        } else {
            lines.push_back(NamedLine(part.Symbol(), part.Definition(), part.Unit(), style));
        }
    }
    switch (value.Type()) {
        case Calc::Kind::Given: lines.push_back(GivenLine(symbol, value, style, unit)); break;
        case Calc::Kind::Named:
            lines.push_back(
                NamedLine(symbol == value.Symbol() ? symbol : symbol + " = " + value.Symbol(),
                          value.Definition(), unit, style));
            break;
        case Calc::Kind::Input:
            lines.push_back(Chain({symbol, value.Symbol(), style.given(value.Value())}, unit));
            break;
        // Plain numbers and unnamed operations serve as their own definition; for a plain number
        // Chain folds the equal steps into one.
        default: lines.push_back(NamedLine(symbol, value, unit, style));
    }
    return lines;
}

Calc::NumberStyle ReadableNumbers(std::function<std::string(double)> given) {
    // The separator is what the platform writes between the 0 and the 5 of a half.
    std::string half = given(0.5);
    // Dropping the first and last characters of "0,5" leaves ",", and a separator of several bytes
    // survives whole. A text of two characters or fewer falls back to a dot.
    std::string point = half.size() > 2 ? half.substr(1, half.size() - 2) : ".";
    Calc::NumberStyle style;
    style.given = std::move(given);
    style.computed = [point](double v) {
        // Four significant digits: 247.445641544489 becomes "247.4". Where the plain form is
        // empty, as for values below 0.0001, the exponent form is used. Only the text is rounded,
        // never the value in the node.
        const RoundedTexts t = RoundedTo(v, 4, point);
        return t.plain.empty() ? t.exponent : t.plain;
    };
    return style;
}

}  // namespace simcore
