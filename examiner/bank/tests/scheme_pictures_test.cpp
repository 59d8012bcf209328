// The whole scheme of one question of each kind as the terminal shows it in
// braille: every 8x16-pixel cell a label character or a pattern of 2x4 dots.
// A change to any element of a scheme shows here as a changed picture.
//
// A picture is written from its first to its last row that holds anything:
// a first line "from row R" (0-based), then one line per screen row with its
// trailing blanks left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "answers/testing.h"
#include "bank/bank.h"
#include "screen/braille.h"
#include "screen/raster.h"
#include "screen/text_screen.h"

namespace bank {
namespace {

// Gets the picture by running the question from start to end with a scripted student, then turning
// the raster it drew on into text. The blank rows above the scheme are cut off but counted, so a
// scheme that moves up or down by a row still changes the result, through its "from row" line. The
// blank rows below are dropped without a trace. The number must belong to a question of the bank,
// because the result of FindQuestion is dereferenced at once.
std::string SchemePicture(int number, int variant) {
    screen::Raster raster;
    // The script holds an answer and the closing Enter, which is what one question reads. The
    // returned transcript and counters are ignored: only the raster matters here, and it still
    // holds the scheme after the run has ended. The one-element list fixes the variant, so the
    // picture is the same on each run.
    answers::testing::RunScripted(*FindQuestion(number), {"0", ""}, {}, {variant}, &raster);
    screen::TextScreen text(raster);
    // 30 rows, trailing blanks left out: the empty ones around the scheme go.
    const std::string screen = screen::ComposeScreen(text);
    // Stops at the first character that is not a line end, and a blank counts as such a character.
    // The indentation of the first row is therefore kept, and the columns of the rows below still
    // line up with it.
    const std::size_t first = screen.find_first_not_of('\n');
    // An empty screen gives a word instead of a picture, so a question that draws nothing fails
    // with a readable difference. Without this return, the npos positions would go into the
    // iterator and substr arithmetic below.
    if (first == std::string::npos) return "nothing\n";
    // Braille characters take several bytes in UTF-8, but none of those bytes equals a line end.
    // The search from the back thus lands on the last byte of the last character, and the cut
    // below doesn't split it.
    const std::size_t last = screen.find_last_not_of('\n');
    // Empty rows consist of their line end alone, so the line ends before the first character give
    // its 0-based row: four of them in front of the scheme make "from row 4", as in question 10.
    const auto row = std::count(screen.begin(), screen.begin() + static_cast<long>(first), '\n');
    // The cut ends before the line end of the last row, so exactly one is put back, however many
    // empty rows followed.
    return "from row " + std::to_string(row) + "\n" + screen.substr(first, last - first + 1) + "\n";
}

// Question 10, variant 0.
const char* const kQuestion10 = R"(
from row 4
   ⢀⡠⠤⠤⢤⡠⠤⠤⢤⡀ ⢀⡀Q ⣠⢄                         ⢀⡀                    ⢀⡀
   ⡎   ⡎⠹⡀⡤ ⠹⡉⢉⡗⡏⠉⡏⢹⡉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠁A
   ⣇   ⣇⣰⠋⡗ ⣰⠋⢉⡗⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠁B
   ⠈⠓⠢⠴⠚⠓⢢⡷⠚⠉⠉⢉⡗⡏⠉⡏⢹⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁C
        T⠈⡏⠉⠉⠉⠉⠗⡏⠉⠹⡟⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠁N
          ⡇   ⢰⠒⠓⣆⣀⡇             ⡏⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠁PE
          ⡇   ⠘⠒⠒⠃Y30            ⡇  ⡏⠉⡧⢯⠥⢯⠥⢯⠥⢯⠁Q1⡇        ⡏⠉⡧⢯⠥⢯⠥⢯⠥⢯⠁Q2⡇
          ⡇                      ⡇  ⠉⣏⣀⡔⡗⠒⡇⠒⡗⠒⣧⡀ ⡇        ⠉⣏⣀⡔⡗⠒⡇⠒⡗⠒⣧⡀ ⡇
          ⡇                      ⡇    ⡤⠬⡯⠽⡷⠶⡯⠥⡧⠤⠴⡇          ⡤⠬⡯⠽⡷⠶⡯⠥⡧⠤⠴⡇
          ⡇                      ⡇    ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇          ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇
          ⡇                      ⡇    ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R1        ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R2
        ⠈⠻⠟⠁                   ⠈⠻⠟⠁   ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇          ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇
)";

// Question 24, variant 0.
const char* const kQuestion24 = R"(
from row 2
   ⢀⡠⠤⠤⢤⡠⠤⠤⢤⡀ ⢀⡀Q                            ⢀⡀                    ⢀⡀
   ⡎   ⡎⠹⡀⡤ ⠹⡉⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠁A
   ⣇   ⣇⣰⠋⡗ ⣰⠋⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠁B
   ⠈⠓⠢⠴⠚⠓⢢⡷⠚⠉⠉⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁C
        T⠈⡏⠉⠉⠉⠉⠗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠁N
         ⢀⡇                      ⡏⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠁PE
         ⠈⡏⠉⠉⠉⡇                  ⡇     ⢫⠁⢫⠁⢫⠁⢫⠁Q1⡇             ⢫⠁⢫⠁⢫⠁Q2⡇
        ⡏⠉⠉⠉⡇⢲⡗                  ⡇      ⡇ ⡇ ⡇ ⡇  ⡇              ⡇ ⡇ ⡇  ⡇
     CPI⡇   ⡇⠴⡧                  ⡇    ⡤⠤⡧⠤⡧⠤⡧⠤⡧⠤⠴⡇          ⡤⠤⠤⠤⡧⠤⡧⠤⡧⠤⠴⡇
        ⠉⢉⡏⠉⠁ ⡇                  ⡇    ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇          ⡇  ⡏⢹⣏⣿⣯⢹  ⡇
         ⠈⡏⠉⠉⠉⠁               Rt ⡇    ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇P1        ⡇  ⠧⡼⢧⡽⠧⡽  ⡇P2
        ⠈⠻⠟⠁Rt                 ⠈⠻⠟⠁   ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇          ⠧⠤⠤⠤⠭⠭⠭⠭⠥⠤⠤⠇
)";

