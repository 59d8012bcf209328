/*
 * Exercises the 80 by 30 character grid that lies over a Raster, and the line editor that echoes
 * keys into it. Text and line ends move a cursor; at the bottom row a line end scrolls the cells,
 * the pixels and the labels together, and the rows that leave the top stay readable under their
 * document numbers. The editor is fed one byte at a time and answers each with a Result, so the
 * tests check that answer, the collected line and the echoed cells. The fixture puts the shared
 * raster into graphics mode before each test body.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/line_editor.h"
#include "textio/utf8.h"

namespace screen {
namespace {

// Trailing blanks are cut so that expected rows need not be padded to 80 columns. A typed space at
// the end of a row therefore looks the same as an untouched cell.
std::string Row(const TextScreen& t, int row) {
    std::u32string s = t.RowText(row);
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return textio::Encode(s);
}

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { raster.EnterGraphics(); }
    // Declared before text, which is constructed from it: members are initialised in declaration
    // order.
    Raster raster;
    TextScreen text{raster};
};

TEST_F(TextScreenTest, LinesGoToSuccessiveRowsFromTheTopLeft) {
    text.Write("  Осталось 9 минут.");
    text.EndLine();
    text.EndLine();
    text.Write("Дано");
    EXPECT_EQ(Row(text, 0), "  Осталось 9 минут.");
    EXPECT_EQ(Row(text, 1), "");
    EXPECT_EQ(Row(text, 2), "Дано");
    EXPECT_EQ(text.CursorRow(), 2);
    EXPECT_EQ(text.CursorColumn(), 4);  // characters, not bytes
}

TEST_F(TextScreenTest, WrapsAfterColumnEighty) {
    text.Write(std::string(79, 'a'));
    EXPECT_EQ(text.CursorColumn(), 79);
    // Column 79 is the last one, so 'b' still fits there and 'c' starts row 1.
    text.Write("bc");
    EXPECT_EQ(Row(text, 0), std::string(79, 'a') + "b");
    EXPECT_EQ(Row(text, 1), "c");
    // A line end right after a full row leaves that row's successor empty.
    TextScreen other(raster);
    // The 80th character already moves the cursor to row 1, so the line end that follows takes it
    // from there to row 2.
    other.Write(std::string(80, 'x'));
    other.EndLine();
    EXPECT_EQ(other.CursorRow(), 2);
}

TEST_F(TextScreenTest, ScrollingAtRowThirtyMovesThePictureToo) {
    raster.Line(0, 16, 639, 16);  // top pixel row of text row 1
    raster.OutTextXY(100, 40, "Q1", HJustify::Left, VJustify::Top, 1);
    // The first 29 line ends take the cursor from row 0 to row 29; the 30th finds no row below and
    // scrolls by one text row, 16 pixels. The line at y 16 thus lands on y 0, and the label's top
    // goes from 40 to 24.
    for (int i = 0; i < 30; ++i) {
        text.Write("line " + std::to_string(i));
        text.EndLine();
    }
    // 30 line ends from row 0: the last one scrolled once.
    EXPECT_EQ(Row(text, 0), "line 1");
    EXPECT_EQ(Row(text, 28), "line 29");
    EXPECT_EQ(Row(text, 29), "");
    EXPECT_EQ(text.CursorRow(), 29);
    EXPECT_EQ(raster.RowRuns(0), "0-639");
    // Empty here shows that the pixels were moved up and not merely copied.
    EXPECT_EQ(raster.RowRuns(16), "");
    ASSERT_EQ(raster.Labels().size(), 1u);
    EXPECT_EQ(raster.Labels()[0].top, 24);
}

TEST_F(TextScreenTest, BackspaceBlanksTheCellBeforeTheCursor) {
    // The 80 characters leave the cursor at the start of row 1. The first Backspace removes 'b'
    // there, the second crosses back to row 0 and blanks its column 79.
    text.Write(std::string(80, 'a'));
    text.Write("b");
    text.Backspace();
    text.Backspace();
    EXPECT_EQ(text.CursorRow(), 0);
    EXPECT_EQ(text.CursorColumn(), 79);
    EXPECT_EQ(Row(text, 0), std::string(79, 'a'));
    EXPECT_EQ(Row(text, 1), "");
}

TEST_F(TextScreenTest, ControlCharactersOtherThanLineEndsAreNotShown) {
    text.Write("a\tb\x07");
    // The tab and the bell took no cell, so 'c' lands in column 2. The carriage return goes back
    // to column 0 without blanking the row, which is why 'd' then replaces only the 'a'.
    text.Write("c\r");
    text.Write("d\ne");
    EXPECT_EQ(Row(text, 0), "dbc");
    EXPECT_EQ(Row(text, 1), "e");
}

// ---- Line editor ----

struct EditCase {
    // Becomes part of the test's name, so it has to be made of letters and digits.
    const char* name;
    // Raw bytes as a terminal sends them: a Cyrillic letter takes two, and so reaches the editor
    // in two Feed calls.
    std::string keys;
    std::string line;    // the line when the editor says Done
    std::string screen;  // row 0 afterwards
};

// GoogleTest calls this to describe a failing case; the keys are escaped because they hold bytes
// such as 0x1b and 0x7f.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name << ": keys " << textio::EscapeControls(c.keys);
}

class LineEditorTest : public TextScreenTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorTest, EchoesAndEdits) {
    const EditCase& c = GetParam();
    // The prompt is written before the editor exists and is not part of its line. Rubbing out must
    // stop at it: in CtrlHIsBackspaceToo the third Ctrl-H finds the line empty and leaves "> "
    // alone.
    text.Write("> ");
    LineEditor editor(text);
    LineEditor::Result last = LineEditor::Result::Pending;
    for (char key : c.keys) {
        // The cast keeps bytes above 0x7f from going negative where char is signed.
        last = editor.Feed(static_cast<unsigned char>(key));
        if (last == LineEditor::Result::Done) break;
    }
    EXPECT_EQ(last, LineEditor::Result::Done);
    EXPECT_EQ(editor.Line(), c.line);
    EXPECT_EQ(Row(text, 0), c.screen);
}

// Some key strings are split in two because a hex escape takes in every hex digit after it: "\x08"
// directly followed by 'c' would be read as one escape. In C1ControlsAreFiltered only the control
// character itself is dropped; it does not open a sequence, so the "2J" behind it is kept as typed
// text.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorTest,
    ::testing::Values(EditCase{"Plain", "TN-C\n", "TN-C", "> TN-C"},
                      EditCase{"CarriageReturnEnds", "IT\r", "IT", "> IT"},
                      EditCase{"Cyrillic", "не знаю\n", "не знаю", "> не знаю"},
                      EditCase{"BackspaceRemovesOneCharacterNotOneByte", "ТТ\x7fT\n", "ТT", "> ТT"},
                      EditCase{"CtrlHIsBackspaceToo",
                               "ab\x08\x08\x08"
                               "c\n",
                               "c", "> c"},
                      EditCase{"CtrlUClearsTheLine", "abc\x15xy\n", "xy", "> xy"},
                      EditCase{"ArrowKeysAreSkipped", "a\x1b[Db\x1bOA\n", "ab", "> ab"},
                      EditCase{"CtrlDInsideALineIsIgnored",
                               "a\x04"
                               "b\n",
                               "ab", "> ab"},
                      // C1 controls (CSI U+009B, U+0085) and bidirectional formatting
                      // characters (U+202E, U+2066, U+200F, U+061C) are neither echoed nor kept.
                      EditCase{"C1ControlsAreFiltered",
                               "a\xC2\x9B"
                               "2J\xC2\x85"
                               "b\n",
                               "a2Jb", "> a2Jb"},
                      EditCase{"BidiCharactersAreFiltered",
                               "\xE2\x80\xAE"
                               "ab\xE2\x81\xA6\xE2\x80\x8F\xD8\x9C"
                               "c\n",
                               "abc", "> abc"}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

TEST_F(TextScreenTest, CtrlDOnAnEmptyLineIsTheEndOfInput) {
    LineEditor editor(text);
    EXPECT_EQ(editor.Feed('a'), LineEditor::Result::Changed);
    // Rubbing out the 'a' makes the line empty again. What counts for Ctrl-D is what the line
    // holds now, not whether anything was typed.
    EXPECT_EQ(editor.Feed(0x7f), LineEditor::Result::Changed);
    EXPECT_EQ(editor.Feed(0x04), LineEditor::Result::EndOfInput);
}

TEST_F(TextScreenTest, EditorTakesAtMost255Characters) {
    LineEditor editor(text);
    // The last 45 of the 300 characters are dropped, and the line keeps its first 255.
    for (int i = 0; i < 300; ++i) editor.Feed('x');
    EXPECT_EQ(editor.Line(), std::string(255, 'x'));
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

// ---- Characters of other widths ----

TEST_F(TextScreenTest, WideCharactersTakeTwoColumnsAndMarksNone) {
    // 'a' is in column 0, the wide character in columns 1 and 2, 'b' in column 3, which leaves the
    // cursor at 4.
    text.Write("a漢b");
    EXPECT_EQ(text.CursorColumn(), 4);
    EXPECT_EQ(text.CellText(0, 1), U"漢");
    // An empty string marks a right half and sets it apart from a blank cell, which holds one
    // space. Cell reports a space for it all the same.
    EXPECT_EQ(text.CellText(0, 2), U"");  // the right half
    EXPECT_EQ(text.Cell(0, 2), U' ');
    text.Write("e\u0301");  // e and a combining acute accent
    EXPECT_EQ(text.CursorColumn(), 5);
    EXPECT_EQ(text.CellText(0, 4), U"e\u0301");
    text.Write("🙂");
    EXPECT_EQ(text.CursorColumn(), 7);
    EXPECT_EQ(Row(text, 0), "a漢be\u0301🙂");
    // The caller names the character it removes, since its width decides how far the cursor goes
    // back: two columns here, none for the accent below, which is only taken off the 'e' it
    // joined.
    text.Backspace(U'🙂');
    EXPECT_EQ(text.CursorColumn(), 5);
    text.Backspace(U'\u0301');
    EXPECT_EQ(text.CursorColumn(), 5);
    EXPECT_EQ(text.CellText(0, 4), U"e");
    text.Backspace(U'e');
    text.Backspace(U'b');
    text.Backspace(U'漢');
    EXPECT_EQ(text.CursorColumn(), 1);
    EXPECT_EQ(Row(text, 0), "a");
}

TEST_F(TextScreenTest, AWideCharacterThatDoesNotFitGoesToTheNextRow) {
    // One cell is left in row 0, too few for a character of two columns. Column 79 stays blank and
    // the character takes columns 0 and 1 of row 1.
    text.Write(std::string(79, 'a'));
    text.Write("漢");
    EXPECT_EQ(text.CursorRow(), 1);
    EXPECT_EQ(text.CursorColumn(), 2);
    EXPECT_EQ(Row(text, 0), std::string(79, 'a'));
    EXPECT_EQ(Row(text, 1), "漢");
    text.Backspace(U'漢');
    text.Backspace(U'a');  // back over the skipped cell to the last 'a'
    EXPECT_EQ(text.CursorRow(), 0);
    EXPECT_EQ(text.CursorColumn(), 78);
    EXPECT_EQ(Row(text, 0), std::string(78, 'a'));
}

TEST_F(TextScreenTest, AMarkRubbedOutAfterTheSkippedCellLeavesItSkipped) {
    // The mark typed at the start of the row has nothing to join (the cell
    // before the cursor is the skipped one); rubbing it out changes nothing,
    // and the next character rubbed out is still the last 'a'.
    text.Write(std::string(79, 'a'));
    text.Write("漢");
    text.Backspace(U'漢');
    // Put while the cursor is at column 0 of row 1, where removing the wide character left it.
    text.Put(U'\u0301');
    EXPECT_EQ(text.CellText(0, 79), U" ");
    text.Backspace(U'\u0301');
    EXPECT_EQ(text.CellText(0, 79), U" ");
    text.Backspace(U'a');
    EXPECT_EQ(text.CursorRow(), 0);
    EXPECT_EQ(text.CursorColumn(), 78);
    EXPECT_EQ(Row(text, 0), std::string(78, 'a'));
}

// ---- The document ----

TEST_F(TextScreenTest, RowsThatScrollOffAreKeptWithTheirPicture) {
    text.Write("header");
    text.EndLine();
    raster.Line(0, 16, 639, 16);  // top pixel row of text row 1
    for (int i = 1; i < 32; ++i) {
        text.Write("line " + std::to_string(i));
        text.EndLine();
    }
    // 32 line ends from row 0: two rows went off the top.
    EXPECT_EQ(text.HistoryRows(), 3);
    // The 3 rows of history and the 30 of the screen.
    EXPECT_EQ(text.DocumentRows(), 33);
    const ScreenRow header = text.Row(0);
    EXPECT_EQ(header.cells[0], U"h");
    EXPECT_FALSE(header.HasPixels());
    const ScreenRow line1 = text.Row(1);
    EXPECT_EQ(line1.cells[0], U"l");
    // Pixel coordinates count from the top of the row's own strip: y 16 of the raster is y 0 of
    // row 1.
    EXPECT_TRUE(line1.ArtPixel(0, 0));
    EXPECT_TRUE(line1.ArtPixel(639, 0));
    EXPECT_FALSE(line1.ArtPixel(0, 1));
    // The screen row 0 is document row 3.
    EXPECT_EQ(text.Row(3).cells[5], U"3");
    EXPECT_EQ(Row(text, 0), "line 3");
}

TEST_F(TextScreenTest, LabelsPlacedBeforeAScrollMoveWithTheirRow) {
    raster.OutTextXY(100, 40, "Q1", HJustify::Left, VJustify::Top,
                     1);  // middle in row 2, columns 13, 14
    EXPECT_EQ(text.Row(2).labels.substr(13, 2), U"Q1");
    for (int i = 0; i < 30; ++i) text.EndLine();
    // One scroll: document row 2 is screen row 1 now, and so is the label.
    ASSERT_EQ(text.HistoryRows(), 1);
    EXPECT_EQ(text.Row(2).labels.substr(13, 2), U"Q1");
    // Screen row 2, where the label was first drawn, is document row 3 after the scroll; a label
    // left behind would show up here. Columns without a label hold zero, not a space.
    EXPECT_EQ(text.Row(3).labels, std::u32string(80, 0));
}

TEST_F(TextScreenTest, TheRowsInPlaceAreTheRowsCopied) {
    raster.Line(0, 20, 639, 20);
    raster.OutTextXY(100, 40, "Q1", HJustify::Left, VJustify::Top, 1);
    text.Write("a漢");
    for (int i = 0; i < 31; ++i) text.EndLine();
    text.Write("b");
    ASSERT_EQ(text.HistoryRows(), 2);
    // Rows 0 and 1 are in the history, 2 is the top row of the screen and 31 the cursor's row, so
    // both kinds of storage and their border are compared.
    for (int d : {0, 1, 2, 31}) {
        const ScreenRow row = text.Row(d);
        EXPECT_EQ(std::vector<std::u32string>(text.DocumentCells(d), text.DocumentCells(d) + 80),
                  row.cells)
            << d;
        EXPECT_EQ(std::u32string(text.DocumentLabels(d), 80), row.labels) << d;
        EXPECT_EQ(std::vector<std::uint8_t>(text.DocumentArt(d),
                                            text.DocumentArt(d) + ScreenRow::kStripBytes),
                  row.art)
            << d;
        EXPECT_EQ(std::vector<std::uint8_t>(text.DocumentGlyphs(d),
                                            text.DocumentGlyphs(d) + ScreenRow::kStripBytes),
                  row.glyphs)
            << d;
    }
    // Fixed contents are checked too, because the comparisons above would also pass if both ways
    // of reading gave blank rows.
    EXPECT_EQ(text.Row(0).cells[1], U"漢");
    EXPECT_TRUE(text.Row(1).ArtPixel(0, 4));
    EXPECT_EQ(text.Row(2).labels.substr(13, 2), U"Q1");
    EXPECT_EQ(text.Row(31).cells[0], U"b");
}

TEST_F(TextScreenTest, StampsChangeWithTheRowOrThePictureAndMoveWithTheRow) {
    text.Write("a");
    const auto first = text.RowStamp(0);
    const auto second = text.RowStamp(1);
    text.Write("b");
    EXPECT_NE(text.RowStamp(0), first);
    EXPECT_EQ(text.RowStamp(1), second);
    raster.Plot(1, 1);
    // The pixel lies in row 0, yet the stamp of row 1 has to change as well: a stamp reacts to the
    // picture beyond its own row's strip.
    EXPECT_NE(text.RowStamp(1), second);
    const auto row5 = text.RowStamp(5);
    // The cursor passes over row 5 and the last line end scrolls the screen; neither may count as
    // a change of that row.
    for (int i = 0; i < 30; ++i) text.EndLine();
    // Document row 5 is the same row, now one row higher on the screen.
    EXPECT_EQ(text.RowStamp(5), row5);
    EXPECT_EQ(text.HistoryRows(), 1);
}

// ---- Keys that move the view or redraw ----

struct ViewKeyCase {
    const char* name;
    std::string keys;
    LineEditor::Result result;  // of the last key
};

void PrintTo(const ViewKeyCase& c, std::ostream* out) {
    *out << c.name << ": keys " << textio::EscapeControls(c.keys);
}

class ViewKeyTest : public TextScreenTest, public ::testing::WithParamInterface<ViewKeyCase> {};

TEST_P(ViewKeyTest, IsReportedAndTypesNothing) {
    LineEditor editor(text);
    LineEditor::Result last = LineEditor::Result::Pending;
    // Only the answer to the last byte is kept, so a sequence has to be reported exactly at its
    // final byte.
    for (char key : GetParam().keys) last = editor.Feed(static_cast<unsigned char>(key));
    EXPECT_EQ(last, GetParam().result);
    EXPECT_EQ(editor.Line(), "");
    EXPECT_EQ(Row(text, 0), "");
}

// Arrow keys arrive as Esc [ or, in application mode, as Esc O, and wheel steps as mouse reports
// with button 64 or 65. Left and the device attributes mean nothing to the view, but must still be
// swallowed whole, or their characters would end up in the line.
INSTANTIATE_TEST_SUITE_P(
    Keys, ViewKeyTest,
    ::testing::Values(ViewKeyCase{"PageUp", "\x1b[5~", LineEditor::Result::PageUp},
                      ViewKeyCase{"PageDown", "\x1b[6~", LineEditor::Result::PageDown},
                      ViewKeyCase{"Up", "\x1b[A", LineEditor::Result::RowUp},
                      ViewKeyCase{"DownApplicationMode", "\x1bOB", LineEditor::Result::RowDown},
                      ViewKeyCase{"WheelUp", "\x1b[<64;10;5M", LineEditor::Result::RowUp},
                      ViewKeyCase{"WheelDown", "\x1b[<65;10;5M", LineEditor::Result::RowDown},
                      ViewKeyCase{"CtrlL", "\x0c", LineEditor::Result::Redraw},
                      ViewKeyCase{"Left", "\x1b[D", LineEditor::Result::Pending},
                      ViewKeyCase{"LateDeviceAttributes", "\x1b[?62;4c",
                                  LineEditor::Result::Pending}),
    [](const ::testing::TestParamInfo<ViewKeyCase>& p) { return std::string(p.param.name); });

// A control sequence however long (of which only the start is kept) ends at
// its final byte, and typing goes on.
TEST_F(TextScreenTest, ALongSequenceEndsAtItsFinalByte) {
    LineEditor editor(text);
    editor.Feed('\x1b');
    editor.Feed('[');
    // Digits are parameters and never end a sequence, so each one leaves the editor waiting and
    // nothing is echoed.
    for (int i = 0; i < 100000; ++i) EXPECT_EQ(editor.Feed('9'), LineEditor::Result::Pending);
    EXPECT_EQ(editor.Feed('~'), LineEditor::Result::Pending);
    EXPECT_EQ(editor.Feed('a'), LineEditor::Result::Changed);
    EXPECT_EQ(editor.Line(), "a");
}

// Esc and a string's introducer: a key unless an answer of the terminal is
// awaited (Alt+Shift+X sends Esc X).
class StringIntroducerTest : public TextScreenTest, public ::testing::WithParamInterface<char> {};

TEST_P(StringIntroducerTest, IsAKeyUnlessAnAnswerIsAwaited) {
    const std::string keys = std::string("a\x1b") + GetParam() + "b";
    LineEditor editor(text);
    for (char key : keys) editor.Feed(static_cast<unsigned char>(key));
    // Both Esc and the introducer are gone while the 'b' after them is typed as usual: without an
    // awaited answer no string is opened.
    EXPECT_EQ(editor.Line(), "ab");

    Raster other;
    TextScreen otherText(other);
    LineEditor awaiting(otherText, /*answerAwaited=*/true);
    EXPECT_EQ(awaiting.Feed('\x1b'), LineEditor::Result::Pending);
    // The report comes with the introducer itself, before any byte of the string's content has
    // been fed.
    EXPECT_EQ(awaiting.Feed(static_cast<unsigned char>(GetParam())),
              LineEditor::Result::StringBegins);
}

