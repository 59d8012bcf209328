#include <iostream>

#include "averager/averager.h"

int main() {
    std::ios::sync_with_stdio(false);
    textio::StreamConsole console(std::cin, std::cout);
    const int code = averager::Run(console, std::cerr, ".");
    std::cout.flush();
    return code;
}
