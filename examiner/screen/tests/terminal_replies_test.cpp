#include "screen/terminal_replies.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace screen {

// A colour as its channels, in failure messages.
void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

namespace {

struct ReplyCase {
    const char* name;
    std::string bytes;
    bool complete, sixel, kitty;
    int cellWidth, cellHeight;
    std::string keys;
    PictureKind chosen;  // in an 80x30 window of 800x600 pixels
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name << ": replies " << ::testing::PrintToString(c.bytes);
}

class RepliesTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(RepliesTest, AreReadAndChosenFrom) {
    const ReplyCase& c = GetParam();
    const TerminalReplies r = ParseReplies(c.bytes);
    EXPECT_EQ(RepliesComplete(c.bytes), c.complete);
    EXPECT_EQ(r.sixel, c.sixel);
    EXPECT_EQ(r.kitty, c.kitty);
    EXPECT_EQ(r.cellWidth, c.cellWidth);
    EXPECT_EQ(r.cellHeight, c.cellHeight);
    EXPECT_EQ(r.keys, c.keys);
    EXPECT_EQ(ChoosePictures(r, {80, 30, 800, 600}).kind, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RepliesTest,
    ::testing::Values(
        ReplyCase{"XtermVt340", "\x1b[6;20;10t\x1b[4;600;800t\x1b[?63;1;2;3;4;6;9;15;16;22;28c",
                  true, true, false, 10, 20, "", PictureKind::Sixel},
        ReplyCase{"Kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true, false, true, 9, 18,
                  "", PictureKind::Kitty},
        ReplyCase{"TmuxNoPixels", "\x1b[?1;2c", true, false, false, 0, 0, "", PictureKind::Braille},
        // VT132's class number is 4: no feature 4 there.
        ReplyCase{"ClassFourIsNoSixel", "\x1b[?4;6c", true, false, false, 0, 0, "",
                  PictureKind::Braille},
        ReplyCase{"KittyRefused", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62;22c", true, false, false,
                  0, 0, "", PictureKind::Braille},
        // Sixel without a cell size: taken from the window's pixels.
        ReplyCase{"SizeFromTheWindow", "\x1b[?62;4c", true, true, false, 0, 0, "",
                  PictureKind::Sixel},
        ReplyCase{"KeysBetweenTheAnswers", "a\x1b[6;16;8tb\x1b[5~\x1b[?62;4c", true, true, false, 8,
                  16, "ab\x1b[5~", PictureKind::Sixel},
        ReplyCase{"NoAnswerYet", "\x1b[6;16;8t\x1b[?62", false, false, false, 8, 16, "\x1b[?62",
                  PictureKind::Braille},
        // xterm's stock font: cells smaller than the raster's get pixels too.
        ReplyCase{"CellsOf6x13", "\x1b[6;13;6t\x1b[?62;4c", true, true, false, 6, 13, "",
                  PictureKind::Sixel},
        // Colour answers in between are answers, not keys.
        ReplyCase{"ColoursAnswered",
                  "\x1b[6;20;10t\x1b]10;rgb:0000/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\a"
                  "\x1b[?62;4c",
                  true, true, false, 10, 20, "", PictureKind::Sixel}),
    [](const ::testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

// What is believed of a terminal's sizes: a cell or a window no real
// terminal has counts as not given, and so does a number beyond an int.
struct ChoiceCase {
    const char* name;
    std::string bytes;
    TerminalSize size;
    PictureSetup chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name << ": replies " << ::testing::PrintToString(c.bytes) << " in a window of "
         << c.size.columns << "x" << c.size.rows << " cells, " << c.size.pixelWidth << "x"
         << c.size.pixelHeight << " pixels";
}

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, BelievesOnlySizesOfARealTerminal) {
    const ChoiceCase& c = GetParam();
    const PictureSetup setup = ChoosePictures(ParseReplies(c.bytes), c.size);
    EXPECT_EQ(setup.kind, c.chosen.kind);
    EXPECT_EQ(setup.cellWidth, c.chosen.cellWidth);
    EXPECT_EQ(setup.cellHeight, c.chosen.cellHeight);
}

constexpr PictureSetup kBraille{};

INSTANTIATE_TEST_SUITE_P(
    Replies, ChoiceTest,
    ::testing::Values(
        ChoiceCase{
            "CellOfTwoBillion", "\x1b[6;2000000000;2000000000t\x1b[?62;4c", {80, 30}, kBraille},
        // The window's pixels are still believed where they are sane.
        ChoiceCase{"CellOfTwoBillionInAWindowOfPixels",
                   "\x1b[6;2000000000;2000000000t\x1b[?62;4c",
                   {80, 30, 800, 600},
                   {PictureKind::Sixel, 10, 20}},
        ChoiceCase{"NumberBeyondAnInt", "\x1b[6;99999999999;8t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"Cell800x1600", "\x1b[6;1600;800t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{
            "Kitty400x800", "\x1b_Gi=31;OK\x1b\\\x1b[6;800;400t\x1b[?62;c", {80, 30}, kBraille},
        ChoiceCase{"Cell8x16136", "\x1b[6;16136;8t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"NegativeCell", "\x1b[6;-16;-8t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"LargestCellBelieved",
                   "\x1b[6;128;64t\x1b[?62;4c",
                   {80, 30},
                   {PictureKind::Sixel, 64, 128}},
        ChoiceCase{"OnePixelTooHigh", "\x1b[6;129;64t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"OnePixelTooWide", "\x1b[6;128;65t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"WindowBeyondAnyScreen", "\x1b[4;30000;30000t\x1b[?62;4c", {80, 30}, kBraille},
        ChoiceCase{"KernelWindowBeyondAnyScreen", "\x1b[?62;4c", {80, 30, 60000, 60000}, kBraille},
        // A sane window whose cells come out larger than a real cell.
        ChoiceCase{"WindowOfHugeCells", "\x1b[?62;4c", {10, 5, 16000, 16000}, kBraille},
        ChoiceCase{"WindowOfFewerPixelsThanCells", "\x1b[4;20;50t\x1b[?62;4c", {80, 30}, kBraille}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

// OSC 10 and 11: X11's rgb:r/g/b with 1 to 4 hex digits a channel, ended
// by ST or BEL. Pictures take the terminal's colours only when it told
// both.
struct ColourCase {
    const char* name;
    std::string bytes;
    std::optional<Rgb> foreground, background;
    Rgb chosenForeground, chosenBackground;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name << ": replies " << ::testing::PrintToString(c.bytes);
}

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, IsReadAndTakenForThePictures) {
    const ColourCase& c = GetParam();
    const TerminalReplies r = ParseReplies(c.bytes + "\x1b[6;20;10t\x1b[?62;4c");
    EXPECT_EQ(r.foreground, c.foreground);
    EXPECT_EQ(r.background, c.background);
    EXPECT_EQ(r.keys, "");
    const PictureSetup setup = ChoosePictures(r, {80, 30});
    EXPECT_EQ(setup.kind, PictureKind::Sixel);
    EXPECT_EQ(setup.foreground, c.chosenForeground);
    EXPECT_EQ(setup.background, c.chosenBackground);
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Replies, ColourTest,
    ::testing::Values(
        ColourCase{"LightTerminal",
                   "\x1b]10;rgb:0000/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\x1b\\", kBlack,
                   kWhite, kBlack, kWhite},
        ColourCase{"TwoDigitsAndBell", "\x1b]10;rgb:20/40/80\a\x1b]11;rgb:fa/f0/e6\a",
                   Rgb{32, 64, 128}, Rgb{250, 240, 230}, Rgb{32, 64, 128}, Rgb{250, 240, 230}},
        ColourCase{"OneAndThreeDigits", "\x1b]10;rgb:f/8/0\a\x1b]11;rgb:000/fff/800\a",
                   Rgb{255, 136, 0}, Rgb{0, 255, 128}, Rgb{255, 136, 0}, Rgb{0, 255, 128}},
        ColourCase{"OnlyTheBackground", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\", std::nullopt, kWhite,
                   kWhite, kBlack},
        ColourCase{"FiveDigitsAreNoColour", "\x1b]10;rgb:00000/0/0\a\x1b]11;rgb:f/f/f\a",
                   std::nullopt, kWhite, kWhite, kBlack},
        ColourCase{"NotAChannel", "\x1b]10;rgb:0/0/x\a\x1b]11;rgb:f/f\a", std::nullopt,
                   std::nullopt, kWhite, kBlack}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return std::string(p.param.name); });

TEST(RepliesBoundTest, AReplyThatGoesOnIsCompleteAtItsBound) {
    const std::string endless(kMaxReplyBytes - 1, '7');
    EXPECT_FALSE(RepliesComplete(endless));
    EXPECT_TRUE(RepliesComplete(endless + "7"));
    // A cell size answer that never reaches its final byte.
    const std::string unended = "\x1b[6;" + std::string(kMaxReplyBytes, '9');
    EXPECT_TRUE(RepliesComplete(unended));
    EXPECT_EQ(ChoosePictures(ParseReplies(unended), {80, 30, 800, 600}).kind, PictureKind::Braille);
}

// A string that does not end (Alt+Shift+_ typed while the terminal was
// asked) is keys, and the answers after it are still read.
TEST(RepliesBoundTest, AnUnendedStringIsKeysAndTheAnswersAfterItCount) {
    const TerminalReplies r = ParseReplies("\x1b_ab\x1b[6;20;10t\x1b[?62;4c");
    EXPECT_TRUE(r.attributes);
    EXPECT_TRUE(r.sixel);
    EXPECT_EQ(r.cellWidth, 10);
    EXPECT_EQ(r.keys, "\x1b_ab");
}

}  // namespace
}  // namespace screen
