// Scheme identification questions 10 to 13: the scheme of a 380/220 V
// network is drawn and the student names its neutral-earthing mode as the
// rules and the standard write it (TT, TN-S, TN-C, IT). The usual wrong
// answers (several designations, words, another mode, a missing third
// letter) get their own explanations; lower-case or Cyrillic letters and
// words earn reduced marks. Keyword rows made only of letters that look alike
// in both alphabets are marked Latin or Cyrillic.
#include <string>
#include <utility>
#include <vector>

#include "answer_names.h"
#include "bank/bank.h"
#include "bank/graphic_form.h"
#include "screen/scheme.h"

namespace bank {
namespace {

using screen::ConsumerKind;

// Empty lines of the band that the scheme is drawn in.
constexpr int kBandLines = 14;

// A graphic question without a variant: the lines above, the band, the
// legend, then the scheme.
Question IdentificationQuestion(GraphicForm form) {
    form.BandLines = kBandLines;
    return GraphicQuestion(std::move(form));
}

// Consumer 1 (Q1, R1) and consumer 2 (Q2, R2) at their usual places; no
// earth carries an "Rt" label and no fault is marked.
screen::ConsumerSpec Consumer1(ConsumerKind kind) { return {kind, {17, 4}, {"Q1", "R1", ""}}; }
screen::ConsumerSpec Consumer2(ConsumerKind kind) { return {kind, {28, 4}, {"Q2", "R2", ""}}; }

// TT: residual-current device at Q with the relay label "Y30", the "T" of
// the transformer a little higher than usual, and both consumers with the
// dashed residual-current device.
screen::SchemeSpec TtScheme() {
    screen::SchemeSpec s;
    s.type = screen::NetworkType::Tt;
    s.head.rcdAtQ = true;
    s.head.relayLabel = {
        "Y30", {6.5, 3.8, 1.0 / 6}, screen::HJustify::Centre, screen::VJustify::Top};
    s.head.transformerLabelDy = 1.5;
    s.consumers = {Consumer1(ConsumerKind::RcdDashed), Consumer2(ConsumerKind::RcdDashed)};
    return s;
}

// TN-S and TN-C: repeated earth electrodes on the PE or PEN bus.
screen::SchemeSpec RepeatedEarthScheme(screen::NetworkType type, ConsumerKind consumers) {
    screen::SchemeSpec s;
    s.type = type;
    s.head.repeatedEarths = {14, 25};
    s.consumers = {Consumer1(consumers), Consumer2(consumers)};
    return s;
}

// IT: a four-pole consumer and a three-pole one.
screen::SchemeSpec ItScheme() {
    screen::SchemeSpec s;
    s.type = screen::NetworkType::It;
    s.consumers = {Consumer1(ConsumerKind::FourPole), Consumer2(ConsumerKind::ThreePole)};
    return s;
}

// The checks that more than one of these questions asks in the same words.

// The word "earthed" instead of a designation (questions 10 to 12).
Step EarthedWordCheck() {
    return ModelCheck(
        0.4, 0.4,
        {{"&ЗЕМЛ&земл&"},
         {"   Ответ \"заземленная\" неточен: по ПУЭ режим нейтрали обозначается заглавными ",
          "  латинскими буквами."}});
}

// Several designations where one is asked for (questions 12 and 13).
Step InsteadOfOneCheck() {
    return DiagnosticCheck(
        0.6,
        {{"&TN&TT&IT&" /* Latin */, "&tn&tt&it&" /* Latin */},
         {"   Вместо одного приведены несколько обозначений режимов нейтрали.", "  Это ошибка. "}});
}

const std::vector<Question>& Questions() {
    static const std::vector<Question> questions = {
        // Question 10: TT network, right answer TT.
        IdentificationQuestion({
            .Number = 10,
            .Above = {"", "  Осталось {MinutesLeft} минут.   Вопрос {Number}",
                      "   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, ",
                      "схема которой приведена на рисунке."},
            .Below = {"  T - трансформатор 10/0.4;  УЗО - устройство защитного отключения;",
                      "  R - электроприемник."},
            .Scheme = TtScheme(),
            .Steps =
                {
                    // step 1
                    DiagnosticCheck(
                        0.6, {{"&TN&TT&IT&" /* Latin */, "&tn&tt&it&" /* Latin */},
                              {"   Ошибка: приведено несколько обозначений режима нейтрали, ",
                               "  но требуется лишь одно."}}),
                    // step 2
                    DiagnosticCheck(
                        0.3,
                        {{"&изоли&нейт&"},
                         {"   Ошибка: в соответствии с ГОСТ режим нейтрали обозначается латинскими ",
                          " заглвными буквами."}}),
                    // step 3
                    DiagnosticCheck(
                        0.4,
                        {{"&TN&tn&" /* Latin */, "&TNC&tnc&" /* Latin */, "&TNS&tns&" /* Latin */},
                         {"   Ошибка: в схеме TN корпуса соединены с нейтралью, источника,  ",
                          " а на приведенной схеме корпуса с нейтралью не соединены."}}),
                    ExitTest(),  // step 4
                    // step 5
                    DiagnosticCheck(
                        0.4,
                        {{"&IT&it&" /* Latin */},
                         {"   Ошибка: в режиме  IT нейтраль изолирована от земли, а на данной ",
                          "  схеме она заземлена."}}),
                    // step 6
                    DiagnosticCheck(0.2,
                                    {{"&n&N&i&I&" /* Latin */},
                                     {"   Неправильное обозначение данного режима нейтрали. "}}),
                    // step 7
                    EarthedWordCheck(),
                    // step 8
                    ModelCheck(
                        0.8, 0.7,
                        {{"&tt&" /* Latin */, "&тт&" /* Cyrillic */, "&ТТ&" /* Cyrillic */},
                         {"   Замечание: в обозначении должны быть использованы прописные (заглавные)",
                          "  латинские буквы. "}}),
                    // step 9
                    ModelCheck(
                        0.8, 0.9,
                        {{"&TT&" /* Latin */, "&tt&" /* Latin */, "&ТТ&" /* Cyrillic */}, {}}),
                    DontKnowTest(),  // step 10
                },
            .Hint = {" Требовалось обозначение режима нейтрали, соответствующее ПУЭ и ГОСТу. "},
        }),
        // Question 11: TN-S network, right answer TN-S.
        IdentificationQuestion({
            .Number = 11,
            .Above = {"       ", " Осталось {MinutesLeft} минут.  Вопрос {Number}",
                      "   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, ",
                      "схема которой приведена на рисунке."},
            .Below = {"  T - трансформатор 10/0.4;  Q,Q1,Q2 - автоматические выключатели;",
                      "  R1,R2 - электроприемники."},
            .Scheme = RepeatedEarthScheme(screen::NetworkType::TnS, ConsumerKind::FourPole),
            .Steps =
                {
                    // step 1
                    DiagnosticCheck(
                        0.6, {{"&TN&TT&IT&" /* Latin */, "&tn&tt&it&" /* Latin */},
                              {"   Ошибка: приведены несколько обозначений режимов нейтрали, ",
                               "  но требуется только одно. "}}),
                    // step 2
                    DiagnosticCheck(
                        0.3,
                        {{"&изолир&ИЗОЛИР&"},
                         {"   Двойная ошибка: обозначение режима нейтрали не соответствует ПУЭ и ГОСТ,",
                          "  и нейтраль не изолирована, а заземлена. "}}),
                    // step 3
                    DiagnosticCheck(
                        0.4,
                        {{"&TT&tt&" /* Latin */, "&ТТ&тт&" /* Cyrillic */},
                         {"   Ошибка: В режиме ТТ корпуса не присоединены к нейтрали источника. "}}),
                    ExitTest(),  // step 4
                    // step 5
                    DiagnosticCheck(0.4,
                                    {{"&IT&it&" /* Latin */},
                                     {"   Ошибка: в режиме IT нейтраль изолирована от земли! "}}),
                    // step 6
                    DiagnosticCheck(
                        0.4, {{"&TNC&tnc&" /* Latin */},
                              {"   Ошибка: в схеме TNC провода \"N\" и \"PE\" совмещены!  "}}),
                    // step 7
                    EarthedWordCheck(),
                    // step 8
                    ModelCheck(
                        0.8, 0.7,
                        {{"&tns&" /* Latin */, "&Tns&" /* Latin */, "&TNs&" /* Latin */,
                          "&tn-s&" /* Latin */},
                         {"   Замечание: в обозначении должны быть использованы не строчные, ",
                          "  а прописные (заглавные) латинские буквы. "}}),
                    // step 9
                    ModelCheck(0.8, 0.9, {{"&TNS&" /* Latin */, "&TN-S&" /* Latin */}, {}}),
                    // step 10
                    ModelCheck(0.4, 0.5,
                               {{"&TN&tn&" /* Latin */},
                                {"   Ответ неточный: отсутствует третья буква обозначения."}}),
                    DontKnowTest(),  // step 11
                },
            .Hint = {"   Для приведенной схемы нужно дать принятое в ГОСТ и ПУЭ обозначение ",
                     "системы заземления нейтрали. "},
        }),
        // Question 12: TN-C network, right answer TN-C.
        IdentificationQuestion({
            .Number = 12,
            .Above = {" Осталось {MinutesLeft} минут.   Вопрос {Number}",
                      "   Напишите принятое в ПУЭ обозначение режима нейтрали сети НН, ",
                      "  схема которой приведена на рисунке."},
            .Below = {"  T - трансформатор 10/0.4;  Q,Q1,Q2 - автоматические выключатели;",
                      "  R - электроприемник."},
            .Scheme = RepeatedEarthScheme(screen::NetworkType::TnC, ConsumerKind::Pen),
            .Steps =
                {
                    // step 1
                    InsteadOfOneCheck(),
                    // step 2
                    DiagnosticCheck(
                        0.2,
                        {{"&золир&ЗОЛИР&"},
                         {"   Двойная ошибка: обозначение режима нейтрали не соответствует ПУЭ и ГОСТ,",
                          "  и нейтраль не изолирована, а заземлена. "}}),
                    // step 3
                    DiagnosticCheck(
                        0.2,
                        {{"&TT&tt&ТТ&тт&" /* mixed */},
                         {"   Ошибка: в режиме \"ТТ\" корпуса не соединены с нейтралью источника."}}),
                    ExitTest(),  // step 4
                    // step 5
                    DiagnosticCheck(0.4, {{"&IT&it&" /* Latin */},
                                          {"   Ошибка: в сети \"IT\" нейтраль не заземлена. "}}),
                    // step 6
                    DiagnosticCheck(0.4,
                                    {{"&TNS&tns&" /* Latin */},
                                     {"   Ошибка: в сети TNS провода \"N\" и \"PE\" разделены! "}}),
                    // step 7
                    EarthedWordCheck(),
                    // step 8
                    ModelCheck(
                        0.8, 0.7,
                        {{"&tnc&" /* Latin */, "&Tnc&" /* Latin */, "&TNc&" /* Latin */,
                          "&tn-c&" /* Latin */},
                         {"   Замечание: в обозначении должны быть использованы прописные (заглавные)",
                          "  латинские буквы. "}}),
                    // step 9
                    ModelCheck(0.8, 0.9, {{"&TNC&" /* Latin */, "&TN-C&" /* Latin */}, {}}),
                    // step 10
                    ModelCheck(0.4, 0.5,
                               {{"&TN&tn&" /* Latin */},
                                {"   Ответ неточный: не хватает третьей буквы обозначения."}}),
                    DontKnowTest(),  // step 11
                },
            .Hint = {"   Не приведено соответствующее ПУЭ обозначение режима нейтрали сети. "},
        }),
        // Question 13: IT network, right answer IT.
        IdentificationQuestion({
            .Number = 13,
            .Above = {"   Осталось {MinutesLeft} минут.   Вопрос {Number}",
                      "   Приведите принятое в ПУЭ обозначение режима нейтрали сети НН, ",
                      "схема которой приведена на рисунке."},
            .Below = {"  T - трансформатор 10/0.4 кВ;  Q,Q1,Q2 - выключатели;  ",
                      "  R1,R2 -электроприемники; CPI - устройство контроля изоляции."},
            .Scheme = ItScheme(),
            .Steps =
                {
                    // step 1
                    InsteadOfOneCheck(),
                    // step 2
                    DiagnosticCheck(
                        0.4,
                        {{"&ЗЕМЛ&земл&"},
                         {"   Ошибка: в приведенной схеме между нейтралью и землей включено CPI, ",
                          "  имеющее высокое сопротивление. "}}),
                    // step 3
                    DiagnosticCheck(
                        0.4,
                        {{"&TN&tn&" /* Latin */, "&TNC&tnc&" /* Latin */, "&TNS&tns&" /* Latin */},
                         {"   Ошибка: в сети TN нейтраль глухо заземлена, а в приведенной схеме  ",
                          "  между нейтралью и землей включено CPI, имеющее высокое сопротивление."}}),
                    // step 4
                    DiagnosticCheck(
                        0.4,
                        {{"&TT&tt&" /* Latin */},
                         {"   Ошибка: в сети TТ нейтраль глухо заземлена, а в приведенной схеме  ",
                          "  между нейтралью и землей включено CPI, имеющее высокое сопротивление."}}),
                    ExitTest(),      // step 5
                    DontKnowTest(),  // step 6
                    // step 7
                    ModelCheck(
                        0.4, 0.4,
                        {{"&ЗОЛИРОВ&золиров&"},
                         {"   Ответ неточен: по ПУЭ режим нейтрали обозначается заглавными латинскими ",
                          "  буквами."}}),
                    // step 8
                    ModelCheck(
                        0.8, 0.7,
                        {{"&it&" /* Latin */, "&It&" /* Latin */, "&iT&" /* Latin */},
                         {"   Замечание: в обозначении должны быть использованы не строчные, ",
                          "  а прописные (заглавные) латинские буквы. "}}),
                    // step 9
                    ModelCheck(0.8, 0.9, {{"&IT&" /* Latin */}, {}}),
                },
            .Hint = {"   Режим нейтрали по ПУЭ обозначается заглавными латинскими буквами.  "},
        }),
    };
    return questions;
}

}  // namespace

std::span<const answers::Question> IdentificationQuestions() { return Questions(); }

}  // namespace bank
