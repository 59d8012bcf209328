// Whole exams on the library: fixed clock, fixed draw, scripted student;
// exact transcripts from start to end and the grade file's bytes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

#include "answers/testing.h"
#include "bank/bank.h"
#include "exam/exam.h"
#include "exam/fixed_clock.h"
#include "gradefile/gradefile.h"
#include "testsupport/process.h"

namespace exam {
namespace {

using answers::Question;

// The numbers 3 and 9 are written out here rather than taken from QuestionsPerTest and
// TimeLimitMinutes, so changing either constant makes the transcripts fail until this text is
// changed as well.
const std::string kIntro =
    "\n\n"
    "     Вы работаете с программой проверки знаний по лаб. работе\n"
    "      \"Режимы нейтрали в эл. сетях напряжением ниже 1000 В\"\n"
    "           Программа разработана на кафедре ВЛМ ЗОВЕЛУ. \n"
    "\n\n"
    "   Вам будут заданы 3 вопроса, на которые нужно будет ответить, выбрав\n"
    "  правильный ответ(ответы) среди представленных или написав нужное обозначе-\n"
    "  ние, ключевое слово(слова), формулу, ответ к задаче.\n"
    "   При этом нужно соблюдать грамматику, правила написания формул и т.п.\n"
    "  \n"
    "   Ваша оценка будет зависеть от правильности и полноты ответа а также от\n"
    "  затраченного времени (норма времени 9 минут не может быть превышена).  \n"
    "   Во время работы следуйте инструкциям, написанным на экране.\n"
    "   Чтобы продолжить работу, нажимайте \"ВВОД\".\n"
    "                         Желаю успеха!\n"
    "\n";
const std::string kNamePrompt =
    "  Введите Ваше имя (максимум 8 символов), отличное от других студентов.\n";
// The script's answers are not echoed into the output, so the indent for the answer runs straight
// into the second row of dashes.
const std::string kAnswerPrompt =
    "\n  Напишите Ваш ответ и нажмите \"ВВОД\".\n------------------------------\n     "
    "------------------------------\n";
const std::string kTimeOut = "\n\n      Норма времени превышена, результат не засчитан.\n";

// A small question of the bank's form; its number shows in its text.
Question LocalQuestion(int number) {
    Question q;
    q.Number = number;
    // {Number} becomes the turn within the exam, while the number in brackets is fixed when the
    // question is built. A transcript therefore shows both the turn and what was drawn: turn 2
    // with question 17, for instance.
    q.LinesAbove = {"  Осталось {MinutesLeft} минут.  Вопрос {Number} (номер " +
                    std::to_string(number) + ")"};
    // "да" earns the mark 0.8, which is 16 points, so three right answers make the 48 points used
    // in the expected grades below. "не знаю" and "выход" are taken by the other two steps; "нет"
    // fits none of them and brings up the hint.
    q.Steps = {answers::ModelCheck(0.8, 0.8, {{"&да&"}, {}}), answers::DontKnowTest(),
               answers::ExitTest()};
    q.Hint = {"   Ответьте да или нет."};
    return q;
}

// What one local question prints up to the verdict. It has to follow the wording in LocalQuestion;
// left is the value RunExam put into the counters before the question ran.
std::string Header(int left, int turn, int number) {
    return "  Осталось " + std::to_string(left) + " минут.  Вопрос " + std::to_string(turn) +
           " (номер " + std::to_string(number) + ")\n" + kAnswerPrompt;
}
const std::string kRight = "  Правильно,   оценка- \"хорошо\".\n";
const std::string kDontKnow = "   Очень жаль. Продолжим.\n";
const std::string kExit = "   Прерываем работу.\n";

// The total of 3 is fixed, while asked can be checked apart from it. The verdict line is given by
// the caller, not worked out from a grade, so the expected text does not depend on GradeFor.
std::string Results(int asked, int right, int wrong, int elapsed, bool passed) {
    return "\n\n\n\n"
           "          Достигнутые результаты:\n"
           "      Общее количество вопросов-          3\n"
           "      Количество заданных вопросов-       " +
           std::to_string(asked) +
           "\n"
           "      Количество правильных ответов-      " +
           std::to_string(right) +
           "\n"
           "      Количество неправильных ответов-    " +
           std::to_string(wrong) +
           "\n"
           "      Затраченное время-                  " +
           std::to_string(elapsed) +
           " мин.\n"
           "\n" +
           (passed ? "       Зачет сдан, поздравляю!\n" : "       Зачет не сдан, сожалею!\n");
}

// linesRead shows whether the closing wait for Enter took place, which the transcript cannot show
// because that wait prints nothing.
struct ExamRun {
    std::string transcript;
    std::string errors;
    int exitCode = -1;
    std::size_t linesRead = 0;
    std::size_t clockReads = 0;
};

// GoogleTest builds a new fixture for each test, so a test may erase a question or write to the
// folder without touching the others.
class ExamTest : public ::testing::Test {
protected:
    ExamTest() {
        // Local questions stand in for the bank under the numbers 1 to 29, so a test can draw any
        // of these without depending on the bank's texts.
        for (int n = 1; n <= 29; ++n) questions_.emplace(n, LocalQuestion(n));
    }

