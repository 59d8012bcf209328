#include "bank/bank.h"

#include <array>

namespace bank {
namespace {

using Group = std::span<const answers::Question> (*)();

constexpr std::array<Group, 7> kGroups = {
    TheoryQuestions1To9, TheoryQuestions18To20, IdentificationQuestions, ItCalcQuestions,
    TncCalcQuestions,    TnsCalcQuestions,      TtCalcQuestions,
};

// Number -> question, built once from the groups.
const std::array<const answers::Question*, BankSize + 1>& Index() {
    static const auto index = [] {
        std::array<const answers::Question*, BankSize + 1> table{};
        for (Group group : kGroups) {
            for (const answers::Question& q : group()) {
                if (q.Number >= 1 && q.Number <= BankSize)
                    table[static_cast<std::size_t>(q.Number)] = &q;
            }
        }
        return table;
    }();
    return index;
}

}  // namespace

const answers::Question* FindQuestion(int number) {
    if (number < 1 || number > BankSize) return nullptr;
    return Index()[static_cast<std::size_t>(number)];
}

std::vector<int> AvailableNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= BankSize; ++n) {
        if (FindQuestion(n) != nullptr) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace bank
