// The parameter variants of the calculation questions: every question draws
// from the rows of its parameter table, nine or ten of them, and prints each row's
// values under their names; a variant beyond its table is refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bank/bank.h"

namespace bank {
namespace {

struct Row {
    long long P, In, Rl, Rt, Xc;
};

// P (kW), In (A), Rl (milliohm), Rt (ohm), Xc (ohm) of variants 0 to 9.
constexpr Row kRows[] = {
    {10, 20, 80, 10, 16000}, {12, 20, 80, 8, 16000}, {15, 30, 70, 8, 12000}, {17, 32, 60, 7, 12000},
    {19, 35, 60, 6, 8000},   {20, 40, 50, 5, 8000},  {22, 40, 50, 4, 8000},  {25, 45, 40, 4, 6000},
    {27, 50, 40, 3, 6000},   {30, 55, 30, 3, 6000},
};

long long ValueOf(const answers::Values& values, const std::string& name) {
    for (const auto& [key, value] : values) {
        if (key == name) return value;
    }
    throw std::runtime_error("no value " + name);
}

TEST(ParameterTable, EveryCalculationQuestionDrawsFromTheRowsOfTheDescription) {
    const struct {
        int number;
        int variants;
    } questions[] = {
        {14, 9},  {15, 9},  {16, 9}, {17, 10}, {21, 9}, {22, 9},  {23, 9},
        {24, 10}, {25, 10}, {26, 9}, {27, 9},  {28, 9}, {29, 10},
    };
    for (const auto& c : questions) {
        const answers::Question* q = FindQuestion(c.number);
        ASSERT_NE(q, nullptr) << c.number;
        EXPECT_EQ(q->VariantCount, c.variants) << c.number;
        for (int v = 0; v < c.variants; ++v) {
            const answers::Values values = q->VariantValues(v);
            const Row& row = kRows[v];
            EXPECT_EQ(ValueOf(values, "P"), row.P) << c.number << " variant " << v;
            EXPECT_EQ(ValueOf(values, "In"), row.In) << c.number << " variant " << v;
            EXPECT_EQ(ValueOf(values, "Rl"), row.Rl) << c.number << " variant " << v;
            EXPECT_EQ(ValueOf(values, "Rt"), row.Rt) << c.number << " variant " << v;
            EXPECT_EQ(ValueOf(values, "Xc"), row.Xc) << c.number << " variant " << v;
        }
        EXPECT_THROW(q->VariantValues(c.variants), std::out_of_range) << c.number;
        EXPECT_THROW(q->VariantValues(-1), std::out_of_range) << c.number;
    }
}

}  // namespace
}  // namespace bank