    // Runs one exam to its end. An empty folder means the fixture's own, and without a keeper the
    // grade is appended directly to the file. The clock repeats its last time, so a single entry
    // in times makes an exam that takes 0 minutes. The draws are raw numbers, before 0 is turned
    // into 1 and repeats are rejected.
    ExamRun Run(std::vector<std::string> input, std::vector<TimeOfDay> times,
                std::vector<int> draws, const std::string& folder = "",
                GradeKeeper* keeper = nullptr) {
        textio::ScriptedConsole console(std::move(input));
        answers::testing::RecordingGraph graph;
        FixedClock clock(std::move(times));
        answers::FixedRandom random(std::move(draws));
        std::ostringstream errors;
        Devices devices{console,
                        graph,
                        clock,
                        random,
                        [&console] { console.WriteLine("<clear>"); },
                        errors,
                        folder.empty() ? folder_.Path() : folder,
                        keeper};
        ExamRun run;
        // A number missing from the map gives nullptr, which RunExam turns into std::logic_error.
        // Run does not catch it, so the test sees the exception.
        run.exitCode = RunExam(devices, [this](int n) -> const Question* {
            const auto it = questions_.find(n);
            return it == questions_.end() ? nullptr : &it->second;
        });
        run.transcript = console.Output();
        run.errors = errors.str();
        run.linesRead = console.LinesRead();
        run.clockReads = clock.Reads();
        return run;
    }

