#pragma once
// The parameter variants of the calculation questions: one table of rows for
// the IT, TN-C, TN-S and TT questions alike. A question draws its variant
// from the first nine rows or from all ten; its number of variants is the
// size of the table it is given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace bank {

// One variant: the rated power P (kW) and rated current In (A) of consumer 2,
// the resistance Rl of one line wire (milliohm, printed also as the PE or PEN
// wire), the resistance Rt of one earth electrode (ohm) and the capacitive
// reactance Xc of the insulation of one wire (ohm).
struct ParameterRow {
    std::int16_t P;
    std::int16_t In;
    std::int16_t Rl;
    std::int16_t Rt;
    std::int16_t Xc;
};

inline constexpr std::array<ParameterRow, 10> kParameterRows = {{
    // P, In, Rl, Rt,   Xc
    {10, 20, 80, 10, 16000},  // variant 0
    {12, 20, 80, 8, 16000},   // 1
    {15, 30, 70, 8, 12000},   // 2
    {17, 32, 60, 7, 12000},   // 3
    {19, 35, 60, 6, 8000},    // 4
    {20, 40, 50, 5, 8000},    // 5
    {22, 40, 50, 4, 8000},    // 6
    {25, 45, 40, 4, 6000},    // 7
    {27, 50, 40, 3, 6000},    // 8
    {30, 55, 30, 3, 6000},    // 9
}};

// The rows a question draws its variant from, variant 0 first.
using ParameterTable = std::span<const ParameterRow>;

// The IT questions and TN-S question 17 draw from all ten rows, every other
// calculation question from the first nine.
inline constexpr ParameterTable kTenRows{kParameterRows};
inline constexpr ParameterTable kNineRows = kTenRows.first(9);

inline constexpr int VariantCount(ParameterTable table) { return static_cast<int>(table.size()); }

// The row of a variant; a variant outside the table is an error of the caller.
inline const ParameterRow& RowOf(ParameterTable table, int variant) {
    if (variant < 0 || static_cast<std::size_t>(variant) >= table.size())
        throw std::out_of_range("no parameter variant " + std::to_string(variant));
    return table[static_cast<std::size_t>(variant)];
}

}  // namespace bank
