#pragma once
// The question bank: its questions as data, one function per group of
// questions. Each group function returns its questions (any order, each with
// its Number); the bank's size is counted from them.
#include <span>
#include <vector>

#include "answers/question.h"

namespace bank {

std::span<const answers::Question> TheoryQuestions1To9();      // theory_1_9.cpp: 1-9
std::span<const answers::Question> TheoryQuestions18To20();    // theory_18_20.cpp: 18-20
std::span<const answers::Question> IdentificationQuestions();  // identification.cpp: 10-13
std::span<const answers::Question> ItCalcQuestions();          // it_calc.cpp: 24, 25, 29
std::span<const answers::Question> TncCalcQuestions();         // tnc_calc.cpp: 22, 23, 28
std::span<const answers::Question> TnsCalcQuestions();         // tns_calc.cpp: 17, 21, 27
std::span<const answers::Question> TtCalcQuestions();          // tt_calc.cpp: 14, 15, 16, 26

// The highest number of a question of the groups: the questions are numbered
// 1 to BankSize().
int BankSize();

// The question with this number, or nullptr outside 1 to BankSize().
const answers::Question* FindQuestion(int number);

// The numbers that have a question, ascending.
std::vector<int> AvailableNumbers();

}  // namespace bank
