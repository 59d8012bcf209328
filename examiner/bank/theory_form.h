#pragma once
// The common form of the theory questions (1 to 9 and 18 to 20): a screen of
// text, a reader, the checks in order, then the don't-know and exit tests,
// and the hint. They draw nothing and have no variant.
#include <string>
#include <utility>
#include <vector>

#include "answers/question.h"

namespace bank {

struct TheoryForm {
    int Number = 0;
    bool ClearsScreen = true;
    int EmptyLinesBefore = 0;       // empty lines before the header line
    std::string Header;             // with {MinutesLeft} and {Number}
    std::vector<std::string> Text;  // the lines after the header line
    answers::Reader AnswerReader = answers::Reader::Plain;
    std::vector<answers::Step> Checks;  // diagnostic and model checks in order
    std::vector<std::string> Hint;
};

// The check of an answer that names several earthing systems at once where
// one is asked for, the same in the questions that ask for one designation.
inline answers::Step SeveralDesignationsCheck() {
    return answers::DiagnosticCheck(
        0.6, {{"&TT&TN&IT&" /* Latin */, "&tt&tn&it&" /* Latin */},
              {"   Ошибка: приведены обозначения сразу нескольких режимов нейтрали, ",
               "  а требуется лишь одно."}});
}

// The question of the form: the empty lines, the header and the text come
// before any answer; the don't-know test and the exit test follow the last
// check.
inline answers::Question TheoryQuestion(TheoryForm form) {
    answers::Question q;
    q.Number = form.Number;
    q.AnswerReader = form.AnswerReader;
    q.ClearsScreen = form.ClearsScreen;
    q.LinesAbove.assign(static_cast<std::size_t>(form.EmptyLinesBefore), std::string());
    q.LinesAbove.push_back(std::move(form.Header));
    for (std::string& line : form.Text) q.LinesAbove.push_back(std::move(line));
    q.Steps = std::move(form.Checks);
    q.Steps.push_back(answers::DontKnowTest());
    q.Steps.push_back(answers::ExitTest());
    q.Hint = std::move(form.Hint);
    q.MaxAttempts = 1;
    return q;
}

}  // namespace bank