// Question 23, variant 0.
const char* const kQuestion23 = R"(
from row 2
   ⢀⡠⠤⠤⢤⡠⠤⠤⢤⡀ ⢀⡀Q                            ⢀⡀                    ⢀⡀
   ⡎   ⡎⠹⡀⡤ ⠹⡉⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠁A
   ⣇   ⣇⣰⠋⡗ ⣰⠋⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠁B
   ⠈⠓⠢⠴⠚⠓⢢⡷⠚⠉⠉⠉⠗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⣉⠉⠉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⠉⠉⣉⠉⠉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁C
        T⠈⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⠉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⠉⠉⡏⠉⠉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁PEN
          ⡇                           ⡇  ⢀⡇⢀⡇⢀⡇         ⡇   ⡇  ⢀⡇⢀⡇⢀⡇
          ⡇                           ⡇  ⢫⠁⢫⠁⢫⠁Q1       ⡇   ⡇  ⢫⠁⢫⠁⢫⠁Q2
          ⡇                           ⡇   ⡇ ⡇ ⡇         ⡇   ⡇   ⡇ ⡇ ⡇
          ⡇                           ⡷⠭⡧⠤⡧⠤⡧⠤⡧⠤⠤⡄      ⡇   ⡷⠭⡧⠤⡧⠤⡧⠤⡧⠤⠤⡄
          ⡇                           ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇      ⡇   ⣇⡗⣧⡏⢹⡏⢹⡏⢹  ⡇
          ⡇Rt                         ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇P1 Rt ⡇   ⡇⠁⡇⢧⡼⢧⡼⢧⡼  ⡇P2
        ⠈⠻⠟⠁                          ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇    ⠈⠻⠟⠁  ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇
)";

// Question 17, variant 0.
const char* const kQuestion17 = R"(
from row 2
   ⢀⡠⠤⠤⢤⡠⠤⠤⢤⡀ ⢀⡀Q                            ⢀⡀                    ⢀⡀
   ⡎   ⡎⠹⡀⡤ ⠹⡉⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠁A
   ⣇   ⣇⣰⠋⡗ ⣰⠋⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠁B
   ⠈⠓⠢⠴⠚⠓⢢⡷⠚⠉⠉⢉⡗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁C
        T⢈⡏⠉⠉⠉⠉⠗⠋⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠉⠉⠉⠉⢉⡉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠁N
         ⠈⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠉⠉⠉⠉⠉⡏⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠁PE
          ⡇                            ⢫⠁⢫⠁⢫⠁⢫⠁Q1⡇      ⡇    ⢫⠁⢫⠁⢫⠁⢫⠁Q2⡇
          ⡇                             ⡇ ⡇ ⡇ ⡇  ⡇      ⡇     ⡇ ⡇ ⡇ ⡇  ⡇
          ⡇                           ⡤⠤⡧⠤⡧⠤⡧⠤⡧⠤⠴⡇      ⡇   ⡤⠤⡧⠤⡧⠤⡧⠤⡧⠤⠴⡇
          ⡇                           ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇      ⡇⢄⡗⣤⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇
          ⡇Rt                         ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R1 Rt ⡇ ⠁ ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R2
        ⠈⠻⠟⠁                          ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇    ⠈⠻⠟⠁  ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇
)";

