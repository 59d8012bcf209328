// The class overview on a real folder of grade files, and its command line
// through the real binary.
#include "averager/class_overview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testsupport/process.h"

namespace {

using averager::OverviewFormat;

// Packs each grade into two bytes, low byte first, so the test files have the same layout whatever
// the byte order of the machine. 18 becomes 12 00 in hex; -3 is FFFD in 16 bits and becomes FD FF,
// the sign surviving because the right shift copies it into the high byte.
std::string Grades(std::initializer_list<int> grades) {
    std::string bytes;
    for (const int g : grades) {
        bytes += static_cast<char>(g & 0xFF);
        bytes += static_cast<char>((g >> 8) & 0xFF);
    }
    return bytes;
}

// A group's folder: ordinary files, an empty one, one of odd length, negative
// grades, a Cyrillic name, a directory named like a grade file and files that
// are no grade files at all.
struct GroupFolder {
    testsupport::TempFolder folder;
    // The files are written in no sorted order while the expected texts list the names sorted, so
    // the order has to come from the overview and not from the order of creation.
    GroupFolder() {
        folder.Write("Ivanov.DOC", Grades({18, 1, 9}));
        folder.Write("Ab.DOC", Grades({8, 9}));  // 8.5: halves away from zero
        folder.Write("Empty.DOC", "");
        // Three bytes: 0B 00 for 11 and a lone 07. The expected row has a count of 1 and the
        // single grade 11, so the half grade at the end is dropped.
        folder.Write("Odd.DOC", Grades({11}) + "\x07");
        folder.Write("Zeta.DOC", Grades({-3, -4}));  // -3.5
        folder.Write("Семёнова.DOC", Grades({20}));
        folder.Write("notes.txt", Grades({1}));
        // This name and the bare ".DOC" below have no row in the expected texts: the extension is
        // matched with its case, and something must stand before it.
        folder.Write("lower.doc", Grades({1}));
        folder.Write(".DOC", Grades({1}));
        std::filesystem::create_directory(folder.File("Dir.DOC"));
    }
    std::string Path() const { return folder.Path(); }
};

// Names are padded by characters, not bytes: "Семёнова" takes 8 columns though it is 16 bytes in
// UTF-8, and two spaces follow the widest name. Averages are rounded to whole numbers: 28 / 3
// gives 9, 17 / 2 gives 9 and -7 / 2 gives -4. The literals are split after \xA9 because a hex
// escape takes every hex digit that follows, and the "c" of "cution" is one.
const std::string kTable =
    "Nom       Nombre  Moyenne  Notes\n"
    "Ab             2        9  8 9\n"
    "Dir       Erreur d'ex\xC3\xA9"
    "cution 5 : acc\xC3\xA8s refus\xC3\xA9\n"
    "Empty          0\n"
    "Ivanov         3        9  18 1 9\n"
    "Odd            1       11  11\n"
    "Zeta           2       -4  -3 -4\n"
    "Семёнова       1       20  20\n";

// An empty file has a count of 0 and a blank average, while the directory has even its count
// blank. The list "-3 -4" is wrapped in apostrophes and double quotes, but the lone average -4
// stays bare.
const std::string kCsv =
    "name,count,average,grades\n"
    "Ab,2,9,8 9\n"
    "Dir,,,\n"
    "Empty,0,,\n"
    "Ivanov,3,9,18 1 9\n"
    "Odd,1,11,11\n"
    "Zeta,2,-4,\"'-3 -4\"\n"
    "Семёнова,1,20,20\n";

// The message names the file with its extension, unlike the table's row, which shows the error
// beside the bare name "Dir".
const std::string kDirError =
    "Erreur d'ex\xC3\xA9"
    "cution 5 : Dir.DOC : acc\xC3\xA8s refus\xC3\xA9\n";

// One unreadable entry does not stop the rest: every other row is still expected, and the code is
// 5 in both formats. The table carries the error in its own row and leaves err empty; CSV keeps
// out to data and sends the message to err.
TEST(ClassOverview, TableAndCsvOfAFolder) {
    const GroupFolder group;
    struct Case {
        OverviewFormat format;
        std::string out, err;
    } const cases[] = {{OverviewFormat::Table, kTable, ""}, {OverviewFormat::Csv, kCsv, kDirError}};
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(averager::RunClassOverview(group.Path(), c.format, out, err), 5)
            << "the directory's error";
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

// A folder without grade files is a success that prints the header alone. A path that is missing,
// or that is a file and not a folder, gives 3 and not even a header.
TEST(ClassOverview, EmptyAndMissingFolders) {
    testsupport::TempFolder empty;
    const std::string missing = empty.File("group");
    struct Case {
        std::string folder;
        OverviewFormat format;
        int code;
        std::string out, err;
    } const cases[] = {
        {empty.Path(), OverviewFormat::Table, 0, "Nom  Nombre  Moyenne  Notes\n", ""},
        {empty.Path(), OverviewFormat::Csv, 0, "name,count,average,grades\n", ""},
        {missing, OverviewFormat::Table, 3, "",
         "Erreur d'ex\xC3\xA9"
         "cution 3 : " +
             missing + " : chemin introuvable\n"},
        {empty.File("file"), OverviewFormat::Csv, 3, "",
         "Erreur d'ex\xC3\xA9"
         "cution 3 : " +
             empty.File("file") + " : chemin introuvable\n"},
    };
    // The cases hold only the path, so the file may be created after them but must exist before
    // the loop. It now lies in the "empty" folder too, which still counts as empty because the
    // name does not end in .DOC.
    empty.Write("file", "");
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(averager::RunClassOverview(c.folder, c.format, out, err), c.code) << c.folder;
        EXPECT_EQ(out.str(), c.out) << c.folder;
        EXPECT_EQ(err.str(), c.err) << c.folder;
    }
}

TEST(ClassOverview, OutputThatCannotBeWritten) {
    const GroupFolder group;
    std::ostringstream out, err;
    // With badbit set beforehand every write to the stream fails. The expected 101 also shows that
    // an output failure outranks the 5 that Dir.DOC would give.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(averager::RunClassOverview(group.Path(), OverviewFormat::Table, out, err), 101);
    EXPECT_EQ(err.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 101 : sortie standard : erreur d'entr\xC3\xA9"
              "e-sortie\n");
}

TEST(ClassOverview, AFileGoneSinceTheListingIsNotFound) {
    // A student's file removed between the listing and its reading.
    testsupport::TempFolder folder;
    // The name is passed without its extension. The failure comes back in the result's error field
    // with the name still filled in, so a row can be reported for it.
    const auto student = averager::SummariseStudent(folder.Path(), "Gone");
    EXPECT_EQ(student.name, "Gone");
    EXPECT_EQ(student.error, 2);
    EXPECT_EQ(student.count, 0u);
}

// One run of the program; both streams are compared whole, so a stray line on either fails the
// case.
struct CommandLineCase {
    const char* label;
    std::vector<std::string> arguments;
    std::string out, err;
    int exitCode;
};

TEST(ClassOverviewEndToEnd, RealBinary) {
    const GroupFolder group;
    const std::string tryHelp = "Try 'neutral-averager --help' for more information.\n";
    const CommandLineCase cases[] = {
        {"class of the current folder", {"--class"}, kTable, "", 5},
        {"class of a folder given", {"--class", group.Path()}, kTable, "", 5},
        {"csv, options in any order", {"--csv", "--class", "."}, kCsv, kDirError, 5},
        {"csv without class",
         {"--csv"},
         "",
         "neutral-averager: --csv goes with --class\n" + tryHelp,
         64},
        {"a folder without class",
         {"."},
         "",
         "neutral-averager: extra operand '.'\n" + tryHelp,
         64},
        {"two folders",
         {"--class", ".", "."},
         "",
         "neutral-averager: extra operand '.'\n" + tryHelp,
         64},
        {"unknown option",
         {"-x"},
         "",
         "neutral-averager: unrecognized option '-x'\n" + tryHelp,
         64},
    };
    for (const auto& c : cases) {
        // The process runs inside the group's folder, which is why no operand, "." and the full
        // path must all give the same text.
        const auto result = testsupport::RunProcess(AVERAGER_BINARY, group.Path(), "",
                                                    std::chrono::seconds(20), {}, c.arguments);
        EXPECT_FALSE(result.timedOut) << c.label;
        EXPECT_EQ(result.out, c.out) << c.label;
        EXPECT_EQ(result.err, c.err) << c.label;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
    }
}

// A grade file of 1 GiB (a sparse file: 536,870,912 grades of 0) is
// streamed: the overview runs under an address-space limit of 64 MiB, far
// below what holding its grades would take.
TEST(ClassOverviewEndToEnd, AGigabyteFileUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#else
    testsupport::TempFolder folder;
    folder.Write("Ab.DOC", Grades({5, 7}));
    { std::ofstream big(folder.File("Big.DOC"), std::ios::binary); }
    // resize_file needs an existing file, hence the stream opened and closed just above. The bytes
    // added read as zeros.
    std::filesystem::resize_file(folder.File("Big.DOC"), std::uintmax_t{1} << 30);
    testsupport::ProcessSetup setup;
    setup.arguments = {"--class", "--csv"};
    // 67,108,864 bytes, a sixteenth of the file, so reading it whole into memory cannot succeed.
    setup.addressSpaceLimit = 64u << 20;
    setup.outputFile = "/dev/null";  // a gigabyte of text
    setup.limit = std::chrono::seconds(120);
    const auto result = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), setup);
    // Checked apart from the exit code, to tell a process killed by a signal from one that ended
    // by itself.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
#endif
}

TEST(ClassOverviewEndToEnd, HelpAndVersion) {
    testsupport::TempFolder folder;
    const auto help = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), "",
                                              std::chrono::seconds(20), {}, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(
        "Usage: neutral-averager\n  or:  neutral-averager --class [--csv] [FOLDER]\n"))
        << help.out;
    EXPECT_NE(help.out.find("name,count,average,grades"), std::string::npos);
    const auto version = testsupport::RunProcess(AVERAGER_BINARY, folder.Path(), "",
                                                 std::chrono::seconds(20), {}, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Only the text before the version number is fixed here, so a new version needs no change in
    // this test.
    EXPECT_TRUE(version.out.starts_with("neutral-averager (neutral-modes-lab) ")) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

}  // namespace
