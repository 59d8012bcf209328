/*
 * Decides from the arguments whether the program only prints something and exits or goes on to the
 * exam. The arguments are parsed with an empty option list, and the result goes to the cmdline
 * library together with a Russian program description. That description is built on the first call
 * and reused afterwards.
 */
#include "command_line.h"

#include <string>

#include "bank/bank.h"
#include "cmdline/cmdline.h"

namespace exam {
namespace {

constexpr std::string_view kClosing =
    "Коды выхода: 0 — зачёт проведён; 1 — ввод закончился раньше имени;\n"
    "2, 3, 4, 5, 100, 101 — номер ошибки, из-за которой оценка не записана;\n"
    "64 — командная строка не понята.\n"
    "\n"
    "Оценки студента или всей группы показывает neutral-averager.\n";

// The help names the number of questions that the bank holds.
const cmdline::Program& Examiner() {
    // Only the bank size is computed; the three questions and nine minutes are plain words that
    // must follow QuestionsPerTest and TimeLimitMinutes. Being static and declared first, the text
    // outlives the program description built from it.
    static const std::string about =
        "Зачёт по лабораторной работе «Режимы нейтрали в эл. сетях напряжением ниже\n"
        "1000 В»: три случайных вопроса из " +
        std::to_string(bank::BankSize()) +
        ", ответы вводятся текстом, на всё девять\n"
        "минут. Оценка от 0 до 20 дописывается в файл оценок студента ИМЯ.DOC в\n"
        "папке, из которой запущена программа (при запуске из меню — в домашней).\n"
        "Ответ со словом «выход» заканчивает зачёт перед следующим вопросом с\n"
        "оценкой 1.\n";
    static const cmdline::Program program = cmdline::MakeProgram(
        "neutral-examiner", cmdline::Language::Russian, {{"[ПАРАМЕТР]"}, about, "", kClosing});
    return program;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors) {
    return cmdline::Answer(cmdline::Parse(argc, argv, {}), Examiner(), out, errors);
}

}  // namespace exam
