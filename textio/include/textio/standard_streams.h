#pragma once
// Standard input and output of a console program, read and written on their
// descriptors. A read error ends the input and is reported once; the first
// write error is kept for the program's exit code. A descriptor 0, 1 or 2
// that is closed at start fails from the start and is opened on /dev/null, so
// that no file opened later takes its number.
//
// The bytes are UTF-8 on every system. On Windows a pipe or a file is read and
// written as bytes; a console is read and written through its UTF-16 calls,
// so the text shows and is typed correctly whatever the console's code page
// (standard_streams_windows.cpp).
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace textio {

// Reads a descriptor through a buffer. EINTR is retried; any other error
// ends the input for good and is handed to the report, once.
class DescriptorInput final : public std::streambuf {
public:
    using Report = std::function<void(int errnoValue)>;
    DescriptorInput(int fd, Report report) : fd_(fd), report_(std::move(report)) {}
    // Ends the input as if reading had failed with this errno value.
    void Fail(int errnoValue);
    int Error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    Report report_;
    int error_ = 0;
    char buffer_[4096];
};

// Writes a descriptor through a buffer. After the first error nothing more
// is written; the error is kept.
class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorOutput() override { Flush(); }
    void Fail(int errnoValue) {
        if (error_ == 0) error_ = errnoValue;
    }
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush();
    int fd_;
    int error_ = 0;
    char buffer_[4096];
};

// Puts std::cin on descriptor 0, std::cout on descriptor 1 and std::cerr on
// descriptor 2 for the program's lifetime (see above); the destructor flushes
// and gives the streams their own buffers back. std::cerr stays unit-buffered.
class StandardStreams {
public:
    explicit StandardStreams(DescriptorInput::Report readError);
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Flushes std::cout; errno value of the first output error, 0 when none.
    int OutputError();

private:
    DescriptorInput in_;
    DescriptorOutput out_;
    DescriptorOutput err_;
    std::streambuf* previousIn_;
    std::streambuf* previousOut_;
    std::streambuf* previousErr_;
};

// The program's arguments as UTF-8 text: argv as it is on POSIX; on Windows,
// where argv is in the ANSI code page, the wide command line split by the
// C runtime's rules.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    int Count() const { return static_cast<int>(pointers_.size()); }
    const char* const* Values() const { return pointers_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<const char*> pointers_;
};

// Writes label followed by the system's description of the errno value as
// one line, and flushes.
void ReportErrno(std::ostream& errors, std::string_view label, int errnoValue);

// The exit code of a program whose output may have failed: outputErrno 0
// leaves code as it is; otherwise the error is reported (ReportErrno) and
// the result is code, or failureCode when code is 0.
int ExitCodeAfterOutput(std::ostream& errors, std::string_view label, int outputErrno, int code,
                        int failureCode);

}  // namespace textio
