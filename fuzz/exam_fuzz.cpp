// Whole exams over a scripted console: the answers, the clock readings and
// the generator's draws all come from the fuzzer's bytes. Checked on every
// run: a started exam stores exactly one grade of 0 to 20, an exam ended
// before its name stores none, and a graded exam's counters add up.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "answers/runner.h"
#include "answers/toolkit.h"
#include "bank/bank.h"
#include "exam/exam.h"
#include "screen/raster.h"
#include "textio/utf8.h"

namespace {

// Answers that the bank's tables accept or recognise: every keyword row of
// every variant, its keywords joined by blanks.
const std::vector<std::string>& Vocabulary() {
    // Built once, on the first call. The set drops duplicates and fixes a sorted order, so an
    // index drawn from the fuzzer's bytes means the same answer each time a saved input is
    // replayed against the same bank.
    static const std::vector<std::string> words = [] {
        std::set<std::string> found = {"не знаю", "выход", "Выход", "ВЫХОД", "",    " ",
                                       "НЕ ЗНАЮ", "1",     "2",     "3",     "TN-C"};
        const answers::ExamCounters counters;
        for (int q = 1; q <= bank::BankSize(); ++q) {
            const answers::Question* question = bank::FindQuestion(q);
            if (question == nullptr) continue;
            // A count of 0 still gets one pass; otherwise the keywords of a question without
            // variants would be left out.
            const int variants = question->VariantCount > 0 ? question->VariantCount : 1;
            for (int v = 0; v < variants; ++v) {
                const answers::Values values =
                    question->VariantValues ? question->VariantValues(v) : answers::Values{};
                for (const answers::Step& step : question->Steps) {
                    for (const std::string& row : step.Table.Keywords) {
                        const std::string filled = answers::FillPlaceholders(row, counters, values);
                        std::string answer;
                        for (const std::u32string& keyword :
                             answers::SplitKeywords(filled).Keywords) {
                            if (!answer.empty()) answer += ' ';
                            answer += textio::Encode(keyword);
                        }
                        found.insert(answer);
                    }
                }
            }
        }
        return std::vector<std::string>(found.begin(), found.end());
    }();
    return words;
}

// Console, clock and generator share one provider by reference, so each call takes its bytes in
// the order the exam makes its calls. Adding or moving one draw shifts the meaning of later bytes
// in saved inputs. The provider must outlive all three.
class FuzzConsole final : public textio::Console {
public:
    explicit FuzzConsole(FuzzedDataProvider& data) : data_(data) {}
    void Write(std::string_view text) override { output += text; }
    void EndLine() override { output += '\n'; }
    std::optional<std::string> ReadLine(std::size_t maxChars) override {
        // Running out of bytes reads as end of input, so the script cannot supply answers forever.
        if (data_.remaining_bytes() == 0) return std::nullopt;
        const auto& words = Vocabulary();
        // Of the 256 values of this byte, 160 pick a known answer, 40 an empty line and 56 up to
        // 120 arbitrary bytes, which need not be valid UTF-8. Arbitrary bytes alone would seldom
        // hit a keyword.
        const std::uint8_t kind = data_.ConsumeIntegral<std::uint8_t>();
        std::string line;
        if (kind < 160) {
            line = words[data_.ConsumeIntegralInRange<std::size_t>(0, words.size() - 1)];
        } else if (kind < 200) {
            line = "";
        } else {
            line = data_.ConsumeRandomLengthString(120);
        }
        return std::string(textio::TakeChars(line, maxChars));
    }
    std::string output;

private:
    FuzzedDataProvider& data_;
};

// Mostly a few seconds or minutes on from the last reading; now and then any
// time of day at all (a clock set back or forward, midnight).
class FuzzClock final : public exam::Clock {
public:
    explicit FuzzClock(FuzzedDataProvider& data) : data_(data) {}
    exam::TimeOfDay Now() override {
        if (data_.remaining_bytes() == 0) return now_;
        const std::uint8_t step = data_.ConsumeIntegral<std::uint8_t>();
        int seconds = now_.Hour * 3600 + now_.Minute * 60 + now_.Second;
        // A step below 240 adds at most 239 * 5 = 1195 seconds, just under 20 minutes; the other
        // 16 values jump anywhere in the day. A first step of 12 moves 10:00:00 to 10:01:00.
        if (step < 240) {
            seconds += step * 5;
        } else {
            seconds = data_.ConsumeIntegralInRange<int>(0, 86399);
        }
        // Wraps past midnight: 86399 + 5 = 86404 becomes 4, or 00:00:04. Without it the hour could
        // reach 24.
        seconds %= 86400;
        now_ = {seconds / 3600, seconds / 60 % 60, seconds % 60};
        return now_;
    }

private:
    FuzzedDataProvider& data_;
    exam::TimeOfDay now_{10, 0, 0};
};

// Fuzzed draws while bytes last, then a counter, so that every draw ends.
class FuzzRandom final : public answers::Random {
public:
    explicit FuzzRandom(FuzzedDataProvider& data) : data_(data) {}
    // Does nothing, so that the draws depend on the input alone and a failure can be replayed.
    void Reseed() override {}
    int Uniform(int n) override {
        // A single outcome costs no byte, and an n of 0 does not reach the modulo or the range
        // below.
        if (n <= 1) return 0;
        // With n = 3 successive calls give 0, 1, 2, 0, so a caller that draws again until it meets
        // a new value gets one; a constant could keep it looping.
        if (data_.remaining_bytes() == 0)
            return static_cast<int>(counter_++ % static_cast<unsigned>(n));
        return data_.ConsumeIntegralInRange<int>(0, n - 1);
    }

private:
    FuzzedDataProvider& data_;
    unsigned counter_ = 0;
};

class RecordingKeeper final : public exam::GradeKeeper {
public:
    void Arm(const std::filesystem::path&, const std::string& fileName) override {
        ++arms;
        name = fileName;
    }
    int Store(std::int16_t grade) override {
        grades.push_back(grade);
        return 0;
    }
    int arms = 0;
    std::string name;
    std::vector<std::int16_t> grades;
};

void Require(bool condition, const char* what) {
    // Aborts because the fuzzer treats a crash as a finding and keeps its input; unlike assert,
    // this also works with NDEBUG.
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// The number after a results label, or -1.
int Counter(const std::string& output, const std::string& label) {
    const std::size_t at = output.find(label);
    if (at == std::string::npos) return -1;
    // atoi skips the blanks before the number and stops at the first character after its digits. A
    // label with no number behind it reads as 0, not -1.
    return std::atoi(output.c_str() + at + label.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    FuzzConsole console(data);
    FuzzClock clock(data);
    FuzzRandom random(data);
    screen::Raster raster;
    RecordingKeeper keeper;
    std::ostringstream errors;
    exam::Devices devices{console, raster, clock, random, {}, errors, ".", &keeper};
    const int code = exam::RunExam(devices, bank::FindQuestion);

    if (code == exam::ExitNoName) {
        Require(keeper.arms == 0 && keeper.grades.empty(), "nothing is stored before the name");
        return 0;
    }
    Require(code == 0, "the exam ends with 0");
    Require(errors.str().empty(), "no error line");
    Require(keeper.arms == 1, "armed once, at the name");
    // Must come before front(), which is undefined on an empty vector.
    Require(keeper.grades.size() == 1, "exactly one record");
    const std::int16_t grade = keeper.grades.front();
    Require(grade >= 0 && grade <= 20, "grade from 0 to 20");
    Require(keeper.name.size() >= 5 && keeper.name.ends_with(".DOC"),
            "the grade file is <name>.DOC");

    const bool graded =
        console.output.find("          Достигнутые результаты:\n") != std::string::npos;
    if (!graded) {
        Require(grade == 1, "an exam ended early stores 1");
        return 0;
    }
    const int asked = Counter(console.output, "      Количество заданных вопросов-       ");
    const int right = Counter(console.output, "      Количество правильных ответов-      ");
    const int wrong = Counter(console.output, "      Количество неправильных ответов-    ");
    Require(asked == exam::QuestionsPerTest, "a graded exam asked three questions");
    // The signs are tested because a missing label reads as -1: -1 right and 4 wrong would also
    // add up to 3.
    Require(right >= 0 && wrong >= 0 && right + wrong == asked,
            "each question is right or wrong once");
    Require(right > 0 || grade == 0, "no accepted answer gives 0");
    const bool passed =
        console.output.find("       Зачет сдан, поздравляю!\n") != std::string::npos;
    const bool failed =
        console.output.find("       Зачет не сдан, сожалею!\n") != std::string::npos;
    // Fails when both verdicts are printed and also when neither is.
    Require(passed != failed, "one verdict");
    Require(passed == (grade >= exam::PassGrade), "the verdict follows the grade");
    return 0;
}
