// The two ways of running a program to its end, the same on every system.
#include "run.h"

namespace testsupport {

ProcessResult RunProcess(const std::string& program, const std::string& folder,
                         const std::string& input, std::chrono::milliseconds limit,
                         const std::vector<std::string>& extraEnvironment,
                         const std::vector<std::string>& arguments) {
    ProcessSetup setup;
    setup.input = input;
    setup.limit = limit;
    setup.arguments = arguments;
    return Run(program, folder, setup, extraEnvironment);
}

ProcessResult RunProcess(const std::string& program, const std::string& folder,
                         const ProcessSetup& setup) {
    return Run(program, folder, setup, {});
}

}  // namespace testsupport
