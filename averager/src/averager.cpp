/*
 * Holds the dialogue for one student: a prompt loop yields a name, the name becomes a file name in
 * the folder, and the grades go to the console as they are read while their sum builds up for the
 * average. An error ends the report early with its number as the exit code. ErrorMeaning also
 * words the errors of the class overview, so both reports use the same phrases.
 */
#include "averager/averager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "gradefile/gradefile.h"
#include "gradefile/name_prompt.h"
#include "textio/path.h"
#include "textio/standard_streams.h"
#include "textio/utf8.h"

namespace averager {
namespace {

template <typename Integer>
std::string Decimal(Integer value) {
    // The longest 64-bit value takes 20 characters, sign included. to_chars writes no terminating
    // null, so the string is built up to the returned end.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const char* ErrorMeaning(int error) {
    switch (error) {
        case gradefile::ErrorFileNotFound: return "fichier introuvable";
        case gradefile::ErrorPathNotFound: return "chemin introuvable";
        case gradefile::ErrorTooManyOpenFiles: return "trop de fichiers ouverts";
        case gradefile::ErrorAccessDenied: return "acc\xC3\xA8s refus\xC3\xA9";
        case gradefile::ErrorDiskRead: return "erreur de lecture";
        default:
            // Split because a hex escape takes in every hex digit after it: the "e" of "e-sortie"
            // would otherwise join \xA9.
            return "erreur d'entr\xC3\xA9"
                   "e-sortie";
    }
}

namespace {

// Hands the error back so that a caller can report it and leave in one statement.
int ReportError(std::ostream& errors, int error, const std::string& fileName) {
    errors << "Erreur d'ex\xC3\xA9"
              "cution "
           << error << " : " << textio::EscapeControls(fileName) << " : " << ErrorMeaning(error)
           << '\n';
    errors.flush();
    return error;
}

}  // namespace

void ReportInputError(std::ostream& errors, int errnoValue) {
    textio::ReportErrno(errors,
                        "Erreur de lecture de l'entr\xC3\xA9"
                        "e : ",
                        errnoValue);
}

int FinishWithOutputCheck(std::ostream& errors, int outputErrno, int code) {
    return textio::ExitCodeAfterOutput(errors,
                                       "Erreur d'\xC3\xA9"
                                       "criture de la sortie : ",
                                       outputErrno, code, gradefile::ErrorDiskWrite);
}

namespace {

constexpr gradefile::NamePromptTexts kNamePrompt = {
    "  Entrez Votre nom (au maximum 8 caractaires).",
    " Il n y a pas de nom, on refait.",
    " Le nom ne doit contenir ni \"/\" ni caract\xC3\xA8re de contr\xC3\xB4le ou invisible, on "
    "refait.",
};

}  // namespace

// The division is done in double to keep the fraction: 17/2 = 8.5 gives 9 and -17/2 gives -9,
// where integer division would give 8 and -8.
long long RoundedAverage(long long sum, unsigned long long count) {
    return std::llround(static_cast<double>(sum) / static_cast<double>(count));
}

int Run(textio::Console& console, std::ostream& errors, const std::filesystem::path& folder) {
    console.EndLine();
    const auto typed = gradefile::ReadStudentName(console, kNamePrompt);
    if (!typed) return ExitNoName;
    const std::string& name = *typed;

    const std::string fileName = gradefile::GradeFileName(name);
    gradefile::GradeReader reader;
    // Opened before anything about the grades is written, so a missing file leaves only the
    // prompts on the console.
    if (const int error = reader.Open(textio::JoinUtf8(folder, fileName)); error != 0)
        return ReportError(errors, error, fileName);

    // Wide counters: a long history must not overflow the sum or the count.
    const unsigned long long count = reader.Count();
    long long sum = 0;
    console.Write(" Nombre de notes=");
    console.Write(Decimal(count));
    console.EndLine();
    // An empty file gets its count line alone; the average would divide by 0.
    if (count != 0) {
        for (unsigned long long i = 0; i < count; ++i) {
            std::int16_t grade = 0;
            // The grades already shown stay on the console, but neither the average nor the
            // closing wait follows.
            if (const int error = reader.Next(grade); error != 0)
                return ReportError(errors, error, fileName);
            console.Write(" ON=");
            console.Write(Decimal(grade));
            console.EndLine();
            sum += grade;
        }
        console.Write(" LA MOYENNE=");
        console.Write(Decimal(RoundedAverage(sum, count)));
        console.EndLine();
    }
    console.ReadLine(0);  // the wait for Enter; end of input ends it as well
    reader.Close();
    return 0;
}

}  // namespace averager
