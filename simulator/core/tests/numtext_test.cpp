// The test platform's conversions: the general 15-digit format and whole-text parsing.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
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

TEST(ParseDecimal, AcceptsOnlyWholeFiniteNumbers) {
    const ParseCase cases[] = {
        {"4", true, 4},         {"10", true, 10},    {"100", true, 100},   {"0", true, 0},
        {"-3", true, -3},       {"+2", true, 2},     {"0.5", true, 0.5},   {".5", true, 0.5},
        {"5.", true, 5},        {"1e3", true, 1000}, {"2E-1", true, 0.2},  {" 7 ", true, 7},
        {"", false, 0},         {" ", false, 0},     {"abc", false, 0},    {"4a", false, 0},
        {"4,5", false, 0},      {"1e", false, 0},    {".", false, 0},      {"-", false, 0},
        {"nan", false, 0},      {"NaN", false, 0},   {"inf", false, 0},    {"-inf", false, 0},
        {"infinity", false, 0}, {"1e999", false, 0}, {"-1e999", false, 0}, {"0x10", false, 0},
        {"1 2", false, 0},      {"\t3", false, 0},
    };
    for (const ParseCase& c : cases) {
        const std::optional<double> got = ParseDecimal(c.text);
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
        if (got && c.ok) {
            EXPECT_DOUBLE_EQ(*got, c.value) << '"' << c.text << '"';
        }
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
