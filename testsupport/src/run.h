#pragma once
// The one routine each system's file gives: start the program in the folder
// with the setup's input, arguments and time limit, the environment with
// extraEnvironment's "NAME=value" entries replacing their variables, and
// collect what it wrote and how it ended. RunProcess (run.cpp) is made of it.
#include <string>
#include <vector>

#include "testsupport/process.h"

namespace testsupport {

ProcessResult Run(const std::string& program, const std::string& folder, const ProcessSetup& setup,
                  const std::vector<std::string>& extraEnvironment);

}  // namespace testsupport