    std::map<int, Question> questions_;
    testsupport::TempFolder folder_;
};

// Draws: 0 gives question 1; the second 0 is question 1 again and is drawn
// anew; then 17 and 5.
const std::vector<int> kDraws = {0, 0, 17, 5};

// The input is the name, three pairs of answer and wait, and the closing wait. The clock gives the
// start, one reading per question and a final one: 10:01:40 rounds up to 2 elapsed minutes,
// leaving 7, and 10:03:45 rounds up to 4, the time shown in the results.
TEST_F(ExamTest, PassingExam) {
    const auto run = Run({"Петров", "да", "", "да", "", "да", "", ""},
                         {{10, 0, 0}, {10, 0, 10}, {10, 1, 40}, {10, 3, 0}, {10, 3, 45}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(7, 2, 17) + kRight + Header(6, 3, 5) + kRight +
                                  Results(3, 3, 0, 4, true));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.linesRead, 8u);  // the closing wait read the last line
    EXPECT_EQ(run.clockReads, 5u);
    // A record is two bytes, the low one first: 0x12 is 18. The explicit length keeps the zero
    // byte, at which a plain literal would end.
    EXPECT_EQ(folder_.Read("Петров.DOC"), std::string("\x12\0", 2));  // 48 points in 4 minutes: 18
}

// A record of 5 is there beforehand and must survive: the new grade is added behind it. No points
// give grade 0, which is stored like any other and is lower than the 1 of an exam broken off.
// Failing is no program error, so the exit code stays 0.
TEST_F(ExamTest, FailingExamAppends) {
    folder_.Write("Петров.DOC", std::string("\x05\0", 2));
    const auto run =
        Run({"Петров", "не знаю", "", "нет", "", "не знаю", "", ""}, {{10, 0, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kDontKnow +
                                  Header(9, 2, 17) +
                                  "  Непонятный ответ. \n   Ответьте да или нет.\n" +
                                  Header(9, 3, 5) + kDontKnow + Results(3, 0, 3, 0, false));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(folder_.Read("Петров.DOC"), std::string("\x05\0\0\0", 4));
}

// 10:09:29 is 9 elapsed minutes and 10:09:30 is 10, so one second separates the last question
// allowed from the end of the exam. The third question is neither drawn nor shown, and the 32
// points gathered do not count: the record is 1.
TEST_F(ExamTest, TimedOutBeforeLastQuestion) {
    const auto run = Run({"Ab", "да", "", "да", "", ""},
                         {{10, 0, 0}, {10, 0, 0}, {10, 9, 29}, {10, 9, 30}}, kDraws);
    // The second question still starts with 0 minutes left.
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(0, 2, 17) + kRight + kTimeOut);
    EXPECT_EQ(run.exitCode, 0);
    // The name, two pairs of answer and wait, and the closing wait, which also follows an exam
    // that ran out of time.
    EXPECT_EQ(run.linesRead, 6u);
    EXPECT_EQ(folder_.Read("Ab.DOC"), std::string("\x01\0", 2));
}

// All three answers are right, but the reading after the loop finds 10 elapsed minutes. The
// results are left out and grade 1 is stored in place of a computed one.
TEST_F(ExamTest, TimedOutAfterLastQuestion) {
    const auto run = Run({"Ab", "да", "", "да", "", "да", "", ""},
                         {{10, 0, 0}, {10, 0, 0}, {10, 1, 0}, {10, 2, 0}, {10, 10, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(8, 2, 17) + kRight + Header(7, 3, 5) + kRight + kTimeOut);
    EXPECT_EQ(folder_.Read("Ab.DOC"), std::string("\x01\0", 2));
}

// The start is minute 1438. At 00:01 the difference is 1 - 1438 = -1437, and a day more makes it
// 3, leaving 6 minutes. At 00:02 it is 4, so the grade is 18 as for the same exam within one day.
TEST_F(ExamTest, ExamAcrossMidnight) {
    const auto run = Run({"Ab", "да", "", "да", "", "да", "", ""},
                         {{23, 58, 0}, {23, 58, 0}, {23, 59, 0}, {0, 1, 0}, {0, 2, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(8, 2, 17) + kRight + Header(6, 3, 5) + kRight +
                                  Results(3, 3, 0, 4, true));
    EXPECT_EQ(folder_.Read("Ab.DOC"), std::string("\x12\0", 2));
}

// The exit word only sets a request; its question still finishes with its own wait. The loop sees
// the request at the start of the third turn, before a number is drawn, and ends without the
// time-limit message.
TEST_F(ExamTest, ExitWordEndsExamBeforeNextQuestion) {
    const auto run = Run({"Ab", "да", "", "выход", "", ""}, {{10, 0, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(9, 2, 17) + kExit);
    EXPECT_EQ(run.linesRead, 6u);
    EXPECT_EQ(folder_.Read("Ab.DOC"), std::string("\x01\0", 2));
}

// After the last question no further turn looks at the request, so the exit word counts as a wrong
// answer and the other two are graded. 12.8 rounds to 13, which is 0x0d and still a pass.
TEST_F(ExamTest, ExitWordInLastQuestionIsGraded) {
    const auto run = Run({"Ab", "да", "", "да", "", "выход", "", ""}, {{10, 0, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(9, 2, 17) + kRight + Header(9, 3, 5) + kExit +
                                  Results(3, 2, 1, 0, true));
    EXPECT_EQ(folder_.Read("Ab.DOC"), std::string("\x0d\0", 2));  // 32 * 1.2 / 3 = 12.8
}

// Three refused entries, each followed by the whole prompt again, then a name of ten letters that
// is cut without a message. The string with a NUL needs its explicit length, or it would arrive as
// a plain "x" and be accepted.
TEST_F(ExamTest, NameEntry) {
    const std::string refusal =
        " Имя не должно содержать \"/\", управляющих и невидимых символов, повторим.\n";
    const auto run =
        Run({"", "a/b", std::string("x\0y", 3), "Абвгдежзий", "да", "", "да", "", "да", "", ""},
            {{10, 0, 0}}, kDraws);
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + " Имя не введено, повторим.\n" +
                                  kNamePrompt + refusal + kNamePrompt + refusal + kNamePrompt +
                                  Header(9, 1, 1) + kRight + Header(9, 2, 17) + kRight +
                                  Header(9, 3, 5) + kRight + Results(3, 3, 0, 0, true));
    // The name is the first 8 characters; 48 points at once give 19.2.
    EXPECT_EQ(folder_.Read("Абвгдежз.DOC"), std::string("\x13\0", 2));
    EXPECT_EQ(run.exitCode, 0);

    // Leading blanks are neither refused nor trimmed: they become part of the file name.
    testsupport::TempFolder blanks;
    Run({"   a", "не знаю", "", "не знаю", "", "не знаю", "", ""}, {{10, 0, 0}}, kDraws,
        blanks.Path());
    EXPECT_EQ(blanks.Read("   a.DOC"), std::string("\0\0", 2));
}

// The prompt appears a third time because the end of input shows only when the next line is asked
// for. The exam has not begun by then, so no grade is stored, not even 1.
TEST_F(ExamTest, EndOfInputAtName) {
    const auto run = Run({"", ""}, {{10, 0, 0}}, kDraws);
    // Two empty names, then the input ends.
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + " Имя не введено, повторим.\n" +
                                  kNamePrompt + " Имя не введено, повторим.\n" + kNamePrompt);
    EXPECT_EQ(run.exitCode, ExitNoName);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// The same script is cut off at four places. What decides is whether the third answer was judged:
// before that the exam counts as broken off with grade 1, after it the missing Enter costs
// nothing.
TEST_F(ExamTest, EndOfInputInQuestion) {
    const struct {
        const char* label;
        std::vector<std::string> input;
        bool graded;        // results shown and the grade computed
        std::string grade;  // the record stored
    } cases[] = {
        {"at the first closing wait", {"Ab", "да"}, false, std::string("\x01\0", 2)},
        {"at the second answer", {"Ab", "да", ""}, false, std::string("\x01\0", 2)},
        {"at the last answer", {"Ab", "да", "", "да", ""}, false, std::string("\x01\0", 2)},
        // All three answers were judged: the exam is complete, 48 points give 19.
        {"at the last closing wait",
         {"Ab", "да", "", "да", "", "да"},
         true,
         std::string("\x13\0", 2)},
    };
    for (const auto& c : cases) {
        // A folder for each case, because grades are appended: in a shared one Ab.DOC would hold
        // the records of the earlier cases as well.
        testsupport::TempFolder folder;
        const auto run = Run(c.input, {{10, 0, 0}}, kDraws, folder.Path());
        EXPECT_EQ(run.transcript.find("Достигнутые") != std::string::npos, c.graded) << c.label;
        if (c.graded) {
            EXPECT_TRUE(run.transcript.ends_with(Results(3, 3, 0, 0, true))) << c.label;
        }
        // Input that ends early is not an error once a grade has been stored. Only a missing name
        // or a failed write changes the exit code.
        EXPECT_EQ(run.exitCode, 0) << c.label;
        EXPECT_EQ(run.linesRead, c.input.size()) << c.label;
        EXPECT_EQ(folder.Read("Ab.DOC"), c.grade) << c.label;
    }
}

// The grade folder is one that nothing in this test creates, so the append fails. The results are
// on the screen by then, since they are written before the grade is stored; the failure shows in
// the error stream and the exit code.
TEST_F(ExamTest, GradeThatCannotBeStored) {
    const auto run = Run({"Ab", "да", "", "да", "", "да", "", ""}, {{10, 0, 0}}, kDraws,
                         folder_.File("missing"));
    EXPECT_EQ(run.errors, "Ошибка 2: оценка не записана в файл Ab.DOC\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.linesRead, 7u);  // no closing wait
    EXPECT_NE(run.transcript.find("       Зачет сдан, поздравляю!\n"), std::string::npos);
}

// A share that took the record and lost it again: the exam says that the
// grade may be missing and ends with that error instead of 0.
TEST_F(ExamTest, GradeThatIsNotFoundAgainIsReported) {
    // Writes no file and only notes what it was given, so the test can check that RunExam arms it
    // with the complete file name and hands the grade to Store instead of appending it itself.
    struct LosingKeeper : GradeKeeper {
        void Arm(const std::filesystem::path&, const std::string& name) override { armed = name; }
        int Store(std::int16_t grade) override {
            stored = grade;
            return gradefile::ErrorNotConfirmed;
        }
        std::string armed;
        // Not a grade an exam can give, so it would show that Store was never called.
        int stored = -1;
    } keeper;
    // Leaving in the first question makes the shortest exam. Its grade 1 takes the same way
    // through Store as a computed one.
    const auto run = Run({"Ab", "выход", "", ""}, {{10, 0, 0}}, kDraws, "", &keeper);
    EXPECT_EQ(keeper.armed, "Ab.DOC");
    EXPECT_EQ(keeper.stored, 1);
    EXPECT_EQ(run.errors,
              "Ошибка 160: запись оценки в файл Ab.DOC не подтверждена, сообщите "
              "преподавателю\n");
    EXPECT_EQ(run.exitCode, gradefile::ErrorNotConfirmed);
}

// The first draw, 0, gives question 1, which is answered normally. The second finds no question
// 17, so the exception comes in the middle of an exam and not at its start.
TEST_F(ExamTest, DrawnNumberWithoutQuestionIsAnError) {
    questions_.erase(17);
    EXPECT_THROW(Run({"Ab", "да", "", ""}, {{10, 0, 0}}, {0, 17}), std::logic_error);
}

// Seven draws for three questions: 0 gives 1; then 1 and 0 are both question 1 again, and 29 is
// taken; then 1 and 29 are repeats, and 28 is taken.
TEST_F(ExamTest, DrawOverWholeBank) {
    // 0 and 1 both give question 1; 29 is the highest; repeats are drawn anew.
    const auto run =
        Run({"Ab", "да", "", "да", "", "да", "", ""}, {{10, 0, 0}}, {0, 1, 0, 29, 1, 29, 28});
    EXPECT_EQ(run.transcript, "<clear>\n" + kIntro + kNamePrompt + Header(9, 1, 1) + kRight +
                                  Header(9, 2, 29) + kRight + Header(9, 3, 28) + kRight +
                                  Results(3, 3, 0, 0, true));
}

// An exam with questions of the bank: 7, 1 and 3, all answered right.
TEST(ExamWithBank, TheoryQuestions) {
    // Does not use the fixture: the questions come from bank::FindQuestion, so their texts and
    // accepted answers are checked together with the course of the exam.
    testsupport::TempFolder folder;
    textio::ScriptedConsole console(
        {"Сидоров", "3", "", "открытая проводящая часть", "", "прямое прикосновение", "", ""});
    answers::testing::RecordingGraph graph;
    // After the start these give 0, 2, 3 and 4 elapsed minutes: 10:01:50 rounds up, 10:03:10
    // rounds down. Hence the 9, 7 and 6 minutes in the question texts below.
    FixedClock clock({{10, 0, 0}, {10, 0, 0}, {10, 1, 50}, {10, 3, 10}, {10, 4, 0}});
    // The numbers are the questions themselves in the order asked, so the scripted answers must
    // stand in this order too.
    answers::FixedRandom random({7, 1, 3});
    std::ostringstream errors;
    // No keeper is given, so RunExam appends the grade to the file itself.
    Devices devices{
        console, graph,        clock, random, [&console] { console.WriteLine("<clear>"); },
        errors,  folder.Path()};
    EXPECT_EQ(RunExam(devices, bank::FindQuestion), 0);
    const std::string lowercasePrompt =
        "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"\n"
        "------------------------------\n     "
        "   --------------------------\n";
    // The screen is cleared at the start of these bank questions, unlike the local ones, whose
    // transcripts hold just the one <clear> that RunExam makes at the start.
    const std::string question7 =
        "<clear>\n\n\n    Осталось 9 минут.     Вопрос 1\n"
        "\n"
        "   Для защиты электроустановок от замыканий на корпус, вызывающих появление\n"
        "  тока утечки, используются устройства защитного отключения (УЗО). \n"
        "  По чувствительности все УЗО классифицируются на три группы:  \n"
        "       1) низкой чувствительности;\n"
        "       2) средней чувствительности;\n"
        "       3) высокой чувствительности. \n"
        "\n"
        "   К какой группе по чувствительности относятся УЗО, ток уставки которых \n"
        "  равен 0,03 А (30 mA)?\n"
        "\n"
        "   Укажите номер правильного ответа.\n";
    const std::string question1 =
        "<clear>\n\n\n  Осталось 7 минут.     Вопрос 2\n"
        "\n"
        "   В любой электроустановке есть металлическая часть, доступная\n"
        "  для прикосновения и нормально не находящаяся под напряжением,\n"
        "  но могущая под ним оказаться в результате аварии.\n"
        "\n"
        "   Как по ПУЭ называется эта часть электроустановки ? \n"
        "\n";
    const std::string question3 =
        "<clear>\n\n\n   Осталось 6 минут.    Вопрос 3\n"
        "\n"
        "   Человек может прикоснуться к токоведущей части электроустановки\n"
        "  или к ее открытой проводящей части (корпусу).\n"
        "\n"
        "   Как по ПУЭ называется контакт человека с токоведущей частью?\n"
        "\n";
    // Each question is followed by its prompt and verdict with nothing between them, as neither
    // the typed answers nor the waits for Enter leave a trace in the output.
    EXPECT_EQ(console.Output(), "<clear>\n" + kIntro + kNamePrompt + question7 + lowercasePrompt +
                                    kRight + question1 + lowercasePrompt + kRight + question3 +
                                    lowercasePrompt + kRight + Results(3, 3, 0, 4, true));
    EXPECT_EQ(folder.Read("Сидоров.DOC"), std::string("\x12\0", 2));
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace exam
