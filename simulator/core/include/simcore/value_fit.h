#pragma once
// A value shown in a box too narrow for its 15 digits: rounded to as many significant
// digits as the box holds, so that what is seen is the value, only less exact. The
// mantissa is never cut and the exponent never dropped: 3.89310878442757e-07 in a
// narrow box reads "4e-7" (or "0" where even that does not fit), not "3.89";
// 247.445641544489 reads "247.4" or "247".
#include <functional>
#include <string>
#include <string_view>

namespace simcore {

// The width of a text in the box's font, in the units of `available` (pixels).
using TextWidth = std::function<int(const std::string&)>;

// Shown when not even one significant digit fits (a spreadsheet's mark).
constexpr const char* kNoRoomMark = "#";

// The value rounded to the most significant digits (at most 15) whose text is at most
// `available` wide: plain ("247.4", "0.0123") where that fits, otherwise with a short
// exponent ("4e-7", "1.8e3"); trailing zeros dropped, the decimal point written as
// `point`. Zero is "0". A value that has no digit room left (3.9e-7 where only three
// characters fit) is zero at the places that fit ("0.0", "0"), which is right to the
// last place shown; kNoRoomMark when nothing fits.
std::string FitValue(double value, int available, const TextWidth& width,
                     std::string_view point = ".");

// The value with `digits` significant digits (1 to 17) in the two notations, trailing
// zeros dropped: plain is empty where it would need zeros that are no digits of the
// rounded value (2.5e3 at two digits has no plain form) and below 0.0001.
struct RoundedTexts {
    std::string plain;
    std::string exponent;
};
RoundedTexts RoundedTo(double value, int digits, std::string_view point = ".");

}  // namespace simcore
