/*
 * Takes a student through one exam: the name is read, the keeper armed with the file name made
 * from it, the start time taken, and then each turn reads the clock, draws a number and runs that
 * question. The questions leave points and counts in the shared answers::Exam state, from which
 * the grade is computed. Running out of time, a request to leave before the last question or an
 * early end of input skips the results and leaves grade 1. The grade then goes to the keeper or
 * straight to the file, and a storing error becomes the return value.
 */
#include "exam/exam.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "bank/bank.h"
#include "gradefile/gradefile.h"
#include "gradefile/name_prompt.h"
#include "textio/path.h"
#include "textio/utf8.h"

namespace exam {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

void WriteIntroduction(textio::Console& console) {
    console.EndLine();
    console.EndLine();
    console.WriteLine("     Вы работаете с программой проверки знаний по лаб. работе");
    console.WriteLine("      \"Режимы нейтрали в эл. сетях напряжением ниже 1000 В\"");
    console.WriteLine("           Программа разработана на кафедре ВЛМ ЗОВЕЛУ. ");
    console.EndLine();
    console.EndLine();
    console.WriteLine("   Вам будут заданы " + std::to_string(QuestionsPerTest) +
                      " вопроса, на которые нужно будет ответить, выбрав");
    console.WriteLine(
        "  правильный ответ(ответы) среди представленных или написав нужное обозначе-");
    console.WriteLine("  ние, ключевое слово(слова), формулу, ответ к задаче.");
    console.WriteLine("   При этом нужно соблюдать грамматику, правила написания формул и т.п.");
    console.WriteLine("  ");
    console.WriteLine("   Ваша оценка будет зависеть от правильности и полноты ответа а также от");
    console.WriteLine("  затраченного времени (норма времени " + std::to_string(TimeLimitMinutes) +
                      " минут не может быть превышена).  ");
    console.WriteLine("   Во время работы следуйте инструкциям, написанным на экране.");
    console.WriteLine("   Чтобы продолжить работу, нажимайте \"ВВОД\".");
    console.WriteLine("                         Желаю успеха!");
    console.EndLine();
}

constexpr gradefile::NamePromptTexts kNamePrompt = {
    "  Введите Ваше имя (максимум 8 символов), отличное от других студентов.",
    " Имя не введено, повторим.",
    " Имя не должно содержать \"/\", управляющих и невидимых символов, повторим.",
};

void WriteResults(textio::Console& console, const answers::ExamCounters& counters,
                  std::int16_t elapsed, std::int16_t grade) {
    for (int i = 0; i < 4; ++i) console.EndLine();
    console.WriteLine("          Достигнутые результаты:");
    console.WriteLine("      Общее количество вопросов-          " +
                      std::to_string(QuestionsPerTest));
    console.WriteLine("      Количество заданных вопросов-       " +
                      std::to_string(counters.AskedCount));
    console.WriteLine("      Количество правильных ответов-      " +
                      std::to_string(counters.RightCount));
    console.WriteLine("      Количество неправильных ответов-    " +
                      std::to_string(counters.WrongCount));
    console.WriteLine("      Затраченное время-                  " + std::to_string(elapsed) +
                      " мин.");
    console.EndLine();
    console.WriteLine(grade >= PassGrade ? "       Зачет сдан, поздравляю!"
                                         : "       Зачет не сдан, сожалею!");
}

// The driver's clock: start time and the last reading.
struct ExamClock {
    // Kept as the raw time of day: each reading is computed from it afresh, so the rounding to
    // minutes does not add up over the turns.
    TimeOfDay start;
    ClockReading reading;
};

// Reads the time of day; writes the time-limit message when it is exceeded.
void UpdateClock(ExamClock& clock, Devices& devices) {
    clock.reading = ReadClock(clock.start, devices.TimeOfDayClock.Now());
    // 0 minutes left is still within the limit; with a limit of 9 the message comes at 10 elapsed
    // minutes.
    if (clock.reading.MinutesLeft < 0) {
        devices.Console.EndLine();
        devices.Console.EndLine();
        devices.Console.WriteLine("      Норма времени превышена, результат не засчитан.");
    }
}

// Draws a question number from 0 to the bank's size (0 counts as 1) until it
// is one not asked yet in this exam.
int DrawQuestion(answers::Random& random, const std::array<int, QuestionsPerTest>& asked,
                 int turn) {
    // Looks at the current turn's slot too. That slot still holds 0, which no drawn number equals
    // after the step from 0 to 1, so it never matches.
    auto wasAsked = [&](int q) {
        for (int slot = 0; slot <= turn; ++slot) {
            if (asked[static_cast<std::size_t>(slot)] == q) return true;
        }
        return false;
    };
    // 0 counts as 1; a number already put in this exam is drawn again.
    for (;;) {
        // Uniform(n) gives 0 to n - 1, so the + 1 is what lets the highest question number come
        // up. The loop ends only when an unasked number turns up, so the bank must hold at least
        // QuestionsPerTest questions.
        int q = random.Uniform(bank::BankSize() + 1);
        if (q < 1) q = 1;
        if (!wasAsked(q)) return q;
    }
}

}  // namespace

// Rounds to the nearest minute since midnight: 10:00:29 gives 600, 10:00:30 gives 601. The last
// half minute of the day gives 1440, not 0.
int MinuteMark(TimeOfDay time) {
    return 60 * time.Hour + time.Minute + (time.Second >= 30 ? 1 : 0);
}