INSTANTIATE_TEST_SUITE_P(Introducers, StringIntroducerTest,
                         ::testing::Values('X', 'P', ']', '_', '^'),
                         [](const ::testing::TestParamInfo<char>& p) {
                             // Characters such as ']' and '^' cannot stand in a test name, hence
                             // the words. An introducer added to the values needs its own case
                             // here: it would otherwise share the default's name, and GoogleTest
                             // rejects duplicates.
                             switch (p.param) {
                                 case 'X': return std::string("Sos");
                                 case 'P': return std::string("Dcs");
                                 case ']': return std::string("Osc");
                                 case '_': return std::string("Apc");
                                 default: return std::string("Pm");
                             }
                         });

// The device attributes end the wait for answers: strings are keys again.
TEST_F(TextScreenTest, TheDeviceAttributesEndTheWaitForAnswers) {
    LineEditor editor(text, /*answerAwaited=*/true);
    LineEditor::Result last = LineEditor::Result::Pending;
    for (char key : std::string("\x1b[?62;4c")) last = editor.Feed(static_cast<unsigned char>(key));
    // The same bytes give Pending in ViewKeyTest, where no answer is awaited.
    EXPECT_EQ(last, LineEditor::Result::QueryAnswered);
    EXPECT_EQ(editor.Feed('\x1b'), LineEditor::Result::Pending);
    // Had the wait still been on, this introducer would have given StringBegins.
    EXPECT_EQ(editor.Feed('_'), LineEditor::Result::Pending);
    EXPECT_EQ(editor.Feed('z'), LineEditor::Result::Changed);
    EXPECT_EQ(editor.Line(), "z");
}

}  // namespace
}  // namespace screen
