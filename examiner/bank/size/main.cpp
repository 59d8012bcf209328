// Prints the number of questions in the bank, for the texts that the build
// writes (the examiner's manual page).
#include <iostream>

#include "bank/bank.h"

int main() {
    std::cout << bank::BankSize() << '\n';
    return std::cout ? 0 : 1;
}
