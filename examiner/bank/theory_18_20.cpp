// Theory questions 18 to 20: the earthing systems with the highest fire hazard and
// the protection conditions against indirect touch in TN-S and TT networks.
// Each question is a screen of text, its reader, its checks in order (a
// pattern table diagnoses a known wrong answer, a model table awards a mark
// with the weight given) and its hint. Keyword rows made only of letters that
// look alike in both alphabets are marked Latin or Cyrillic, a row holding
// both scripts mixed.
#include <vector>

#include "answer_names.h"
#include "bank/bank.h"
#include "theory_form.h"

namespace bank {
namespace {

// Every number of the list given at once (questions 19 and 20).
Step TooManyAnswersCheck() {
    // One row holds all six option numbers, so the share of it found in the answer measures how
    // many different numbers were given. One number is 1/6, about 0.17, and stays under the 0.3
    // limit; two numbers, such as "3 5", are 2/6, about 0.33, and pass it. A repeated number still
    // counts once. The limit depends on the length of the list: with a seventh option in the row,
    // two numbers would make 2/7, about 0.29, and slip through. It stands first in questions 19
    // and 20, so that the tables after it can deal with single numbers.
    return DiagnosticCheck(0.3,
                           {{"&1&2&3&4&5&6&"}, {"  Ошибка: слишком много разных ответов.    "}});
}

// The tables are laid out for the first fitting check to settle the answer, so their order carries
// meaning. In question 18 "TNC" also contains "TN" and three of the five letters in check 7, so
// the full designations in check 5 must come before both. There one designation earns 20 * 0.9 *
// 1/2 = 9 and the pair earns 18. The reader is Plain, so lower-case spellings have rows of their
// own with the lower weight 0.7. Stems such as "анулен" drop their first letter, so that "Занулен"
// and "занулен" both fit.
const std::vector<Question>& Questions() {
    static const std::vector<Question> questions = {
        // Question 18.
        TheoryQuestion({
            .Number = 18,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "  Осталось {MinutesLeft} минут.   Вопрос {Number}",
            .Text =
                {
                    "",
                    "   При каком режиме нейтрали (системе заземления нейтрали) имеется",
                    "  наибольшая опасность возникновения пожара из-за однофазного замыкания? ",
                    "",
                    "   Напишите обозначение этого(этих) режима(ов), принятое в ПУЭ. ",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    SeveralDesignationsCheck(),
                    // check 2
                    DiagnosticCheck(
                        0.1,
                        {{"&TT&tt&IT&it&" /* Latin */, "&ТТ&тт&" /* Cyrillic */},
                         {"   Неправильно: в режиме TT или IT опасность пожара не самая высокая."}}),
                    // check 3, marks 1/2 -> 7, 1 -> 14
                    ModelCheck(
                        0.4, 0.7,
                        {{"&tnc&tns&" /* Latin */, "&Tnc&Tns&" /* Latin */, "&TNc&TNs&" /* Latin */,
                          "&tNC&tNS&" /* Latin */, "&tn-c&tn-s&" /* Latin */},
                         {"Режим нейтрали обозначается не строчными, а прописными(заглавными)",
                          "латинскими  буквами."}}),
                    // check 4, marks 1/2 -> 6, 1 -> 12
                    ModelCheck(0.4, 0.6,
                               {{"&анулен&АНУЛЕН&"},
                                {"  Ответ неточный: нет обозначения режима нейтрали по ПУЭ.",
                                 "" /* empty row, skipped */}}),
                    // check 5, marks 1/2 -> 9, 1 -> 18
                    ModelCheck(0.4, 0.9,
                               {{"&TNC&TNS&" /* Latin */, "&TN-C&TN-S&" /* Latin */}, {}}),
                    // check 6, marks 1/2 -> 6, 1 -> 12
                    ModelCheck(
                        0.4, 0.6,
                        {{"&TN&tn&" /* Latin */}, {"   В обозначении не хватает третьей буквы."}}),
                    // check 7
                    DiagnosticCheck(0.3, {{"&I&N&T&C&S&" /* Latin */, "&i&n&t&c&s&" /* Latin */},
                                          {"  Неправильное обозначение режима нейтрали."}}),
                    // check 8
                    DiagnosticCheck(0.1, {{"&NI&TI&NT&IN&" /* Latin */, "&ni&ti&nt&in&" /* Latin */,
                                           "&I&i&" /* Latin */, "&золирова&аземлен&"},
                                          {"  Неправильное обозначение режима нейтрали."}}),
                },
            .Hint = {"   В Вашем ответе нет ни одного из известных обозначений режимов ",
                     "  нейтрали, принятых в ПУЭ."},
        }),
        // Question 19.
        TheoryQuestion({
            .Number = 19,
            .ClearsScreen = false,
            .EmptyLinesBefore = 3,
            .Header = " Осталось {MinutesLeft} минут.      Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Какое(какие) из нижеперечисленных условий соответствует(ют) ",
                    "  надежной защите персонала от опасности косвенного прикосновения",
                    "  в сети TNS ?  ",
                    "              Варианты ответов:      ",
                    "  1) Ток однофазного КЗ Iк1 должен быть больше тока теплового расцепителя",
                    "   автоматического выключателя Iт, Iк1>1,4*Iт; ",
                    "  2) Iк1<Iт;",
                    "  3) Ток однофазного КЗ Iк1 должен быть больше тока электромагнитного расце-",
                    "   пителя автоматического выключателя Iм, Iк1>1,4*Iм; ",
                    "  4) Iк1<Iм; ",
                    "  5) Ток однофазного КЗ Iк1 должен быть больше тока плавкой вставки ",
                    "   предохранителя Iп, Iк1>1,4*Iп; ",
                    "  6) Iк1<Iп;",
                    "  Укажите номер(номера) правильного(ых) ответа(ов).",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    TooManyAnswersCheck(),
                    // check 2
                    DiagnosticCheck(
                        0.3,
                        {{"&1&5&"},
                         {"   Ошибка: время отключения КЗ может быть очень большим, это опасно."}}),
                    // check 3
                    DiagnosticCheck(0.3, {{"&6&2&"}, {"  Ошибка: защита работать не будет. "}}),
                    // check 4
                    DiagnosticCheck(
                        0.8, {{"&4&"},
                              {"   Ошибка: автомат может не отключиться или время отключения КЗ",
                               "   будет очень большим."}}),
                    // check 5, mark 18
                    ModelCheck(0.8, 0.9, {{"&3&"}, {}}),
                },
            .Hint = {"   Не указан(ы) номер(а) ответа(ов) из списка."},
        }),
        // Question 20.
        TheoryQuestion({
            .Number = 20,
            .ClearsScreen = false,
            .EmptyLinesBefore = 2,
            .Header = "  Осталось {MinutesLeft} минут.      Вопрос {Number}",
            .Text =
                {
                    "   В сети ТТ: ",
                    "  Ra - сопротивление заземляющего устройства корпусов;",
                    "  Rn - сопротивление заземляющего устройства нейтрали источника;  ",
                    "  Iк1- ток однофазного КЗ; ",
                    "  Iт - номинальный ток теплового расцепителя автомата;",
                    "  Iм - ток уставки электромагнитного расцепителя автомата;",
                    "  Iузо- ток уставки УЗО;",
                    "  Uпд - предельно допустимое напряжение прикосновения.",
                    "   Какое(какие) из нижеперечисленных условий соответствует(ют) ",
                    "  надежной защите персонала от опасности косвенного прикосновения",
                    "  в сети ТТ ?  ",
                    "              Варианты ответов:      ",
                    "",
                    "  1) Iк1 > Iт;    2) Iк1 > Iм;    3) Iк1*Ra < Uпд;  4) Iузо*Ra < Uпд;",
                    "",
                    "  5) Iк1*Rn<Uпд;  6) Iузо*Rn<Uпд;  ",
                    "",
                    "  Укажите номер(номера) правильного(ых) ответа(ов).",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    TooManyAnswersCheck(),
                    // check 2
                    DiagnosticCheck(0.3, {{"&1&2&"},
                                          {"   Ошибка: обеспечить такое условие часто невозможно ",
                                           " из-за небольшого тока Iк1."}}),
                    // check 3
                    DiagnosticCheck(
                        0.8,
                        {{"&3&"},
                         {"  Ошибка: Iк1*Ra обычно больше Uпд, но это не опасно, т.к. защита (УЗО) ",
                          " работает быстро."}}),
                    // check 4
                    DiagnosticCheck(
                        0.4, {{"&5&6&"},
                              {"  Ошибка: Напряжение на Rn не может представлять опасность при ",
                               " прикосновении к корпусу электроприемника."}}),
                    // check 5, mark 20
                    ModelCheck(0.8, 1.0, {{"&4&"}, {}}),
                },
            .Hint = {"   Не указан(ы) номер(а) ответа(ов) из списка."},
        }),
    };
    // The vector is a function-local static: it is built on the first call, and later calls return
    // a reference to the same object without building it again. In questions 19 and 20 the checks
    // after the first one share out the six numbers, so a new or renumbered option needs a change
    // in the text, in these rows and in TooManyAnswersCheck together. For question 20 the numbers
    // 1 and 2 go to check 2, 3 to check 3, 5 and 6 to check 4, and 4 alone earns 20 * 1.0 = 20. An
    // answer with none of the numbers leaves the hint.
    return questions;
}

}  // namespace

// The span is a view made from the vector's data pointer and size, so no question is copied and
// the caller owns nothing. It stays valid after the return because the vector behind it is static
// and const, hence never resized; a local vector here would leave the span dangling. It should not
// be used once static objects are being destroyed at program exit. The questions come in the order
// 18, 19, 20, so index 0 is question 18. Questions() itself has internal linkage, which lets
// another bank file use the same name.
std::span<const Question> TheoryQuestions18To20() { return Questions(); }

}  // namespace bank
