#include "command_line.h"

#include "cmdline/cmdline.h"

namespace exam {
namespace {

constexpr const char* kHelp =
    "Использование: neutral-examiner [ПАРАМЕТР]\n"
    "Зачёт по лабораторной работе «Режимы нейтрали в эл. сетях напряжением ниже\n"
    "1000 В»: три случайных вопроса из 29, ответы вводятся текстом, на всё девять\n"
    "минут. Оценка от 0 до 20 дописывается в файл оценок студента ИМЯ.DOC в\n"
    "папке, из которой запущена программа (при запуске из меню — в домашней).\n"
    "\n"
    "      --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n"
    "\n"
    "Коды выхода: 0 — зачёт проведён; 1 — ввод закончился раньше имени;\n"
    "2, 3, 4, 5, 100, 101 — номер ошибки, из-за которой оценка не записана;\n"
    "64 — командная строка не понята.\n"
    "\n"
    "Оценки студента или всей группы показывает neutral-averager.\n";

constexpr cmdline::Program kProgram{"neutral-examiner", kHelp, cmdline::Language::Russian};

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& errors) {
    return cmdline::Answer(cmdline::Parse(argc, argv, {}), kProgram, out, errors);
}

}  // namespace exam
