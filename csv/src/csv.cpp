/*
 * Turns a text into one CSV field and quotes it only when it has to. Field asks StartsFormula
 * whether the text needs the guard, and StartsFormula asks IsPlainNumber so that signed numbers
 * pass unguarded.
 */
#include "csv/csv.h"

namespace csv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, digits, and a fraction after a point: what a spreadsheet reads as a number.
bool IsPlainNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // At least one digit must come before any point, so a lone "-" and "-.5" are refused.
    if (at == digits) return false;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = ++at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == fraction) return false;
    }
    // Anything left over refuses the text: "-2+3" stops at index 2 of 4.
    return at == text.size();
}

}  // namespace

bool StartsFormula(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    const bool trigger = first == '=' || first == '+' || first == '-' || first == '@' ||
                         first == '\t' || first == '\r';
    return trigger && !IsPlainNumber(text);
}

std::string Field(std::string_view text, Guard guard) {
    const bool guarded = guard == Guard::Formulas && StartsFormula(text);
    // A guarded text is quoted even when it holds none of these characters.
    if (!guarded && text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = guarded ? "\"'" : "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace csv
