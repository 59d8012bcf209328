// The contrast scheme: its blinking colour stands out from the face and the other
// colours of the picture, and a thin highlight is widened without covering lines.
#include "simcore/contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace simcore {
namespace {

TEST(Contrast, TheBlinkingColourStandsOutFromTheFaceAtLeastThreeToOne) {
    const Rgb face = DefaultRgb(Colour::ButtonFace);
    const Rgb qtFace{239, 239, 239};  // the face of the Qt window's palette
    // Yellow on the face is what the default picture shows: nearly invisible.
    EXPECT_LT(ContrastRatio(DefaultRgb(Colour::Yellow), face), 1.2);
    EXPECT_GE(ContrastRatio(ContrastRgb(Colour::Yellow), face), 3.0);
    EXPECT_GE(ContrastRatio(ContrastRgb(Colour::Yellow), qtFace), 3.0);
    // Told apart from black lines and the red fault path as well.
    EXPECT_GE(ContrastRatio(ContrastRgb(Colour::Yellow), DefaultRgb(Colour::Black)), 3.0);
    EXPECT_NE(ContrastRgb(Colour::Yellow), DefaultRgb(Colour::Red));
    for (Colour c : {Colour::Black, Colour::ButtonFace, Colour::Red, Colour::Blue})
        EXPECT_EQ(ContrastRgb(c), DefaultRgb(c)) << ColourName(c);
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
}

// Rows written as letters: . face, K black, Y yellow.
std::vector<std::uint8_t> Row(const std::string& text) {
    std::vector<std::uint8_t> row;
    for (char c : text)
        row.push_back(static_cast<std::uint8_t>(c == 'Y'   ? Colour::Yellow
                                                : c == 'K' ? Colour::Black
                                                           : Colour::ButtonFace));
    return row;
}

std::string Text(const std::vector<std::uint8_t>& row) {
    std::string text;
    for (std::uint8_t p : row)
        text += p == static_cast<std::uint8_t>(Colour::Yellow)  ? 'Y'
                : p == static_cast<std::uint8_t>(Colour::Black) ? 'K'
                                                                : '.';
    return text;
}

TEST(Contrast, AHighlightWidensOverTheFaceButNotOverOtherLines) {
    const auto above = Row("....Y.....");
    const auto middle = Row("..K.....Y.");
    std::vector<std::uint8_t> out(middle.size());
    const std::uint8_t* rows[] = {above.data(), middle.data(), nullptr};
    WidenHighlight(rows, static_cast<int>(middle.size()), 1, out.data());
    EXPECT_EQ(Text(out), "..KYYY.YYY");
}

}  // namespace
}  // namespace simcore