// Question 14, variant 0.
const char* const kQuestion14 = R"(
from row 2
   ⢀⡠⠤⠤⢤⡠⠤⠤⢤⡀ ⢀⡀Q ⣠⢄                         ⢀⡀                    ⢀⡀
   ⡎   ⡎⠹⡀⡤ ⠹⡉⢉⡗⡏⠉⡏⢹⡉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⠉⠉⠉⠁A
   ⣇   ⣇⣰⠋⡗ ⣰⠋⢉⡗⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⠉⠉⠉⠁B
   ⠈⠓⠢⠴⠚⠓⢢⡷⠚⠉⠉⢉⡗⡏⠉⡏⢹⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡉⠉⡏⠉⡏⠉⡏⠉⠉⠉⠉⠁C
        T⠈⡏⠉⠉⠉⠉⠗⡏⠉⠹⡟⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⡏⠉⡏⠉⡏⠉⡏⠉⢉⡉⠉⠁N
          ⡇   ⢰⠒⠓⣆⣀⡇             ⡏⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢉⡏⢉⡏⢉⡏⢉⡏⠉⠉⡏⠉⠁PE
          ⡇   ⠘⠒⠒⠃D              ⡇  ⡏⠉⡧⢯⠥⢯⠥⢯⠥⢯⠁Q1⡇        ⡏⠉⡧⢯⠥⢯⠥⢯⠥⢯⠁Q2⡇
          ⡇                      ⡇D1⠉⣏⣁⡴⡗⠒⡗⠒⡗⠒⣧⡄ ⡇      D2⠉⣏⣁⡴⡗⠒⡗⠒⡗⠒⣧⡄ ⡇
          ⡇                      ⡇    ⡤⠬⡯⠽⡷⠶⡯⠭⡯⠤⠴⡇    ⠑⢄ ⣄  ⡤⠬⡯⠽⡷⠶⡯⠭⡯⠤⠴⡇
          ⡇                      ⡇    ⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇      ⠑⠇⠑⣤⡇ ⡇⡏⢹⡏⢹⡏⢹  ⡇
          ⡇Rt                 Rt ⡇    ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R1        ⡇ ⡇⢧⡼⢧⡼⢧⡼  ⡇R2
        ⠈⠻⠟⠁                   ⠈⠻⠟⠁   ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇          ⠧⠤⠭⠭⠭⠭⠭⠭⠥⠤⠤⠇
)";

// One expected picture. The kind only serves the failure message, while the number also names the
// test. The picture points to a raw string that starts and ends with a line end.
struct PictureCase {
    const char* kind;
    int number;
    int variant;
    const char* picture;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of PictureCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.kind << " question " << c.number << " variant " << c.variant;
}

class SchemePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SchemePictures, AreTheWholeSchemeInBraille) {
    const PictureCase& c = GetParam();
    // The raw strings open with a line end right after the parenthesis, which SchemePicture
    // doesn't produce, hence the one added in front.
    EXPECT_EQ("\n" + SchemePicture(c.number, c.variant), c.picture);
}

// The name generator at the end builds each test name from the question number alone, such as
// Question10. GoogleTest requires these names to be unique, so a second variant of a listed
// question would need its variant in the name too.
INSTANTIATE_TEST_SUITE_P(OneOfEachKind, SchemePictures,
                         ::testing::Values(PictureCase{"identification", 10, 0, kQuestion10},
                                           PictureCase{"IT calculation", 24, 0, kQuestion24},
                                           PictureCase{"TN-C calculation", 23, 0, kQuestion23},
                                           PictureCase{"TN-S calculation", 17, 0, kQuestion17},
                                           PictureCase{"TT calculation", 14, 0, kQuestion14}),
                         [](const auto& p) { return "Question" + std::to_string(p.param.number); });

}  // namespace
}  // namespace bank
