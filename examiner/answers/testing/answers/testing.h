#pragma once
// Helpers for tests of questions: a graphics screen that records its calls
// and one call that puts a question to a scripted student.
#include <string>
#include <vector>

#include "answers/fixed_random.h"
#include "answers/runner.h"
#include "textio/console.h"

namespace answers::testing {

// Records every call as one text, e.g. "Line 1 2 3 4" or
// "Text 10 20 L B 1 Q" (justification letters L/C/R and B/C/T).
class RecordingGraph : public screen::Graph {
public:
    explicit RecordingGraph(bool canShow = true) : canShow_(canShow) {}
    bool EnterGraphics() override {
        calls.push_back("EnterGraphics");
        return canShow_;
    }
    void LeaveGraphics() override { calls.push_back("LeaveGraphics"); }
    int MaxX() const override { return 639; }
    void Line(int x1, int y1, int x2, int y2) override { Add("Line", {x1, y1, x2, y2}); }
    void MoveTo(int x, int y) override { Add("MoveTo", {x, y}); }
    void LineTo(int x, int y) override { Add("LineTo", {x, y}); }
    void Rectangle(int x1, int y1, int x2, int y2) override { Add("Rectangle", {x1, y1, x2, y2}); }
    void Circle(int x, int y, int r) override { Add("Circle", {x, y, r}); }
    void Ellipse(int x, int y, int a0, int a1, int rx, int ry) override {
        Add("Ellipse", {x, y, a0, a1, rx, ry});
    }
    void OutTextXY(int x, int y, std::string_view text, screen::HJustify h, screen::VJustify v,
                   int magnification) override {
        const char hs[] = {'L', 'C', 'R'};
        const char vs[] = {'B', 'C', 'T'};
        calls.push_back("Text " + std::to_string(x) + " " + std::to_string(y) + " " +
                        hs[static_cast<int>(h)] + " " + vs[static_cast<int>(v)] + " " +
                        std::to_string(magnification) + " " + std::string(text));
    }

    std::vector<std::string> calls;

private:
    void Add(const char* name, std::initializer_list<int> args) {
        std::string s = name;
        for (int a : args) {
            s += ' ';
            s += std::to_string(a);
        }
        calls.push_back(std::move(s));
    }
    bool canShow_;
};

// The outcome of one question put to a scripted student.
struct QuestionRun {
    std::string transcript;  // everything written, "\n" for every line end
    ExamCounters counters;   // the counters after the question
    bool exitRequested = false;
    bool inputEnded = false;
    std::size_t linesRead = 0;
    int reseeds = 0;
};

// A keyword row that holds one number: 2746 gives "&2746&".
inline std::string NumberRow(long long number) {
    std::string row = "&";
    row += std::to_string(number);
    row += '&';
    return row;
}

// Puts the question with the given counters (MinutesLeft, AskedCount, ...)
// to a student who types `input` (answer lines and the closing Enter), with
// the generator giving `randomValues`. A clear screen shows as "<clear>\n".
inline QuestionRun RunScripted(const Question& question, std::vector<std::string> input,
                               ExamCounters counters = {}, std::vector<int> randomValues = {0},
                               screen::Graph* graph = nullptr) {
    textio::ScriptedConsole console(std::move(input));
    Exam exam(console);
    exam.Counters = counters;
    FixedRandom random(std::move(randomValues));
    RecordingGraph recording;
    QuestionDevices devices{graph != nullptr ? *graph : recording, random,
                            [&console] { console.WriteLine("<clear>"); }};
    RunQuestion(question, exam, devices);
    return {console.Output(), exam.Counters,       exam.ExitRequested,
            exam.InputEnded,  console.LinesRead(), random.Reseeds()};
}

}  // namespace answers::testing
