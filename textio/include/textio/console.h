#pragma once
// The line console shared by the two console programs: write text without a
// line end, end the line, read one line keeping at most N characters.
#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace textio {

class Console {
public:
    virtual ~Console() = default;
    // Writes text without ending the line.
    virtual void Write(std::string_view text) = 0;
    // Ends the current line.
    virtual void EndLine() = 0;
    // Reads one input line and keeps at most maxChars characters of it (the
    // rest of the line is read and discarded). Returns nothing at end of input.
    virtual std::optional<std::string> ReadLine(std::size_t maxChars) = 0;

    void WriteLine(std::string_view text) {
        Write(text);
        EndLine();
    }
};

// Console on standard streams (or any pair of streams). A line end is "\n";
// a "\r" before it is dropped. Output is flushed before every read.
class StreamConsole : public Console {
public:
    StreamConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    void Write(std::string_view text) override;
    void EndLine() override;
    std::optional<std::string> ReadLine(std::size_t maxChars) override;

private:
    std::istream& in_;
    std::ostream& out_;
};

// Test double: input comes from a list of lines, output is kept as one text
// in which every line end is "\n".
class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::vector<std::string> inputLines = {})
        : input_(std::move(inputLines)) {}
    void Write(std::string_view text) override { output_ += text; }
    void EndLine() override { output_ += '\n'; }
    std::optional<std::string> ReadLine(std::size_t maxChars) override;

    const std::string& Output() const { return output_; }
    void ClearOutput() { output_.clear(); }
    std::size_t LinesRead() const { return next_; }
    void AddInput(std::string line) { input_.push_back(std::move(line)); }

private:
    std::vector<std::string> input_;
    std::size_t next_ = 0;
    std::string output_;
};

// Reads one line of at most maxChars characters from a stream; shared by the
// stream console and anything else that reads lines the same way.
std::optional<std::string> ReadLimitedLine(std::istream& in, std::size_t maxChars);

}  // namespace textio
