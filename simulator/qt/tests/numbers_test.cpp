// Number conversions of the window through the regional settings.
#include "simqt/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simcore/numtext.h"

namespace {

using simqt::NumberToText;
using simqt::TextToNumber;

// One row of the format table: the same double with its expected text under each locale. The comma
// text is spelled out in full because the two can differ in more than the separator: 1e20 gives
// "1e+20" in one and "1E+20" in the other.
struct Formatted {
    double value;
    const char* point;  // with the point as separator
    const char* comma;  // with the comma as separator
};

// Fifteen significant digits hide binary rounding noise: 0.2737 / 3.5 reads 0.0782, while 200 / 3
// keeps 66.6666666666667. Negative zero loses its sign.
TEST(NumberToTextTest, GeneralFormatWithFifteenDigitsAndNoGroupSeparator) {
    const QLocale c(QLocale::C), german(QLocale::German, QLocale::Germany);
    const Formatted cases[] = {
        {220, "220", "220"},
        {1778, "1778", "1778"},
        {97.32772 / 2, "48.66386", "48,66386"},
        {200.0 / 3, "66.6666666666667", "66,6666666666667"},
        {1e20, "1e+20", "1E+20"},
        {0.2737 / (10.0 / 4 + 1), "0.0782", "0,0782"},
        {1234567.25, "1234567.25", "1234567,25"},
        {-4.5, "-4.5", "-4,5"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
    };
    for (const Formatted& f : cases) {
        EXPECT_EQ(NumberToText(f.value, c), f.point) << f.value;
        EXPECT_EQ(NumberToText(f.value, german), f.comma) << f.value;
        // The same text as the point-separator conversion of the window model.
        EXPECT_EQ(NumberToText(f.value, c), simcore::FormatGeneral15(f.value)) << f.value;
    }
}

// One row of the reading table; value is compared only where ok is true.
struct Parsed {
    const char* text;
    bool ok;
    double value;
};

// Blanks around a number are dropped, but blanks alone are no number. "1e999" overflows a double
// and is refused, not read as infinity, and "1,000" is read neither as 1 nor as 1000.
TEST(TextToNumberTest, PointLocaleReadsDecimalsAndRefusesTheRest) {
    const QLocale c(QLocale::C);
    const Parsed cases[] = {
        {"4", true, 4},     {"10", true, 10},    {"0.5", true, 0.5}, {" 4 ", true, 4},
        {"-2", true, -2},   {"1e3", true, 1000}, {"", false, 0},     {"   ", false, 0},
        {"4a", false, 0},   {"abc", false, 0},   {"1,5", false, 0},  {"1,000", false, 0},
        {"nan", false, 0},  {"inf", false, 0},   {"-inf", false, 0}, {"1e999", false, 0},
        {"0x10", false, 0}, {"4.", true, 4},
    };
    for (const Parsed& p : cases) {
        const std::optional<double> v = TextToNumber(p.text, c);
        // ASSERT leaves the test at the first mismatch, so an empty optional is not dereferenced
        // below.
        ASSERT_EQ(v.has_value(), p.ok) << '"' << p.text << '"';
        if (p.ok) {
            EXPECT_DOUBLE_EQ(*v, p.value) << p.text;
        }
    }
}

// An empty optional is unequal to any number, so a refused text also fails the first two checks.
TEST(TextToNumberTest, CommaLocaleTakesTheCommaAndRejectsGroupSeparators) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(TextToNumber("0,5", german), 0.5);
    EXPECT_EQ(TextToNumber("48,66386", german), 48.66386);
    EXPECT_FALSE(TextToNumber("1.000", german).has_value());  // a group separator
    EXPECT_FALSE(TextToNumber("0.5", german).has_value());
}

}  // namespace
