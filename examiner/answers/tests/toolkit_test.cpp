// The answer-matching toolkit: keyword rows, grading, diagnosis, the
// don't-know and exit tests, the readers and the messages.
#include <gtest/gtest.h>

#include "answers/toolkit.h"

#include <stdexcept>

#include "textio/utf8.h"

namespace answers {
namespace {

AnswerTable Table(std::initializer_list<std::string> keywordRows,
                  std::initializer_list<std::string> comments = {}) {
    return MakeAnswerTable({keywordRows, comments});
}

// Matching works on code points, so a Cyrillic letter is one unit and not two bytes.
std::u32string Decoded(const char* answer) { return textio::Decode(answer); }

class ToolkitTest : public ::testing::Test {
protected:
    // Must be declared before exam, which is constructed from it. Output piles up over the calls
    // of a test until ClearOutput.
    textio::ScriptedConsole console;
    Exam exam{console};
};

struct RowCase {
    const char* row;
    const char* answer;
    // Keywords found divided by all keywords of the row, the empty ones included.
    double share;
};

TEST(Matching, RowShare) {
    // Keywords are found anywhere in the answer, as exact substrings. A row can therefore leave
    // out a first letter, as "ткрытая" does, to take the word with a small or a capital initial.
    // Two of its three keywords give 2/3.
    const RowCase cases[] = {
        {"&ткрытая&проводящая&часть&", "открытая проводящая часть", 1.0},
        {"&ткрытая&проводящая&часть&", "открытая часть", 2.0 / 3},
        {"&&", "любой ответ", 0.0},  // one empty keyword, never found
        {"&a&&", "a", 0.5},          // the empty keyword still counts
        {"&TT&", "ТТ", 0.0},         // Latin keyword, Cyrillic answer
        {"&ТТ&", "ТТ", 1.0},         // Cyrillic both
        {"&TT&", "tt", 0.0},         // case counts
        {"&прямое прикосновение&", "это прямое прикосновение", 1.0},
        {"&прямое прикосновение&", "прямое  прикосновение", 0.0},
        {"&длинное слово&", "длин", 0.0},  // keyword longer than the answer
        {"&1&2&3&4&5&6&", "5 6", 2.0 / 6},
        {"abc", "abc", 0.0},      // no pair of "&": no keyword
        {"x&ab&", "ab", 1.0},     // what stands before the first "&" is no keyword
        {"&ab&cd", "cd", 0.0},    // nor what stands after the last
        {"&\xD0&", "\xD0", 1.0},  // malformed bytes on both sides meet as U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RowShare(Decoded(c.answer), SplitKeywords(c.row)), c.share)
            << c.row << " / " << c.answer;
    }
    // The "&" that closes one keyword opens the next, so "&&" at the end adds an empty third
    // keyword.
    EXPECT_EQ(SplitKeywords("&a&b c&&").Keywords, (std::vector<std::u32string>{U"a", U"b c", U""}));
}

TEST(Matching, KeywordRowsEndAtFirstFreeRow) {
    EXPECT_TRUE(IsFreeRow(""));
    EXPECT_TRUE(IsFreeRow(" &abc&"));
    EXPECT_FALSE(IsFreeRow("abc"));
    const std::u32string answer = U"abc";
    // The fitting row stands behind a free one and is not reached, so the share is 0. A blank
    // before the first "&" is enough to make a row free, as the next case shows.
    EXPECT_DOUBLE_EQ(BestShare(answer, Table({"&x&", "", "&abc&"})), 0);
    EXPECT_DOUBLE_EQ(BestShare(answer, Table({"&x&", " &abc&", "&abc&"})), 0);
    // The best row counts, not the first that matches in part: "&a&z&" gives 0.5, the row after it
    // 1.
    EXPECT_DOUBLE_EQ(BestShare(answer, Table({"&x&y&", "&a&z&", "&abc&"})), 1);
    EXPECT_DOUBLE_EQ(BestShare(answer, Table({"&x&y&", "&a&z&"})), 0.5);
    EXPECT_DOUBLE_EQ(BestShare(answer, Table({})), 0);
}

// Exactly MaxKeywordRows rows still pass and one more throws; five comment rows throw too. An
// oversized table is refused and not shortened silently.
TEST(Matching, TooManyRowsAreAFaultOfTheQuestion) {
    const std::vector<std::string> rows(MaxKeywordRows, "&a&");
    EXPECT_EQ(MakeAnswerTable({rows, {}}).Rows.size(), MaxKeywordRows);
    std::vector<std::string> more = rows;
    more.push_back("&a&");
    EXPECT_THROW(MakeAnswerTable({more, {}}), std::logic_error);
    EXPECT_THROW(MakeAnswerTable({{}, {"1", "2", "3", "4", "5"}}), std::logic_error);
}

// The two checks treat equality differently: a model check needs a share above its threshold, a
// pattern check is content with one that equals it. At 0.5 against 0.5 the first refuses and the
// second fires.
TEST_F(ToolkitTest, ShareEqualToThreshold) {
    // One keyword of two: share 0.5 exactly.
    const AnswerTable table = Table({"&a&b&"}, {"  comment"});
    const std::u32string answer = U"a";
    EXPECT_FALSE(GradeAgainstModel(exam, answer, table, 0.5, 1));
    EXPECT_EQ(console.Output(), "");
    EXPECT_EQ(exam.Counters.PointSum, 0);
    EXPECT_EQ(exam.Counters.RightCount, 0);

    EXPECT_TRUE(DiagnoseAgainstPattern(exam, answer, table, 0.5));
    EXPECT_EQ(console.Output(), "  comment\n");
    // Diagnosis writes its comment but leaves the counters alone; the wrong answer is counted by
    // the answer loop.
    EXPECT_EQ(exam.Counters.WrongCount, 0);

    console.ClearOutput();
    EXPECT_FALSE(DiagnoseAgainstPattern(exam, answer, table, 0.51));
    // Just below the share the model check accepts, and the mark is 0.5 * 1 * 20 = 10.
    EXPECT_TRUE(GradeAgainstModel(exam, answer, table, 0.49, 1));
    EXPECT_EQ(exam.Counters.PointSum, 10);
    EXPECT_EQ(console.Output(), "  Близко к истине,  оценка- \"удовлетворительно\".\n  comment\n");
}

struct MarkCase {
    const char* row;
    const char* answer;
    double weight;
    int mark;
    const char* verdict;
};

TEST_F(ToolkitTest, MarksAndVerdicts) {
    // The mark is 20 * share * weight, rounded and capped at 20: two of three keywords at weight
    // 0.9 give 12. The verdict follows the mark and not the weight. The cases on both sides of the
    // limits show 12 as satisfactory, 13 to 16 as good and 17 upwards as excellent.
    const MarkCase cases[] = {
        {"&a&", "a", 0.8, 16, "  Правильно,   оценка- \"хорошо\".\n"},
        {"&a&", "a", 0.6, 12, "  Близко к истине,  оценка- \"удовлетворительно\".\n"},
        {"&a&", "a", 0.9, 18, "  Точный ответ,   оценка- \"отлично\".\n"},
        {"&a&", "a", 0.65, 13, "  Правильно,   оценка- \"хорошо\".\n"},
        {"&a&", "a", 0.85, 17, "  Точный ответ,   оценка- \"отлично\".\n"},
        {"&a&b&", "a", 0.5, 5, "  Близко к истине,  оценка- \"удовлетворительно\".\n"},
        {"&a&b&c&", "a b", 0.9, 12, "  Близко к истине,  оценка- \"удовлетворительно\".\n"},
        {"&a&", "a", 1.0, 20, "  Точный ответ,   оценка- \"отлично\".\n"},
        {"&a&", "a", 1.5, 20, "  Точный ответ,   оценка- \"отлично\".\n"},  // capped
    };
    for (const auto& c : cases) {
        console.ClearOutput();
        // The fixture's exam lives through the whole loop, so each case sets its own start;
        // otherwise points and right answers would add up from case to case.
        exam.Counters = {4, 1, 2, 7, 1};
        // Threshold 0.3 lies below the smallest share in the table, 0.5, so every case is graded.
        EXPECT_TRUE(GradeAgainstModel(exam, Decoded(c.answer), Table({c.row}), 0.3, c.weight))
            << c.weight;
        EXPECT_EQ(exam.Counters.PointSum, 7 + c.mark) << c.weight;
        EXPECT_EQ(exam.Counters.RightCount, 2);
        EXPECT_EQ(exam.Counters.WrongCount, 2);
        EXPECT_EQ(console.Output(), c.verdict) << c.weight;
    }
    EXPECT_EQ(MarkFor(0.5, 0.5), 5);
    EXPECT_EQ(MarkFor(1, 0.45), 9);    // 9 exactly, no rounding drift
    EXPECT_EQ(MarkFor(0.5, 0.25), 3);  // 2.5 rounds away from zero
}

TEST_F(ToolkitTest, CommentRows) {
    // Comment rows 17 to 20 up to "$"; a model table skips empty rows and rows
    // beginning with "&", a pattern table skips only empty rows.
    const AnswerTable table = Table({"&a&"}, {" first", "", "&keyword-like&", " last"});
    const std::u32string answer = U"a";
    GradeAgainstModel(exam, answer, table, 0.5, 1);
    EXPECT_EQ(console.Output(), "  Точный ответ,   оценка- \"отлично\".\n first\n last\n");
    console.ClearOutput();
    DiagnoseAgainstPattern(exam, answer, table, 0.5);
    EXPECT_EQ(console.Output(), " first\n&keyword-like&\n last\n");
    console.ClearOutput();
    DiagnoseAgainstPattern(exam, answer, Table({"&a&"}, {" one", "$", " never"}), 0.5);
    EXPECT_EQ(console.Output(), " one\n");
    console.ClearOutput();
    // A "$" at the start of a row ends the comments even when text follows it, and that text is
    // not written either.
    DiagnoseAgainstPattern(exam, answer, Table({"&a&"}, {"$ at once", " never"}), 0.5);
    EXPECT_EQ(console.Output(), "");
}

TEST_F(ToolkitTest, DontKnow) {
    // The phrases are recognised in small letters or in capitals throughout. A capital initial
    // alone, as in "Не знаю" or "Забыл", does not fire, and neither does "знаю" without the
    // negation.
    const std::pair<const char*, bool> cases[] = {
        {"не знаю", true},       {"я забыла", true}, {"НЕ ЗНАЮ", true},    {"неизвестно", true},
        {"не могу знать", true}, {"не помню", true}, {"НЕИЗВЕСТНО", true}, {"ЗАБЫЛ", true},
        {"Не знаю", false},      {"знаю", false},    {"Забыл", false},
    };
    for (const auto& [answer, fires] : cases) {
        console.ClearOutput();
        exam.Counters.WrongCount = 5;
        // SaysDontKnow just judges the text; CheckDontKnow acts on the same judgement, adding one
        // wrong answer and writing the message. The counter is compared after both calls, so it
        // would also show a double count.
        EXPECT_EQ(SaysDontKnow(Decoded(answer)), fires) << answer;
        EXPECT_EQ(CheckDontKnow(exam, Decoded(answer)), fires) << answer;
        EXPECT_EQ(exam.Counters.WrongCount, fires ? 6 : 5) << answer;
        EXPECT_EQ(console.Output(), fires ? "   Очень жаль. Продолжим.\n" : "") << answer;
    }
}

TEST_F(ToolkitTest, ExitRequest) {
    // The word may be part of a longer one, as in "на выходе", so an ordinary answer containing it
    // also asks to exit. Unlike the don't-know phrases, it is taken with a capital initial as
    // well.
    const std::pair<const char*, bool> cases[] = {
        {"выход", true},     {"Выход", true},  {"ВЫХОД", true},
        {"на выходе", true}, {"вЫход", false}, {"exit", false},
    };
    for (const auto& [answer, fires] : cases) {
        console.ClearOutput();
        // Set back for each case, since a request from the case before would otherwise still stand
        // when the next answer should not fire.
        exam.ExitRequested = false;
        exam.Counters.WrongCount = 0;
        EXPECT_EQ(AsksToExit(Decoded(answer)), fires) << answer;
        EXPECT_EQ(CheckExitRequest(exam, Decoded(answer)), fires) << answer;
        EXPECT_EQ(exam.ExitRequested, fires) << answer;
        EXPECT_EQ(exam.Counters.WrongCount, fires ? 1 : 0) << answer;
        EXPECT_EQ(console.Output(), fires ? "   Прерываем работу.\n" : "") << answer;
    }
}

// Empty lines and lines with Cyrillic capitals are refused and read again, with the number of
// capitals reported. The count leaves out "Ё", so "ЁЖИК" reports 3. Latin capitals are no
// obstacle, so "ёжик ABC" is returned and "next" stays unread.
TEST(ToolkitReaders, LowercaseAnswerRefusesCyrillicCapitals) {
    textio::ScriptedConsole console({"", "Выход", "ЁЖИК", "ёжик ABC", "next"});
    Exam exam(console);
    EXPECT_EQ(ReadLowercaseAnswer(exam), "ёжик ABC");
    EXPECT_EQ(console.Output(),
              "  Напишите ответ прописными(малыми) буквами и/или цифрами и нажмите \"ВВОД\"\n"
              "------------------------------\n"
              "       Нет ответа, повторим ввод!\n"
              "       Имеется 1 строчных(больших) букв в Вашем ответе, повторим ввод!\n"
              "       Имеется 3 строчных(больших) букв в Вашем ответе, повторим ввод!\n"
              "        --------------------------\n");
    EXPECT_EQ(CountCyrillicCapitals("АЯЁаяё"), 2);
    EXPECT_EQ(CountCyrillicCapitals("ABCXYZ"), 0);
}

// The plain reader refuses just the empty line and takes capitals as they are. After a refusal the
// five blanks of the input position are written again, which is why they precede the closing rule
// here.
TEST(ToolkitReaders, PlainAnswer) {
    textio::ScriptedConsole console({"", "ВЫХОД"});
    Exam exam(console);
    EXPECT_EQ(ReadAnswer(exam), "ВЫХОД");
    EXPECT_EQ(console.Output(),
              "\n  Напишите Ваш ответ и нажмите \"ВВОД\".\n------------------------------\n"
              "       Нет ответа, повторим ввод!\n     ------------------------------\n");
}

TEST(ToolkitReaders, AnswerKeepsEightyCharacters) {
    std::string longAnswer;
    for (int i = 0; i < 100; ++i) longAnswer += "ж";
    textio::ScriptedConsole console({longAnswer, longAnswer});
    Exam exam(console);
    // The limit counts characters and not bytes: 80 letters of two UTF-8 bytes each make 160
    // bytes. Cutting at 80 bytes would keep just 40 letters.
    EXPECT_EQ(ReadAnswer(exam), longAnswer.substr(0, 160));
    EXPECT_EQ(ReadLowercaseAnswer(exam), longAnswer.substr(0, 160));
}

TEST(ToolkitReaders, EndOfInput) {
    for (bool lowercase : {false, true}) {
        // The empty line is refused, and the repeated read then meets the end of input. Both
        // readers must return no value and set InputEnded instead of asking forever.
        textio::ScriptedConsole console({""});
        Exam exam(console);
        EXPECT_EQ(lowercase ? ReadLowercaseAnswer(exam) : ReadAnswer(exam), std::nullopt);
        EXPECT_TRUE(exam.InputEnded);
    }
}

TEST_F(ToolkitTest, Messages) {
    // A single attempt writes nothing, so a question that allows one try ends without the line
    // that counts attempts.
    ReportFailedAttempts(exam, 1);
    EXPECT_EQ(console.Output(), "");
    ReportFailedAttempts(exam, 3);
    SayUnclearAnswer(exam);
    EXPECT_EQ(console.Output(),
              "\n  Вы сделали 3 безуспешных попытки ответа на поставленный вопрос.\n Достаточно.\n"
              "  Непонятный ответ. \n");
}

}  // namespace
}  // namespace answers
