// Rounding a value to the digits that fit its box.
#include "simcore/value_fit.h"

#include <cmath>

#include "simcore/numtext.h"

namespace simcore {

namespace {

std::string WithoutTrailingZeros(std::string digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

}  // namespace

RoundedTexts RoundedTo(double value, int digits, std::string_view point) {
    if (value == 0 || !std::isfinite(value)) return {"0", "0"};
    // The digits rounded correctly from the binary value, the same on every build.
    const SignificantDigits rounded = RoundToSignificant(value, digits);
    const std::string& mantissa = rounded.digits;
    const int exponent = rounded.exponent;
    const std::string sign = value < 0 ? "-" : "";

    RoundedTexts texts;
    const std::string rest = WithoutTrailingZeros(mantissa.substr(1));
    texts.exponent = sign + mantissa.substr(0, 1) +
                     (rest.empty() ? "" : std::string(point) + rest) + "e" +
                     std::to_string(exponent);
    if (exponent >= 0 && exponent < digits) {
        const std::string whole = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1);
        const std::string part =
            WithoutTrailingZeros(mantissa.substr(static_cast<std::size_t>(exponent) + 1));
        texts.plain = sign + whole + (part.empty() ? "" : std::string(point) + part);
    } else if (exponent < 0 && exponent >= -4) {
        texts.plain = sign + "0" + std::string(point) +
                      std::string(static_cast<std::size_t>(-exponent - 1), '0') +
                      WithoutTrailingZeros(mantissa);
    }
    return texts;
}

std::string FitValue(double value, int available, const TextWidth& width, std::string_view point) {
    if (!std::isfinite(value)) return kNoRoomMark;
    for (int digits = 15; digits >= 1; --digits) {
        const RoundedTexts texts = RoundedTo(value, digits, point);
        if (!texts.plain.empty() && width(texts.plain) <= available) return texts.plain;
        if (width(texts.exponent) <= available) return texts.exponent;
    }
    // A value too small for even one digit in any notation is zero at the places that
    // fit: "0.00" or "0", which reads as small and is right to the last place shown.
    for (int places = 4; places >= 0; --places) {
        if (std::fabs(value) >= 0.5 * std::pow(10.0, -places)) continue;
        const std::string zero =
            places == 0
                ? "0"
                : "0" + std::string(point) + std::string(static_cast<std::size_t>(places), '0');
        if (width(zero) <= available) return zero;
    }
    return kNoRoomMark;
}

}  // namespace simcore
