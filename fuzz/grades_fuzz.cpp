// The grade file over arbitrary contents against a model: the reader's
// count and records, the averager's whole report, an append, and the name
// check.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "averager/averager.h"
#include "gradefile/gradefile.h"
#include "textio/utf8.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// A folder of its own for each run, removed at its end: the fuzzer may end
// the process at any moment without cleaning up.
struct RunFolder {
    RunFolder() {
        char pattern[] = "/tmp/grades-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path = pattern;
    }
    ~RunFolder() { ::rmdir(path.c_str()); }
    std::string path;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int16_t Record(const std::string& bytes, std::size_t i) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
}

// Halves away from zero, in integers.
long long ModelAverage(long long sum, long long count) {
    const long long magnitude = ((sum < 0 ? -sum : sum) * 2 + count) / (2 * count);
    return sum < 0 ? -magnitude : magnitude;
}

// A Windows device name, by bytes: what stands before the first dot, without
// blanks after it, in capitals.
bool IsModelDevice(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<std::string> devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string stem : {"COM", "LPT"}) {
        for (char digit = '1'; digit <= '9'; ++digit) devices.push_back(stem + digit);
        for (const char* superscript : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
            devices.push_back(stem + superscript);
    }
    for (const auto& device : devices) {
        if (base == device) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string name = data.ConsumeRandomLengthString(40);
    const auto grade = data.ConsumeIntegral<std::int16_t>();
    const std::string contents = data.ConsumeRemainingBytesAsString();

    // The name check: "/", the controls of the list and the invisible
    // characters, the characters Windows refuses in names, a dot or blank at
    // the end and the Windows device names, nothing else.
    bool unsafe = false;
    for (const char32_t c : textio::Decode(name))
        unsafe = unsafe || c == U'/' || textio::IsControlOrBidi(c) || textio::IsInvisible(c) ||
                 std::u32string_view(U"\\:*?\"<>|").find(c) != std::u32string_view::npos;
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) unsafe = true;
    unsafe = unsafe || IsModelDevice(name);
    const gradefile::NameCheck check = gradefile::CheckStudentName(name);
    Require(check == (name.empty() ? gradefile::NameCheck::Empty
                      : unsafe     ? gradefile::NameCheck::Unsafe
                                   : gradefile::NameCheck::Ok),
            "the name check follows the model");

    const RunFolder folder;
    const std::string path = folder.path + "/F.DOC";
    WriteFile(path, contents);
    const std::size_t count = contents.size() / 2;
    {
        gradefile::GradeReader reader;
        Require(reader.Open(path) == 0, "a regular file opens");
        Require(reader.Count() == count, "whole records are counted");
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t g = 0;
            Require(reader.Next(g) == 0 && g == Record(contents, i),
                    "records in file order, little-endian");
        }
        std::int16_t g = 0;
        Require(reader.Next(g) == gradefile::ErrorDiskRead, "nothing after the last whole record");
    }

    // The whole report.
    std::string expected = "\n  Entrez Votre nom (au maximum 8 caractaires).\n Nombre de notes=" +
                           std::to_string(count) + "\n";
    long long sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        expected += " ON=" + std::to_string(Record(contents, i)) + "\n";
        sum += Record(contents, i);
    }
    if (count > 0)
        expected +=
            " LA MOYENNE=" + std::to_string(ModelAverage(sum, static_cast<long long>(count))) +
            "\n";
    textio::ScriptedConsole console({"F", ""});
    std::ostringstream errors;
    Require(averager::Run(console, errors, folder.path) == 0, "the report ends with 0");
    Require(console.Output() == expected, "the report follows the model");
    Require(errors.str().empty(), "no error line");

    // An append lands after the whole records, replacing a stray byte.
    Require(gradefile::AppendGrade(path, grade) == 0, "the append succeeds");
    const std::string after = ReadFile(path);
    const std::string record{static_cast<char>(grade & 0xFF),
                             static_cast<char>((grade >> 8) & 0xFF)};
    Require(after == contents.substr(0, 2 * count) + record, "the append follows the model");
    ::unlink(path.c_str());
    return 0;
}
