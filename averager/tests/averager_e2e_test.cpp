// Runs the real averager binary with piped input in a temporary folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "testsupport/process.h"

namespace {

// Compared byte for byte with the program's prompt, odd spelling included, so both have to change
// together.
const std::string kPrompt = "  Entrez Votre nom (au maximum 8 caractaires).\n";

// One run of the program: the grade file it finds, the lines typed, and the exact texts and exit
// code it must give.
struct EndToEndCase {
    const char* label;
    const char* fileName;  // nullptr: no file
    // Two bytes a grade, low byte first. The cases give the length explicitly, since a null byte
    // would otherwise end the text early.
    std::string fileBytes;
    std::string input;
    std::string out;
    std::string err;
    int exitCode;
};

// The second line end in most inputs is the Enter of the closing wait. The example holds 18, 1 and
// 9: the sum 28 over 3 is 9.33 and gives 9. The odd-length file has one whole record, 11, and a
// stray byte that is not counted. The Cyrillic name is cut after 8 characters, which are 16 bytes,
// so the limit cannot be one of bytes.
TEST(AveragerEndToEnd, RealBinary) {
    const EndToEndCase cases[] = {
        {"example file", "Petrov.DOC", std::string("\x12\0\x01\0\x09\0", 6), "Petrov\n\n",
         "\n" + kPrompt + " Nombre de notes=3\n ON=18\n ON=1\n ON=9\n LA MOYENNE=9\n", "", 0},
        {"empty file", "Petrov.DOC", "", "Petrov\n\n", "\n" + kPrompt + " Nombre de notes=0\n", "",
         0},
        {"odd length", "Petrov.DOC", std::string("\x0b\0\x07", 3), "Petrov\n\n",
         "\n" + kPrompt + " Nombre de notes=1\n ON=11\n LA MOYENNE=11\n", "", 0},
        {"missing file", nullptr, "", "Petrov\n\n", "\n" + kPrompt,
         "Erreur d'ex\xC3\xA9"
         "cution 2 : Petrov.DOC : fichier introuvable\n",
         2},
        {"empty name then a name", "Ab.DOC", std::string("\x14\0", 2), "\nAb\n\n",
         "\n" + kPrompt + " Il n y a pas de nom, on refait.\n" + kPrompt +
             " Nombre de notes=1\n ON=20\n LA MOYENNE=20\n",
         "", 0},
        {"name with a slash", "Ab.DOC", std::string("\x03\0", 2), "x/Ab\nAb\n\n",
         "\n" + kPrompt +
             " Le nom ne doit contenir ni \"/\" ni caract\xC3\xA8re de contr\xC3\xB4le ou invisible, on refait.\n" +
             kPrompt + " Nombre de notes=1\n ON=3\n LA MOYENNE=3\n",
         "", 0},
        {"long Cyrillic name cut to 8 characters", "Семёнова.DOC", std::string("\x09\0", 2),
         "Семёнова-Тян\n\n", "\n" + kPrompt + " Nombre de notes=1\n ON=9\n LA MOYENNE=9\n", "", 0},
        {"end of input at the name", nullptr, "", "", "\n" + kPrompt, "", 1},
        {"CRLF line ends", "Ab.DOC", std::string("\x02\0", 2), "Ab\r\n\r\n",
         "\n" + kPrompt + " Nombre de notes=1\n ON=2\n LA MOYENNE=2\n", "", 0},
    };
    for (const auto& c : cases) {
        // A new folder for each case; a Petrov.DOC left by an earlier one would spoil the
        // missing-file case.
        testsupport::TempFolder folder;
        if (c.fileName != nullptr) folder.Write(c.fileName, c.fileBytes);
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), c.input);
        // These checks do not stop the test, so one failing case still lets the others run; the
        // label tells which one it was.
        EXPECT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.out, c.out) << c.label;
        EXPECT_EQ(result.err, c.err) << c.label;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        if (c.fileName != nullptr) {
            EXPECT_EQ(folder.Read(c.fileName), c.fileBytes)
                << c.label << ": the file is never written";
        }
    }
}

