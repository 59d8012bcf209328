// The core's own decimal conversions: the general 15-digit format and whole-text
// parsing, their rounding, the separator, and the same digits as the C library's.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "simcore/numtext.h"

namespace simcore {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatGeneral15, WritesUpToFifteenSignificantDigits) {
    const FormatCase cases[] = {
        {220, "220"},
        {1778, "1778"},
        {0, "0"},
        {-0.0, "0"},
        {4, "4"},
        {97.32772 / 2, "48.66386"},
        {1778 * 0.05474, "97.32772"},
        {243.0 / 22, "11.0454545454545"},
        {0.2737 / (10.0 / 4 + 1), "0.0782"},
        {0.2737 / (4.0 / 10 + 1), "0.1955"},
        {0.8, "0.8"},
        {2000, "2000"},
        {-12.5, "-12.5"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346e+17"},
        // Where the general format changes to an exponent, and back.
        {1e15, "1e+15"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.4, "999999999999999"},
        {9999999999999999.0, "1e+16"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1e-05"},
        {-0.000012345, "-1.2345e-05"},
        {1e100, "1e+100"},
        {1.5e-300, "1.5e-300"},
        // Rounding: the 16th digit of the exact binary value decides, an exact half goes
        // to the even digit (0.5 + 2^-53 and 1 + 2^-52 are exact in binary).
        {0.1, "0.1"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {100000000000000.5, "100000000000000"},
        {100000000000001.5, "100000000000002"},
        {0.5 + 0x1p-53, "0.5"},
        {1 + 0x1p-52, "1"},
        {99999.99999999995, "100000"},
        {-99999.99999999999, "-100000"},
        // The ends of the range.
        {DBL_MAX, "1.79769313486232e+308"},
        {DBL_MIN, "2.2250738585072e-308"},
        {DBL_TRUE_MIN, "4.94065645841247e-324"},
        {-DBL_TRUE_MIN, "-4.94065645841247e-324"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatGeneral15(c.value), c.text) << c.value;
    }
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

TEST(RoundToSignificant, GivesEveryDigitAndTheExponentOfTheFirst) {
    const struct {
        double value;
        int count;
        const char* digits;
        int exponent;
    } cases[] = {
        {3.89310878442757e-07, 4, "3893", -7},
        {247.445641544489, 1, "2", 2},
        {247.445641544489, 4, "2474", 2},
        {-1778, 2, "18", 3},
        {1778, 6, "177800", 3},
        {9.9999, 2, "10", 1},  // the carry moves the exponent
        {0.125, 2, "12", -1},  // exact halves to the even digit
        {0.375, 2, "38", -1},
        {0, 3, "000", 0},
        {5e-324, 1, "5", -324},
        {1e308, 17, "10000000000000000", 308},
    };
    for (const auto& c : cases) {
        const SignificantDigits got = RoundToSignificant(c.value, c.count);
        EXPECT_EQ(got.digits, c.digits) << c.value << " at " << c.count;
        EXPECT_EQ(got.exponent, c.exponent) << c.value << " at " << c.count;
    }
}

TEST(FormatGeneral15, WritesTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatGeneral15(97.32772 / 2, ","), "48,66386");
    EXPECT_EQ(FormatGeneral15(0.00001234, ","), "1,234e-05");
    EXPECT_EQ(FormatGeneral15(1778, ","), "1778");
    EXPECT_EQ(FormatGeneral15(-0.25, "\u066b"), "-0\u066b25");  // a separator of two bytes
}

TEST(ParseDecimal, AcceptsOnlyWholeFiniteNumbers) {
    const ParseCase cases[] = {
        {"4", true, 4},         {"10", true, 10},    {"100", true, 100},    {"0", true, 0},
        {"-3", true, -3},       {"+2", true, 2},     {"0.5", true, 0.5},    {".5", true, 0.5},
        {"5.", true, 5},        {"1e3", true, 1000}, {"2E-1", true, 0.2},   {" 7 ", true, 7},
        {"", false, 0},         {" ", false, 0},     {"abc", false, 0},     {"4a", false, 0},
        {"4,5", false, 0},      {"1e", false, 0},    {".", false, 0},       {"-", false, 0},
        {"nan", false, 0},      {"NaN", false, 0},   {"inf", false, 0},     {"-inf", false, 0},
        {"infinity", false, 0}, {"1e999", false, 0}, {"-1e999", false, 0},  {"0x10", false, 0},
        {"1 2", false, 0},      {"\t3", false, 0},   {"1..2", false, 0},    {"1e+", false, 0},
        {"--1", false, 0},      {"1e5.5", false, 0}, {"0000012", true, 12}, {"1e-999", true, 0},
        {"1E+2", true, 100},    {"-0", true, 0},     {"000.000", true, 0},  {"+.5e1", true, 5},
    };
    for (const ParseCase& c : cases) {
        const std::optional<double> got = ParseDecimal(c.text);
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
        if (got && c.ok) {
            EXPECT_DOUBLE_EQ(*got, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseDecimal, RoundsToTheNearestDouble) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.1", 0.1},
        {"48.66386", 48.66386},
        {"247.445641544489", 247.445641544489},
        {"9007199254740993", 9007199254740992.0},  // halfway: to the even mantissa
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740993.0000000000000000000000000001", 9007199254740994.0},
        {"1.7976931348623157e308", DBL_MAX},
        {"2.2250738585072014e-308", DBL_MIN},
        {"4.9406564584124654e-324", DBL_TRUE_MIN},
        {"2.4703282292062328e-324", DBL_TRUE_MIN},  // just above half the smallest
        {"2.4703282292062327e-324", 0.0},           // just below it
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.000000000000000000000000000000000000000000001", 1e-45},
    };
    for (const auto& c : cases) {
        const std::optional<double> got = ParseDecimal(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(c.value))
            << c.text << " read as " << *got;
    }
    EXPECT_TRUE(std::signbit(*ParseDecimal("-0")));
    EXPECT_FALSE(ParseDecimal("1.7976931348623159e308").has_value());  // rounds to infinity
    // A long text: its digits beyond the 800th still decide the rounding.
    std::string longText = "9007199254740993" + std::string(900, '0');
    EXPECT_EQ(ParseDecimal(longText + "e-900"), 9007199254740992.0);
    EXPECT_EQ(ParseDecimal(longText + "1e-901"), 9007199254740994.0);
}

TEST(ParseDecimal, ReadsTheGivenDecimalSeparatorOnly) {
    EXPECT_EQ(ParseDecimal("48,66386", ","), 48.66386);
    EXPECT_EQ(ParseDecimal(" ,5 ", ","), 0.5);
    EXPECT_EQ(ParseDecimal("2,5e1", ","), 25);
    EXPECT_FALSE(ParseDecimal("48.66386", ",").has_value());
    EXPECT_FALSE(ParseDecimal("1,5", ".").has_value());
    EXPECT_EQ(ParseDecimal("-0\u066b25", "\u066b"), -0.25);
    EXPECT_FALSE(ParseDecimal("0\xd9", "\u066b").has_value());  // half the separator
}

// The digits agree with the C library's exact conversions (printf "%.15g" and strtod in
// the C locale) over doubles of every size, and what is written reads back as the
// value itself when all 17 digits are written.
TEST(Numtext, AgreesWithTheCLibraryOverRandomDoubles) {
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ".");
    std::mt19937_64 random(20261225);
    for (int n = 0; n < 20000; ++n) {
        double value = 0;
        if (n % 2 == 0) {
            value = std::bit_cast<double>(random());  // any bit pattern
        } else {
            // Numbers as the runs make them: a few digits, a few decimals.
            value = static_cast<double>(random() % 10000000) / std::pow(10.0, random() % 8);
        }
        if (!std::isfinite(value)) continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15g", value);
        if (value == 0) std::snprintf(expected, sizeof expected, "0");
        ASSERT_EQ(FormatGeneral15(value), expected) << std::hexfloat << value;
        char full[64];
        std::snprintf(full, sizeof full, "%.17g", value);
        const std::optional<double> back = ParseDecimal(full);
        ASSERT_TRUE(back.has_value()) << full;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << full;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*ParseDecimal(expected)),
                  std::bit_cast<std::uint64_t>(std::strtod(expected, nullptr)))
            << expected;
    }
}

// The program's C locale set to one whose decimal separator is the comma, as the
// window toolkit does from the system's regional settings; the old one again after.
class CommaLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "the locale " << GetParam() << " is not installed (./dev generates it)";
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_P(CommaLocale, ConversionsKeepThePoint) {
    EXPECT_EQ(FormatGeneral15(97.32772 / 2), "48.66386");
    EXPECT_EQ(FormatGeneral15(0.2737 / (10.0 / 4 + 1)), "0.0782");
    EXPECT_EQ(FormatGeneral15(123456789012345678.0), "1.23456789012346e+17");
    EXPECT_EQ(ParseDecimal("0.5"), 0.5);
    EXPECT_EQ(ParseDecimal("2E-1"), 0.2);
    EXPECT_EQ(ParseDecimal("48.66386"), 48.66386);
    EXPECT_FALSE(ParseDecimal("4,5").has_value());
}

INSTANTIATE_TEST_SUITE_P(RussianAndGerman, CommaLocale,
                         ::testing::Values("ru_RU.UTF-8", "de_DE.UTF-8"));

}  // namespace
}  // namespace simcore
