// The bank as a whole: every question sits in its group under its own
// number, and every question of every group can be put in every variant.
#include <gtest/gtest.h>

#include <set>

#include "answers/testing.h"
#include "bank/bank.h"
#include "textio/utf8.h"

namespace bank {
namespace {

// Checks the bank through its public functions. The first test walks the group functions and
// collects the numbers they return, then holds the number lookup and the list of numbers against
// that set. The second starts from that list and, for each variant of each question, fills the
// placeholders of the step tables and plays one scripted run.
TEST(QuestionBank, NumbersBelongToTheirGroups) {
    const struct {
        std::span<const answers::Question> (*group)();
        std::set<int> numbers;
    } groups[] = {
        {TheoryQuestions1To9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {TheoryQuestions18To20, {18, 19, 20}},
        {IdentificationQuestions, {10, 11, 12, 13}},
        {ItCalcQuestions, {24, 25, 29}},
        {TncCalcQuestions, {22, 23, 28}},
        {TnsCalcQuestions, {17, 21, 27}},
        {TtCalcQuestions, {14, 15, 16, 26}},
    };
    std::set<int> seen;
    for (const auto& g : groups) {
        for (const answers::Question& q : g.group()) {
            EXPECT_TRUE(g.numbers.count(q.Number))
                << "question " << q.Number << " in the wrong group";
            EXPECT_TRUE(seen.insert(q.Number).second) << "question " << q.Number << " twice";
            // Compares addresses, not contents: the lookup must return the very element the group
            // holds, so a group function has to hand out the same storage on every call, as a
            // function-local static vector does.
            EXPECT_EQ(FindQuestion(q.Number), &q);
        }
    }
    // A std::set iterates in ascending order, so this also checks the order of the list.
    EXPECT_EQ(AvailableNumbers(), std::vector<int>(seen.begin(), seen.end()));
    EXPECT_EQ(FindQuestion(0), nullptr);
    // 29 is the highest number in the groups above; adding question 30 means changing this bound
    // too.
    EXPECT_EQ(FindQuestion(30), nullptr);
}

TEST(QuestionBank, EveryQuestionRunsInEveryVariant) {
    for (int number : AvailableNumbers()) {
        const answers::Question& q = *FindQuestion(number);
        EXPECT_EQ(q.Graphic, static_cast<bool>(q.Scheme)) << number;
        EXPECT_TRUE(q.VariantCount == 0 || static_cast<bool>(q.VariantValues)) << number;
        // A question without variants has a count of 0 and still gets one pass, with no values.
        for (int variant = 0; variant < std::max(1, q.VariantCount); ++variant) {
            const answers::Values values =
                q.VariantValues ? q.VariantValues(variant) : answers::Values{};
            for (const answers::Step& step : q.Steps) {
                for (const auto* rows : {&step.Table.Keywords, &step.Table.Comments}) {
                    for (const std::string& row : *rows) {
                        // Measured after filling, since a number can differ in length from its
                        // placeholder: in question 25, variant 0, {I1} is 880 / 16000 rounded,
                        // that is 0.
                        const std::string text = answers::FillPlaceholders(row, {}, values);
                        EXPECT_LE(textio::CharCount(text), answers::AnswerChars)
                            << number << ": " << text;
                    }
                }
            }
            answers::testing::QuestionRun run;
            // A throw ends the whole test here, so the counters below are never read from a run
            // that did not finish.
            ASSERT_NO_THROW(
                run = answers::testing::RunScripted(q, {"не знаю", ""}, {9, 0, 0, 0, 0}, {variant}))
                << number;
            EXPECT_EQ(run.counters.AskedCount, 1) << number;
            EXPECT_EQ(run.counters.RightCount + run.counters.WrongCount, 1) << number;
            EXPECT_EQ(run.linesRead, 2u) << number;
            EXPECT_EQ(run.reseeds, q.VariantCount > 0 ? 1 : 0) << number;
        }
    }
}

}  // namespace
}  // namespace bank
