// Theory questions 1 to 9: terms of the electrical installation rules, designations
// of earthing systems, the residual-current device and its sensitivity groups.
// Each question is a screen of text, its reader, its checks in order (a
// pattern table diagnoses a known wrong answer, a model table awards a mark
// with the weight given) and its hint. Keyword rows made only of letters that
// look alike in both alphabets are marked Latin or Cyrillic, a row holding
// both scripts mixed.
#include <initializer_list>
#include <string>
#include <vector>

#include "answer_names.h"
#include "bank/bank.h"
#include "theory_form.h"

namespace bank {
namespace {

// The checks that more than one of these questions asks in the same words.

// Letters of the designations that make up none of them (questions 2 and 6).
Step WrongDesignationCheck() {
    return DiagnosticCheck(0.3, {{"&I&N&T&" /* Latin */, "&i&n&t&" /* Latin */},
                                 {"  Неправильное обозначение режима нейтрали."}});
}

// The text of questions 3 and 4: the two ways a person touches an
// installation, then the question's own lines.
std::vector<std::string> TouchText(std::initializer_list<std::string> question) {
    // These four rows, a blank, two lines of text and a blank, open the screens of questions 3 and
    // 4 alike, so an edit here changes both. Line breaks and leading spaces are part of the
    // strings, and a longer sentence has to be split by hand into further rows. The vector is not
    // const because the question's own lines are still to be added.
    std::vector<std::string> text = {
        "",
        "   Человек может прикоснуться к токоведущей части электроустановки",
        "  или к ее открытой проводящей части (корпусу).",
        "",
    };
    // The lines go in at the end in the order given, after the blank row that separates them from
    // the shared part: question 3 adds two and ends with 6 rows, question 4 adds four and ends
    // with 8. An empty list would add nothing and leave the shared rows alone. The strings are
    // copied, and have to be, since the elements of an initializer_list are const and its array
    // lives only until the end of the caller's full expression.
    text.insert(text.end(), question);
    // The local vector is returned by name, so it is moved or built in place rather than copied.
    // It owns its strings, so the text does not depend on the braced list passed in, and the
    // result can go straight into .Text of the question.
    return text;
}

// Touch called direct and indirect at once (questions 3 and 4).
Step DirectAndIndirectCheck() {
    // The row needs both stems: one of the two is a share of 0.5, under the 0.8 limit, while both
    // give 1. So "прямое прикосновение" passes on to the later checks, and "прямое или косвенное"
    // is stopped here. It must come first in both questions. In question 3 the check for "косвен"
    // would otherwise answer with the message about the bare wire, and in question 4 an answer
    // naming both kinds could earn a mark for its "косвенное прикосновение". The stems are in
    // lower case, which suits the Lowercase reader of both questions.
    return DiagnosticCheck(
        0.8, {{"&косвенн&прямо&"},
              {" Ошибка: прикосновение не может быть прямым и косвенным одновременно."}});
}

// The marks noted beside the model checks equal 20 * weight * share of the row found. With a limit
// of 0.4 half a row counts, with 0.6 two parts of three, with 0.8 a row of up to four parts must
// be complete. Question 5, check 3, gives 20 * 0.9 * 2/3 = 12 for two of its three stems and 18
// for all. In question 8 three numbers reach 3/6 = 0.5, over the 0.48 of check 1, while two reach
// 0.33 and pass on, because "5 6" is the full answer worth 18. A lone "5" fails check 5 and earns
// 20 * 0.4 * 1/2 = 4 in check 6.
const std::vector<Question>& Questions() {
    // Order matters wherever one pattern lies inside another. In question 3 "непрям" is diagnosed
    // before the stem "прям" is credited; otherwise "непрямое прикосновение" would earn 12. In
    // question 4 the rows with "не" and "непрямо" come before the lone "прямо", which would take
    // "не прямое прикосновение" for direct touch. In question 5 "дифференциальный автомат" must
    // get its 18 in check 3 before check 5 objects to "автомат". Exact terms likewise precede
    // loose stems: in question 1 "открытая проводящая часть" earns 16, while the plural "открытые
    // проводящие части" fits just the stems and earns 12.
    static const std::vector<Question> questions = {
        // Question 1.
        TheoryQuestion({
            .Number = 1,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "  Осталось {MinutesLeft} минут.     Вопрос {Number}",
            .Text =
                {
                    "",
                    "   В любой электроустановке есть металлическая часть, доступная",
                    "  для прикосновения и нормально не находящаяся под напряжением,",
                    "  но могущая под ним оказаться в результате аварии.",
                    "",
                    "   Как по ПУЭ называется эта часть электроустановки ? ",
                    "",
                },
            .AnswerReader = Reader::Lowercase,
            .Checks =
                {
                    // check 1
                    DiagnosticCheck(
                        0.2,
                        {{"&оковед&проводн&", "&абел&оздуш&лини&", "&шин&"},
                         {"   Неправильно. Токоведущие части находятся под напряженим в нормальном режиме."}}),
                    // check 2
                    DiagnosticCheck(
                        0.2,
                        {{"&фундамен&основа&опор&", "&земл&контур&каркас&"},
                         {"   Ответ неправильный. Нужно дать название этой части электроустановки,",
                          "  используя терминологию ПУЭ!"}}),
                    // check 3, mark 16
                    ModelCheck(0.8, 0.8, {{"&ткрытая&проводящая&часть&"}, {}}),
                    // check 4, mark 12
                    ModelCheck(0.8, 0.6,
                               {{"&ткры&провод&част&", "&корпус&", "&оболочка&"},
                                {"   Замечание: использована неточная терминология."}}),
                },
            .Hint = {"   Требуется назвать ту часть электроустановки, которая обычно заземляется."},
        }),
        // Question 2.
        TheoryQuestion({
            .Number = 2,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Напишите принятое в ПУЭ обозначение режима нейтрали сети, в которой",
                    "  нейтраль источника глухо заземлена, а открытые проводящие части",
                    "  (корпуса) присоединены к локальному(собственному) заземляющему устройству. ",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    SeveralDesignationsCheck(),
                    // check 2
                    DiagnosticCheck(0.2, {{"&TN&tn&" /* Latin */},
                                          {"   Неправильно: в режиме \"TN\" корпуса занулены."}}),
                    // check 3
                    DiagnosticCheck(
                        0.2, {{"&IT&it&" /* Latin */},
                              {"   Неправильно: в режиме \"IT\" нейтраль изолирована от земли."}}),
                    // check 4
                    DiagnosticCheck(0.4,
                                    {{"&золирован&аземлен&"},
                                     {"  Ошибка. Нейтраль источника глухо заземлена (см. вопрос).",
                                      "В ответе нет обозначения этого режима нейтрали."}}),
                    // check 5, mark 16
                    ModelCheck(0.8, 0.8, {{"&ТТ&" /* Cyrillic */, "&TT&" /* Latin */}, {}}),
                    // check 6, mark 14
                    ModelCheck(
                        0.8, 0.7,
                        {{"&tt&" /* Latin */, "&тт&" /* Cyrillic */},
                         {"Режим нейтрали обозначается не строчными, а прописными(заглавными)",
                          "латинскими  буквами."}}),
                    // check 7
                    WrongDesignationCheck(),
                },
            .Hint = {"   В Вашем ответе нет ни одного из известных обозначений режимов ",
                     "  нейтрали, принятых в ПУЭ."},
        }),
        // Question 3.
        TheoryQuestion({
            .Number = 3,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text = TouchText({
                "   Как по ПУЭ называется контакт человека с токоведущей частью?",
                "",
            }),
            .AnswerReader = Reader::Lowercase,
            .Checks =
                {
                    // check 1
                    DirectAndIndirectCheck(),
                    // check 2
                    DiagnosticCheck(0.8,
                                    {{"&косвен&", "&непрям&"},
                                     {"   Ошибка! Человек прикасается к оголенному проводу!"}}),
                    // check 3
                    DiagnosticCheck(0.2, {{"&поражение&травма&ожог&опасность&", "&удар&"},
                                          {"   Да, это опасно, но по ПУЭ это называется иначе."}}),
                    // check 4, mark 16
                    ModelCheck(0.8, 0.8, {{"&прямое прикосновение&", "&прямой контакт&"}, {}}),
                    // check 5, mark 12
                    ModelCheck(0.8, 0.6,
                               {{"&прям&прикосн&", "&прям&контак&", "&епосредствен&прикосновен&",
                                 "&епосредствен&контак&", "&епосредственн&"},
                                {"  Неточность в терминах."}}),
                    // check 6, mark 10
                    ModelCheck(0.8, 0.5, {{"&прямо&", "&епосредствен&"}, {"   Ответ неполный. "}}),
                    // check 7
                    DiagnosticCheck(
                        0.4, {{"&прикосновен&контакт&", "&касани&"},
                              {"   Ответ неполный, нет названия этого контакта (прикосновения)."}}),
                },
            .Hint = {"   Вы не дали правильного (в соответствии с ПУЭ) названия контакта",
                     " человека с токоведущей частью работающей электроустановки."},
        }),
        // Question 4.
        TheoryQuestion({
            .Number = 4,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text = TouchText({
                "   Как по ПУЭ называется контакт человека с проводящим корпусом,нормально",
                "  не находящимся под напряжением, но оказавшимся под ним в результате",
                "  неисправности?",
                "",
            }),
            .AnswerReader = Reader::Lowercase,
            .Checks =
                {
                    // check 1
                    DirectAndIndirectCheck(),
                    // check 2
                    DiagnosticCheck(
                        0.2, {{"&поражение&травма&ожог&опасность&", "&удар&"},
                              {"   Да, это может быть опасно, но по ПУЭ это называется иначе."}}),
                    // check 3, mark 16
                    ModelCheck(0.8, 0.8, {{"&косвенное прикосновение&", "&&"}, {}}),
                    // check 4, mark 12
                    ModelCheck(0.8, 0.6,
                               {{"&косвен&прикосн&", "&косвен&контак&", "&не&прямо&прикосн&",
                                 "&не&прямо&контак&"},
                                {"   Неточность в терминах!"}}),
                    // check 5, marks 1/2 -> 5, 1 -> 10
                    ModelCheck(0.4, 0.5, {{"&косвен&непрямо&"}, {"   Ответ неполный. "}}),
                    // check 6
                    DiagnosticCheck(
                        0.8,
                        {{"&прямо&"},
                         {"   Ошибка! Человек прикасается к корпусу, который нормально не",
                          " находится под напряжением, но оказался под ним в результате аварии. "}}),
                    // check 7
                    DiagnosticCheck(
                        0.4, {{"&прикосновен&контакт&", "&касание&"},
                              {"   Ответ неполный, нет названия этого контакта (прикосновения)."}}),
                },
            .Hint = {"   Вы не дали правильного (в соответствии с ПУЭ) названия контакта",
                     " человека с проводящим корпусом, на который произошло замыкание."},
        }),
        // Question 5.
        TheoryQuestion({
            .Number = 5,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Для защиты электроустановок от замыканий на землю (на корпус) ",
                    "  используются устройства, которые с помощью трансформатора тока ",
                    "  нулевой последовательности реагируют на ток утечки на землю.  ",
                    "",
                    "   Как называются эти устройства ? ",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    DiagnosticCheck(
                        0.6, {{"&акс&ток&защит&", "&МТЗ&", "&мтз&", "&теплов&расц&",
                               "&эл&магнит&расц&", "&отсечк&"},
                              {"   Нет. Это защита, реагирующая на значительное увеличение тока.",
                               " Она не может реагировать на небольшие токи утечки."}}),
                    // check 2
                    DiagnosticCheck(
                        0.3,
                        {{"&детектор&датчик&"},
                         {"   Действительно, в этом устройстве есть датчик(детектор) тока утечки, ",
                          "  но требуется назвать само устройство."}}),
                    // check 3, marks 2/3 -> 12, 1 -> 18
                    ModelCheck(0.6, 0.9,
                               {{"&стройств&защитного&отключени&", "&УЗО&", "&ифференц&втомат&",
                                 "&ифференц&ыключ&", "&ифференц&еле&", "&узо&"},
                                {}}),
                    // check 4, mark 14
                    ModelCheck(0.6, 0.7,
                               {{"&ащитно&отключен&", "&еле&утечк&"},
                                {"  Замечание: использованная терминология неточна. "}}),
                    // check 5
                    DiagnosticCheck(
                        0.4, {{"&ыключател&автомат&"},
                              {"   Ошибка: автоматический выключатель может быть снабжен таким",
                               "  устройством, нужно это устройство назвать!"}}),
                    // check 6
                    DiagnosticCheck(0.3, {{"&реле&защит&расцепит&"},
                                          {"   Ошибка: устройство так не называется."}}),
                },
            .Hint = {"   Нужно назвать устройство, служащее для отключения эл. установки при ",
                     " появлении тока утечки на землю."},
        }),
        // Question 6.
        TheoryQuestion({
            .Number = 6,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Какой режим нейтрали (система заземления нейтрали) обеспечивает",
                    "  наименьшую опасность возникновения пожара при однофазном замыкании? ",
                    "",
                    "   Напишите обозначение этого режима(системы), принятое в ПУЭ. ",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    SeveralDesignationsCheck(),
                    // check 2
                    DiagnosticCheck(
                        0.2, {{"&TN&tn&" /* Latin */},
                              {"   Неправильно: в режиме \"TN\" опасность пожара самая высокая."}}),
                    // check 3
                    DiagnosticCheck(
                        0.2,
                        {{"&TT&tt&" /* Latin */, "&ТТ&тт&" /* Cyrillic */},
                         {"   Неправильно: в режиме \"TT\" опасность пожара не самая низкая."}}),
                    // check 4
                    DiagnosticCheck(0.1, {{"&NI&TI&NT&IN&" /* Latin */, "&ni&ti&nt&in&" /* Latin */,
                                           "&N&C&S&" /* Latin */, "&n&c&s&" /* Latin */},
                                          {"  Неправильное обозначение режима нейтрали."}}),
                    // check 5, mark 18
                    ModelCheck(0.8, 0.9, {{"&IT&" /* Latin */, "&&"}, {}}),
                    // check 6, mark 14
                    ModelCheck(
                        0.8, 0.7,
                        {{"&it&" /* Latin */, "&It&" /* Latin */},
                         {"Режим нейтрали обозначается не строчными, а прописными(заглавными)",
                          "латинскими  буквами."}}),
                    // check 7, marks 1/2 -> 4, 1 -> 8
                    ModelCheck(0.4, 0.4,
                               {{"&золиро&Изолир&"},
                                {"  Ответ неточный: нет обозначения режима нейтрали по ПУЭ.",
                                 "" /* empty row, skipped */}}),
                    // check 8
                    WrongDesignationCheck(),
                },
            .Hint = {"   В Вашем ответе нет ни одного из известных обозначений режимов ",
                     "  нейтрали, принятых в ПУЭ."},
        }),
        // Question 7.
        TheoryQuestion({
            .Number = 7,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "    Осталось {MinutesLeft} минут.     Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Для защиты электроустановок от замыканий на корпус, вызывающих появление",
                    "  тока утечки, используются устройства защитного отключения (УЗО). ",
                    "  По чувствительности все УЗО классифицируются на три группы:  ",
                    "       1) низкой чувствительности;",
                    "       2) средней чувствительности;",
                    "       3) высокой чувствительности. ",
                    "",
                    "   К какой группе по чувствительности относятся УЗО, ток уставки которых ",
                    "  равен 0,03 А (30 mA)?",
                    "",
                    "   Укажите номер правильного ответа.",
                },
            .AnswerReader = Reader::Lowercase,
            .Checks =
                {
                    // check 1
                    DiagnosticCheck(
                        0.6,
                        {{"&1&2&3&"},
                         {"   Ошибка: указаны номера нескольких групп, но требуется лишь один."}}),
                    // check 2
                    DiagnosticCheck(0.4, {{"&1&2&"}, {"   Ответ неверный."}}),
                    // check 3, mark 16
                    ModelCheck(0.8, 0.8, {{"&3&"}, {}}),
                },
            .Hint = {"   Требуется написать и ввести номер группы 1, 2 или 3."},
        }),
        // Question 8.
        TheoryQuestion({
            .Number = 8,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text =
                {
                    "",
                    "   В зависимости от тока срабатывания  все УЗО делятся на три группы: ",
                    "  низкой, средней и высокой чувствительности. ",
                    "  Какой из приведенных токов соответствует УЗО низкой чувствительности?  ",
                    "",
                    "   1) 10 мА;  2) 30 мА; 3) 100 мА; 4) 250 мА; 5) 500 мА; 6) 3 А. ",
                    "  Напишите номер(номера) правильного(ых) ответа(ов).",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    DiagnosticCheck(0.48, {{"&1&2&3&4&5&6&"},
                                           {"  Ошибка: слишком много номеров ответов.    "}}),
                    // check 2
                    DiagnosticCheck(0.8, {{"&1&3&", "&2&3&", "&1&4&", "&2&4&", "&3&5&", "&4&5&",
                                           "&3&6&", "&4&6&"},
                                          {"  Ошибка: указаны токи разных групп."}}),
                    // check 3
                    DiagnosticCheck(
                        0.3,
                        {{"&1&2&"}, {"   Ошибка: такой ток имеют УЗО высокой чувствительности."}}),
                    // check 4
                    DiagnosticCheck(
                        0.3, {{"&4&3&"},
                              {"  Ошибка: такой ток имеют УЗО средней чувствительности.    "}}),
                    // check 5, mark 18
                    ModelCheck(0.8, 0.9, {{"&5&6&", "&6&5&"}, {}}),
                    // check 6, marks 1/2 -> 4, 1 -> 8
                    ModelCheck(0.4, 0.4, {{"&5&6&"}, {" Ответ неполный."}}),
                },
            .Hint = {"   Не указан(ы) номер(а) правильного(ых) ответа(ов)."},
        }),
        // Question 9.
        TheoryQuestion({
            .Number = 9,
            .ClearsScreen = true,
            .EmptyLinesBefore = 2,
            .Header = "   Осталось {MinutesLeft} минут.    Вопрос {Number}",
            .Text =
                {
                    "",
                    "   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, в которой",
                    "  нейтраль источника глухо заземлена, а открытые проводящие части",
                    "  (корпуса) присоединены к заземленной нейтрали источника с помощью ",
                    "  специального проводника РЕ, не связанного с рабочей нейтралью N. ",
                    "",
                },
            .AnswerReader = Reader::Plain,
            .Checks =
                {
                    // check 1
                    SeveralDesignationsCheck(),
                    // check 2
                    DiagnosticCheck(0.2,
                                    {{"&TT&tt&" /* Latin */},
                                     {"   Неправильно: в режиме \"TT\" корпуса не занулены."}}),
                    // check 3
                    DiagnosticCheck(0.4,
                                    {{"&TNC&tnc&" /* Latin */},
                                     {"  Ошибка: в режиме TNC проводники РЕ и N  объединены. "}}),
                    // check 4
                    DiagnosticCheck(
                        0.4, {{"&IT&it&" /* Latin */},
                              {"   Неправильно: в режиме \"IT\" нейтраль изолирована от земли."}}),
                    // check 5
                    DiagnosticCheck(
                        0.2, {{"&золирован&аземлен&i&" /* mixed */},
                              {"  Ошибка. ",
                               "В ответе нет принятого в ПУЭ обозначения режима нейтрали."}}),
                    // check 6, mark 18
                    ModelCheck(0.8, 0.9, {{"&TNS&" /* Latin */, "&TN-S&" /* Latin */}, {}}),
                    // check 7, mark 14
                    ModelCheck(
                        0.8, 0.7,
                        {{"&tns&" /* Latin */, "&tn-s&" /* Latin */},
                         {"Режим нейтрали обозначается не строчными, а прописными(заглавными)",
                          "латинскими  буквами."}}),
                    // check 8
                    DiagnosticCheck(0.1, {{"&I&N&T&S&C&" /* Latin */, "&i&n&t&s&c&" /* Latin */},
                                          {"  Неправильное обозначение режима нейтрали."}}),
                },
            .Hint = {"   В Вашем ответе нет ни одного из известных обозначений режимов ",
                     "  нейтрали, принятых в ПУЭ."},
        }),
    };
    // The static vector is built once, on the first call, and C++ makes other threads wait while
    // that happens. If building it throws, the static counts as not initialised and the next call
    // tries again. Its elements are copied out of the braced list, so Question has to stay
    // copyable. Callers get a const reference to the one table, so they cannot add to it or
    // reorder it, and references to its questions stay valid between calls. State that belongs to
    // a single exam run should therefore be kept elsewhere.
    return questions;
}

}  // namespace

// This is the one function here visible outside the file; the helpers and Questions() sit in the
// unnamed namespace. The returned span points into the static vector, so copying the span is cheap
// and does not copy the questions, and it may be kept for later use until static objects are
// destroyed at exit. It covers nine questions in the order of their numbers, so question n is at
// index n - 1, for example question 9 at index 8. The .Number fields are written by hand, so
// moving an entry in the table breaks that match unless the numbers are changed as well.
std::span<const Question> TheoryQuestions1To9() { return Questions(); }

}  // namespace bank