// Whatever stands in place of the grade file, the program must refuse it with error 5 after the
// prompt. The time limit turns an open that blocks into a failure instead of a hanging test.
TEST(AveragerEndToEnd, GradeFileThatIsNoRegularFileIsAccessDenied) {
    for (const auto& c : testsupport::GradeFileImpostors()) {
        testsupport::TempFolder folder;
        c.make(folder, "Petrov.DOC");
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), "Petrov\n\n",
                                                    std::chrono::seconds(5));
        // Stops the test here, as the output of a run that timed out has nothing useful to
        // compare.
        ASSERT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.out, "\n" + kPrompt) << c.label;
        EXPECT_EQ(result.err,
                  "Erreur d'ex\xC3\xA9"
                  "cution 5 : Petrov.DOC : acc\xC3\xA8s refus\xC3\xA9\n")
            << c.label;
        EXPECT_EQ(result.exitCode, 5) << c.label;
    }
}

// Input that cannot be read ends the dialogue like input that is empty: the prompt alone on the
// output and exit code 1. The difference is the one line on standard error, which comes from the
// handler that main gives to the streams.
TEST(AveragerEndToEnd, UnreadableInputIsTheEndOfInputWithOneLine) {
    const struct {
        const char* label;
        testsupport::ProcessSetup::Input input;
        // The errno value the read must fail with; strerror turns it into the expected text, so
        // the wording follows the platform.
        int error;
    } cases[] = {{"stdin a directory", testsupport::ProcessSetup::Input::Directory, EISDIR},
                 {"stdin closed", testsupport::ProcessSetup::Input::Closed, EBADF}};
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        testsupport::ProcessSetup setup;
        setup.inputKind = c.input;
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), setup);
        // Shows that the program ended by itself and was not stopped by a signal.
        EXPECT_EQ(result.signal, 0) << c.label;
        EXPECT_EQ(result.exitCode, 1) << c.label;
        EXPECT_EQ(result.out, "\n" + kPrompt) << c.label;
        EXPECT_EQ(result.err, std::string("Erreur de lecture de l'entr\xC3\xA9"
                                          "e : ") +
                                  std::strerror(c.error) + "\n")
            << c.label;
    }
}

// Each bad name is followed by a good one in the same input. The refusal and a second prompt must
// appear, and the report must then run as usual with exit code 0.
TEST(AveragerEndToEnd, NamesWithControlCharactersAreRefused) {
    const std::string refusal =
        " Le nom ne doit contenir ni \"/\" ni caract\xC3\xA8re de contr\xC3\xB4le ou invisible, on refait.\n";
    // The entries of several bytes show that the refusal is not limited to single control bytes.
    // The one ending in "2J" is split because the 2 would otherwise be read as part of the hex
    // escape.
    const char* names[] = {"\x1b[2J",
                           "\x1b]0;t\x07",
                           "a\tb",
                           "ab\x7f",
                           "\xC2\x9B"
                           "2J",
                           "\xE2\x80\xAE"
                           "x",
                           "\xE2\x81\xA8"
                           "x",
                           "x\xE2\x80\x8E",
                           "x\xD8\x9C"};
    for (const char* name : names) {
        testsupport::TempFolder folder;
        folder.Write("Ab.DOC", std::string("\x03\0", 2));
        const auto result =
            testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), std::string(name) + "\nAb\n\n");
        // The size stands for the name in a failure message, since the raw name would send its
        // control characters to the terminal.
        EXPECT_EQ(result.out,
                  "\n" + kPrompt + refusal + kPrompt + " Nombre de notes=1\n ON=3\n LA MOYENNE=3\n")
            << std::string(name).size();
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
    }
}

// The report itself succeeds here, so its exit code 0 is replaced by 101 because the output could
// not be written. Both a full device and a pipe without a reader have to end that way, each with
// its own errno text.
TEST(AveragerEndToEnd, ReportThatCannotBeWrittenFails) {
    // /dev/full, where each write fails with ENOSPC, does not exist on every system.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const bool fullDevice : {true, false}) {
        testsupport::TempFolder folder;
        folder.Write("Ab.DOC", std::string("\x03\0", 2));
        testsupport::ProcessSetup setup;
        setup.input = "Ab\n\n";
        if (fullDevice) {
            setup.outputFile = "/dev/full";
        } else {
            setup.outputReaderGone =
                true;  // a closed pipe, with SIGPIPE ignored as the caller had it
        }
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), setup);
        // For the closed pipe this shows that the failed write was reported as EPIPE and that
        // SIGPIPE did not end the program.
        EXPECT_EQ(result.signal, 0) << fullDevice;
        EXPECT_EQ(result.exitCode, 101) << fullDevice;
        EXPECT_EQ(result.err, std::string("Erreur d'\xC3\xA9"
                                          "criture de la sortie : ") +
                                  std::strerror(fullDevice ? ENOSPC : EPIPE) + "\n");
    }
}

}  // namespace
