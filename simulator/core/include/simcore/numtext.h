#pragma once
// Decimal conversions with the point as separator (the C locale's rule), used by
// the test platform and wherever no regional settings apply.
#include <optional>
#include <string>

namespace simcore {

// General format with up to 15 significant digits, no thousands separator,
// trailing zeros dropped: 1778 -> "1778", 97.32772 / 2 -> "48.66386".
std::string FormatGeneral15(double value);

// The number the whole text reads as: optional blanks, an optional sign, digits
// with an optional point, an optional exponent, optional blanks. Not-a-number,
// infinity and values too large for a double are refused.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace simcore
