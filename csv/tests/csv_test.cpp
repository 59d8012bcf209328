/*
 * Checks csv::Field from text to finished field with two tables, one per guard. Each loop streams
 * the input text into the failure message, which tells the failing row, and EXPECT_EQ lets the
 * remaining rows run.
 */
#include "csv/csv.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotesOnlyWhatWouldBreakTheRow) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"Ivanov", "Ivanov"},
        {"  blanks  ", "  blanks  "},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"cr\r", "\"cr\r\""},
        {"-12.5", "-12.5"},
        {"=1+1", "=1+1"},  // unguarded: the program's own values go out as they are
        {"Ток, А", "\"Ток, А\""},
    };
    for (const auto& c : cases) EXPECT_EQ(csv::Field(c.text), c.field) << c.text;
}

// Near pairs mark the border of a plain number: "-3" passes and "-3 -4" is guarded, "+2.5" passes
// and "-1." is guarded for want of a digit after the point.
TEST(CsvField, FormulasAreKeptAsText) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"=HYPERLINK(1)", "\"'=HYPERLINK(1)\""},
        {"-2+3", "\"'-2+3\""},
        {"+7x", "\"'+7x\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\rx\""},
        {"=\"a\",b", "\"'=\"\"a\"\",b\""},
        {"-3 -4", "\"'-3 -4\""},
        {"-", "\"'-\""},
        {"-3", "-3"},
        {"+2.5", "+2.5"},
        {"-1.", "\"'-1.\""},
        {"18 1 9", "18 1 9"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv::Field(c.text, csv::Guard::Formulas), c.field) << c.text;
}

}  // namespace
