#pragma once
// Runs a program as a child process for end-to-end tests: given standard
// input, working folder and environment; collects its output and exit code.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1;      // exit status, or -1 when killed by a signal
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;  // killed because it ran past the time allowed
};

// Starts `program` with `arguments` (none by default) in `folder`, writes
// `input` to its standard input and closes it, and waits at most `limit` for
// it to end.
ProcessResult RunProcess(const std::string& program, const std::string& folder,
                         const std::string& input,
                         std::chrono::milliseconds limit = std::chrono::seconds(20),
                         const std::vector<std::string>& extraEnvironment = {},
                         const std::vector<std::string>& arguments = {});

// What a child's standard streams and limits are, for the hostile cases.
struct ProcessSetup {
    enum class Input { Pipe, Closed, Directory };
    Input inputKind = Input::Pipe;  // Pipe: `input` is written to it, then it is closed
    std::string input;
    std::string outputFile;  // stdout on this file (such as /dev/full) instead of a pipe
    bool outputReaderGone =
        false;  // stdout a pipe whose reading end is closed (SIGPIPE stays ignored)
    bool zeroFileSizeLimit = false;     // RLIMIT_FSIZE of 0 bytes
    std::size_t addressSpaceLimit = 0;  // RLIMIT_AS in bytes; 0: none
    std::chrono::milliseconds limit = std::chrono::seconds(20);
    std::vector<std::string> arguments;
};
ProcessResult RunProcess(const std::string& program, const std::string& folder,
                         const ProcessSetup& setup);

// A child that keeps its standard input open: input is written line by
// line, output is waited for, signals are sent. Core dumps are off.
class Child {
public:
    Child(const std::string& program, const std::string& folder,
          const std::vector<std::string>& extraEnvironment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Write(const std::string& text);
    void CloseInput();
    // Collects output until stdout holds `text` after what earlier waits
    // consumed; false when the time runs out or the child ends first.
    bool WaitForOutput(const std::string& text,
                       std::chrono::milliseconds limit = std::chrono::seconds(20));
    void Signal(int signal);
    int Pid() const { return pid_; }
    // Waits for the end (killing the child after `limit`) and returns all output.
    ProcessResult Wait(std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    bool Collect(int timeoutMs);
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::size_t consumed_ = 0;
    ProcessResult result_;
};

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

// The names in a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder);

// What may stand in a folder where a grade file should be, each made under a
// given name: a symbolic link to the file "target" (holding "abc"), a
// dangling symbolic link to "target", a FIFO, a directory.
struct Impostor {
    const char* label;
    std::function<void(const TempFolder& folder, const std::string& name)> make;
};
const std::vector<Impostor>& GradeFileImpostors();

}  // namespace testsupport