// Start and now are rounded separately, so one second can count as a minute (10:00:29 to
// 10:00:30). From 23:58:00 to 00:03:00 the difference is 3 - 1438 = -1435, and adding 1440 gives
// 5. MinutesLeft goes below zero once the limit is exceeded, which is how callers see it.
ClockReading ReadClock(TimeOfDay start, TimeOfDay now, int limitMinutes) {
    int elapsed = MinuteMark(now) - MinuteMark(start);
    // Half a day or more back on the dial is the next day; less than that is
    // the system clock set back a little, and no time has passed.
    if (elapsed <= -kMinutesPerDay / 2) {
        elapsed += kMinutesPerDay;
    } else if (elapsed < 0) {
        elapsed = 0;
    }
    return {static_cast<std::int16_t>(elapsed), static_cast<std::int16_t>(limitMinutes - elapsed)};
}

// The factor falls evenly from 1.2 at once to 1.0 at the full limit. 48 points in 4 of 9 minutes
// over 3 questions: 1.2 - 0.8 / 9 = 1.111, times 48 / 3 is 17.78, rounded to 18. The limit and the
// number of questions must not be zero; only the upper end is capped.
std::int16_t GradeFor(int pointSum, int elapsedMinutes, int limitMinutes, int questions) {
    double a = elapsedMinutes * 0.2;
    a = a / limitMinutes;
    const double f = 1.2 - a;
    double g = pointSum * f;
    g = g / questions;
    const double grade = std::round(g);
    return grade > 20 ? std::int16_t{20} : static_cast<std::int16_t>(grade);
}

int RunExam(Devices& devices, const QuestionLookup& findQuestion) {
    textio::Console& console = devices.Console;
    if (devices.ClearScreen) devices.ClearScreen();
    answers::Exam state(console);
    devices.Generator.Reseed();

    WriteIntroduction(console);
    const std::optional<std::string> name = gradefile::ReadStudentName(console, kNamePrompt);
    // Without a name there is no file to write to, so this way out comes before the keeper is
    // armed and stores nothing.
    if (!name) return ExitNoName;

    const std::string fileName = gradefile::GradeFileName(*name);
    // Needs the file name, so it cannot come before the prompt. SignalGradeKeeper also takes the
    // folder and file name for Store from this call.
    if (devices.Keeper != nullptr) devices.Keeper->Arm(devices.Folder, fileName);
    state.ExitRequested = false;
    // Taken after the name is entered, so reading the introduction and typing the name cost no
    // exam time.
    ExamClock clock{devices.TimeOfDayClock.Now(), {}};
    std::array<int, QuestionsPerTest> asked{};
    answers::QuestionDevices questionDevices{devices.Graph, devices.Generator, devices.ClearScreen};

    bool early = false;
    for (int turn = 0; turn < QuestionsPerTest && !early; ++turn) {
        // Time is checked between questions, not during one: an answer that takes too long is
        // noticed at the next reading.
        UpdateClock(clock, devices);
        if (clock.reading.MinutesLeft < 0 || state.ExitRequested) {
            early = true;
            break;
        }
        state.Counters.MinutesLeft = clock.reading.MinutesLeft;
        const int q = DrawQuestion(devices.Generator, asked, turn);
        asked[static_cast<std::size_t>(turn)] = q;
        const answers::Question* question = findQuestion(q);
        // Thrown between Arm and Store, so a keeper is still armed when the exception leaves.
        if (question == nullptr)
            throw std::logic_error("question " + std::to_string(q) + " is missing from the bank");
        answers::RunQuestion(*question, state, questionDevices);
        // Input that ends inside a question ends the exam like an exit
        // request; after the last answer was judged the exam is complete.
        const bool lastJudged = turn == QuestionsPerTest - 1 && state.InputEndedAtWait;
        if (state.InputEnded && !lastJudged) early = true;
    }
    // This reading covers the last answer and supplies the elapsed time for the grade.
    // ExitRequested is not looked at here, so an exit word in the last question still leads to a
    // computed grade.
    if (!early) {
        UpdateClock(clock, devices);
        if (clock.reading.MinutesLeft < 0) early = true;
    }

    // Stays 1 for an exam that ended early, whatever points were gathered.
    std::int16_t grade = 1;
    if (!early) {
        grade = GradeFor(state.Counters.PointSum, clock.reading.ElapsedMinutes);
        WriteResults(console, state.Counters, clock.reading.ElapsedMinutes, grade);
    }

    const int error =
        devices.Keeper != nullptr
            ? devices.Keeper->Store(grade)
            : gradefile::AppendGrade(textio::JoinUtf8(devices.Folder, fileName), grade);
    if (error == gradefile::ErrorNotConfirmed) {
        devices.Errors << "Ошибка " << error << ": запись оценки в файл "
                       << textio::EscapeControls(fileName)
                       << " не подтверждена, сообщите преподавателю\n";
        devices.Errors.flush();
        return error;
    }
    if (error != 0) {
        devices.Errors << "Ошибка " << error << ": оценка не записана в файл "
                       << textio::EscapeControls(fileName) << "\n";
        devices.Errors.flush();
        return error;
    }
    // Without input nobody is there to press Enter.
    if (!state.InputEnded) console.ReadLine(answers::AnswerChars);
    return 0;
}

}  // namespace exam
