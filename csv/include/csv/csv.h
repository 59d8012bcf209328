#pragma once
// CSV fields as RFC 4180 writes them: the one quoting of every CSV the
// programs write (the class overview, the measurement journal).
#include <string>
#include <string_view>

namespace csv {

// What a field is kept from besides breaking the row.
enum class Guard {
    None,      // the text as it is: values the program made itself
    Formulas,  // text that comes from outside: a spreadsheet must show it, not run it
};

// True for a text that a spreadsheet would take as a formula: it starts with
// "=", "+", "-", "@", a tab or a CR and is not a plain number ("-3" and
// "+2.5" are numbers, "-2+3" and "-3 -4" are not).
bool StartsFormula(std::string_view text);

// The field: in double quotes, every quote inside doubled, when it holds a
// comma, a quote, a CR or an LF; as it is otherwise. With Guard::Formulas a
// text for which StartsFormula is true gets an apostrophe in front and the
// quotes, as the common advice against spreadsheet formula injection has it:
// the spreadsheet shows the text after the apostrophe and runs nothing.
std::string Field(std::string_view text, Guard guard = Guard::None);

}  // namespace csv
