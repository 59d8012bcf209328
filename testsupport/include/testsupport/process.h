#pragma once
// Runs a program as a child process for end-to-end tests: given standard
// input, working folder and environment; collects its output and exit code.
#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1;     // exit status, or -1 when killed by a signal
    int signal = 0;        // the signal that ended it, if any
    bool timedOut = false; // killed because it ran past the time allowed
};

// Starts `program` with `arguments` (none by default) in `folder`, writes
// `input` to its standard input and closes it, and waits at most `limit` for
// it to end.
ProcessResult RunProcess(const std::string& program, const std::string& folder, const std::string& input,
                         std::chrono::milliseconds limit = std::chrono::seconds(20),
                         const std::vector<std::string>& extraEnvironment = {},
                         const std::vector<std::string>& arguments = {});

// A fresh empty folder under the system's temporary folder, removed again by
// the destructor.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testsupport
