// Decimal conversions with the point as separator.
#include "simcore/numtext.h"

#include <charconv>
#include <cmath>

#include <locale.h>
#include <stdlib.h>

namespace simcore {

std::string FormatGeneral15(double value) {
    if (value == 0) return "0";  // also for -0
    // The point whatever the program's locale (the window toolkit sets the system's).
    char buffer[40];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, end.ptr);
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale, for reading with the point whatever the program's locale.
locale_t PointLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
}  // namespace

std::optional<double> ParseDecimal(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    // Check the form first: strtod alone would also take "nan", "inf" and hex numbers.
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < end && IsDigit(text[i])) ++i, ++digits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < end && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;
    const std::string number = text.substr(begin, end - begin);
    const double value = strtod_l(number.c_str(), nullptr, PointLocale());
    if (!std::isfinite(value)) return std::nullopt;  // too large for a double
    return value;
}

}  // namespace simcore
