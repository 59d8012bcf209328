// Runs the real examiner binary with piped input in a temporary folder. The
// draw is random, so every question is answered the same way whatever it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/process.h"

namespace {

// Each test starts the program in a folder of its own, feeds it the whole input at once, then
// checks the exit code, the output and the grade file left behind. A grade is one record of two
// bytes, low byte first, in a file named after the student. The tests cover a full exam, the exit
// word, input that ends early and a grade file that cannot be written.
const std::string kNamePrompt =
    "  Введите Ваше имя (максимум 8 символов), отличное от других студентов.\n";

// The search resumes one byte after each match, so overlapping matches count too.
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(piece); pos != std::string::npos;
         pos = text.find(piece, pos + 1))
        ++n;
    return n;
}

TEST(ExaminerEndToEnd, ThreeDontKnowAnswers) {
    testsupport::TempFolder folder;
    // After the name, each answer is followed by an empty line for that question's closing wait;
    // the last newline answers the wait after the results.
    const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(),
                                                "Ivanov\nне знаю\n\nне знаю\n\nне знаю\n\n\n");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // No clear-screen sequence on a pipe: the output starts with the introduction.
    EXPECT_EQ(
        result.out.rfind("\n\n     Вы работаете с программой проверки знаний по лаб. работе\n", 0),
        0u);
    EXPECT_EQ(Count(result.out, kNamePrompt), 1u);
    EXPECT_EQ(Count(result.out, "   Очень жаль. Продолжим.\n"), 3u);
    const std::string results =
        "\n\n\n\n"
        "          Достигнутые результаты:\n"
        "      Общее количество вопросов-          3\n"
        "      Количество заданных вопросов-       3\n"
        "      Количество правильных ответов-      0\n"
        "      Количество неправильных ответов-    3\n"
        "      Затраченное время-                  ";
    const std::size_t at = result.out.find(results);
    ASSERT_NE(at, std::string::npos) << result.out;
    const std::string tail = result.out.substr(at + results.size());
    // The comparison runs to the end of the output, so nothing may follow the verdict. Two minute
    // values are accepted to keep the check independent of run time.
    EXPECT_TRUE(tail == "0 мин.\n\n       Зачет не сдан, сожалею!\n" ||
                tail == "1 мин.\n\n       Зачет не сдан, сожалею!\n")
        << tail;
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(folder.Read("Ivanov.DOC"), std::string("\0\0", 2));
}

TEST(ExaminerEndToEnd, ExitWord) {
    testsupport::TempFolder folder;
    folder.Write("Ivanov.DOC", std::string("\x10\0", 2));
    const auto result =
        testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), "Ivanov\nвыход\n\n\n");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Count(result.out, "   Прерываем работу.\n"), 1u);
    EXPECT_EQ(result.out.find("Достигнутые результаты"), std::string::npos);
    EXPECT_EQ(result.out.find("Зачет"), std::string::npos);
    // The earlier record 10 00 stays in front and the new grade 1 is appended as 01 00, four bytes
    // in all.
    EXPECT_EQ(folder.Read("Ivanov.DOC"), std::string("\x10\0\x01\0", 4));
}

TEST(ExaminerEndToEnd, EndOfInput) {
    const struct {
        const char* label;
        std::string input;
        int exitCode;
        // Holds just the low byte, since a C string cannot carry the zero high byte; the check
        // below appends it.
        const char* grades;  // nullptr: no grade file
    } cases[] = {
        {"at the name", "", 1, nullptr},
        {"after an empty name", "\n", 1, nullptr},
        {"in the first question", "Ivanov\n", 0, "\x01"},
        {"in the first question, after an empty answer", "Ivanov\n\n", 0, "\x01"},
        {"at a question's closing wait", "Ivanov\nне знаю\n", 0, "\x01"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        const auto result = testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), c.input);
        ASSERT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        EXPECT_EQ(result.err, "") << c.label;
        EXPECT_EQ(result.out.find("Достигнутые результаты"), std::string::npos) << c.label;
        if (c.grades == nullptr) {
            EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.label;
        } else {
            EXPECT_EQ(folder.Read("Ivanov.DOC"), std::string(c.grades, 1) + std::string(1, '\0'))
                << c.label;
        }
    }
}

TEST(ExaminerEndToEnd, GradeFileCannotBeWritten) {
    testsupport::TempFolder folder;
    // A directory occupying the file's name makes the write fail.
    std::filesystem::create_directory(folder.File("Ivanov.DOC"));
    const auto result =
        testsupport::RunProcess(EXAMINER_BINARY, folder.Path(), "Ivanov\nвыход\n\n\n");
    ASSERT_FALSE(result.timedOut);
    EXPECT_NE(result.exitCode, 0);
    // Equal positions mean at most one mention, but also hold when there is none, so the next
    // check proves it is there.
    EXPECT_EQ(result.err.find("Ivanov.DOC"), result.err.rfind("Ivanov.DOC"));
    EXPECT_NE(result.err.find("Ivanov.DOC\n"), std::string::npos) << result.err;
    EXPECT_EQ(Count(result.err, "\n"), 1u);
}

}  // namespace
