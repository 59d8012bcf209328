#pragma once
// The exam driver: introduction, name entry, three questions drawn without
// repetition, the time limit, the grade, the results and the grade file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

#include "answers/question.h"
#include "answers/random.h"
#include "answers/runner.h"
#include "answers/toolkit.h"
#include "screen/graph.h"
#include "textio/console.h"

namespace exam {

inline constexpr std::int16_t QuestionsPerTest = 3;
inline constexpr std::int16_t TimeLimitMinutes = 9;
inline constexpr std::int16_t PassGrade = 9;

// Exit code when the input ends before a name was given.
inline constexpr int ExitNoName = 1;

struct TimeOfDay {
    int Hour = 0;    // 0 to 23
    int Minute = 0;  // 0 to 59
    int Second = 0;  // 0 to 59
};

// The time of day, behind an interface so tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay Now() = 0;
};

// 60 * hour + minute, plus 1 when the second is 30 or more.
int MinuteMark(TimeOfDay time);

struct ClockReading {
    std::int16_t ElapsedMinutes = 0;
    std::int16_t MinutesLeft = 0;
};

// Elapsed and remaining minutes between two times of day. A check that lies
// half a day or more before the start on the dial ran across midnight and
// counts a day more; one that lies less before it counts as no time passed.
ClockReading ReadClock(TimeOfDay start, TimeOfDay now, int limitMinutes = TimeLimitMinutes);

// Grade of an exam that ran to its end, in this order: f = 1.2 - E*0.2/T,
// g = P*f/Q, rounded (halves away from zero), at most 20.
std::int16_t GradeFor(int pointSum, int elapsedMinutes, int limitMinutes = TimeLimitMinutes,
                      int questions = QuestionsPerTest);

// The question with a number, or nullptr where none exists (yet).
using QuestionLookup = std::function<const answers::Question*(int number)>;

// Where the exam's grade goes. Once the exam is under way (Arm), every way
// out of the program that does not pass through Store stores the grade of an
// abandoned exam instead, so that a started exam always leaves one record.
class GradeKeeper {
public:
    virtual ~GradeKeeper() = default;
    // The name was accepted: from now on an exam left early stores grade 1
    // in fileName (no "/") of folder.
    virtual void Arm(const std::filesystem::path& folder, const std::string& fileName) = 0;
    // Appends the grade and disarms. Returns 0 or an error number.
    virtual int Store(std::int16_t grade) = 0;
};

struct Devices {
    textio::Console& Console;
    screen::Graph& Graph;
    Clock& TimeOfDayClock;
    answers::Random& Generator;
    std::function<void()> ClearScreen;  // clears the text screen where there is one
    std::ostream& Errors;               // run-time errors, one line each
    std::filesystem::path Folder;       // where the grade files are
    GradeKeeper* Keeper = nullptr;      // nullptr: the grade is appended directly
};

// Runs one exam from the introduction to the closing wait. Returns the
// program's exit code: 0, ExitNoName, or the error number of a grade file
// that could not be written.
int RunExam(Devices& devices, const QuestionLookup& findQuestion);

}  // namespace exam
