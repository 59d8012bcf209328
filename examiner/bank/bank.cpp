/*
 * Finds questions by their number. The first lookup walks the question groups and builds one table
 * of pointers indexed by number, and later lookups read that same table. Numbers without a
 * question stay null, so callers must check the result of a search.
 */
#include "bank/bank.h"

#include <algorithm>
#include <array>
#include <vector>

namespace bank {
namespace {

using Group = std::span<const answers::Question> (*)();

constexpr std::array kGroups = {
    TheoryQuestions1To9, TheoryQuestions18To20, IdentificationQuestions, ItCalcQuestions,
    TncCalcQuestions,    TnsCalcQuestions,      TtCalcQuestions,
};

// Number -> question (element 0 stays empty), built once from the groups.
const std::vector<const answers::Question*>& Index() {
    static const auto index = [] {
        std::vector<const answers::Question*> table(1);
        for (Group group : kGroups) {
            for (const answers::Question& q : group()) {
                if (q.Number < 1) continue;
                const auto number = static_cast<std::size_t>(q.Number);
                table.resize(std::max(table.size(), number + 1));
                // The table points into the groups' own storage, which must stay in place while
                // the program runs. If two questions share a number, the later group wins.
                table[number] = &q;
            }
        }
        return table;
    }();
    return index;
}

}  // namespace

// The highest number in use, not a count of questions: numbers 1 and 5 alone give 5.
int BankSize() { return static_cast<int>(Index().size()) - 1; }

const answers::Question* FindQuestion(int number) {
    if (number < 1 || number > BankSize()) return nullptr;
    return Index()[static_cast<std::size_t>(number)];
}

std::vector<int> AvailableNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= BankSize(); ++n) {
        if (FindQuestion(n) != nullptr) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace bank
