#include <unistd.h>

#include <iostream>

#include "bank/bank.h"
#include "exam/exam.h"
#include "exam/system.h"

int main() {
    std::ios::sync_with_stdio(false);
    textio::StreamConsole console(std::cin, std::cout);
    exam::TextOnlyGraph graph;
    exam::SystemClock clock;
    exam::SystemRandom random;
    exam::Devices devices{console, graph, clock, random, [] { exam::ClearTerminal(std::cout, STDOUT_FILENO); },
                          std::cerr, "."};
    const int code = exam::RunExam(devices, bank::FindQuestion);
    std::cout.flush();
    return code;
}
