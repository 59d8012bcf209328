#pragma once
// Decimal conversions worked out digit by digit in integers, so that every build
// (any C library, any compiler, the browser's too) writes and reads the same digits
// whatever the program's locale. The decimal separator is the point unless given:
// a shell passes the one of its regional settings.
#include <optional>
#include <string>
#include <string_view>

namespace simcore {

// The magnitude of a finite value rounded to `count` significant digits (at least 1)
// from its exact binary value, an exact half to the even digit: all `count` digits,
// trailing zeros kept, and the decimal exponent of the first. 3.89310878442757e-07 at
// 4 digits gives "3893" and -7; zero gives zeros and 0.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits RoundToSignificant(double value, int count);

// General format with up to 15 significant digits, no thousands separator,
// trailing zeros dropped: 1778 -> "1778", 97.32772 / 2 -> "48.66386". The digits
// are those of the exact binary value rounded to 15 significant digits, an exact
// half to the even digit; below 1e-4 and from 1e15 on the value is written with an
// exponent ("1.23456789012346e+17", "5e-05").
std::string FormatGeneral15(double value, std::string_view decimalPoint = ".");

// The number the whole text reads as: optional blanks, an optional sign, digits
// with an optional decimal separator, an optional exponent, optional blanks. The
// result is the double nearest to the exact decimal value (halfway: the even one).
// Not-a-number, infinity and values too large for a double are refused.
std::optional<double> ParseDecimal(const std::string& text, std::string_view decimalPoint = ".");

}  // namespace simcore
