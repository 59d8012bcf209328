/*
 * Tests the report inside the test process, with a scripted console for the typed lines and the
 * output, a temporary folder for the grade files and a string stream for the errors. Each run gets
 * a new console and emptied errors, while the folder keeps its files until the test ends. Most
 * tests compare the whole output, so a changed blank or line end shows up. The rounding is also
 * tested alone, without files.
 */
#include "averager/averager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/process.h"

namespace averager {
namespace {

// Builds the bytes of a grade file: 16 bits a grade, low byte first, negative ones in two's
// complement. 20 gives 14 00 and -3 gives FD FF.
std::string Records(std::initializer_list<int> grades) {
    std::string bytes;
    for (int g : grades) {
        bytes.push_back(static_cast<char>(g & 0xFF));
        bytes.push_back(static_cast<char>((g >> 8) & 0xFF));
    }
    return bytes;
}

const std::string kPrompt = "  Entrez Votre nom (au maximum 8 caractaires).\n";

struct ReportCase {
    const char* label;
    std::string fileBytes;
    std::string report;  // the lines after the prompt
};

class AveragerTest : public ::testing::Test {
protected:
    // Each string is one typed line, and the end of the list is the end of the input. Replacing
    // the console makes its output and its count of lines read start from nothing for this run.
    int RunWith(std::vector<std::string> input) {
        console_ = textio::ScriptedConsole(std::move(input));
        errors_.str("");
        return averager::Run(console_, errors_, folder_.Path());
    }
    testsupport::TempFolder folder_;
    textio::ScriptedConsole console_;
    std::ostringstream errors_;
};

TEST_F(AveragerTest, ReportsForFileContents) {
    // The averages that need rounding are 28/3 = 9.33 to 9, 8.5 to 9, 10.5 to 11, 13.5 to 14 and
    // -2.5 to -3. A trailing single byte is no record, so a file of one byte counts as empty.
    const ReportCase cases[] = {
        {"example", Records({18, 1, 9}),
         " Nombre de notes=3\n ON=18\n ON=1\n ON=9\n LA MOYENNE=9\n"},
        {"empty file", "", " Nombre de notes=0\n"},
        {"single grade", Records({13}), " Nombre de notes=1\n ON=13\n LA MOYENNE=13\n"},
        {"half rounds up", Records({8, 9}), " Nombre de notes=2\n ON=8\n ON=9\n LA MOYENNE=9\n"},
        {"10.5 gives 11", Records({1, 20}), " Nombre de notes=2\n ON=1\n ON=20\n LA MOYENNE=11\n"},
        {"odd trailing byte", Records({7, 20}) + "\x05",
         " Nombre de notes=2\n ON=7\n ON=20\n LA MOYENNE=14\n"},
        {"only a stray byte", "\x05", " Nombre de notes=0\n"},
        {"negative grades", Records({-3, -2}),
         " Nombre de notes=2\n ON=-3\n ON=-2\n LA MOYENNE=-3\n"},
    };
    for (const auto& c : cases) {
        // Each case writes the same file name, so the contents of the case before are replaced.
        folder_.Write("Petrov.DOC", c.fileBytes);
        EXPECT_EQ(RunWith({"Petrov", ""}), 0) << c.label;
        EXPECT_EQ(console_.Output(), "\n" + kPrompt + c.report) << c.label;
        EXPECT_EQ(console_.LinesRead(), 2u) << c.label << ": the closing wait reads one line";
        EXPECT_EQ(errors_.str(), "") << c.label;
    }
}

// The first 8 characters of the typed name are "Иванов П", the inner blank counted. Leading blanks
// are part of the name too: "  a" must find "  a.DOC".
TEST_F(AveragerTest, NameIsCutToEightCharactersAndUsedAsTyped) {
    folder_.Write("Иванов П.DOC", Records({20}));
    EXPECT_EQ(RunWith({"Иванов Пётр", ""}), 0);
    EXPECT_EQ(console_.Output(), "\n" + kPrompt + " Nombre de notes=1\n ON=20\n LA MOYENNE=20\n");
    folder_.Write("  a.DOC", Records({4}));
    EXPECT_EQ(RunWith({"  a", ""}), 0);
    EXPECT_EQ(console_.Output(), "\n" + kPrompt + " Nombre de notes=1\n ON=4\n LA MOYENNE=4\n");
}

// Four lines are used: an empty name, one with a slash, the good one and the closing Enter. Each
// refusal is followed by the whole prompt again.
TEST_F(AveragerTest, EmptyAndUnsafeNamesAreAskedAgain) {
    folder_.Write("ab.DOC", Records({10}));
    EXPECT_EQ(RunWith({"", "../ab", "ab", ""}), 0);
    EXPECT_EQ(
        console_.Output(),
        "\n" + kPrompt + " Il n y a pas de nom, on refait.\n" + kPrompt +
            " Le nom ne doit contenir ni \"/\" ni caract\xC3\xA8re de contr\xC3\xB4le ou invisible, on refait.\n" +
            kPrompt + " Nombre de notes=1\n ON=10\n LA MOYENNE=10\n");
}

// The second line is there to show that it stays unread: after an error the program does not wait
// for Enter.
TEST_F(AveragerTest, MissingFileStopsWithErrorNumber) {
    EXPECT_EQ(RunWith({"Nobody", ""}), 2);
    EXPECT_EQ(console_.Output(), "\n" + kPrompt);
    EXPECT_EQ(console_.LinesRead(), 1u) << "no closing wait after an error";
    EXPECT_EQ(errors_.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 2 : Nobody.DOC : fichier introuvable\n");
}

// The directory carries the name of a grade file, and the result must be access denied, not a
// missing file.
TEST_F(AveragerTest, FolderInPlaceOfFileIsAccessDenied) {
    std::filesystem::create_directory(folder_.File("dir.DOC"));
    EXPECT_EQ(RunWith({"dir"}), 5);
    EXPECT_EQ(errors_.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 5 : dir.DOC : acc\xC3\xA8s refus\xC3\xA9\n");
}

// The input ends at three places: at the first prompt, at the prompt after a refused empty name,
// and at the closing wait. The first two give ExitNoName; the last follows a complete report and
// gives 0.
TEST_F(AveragerTest, EndOfInputEndsCleanly) {
    EXPECT_EQ(RunWith({}), ExitNoName);
    EXPECT_EQ(console_.Output(), "\n" + kPrompt);
    EXPECT_EQ(RunWith({""}), ExitNoName);
    EXPECT_EQ(console_.Output(), "\n" + kPrompt + " Il n y a pas de nom, on refait.\n" + kPrompt);
    folder_.Write("x.DOC", Records({3}));
    EXPECT_EQ(RunWith({"x"}), 0) << "end of input at the closing wait is a normal end";
    EXPECT_EQ(console_.Output(), "\n" + kPrompt + " Nombre de notes=1\n ON=3\n LA MOYENNE=3\n");
}

TEST_F(AveragerTest, LongFilesDoNotOverflow) {
    // 5000 grades of 20: the sum 100000 is past 16 bits.
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += Records({20});
    // 70000 records: the count is past 16 bits too.
    for (int i = 0; i < 65000; ++i) bytes += Records({6});
    folder_.Write("big.DOC", bytes);
    EXPECT_EQ(RunWith({"big", ""}), 0);
    const std::string& out = console_.Output();
    EXPECT_NE(out.find(" Nombre de notes=70000\n"), std::string::npos);
    // (5000*20 + 65000*6) / 70000 = 490000 / 70000 = 7
    EXPECT_TRUE(out.ends_with("\n LA MOYENNE=7\n"));
}

// Cutting off the fraction would give 8 for 17/2 and 9 for 29/3, and rounding halves upwards would
// give -8 for -17/2, so these values tell the three ways apart.
TEST(RoundedAverageTest, HalvesAwayFromZero) {
    EXPECT_EQ(RoundedAverage(17, 2), 9);
    EXPECT_EQ(RoundedAverage(21, 2), 11);
    EXPECT_EQ(RoundedAverage(28, 3), 9);
    EXPECT_EQ(RoundedAverage(-17, 2), -9);
    EXPECT_EQ(RoundedAverage(29, 3), 10);
}

}  // namespace
}  // namespace averager
