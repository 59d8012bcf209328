// Runs the real averager binary with piped input in a temporary folder.
#include <gtest/gtest.h>

#include "testsupport/process.h"

namespace {

const std::string kPrompt = "  Entrez Votre nom (au maximum 8 caractaires).\n";

struct EndToEndCase {
    const char* label;
    const char* fileName;  // nullptr: no file
    std::string fileBytes;
    std::string input;
    std::string out;
    std::string err;
    int exitCode;
};

TEST(AveragerEndToEnd, RealBinary) {
    const EndToEndCase cases[] = {
        {"example file", "Petrov.DOC", std::string("\x12\0\x01\0\x09\0", 6), "Petrov\n\n",
         "\n" + kPrompt + " Nombre de notes=3\n ON=18\n ON=1\n ON=9\n LA MOYENNE=9\n", "", 0},
        {"empty file", "Petrov.DOC", "", "Petrov\n\n", "\n" + kPrompt + " Nombre de notes=0\n", "", 0},
        {"odd length", "Petrov.DOC", std::string("\x0b\0\x07", 3), "Petrov\n\n",
         "\n" + kPrompt + " Nombre de notes=1\n ON=11\n LA MOYENNE=11\n", "", 0},
        {"missing file", nullptr, "", "Petrov\n\n", "\n" + kPrompt,
         "Erreur d'ex\xC3\xA9" "cution 2 : Petrov.DOC : fichier introuvable\n", 2},
        {"empty name then a name", "Ab.DOC", std::string("\x14\0", 2), "\nAb\n\n",
         "\n" + kPrompt + " Il n y a pas de nom, on refait.\n" + kPrompt + " Nombre de notes=1\n ON=20\n LA MOYENNE=20\n",
         "", 0},
        {"name with a slash", "Ab.DOC", std::string("\x03\0", 2), "x/Ab\nAb\n\n",
         "\n" + kPrompt + " Le nom ne doit contenir ni \"/\" ni caract\xC3\xA8re nul, on refait.\n" + kPrompt +
             " Nombre de notes=1\n ON=3\n LA MOYENNE=3\n",
         "", 0},
        {"long Cyrillic name cut to 8 characters", "Семёнова.DOC", std::string("\x09\0", 2), "Семёнова-Тян\n\n",
         "\n" + kPrompt + " Nombre de notes=1\n ON=9\n LA MOYENNE=9\n", "", 0},
        {"end of input at the name", nullptr, "", "", "\n" + kPrompt, "", 1},
        {"CRLF line ends", "Ab.DOC", std::string("\x02\0", 2), "Ab\r\n\r\n",
         "\n" + kPrompt + " Nombre de notes=1\n ON=2\n LA MOYENNE=2\n", "", 0},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        if (c.fileName != nullptr) folder.Write(c.fileName, c.fileBytes);
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), c.input);
        EXPECT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.out, c.out) << c.label;
        EXPECT_EQ(result.err, c.err) << c.label;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        if (c.fileName != nullptr) {
            EXPECT_EQ(folder.Read(c.fileName), c.fileBytes) << c.label << ": the file is never written";
        }
    }
}

}  // namespace
