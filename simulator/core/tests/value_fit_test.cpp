// A value fitted into a box: what is shown reads back as the value, to the last place
// it shows, at every width, and holds as many digits as the width allows.
#include "simcore/value_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simcore/numtext.h"

namespace simcore {
namespace {

// Widths close to the window's 11-pixel font: digits and 'e' 6 pixels, the point and
// the comma 3, the minus 4.
int Width(const std::string& text) {
    int w = 0;
    for (char c : text) w += c == '.' || c == ',' ? 3 : c == '-' ? 4 : 6;
    return w;
}

// The unit of the last place a text shows: 0.01 for "0.13", 1e-7 for "4e-7", 10 for
// "1.8e3" (a mantissa's places count from its exponent).
double LastPlace(const std::string& text) {
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int places =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    return std::pow(10.0, exponent - places);
}

// Significant digits of a text's mantissa.
int Digits(const std::string& text) {
    int n = 0;
    bool leading = true;
    for (char c : text.substr(0, text.find('e'))) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++n;
    }
    return n;
}

const double kValues[] = {247.445641544489,
                          0.130241213456789,
                          11.0454545454545,
                          3.89310878442757e-07,
                          1778,
                          48.66386,
                          0,
                          -0.5,
                          -1234.5678,
                          1e20,
                          -2.5e-300,
                          220,
                          9.99999,
                          99999.95,
                          0.00012345,
                          123456789012345,
                          0.07822857142857};

TEST(ValueFit, EveryWidthShowsTheValueToTheLastPlaceItShowsAndNoWiderThanTheBox) {
    for (const double value : kValues) {
        for (int available = 0; available <= 110; ++available) {
            const std::string shown = FitValue(value, available, Width);
            const std::string where =
                "value " + FormatGeneral15(value) + " in " + std::to_string(available) + " px";
            if (shown == kNoRoomMark) {
                // Nothing fits: not even one digit, nor a zero for a small value.
                EXPECT_GT(Width(RoundedTo(value, 1).exponent), available) << where;
                EXPECT_TRUE(available < Width("0") || std::fabs(value) >= 0.5) << where;
                continue;
            }
            EXPECT_LE(Width(shown), available) << where << ": " << shown;
            const std::optional<double> read = ParseDecimal(shown);
            ASSERT_TRUE(read.has_value()) << where << ": " << shown;
            const double tolerance = 0.5 * LastPlace(shown) * (1 + 1e-9);
            EXPECT_LE(std::fabs(*read - value), tolerance) << where << ": " << shown;
            // One digit more in either notation would not have fitted.
            const int digits = Digits(shown);
            if (digits > 0 && digits < 15 && *read != value) {
                const RoundedTexts more = RoundedTo(value, digits + 1);
                if (Digits(more.exponent) > digits) {
                    EXPECT_GT(Width(more.exponent), available) << where << ": " << shown;
                    if (!more.plain.empty()) {
                        EXPECT_GT(Width(more.plain), available) << where << ": " << shown;
                    }
                }
            }
        }
    }
}

struct Example {
    double value;
    int available;
    const char* shown;
};

// The window's boxes show 19 pixels of text (U1 to U4), 24 (Upri) and 27 (Ia to Ic).
const Example kExamples[] = {
    {247.445641544489, 19, "247"},
    {247.445641544489, 27, "247.4"},
    {247.445641544489, 24, "247"},
    {0.130241213456789, 19, "0.1"},
    {11.0454545454545, 27, "11.05"},
    {11.0454545454545, 19, "11"},
    {3.89310878442757e-07, 22, "4e-7"},
    {3.89310878442757e-07, 19, "0.0"},
    {3.89310878442757e-07, 40, "3.89e-7"},
    {1778, 19, "2e3"},
    {1778, 24, "1778"},
    {48.66386, 24, "48.7"},
    {220, 19, "220"},
    {0, 6, "0"},
    {99999.95, 30, "1e5"},
    {99999.95, 44, "99999.9"},
    {-1234.5678, 24, "-1e3"},
    {1e20, 24, "1e20"},
    {0.00012345, 40, "1.23e-4"},
    {0.00012345, 36, "1.2e-4"},
    {3.89310878442757e-07, 12, "0"},
    {0.130241213456789, 21, "0.13"},
    {247.4, 5, kNoRoomMark},
};

TEST(ValueFit, TheWindowsValuesInItsBoxes) {
    for (const Example& e : kExamples)
        EXPECT_EQ(FitValue(e.value, e.available, Width), e.shown)
            << FormatGeneral15(e.value) << " in " << e.available;
}

TEST(ValueFit, TheDecimalPointIsTheOneGiven) {
    EXPECT_EQ(FitValue(247.445641544489, 27, Width, ","), "247,4");
    EXPECT_EQ(FitValue(3.89310878442757e-07, 40, Width, ","), "3,89e-7");
    EXPECT_EQ(FitValue(0.001, 60, Width, ","), "0,001");
}

}  // namespace
}  // namespace simcore
