// The class overview with what only POSIX folders hold: a file its reader
// may not read, file names with control characters, quotes and other
// characters that Windows refuses in names, symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "averager/class_overview.h"
#include "testsupport/process.h"

namespace {

using averager::OverviewFormat;

// Two bytes a grade, low byte first: 12 becomes 0C 00 and -3 becomes FD FF.
std::string Grades(std::initializer_list<int> grades) {
    std::string bytes;
    for (const int g : grades) {
        bytes += static_cast<char>(g & 0xFF);
        bytes += static_cast<char>((g >> 8) & 0xFF);
    }
    return bytes;
}

// Reading as an ordinary user: root reads a file of mode 000 all the same.
class Unprivileged {
public:
    // Only the effective user changes, which lets the destructor go back to root. For a user who
    // is not root the object does nothing.
    Unprivileged() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && ::seteuid(65534) != 0) ADD_FAILURE() << "seteuid(nobody) failed";
    }
    ~Unprivileged() {
        if (wasRoot_ && ::seteuid(0) != 0) ADD_FAILURE() << "seteuid(root) failed";
    }
    // A copy would restore root a second time, perhaps while the other object is still relied on.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    // Noted before the switch, because afterwards geteuid no longer tells that the process began
    // as root.
    bool wasRoot_;
};

// One unreadable file among three: its row shows the error, the files after it are still listed,
// and the result is its error number 5.
TEST(ClassOverview, AFileThatCannotBeReadIsListedWithItsError) {
    testsupport::TempFolder folder;
    folder.Write("Ab.DOC", Grades({12}));
    folder.Write("Locked.DOC", Grades({20}));
    folder.Write("Zed.DOC", Grades({4}));
    // The other user must be able to enter and list the folder; without that the folder itself
    // would fail instead of the one file.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.File("Locked.DOC").c_str(), 0), 0);
    std::ostringstream table, csv, tableErr, csvErr;
    {
        // The scope ends before the checks, so root's rights are back by the time the temporary
        // folder is cleaned up.
        const Unprivileged user;
        EXPECT_EQ(averager::RunClassOverview(folder.Path(), OverviewFormat::Table, table, tableErr),
                  5);
        EXPECT_EQ(averager::RunClassOverview(folder.Path(), OverviewFormat::Csv, csv, csvErr), 5);
    }
    EXPECT_EQ(table.str(),
              "Nom     Nombre  Moyenne  Notes\n"
              "Ab           1       12  12\n"
              "Locked  Erreur d'ex\xC3\xA9"
              "cution 5 : acc\xC3\xA8s refus\xC3\xA9\n"
              "Zed          1        4  4\n");
    EXPECT_EQ(tableErr.str(), "");
    // The locked file keeps its row with three empty fields, and its error goes to the error
    // stream instead, this time with the file name.
    EXPECT_EQ(csv.str(), "name,count,average,grades\nAb,1,12,12\nLocked,,,\nZed,1,4,4\n");
    EXPECT_EQ(csvErr.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 5 : Locked.DOC : acc\xC3\xA8s refus\xC3\xA9\n");
}

// A file left by an older examiner under a name with control characters,
// and a link in place of a grade file: the terminal sees the escapes, the
// link is refused.
TEST(ClassOverview, ControlCharactersOfFileNamesAreShownEscaped) {
    // The escaped name \x1B[2J has 7 characters, which sets the width of the name column for the
    // header and for the Link row.
    testsupport::TempFolder folder;
    folder.Write("\x1b[2J.DOC", Grades({7}));
    // Has no .DOC ending, so it is not listed itself; only the link to it is.
    folder.Write("target", Grades({20}));
    std::filesystem::create_symlink(folder.File("target"), folder.File("Link.DOC"));
    std::ostringstream table, csv, tableErr, csvErr;
    // The file behind the link is an ordinary one with a grade in it, so the error 5 comes from
    // the link.
    EXPECT_EQ(averager::RunClassOverview(folder.Path(), OverviewFormat::Table, table, tableErr), 5);
    EXPECT_EQ(averager::RunClassOverview(folder.Path(), OverviewFormat::Csv, csv, csvErr), 5);
    EXPECT_EQ(table.str(),
              "Nom      Nombre  Moyenne  Notes\n"
              "\\x1B[2J       1        7  7\n"
              "Link     Erreur d'ex\xC3\xA9"
              "cution 5 : acc\xC3\xA8s refus\xC3\xA9\n");
    EXPECT_EQ(tableErr.str(), "");
    EXPECT_EQ(csvErr.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 5 : Link.DOC : acc\xC3\xA8s refus\xC3\xA9\n");
}

// Each case goes through a real file and its summary, then out in both forms with a name column of
// 4. "Ab" is thus followed by 2 blanks of padding, the gap of 2 and the count set to the right in
// 6. The longer names push their own row out and leave the column as it is. In CSV a name that a
// spreadsheet would take for a formula gets an apostrophe and quotes, while "+1" and a single
// negative grade stay plain numbers.
TEST(ClassOverview, Rows) {
    struct Case {
        const char* label;
        std::string name;
        std::initializer_list<int> grades;
        std::string table, csv;
    } const cases[] = {
        {"halves away from zero", "Ab", {1, 20}, "Ab         2       11  1 20", "Ab,2,11,1 20"},
        {"a comma is quoted", "a,b", {3}, "a,b        1        3  3", "\"a,b\",1,3,3"},
        {"a quote is doubled", "say \"x\"", {}, "say \"x\"       0", "\"say \"\"x\"\"\",0,,"},
        {"a blank name stays blank", "  ", {5}, "           1        5  5", "  ,1,5,5"},
        {"a long name widens its row only",
         "Semionova-Tian",
         {7},
         "Semionova-Tian       1        7  7",
         "Semionova-Tian,1,7,7"},
        {"a formula for a name is kept as text",
         "=HYPER(1",
         {4},
         "=HYPER(1       1        4  4",
         "\"'=HYPER(1\",1,4,4"},
        {"a sum for a name", "-2+3", {4}, "-2+3       1        4  4", "\"'-2+3\",1,4,4"},
        {"at and plus", "@A1", {-1}, "@A1        1       -1  -1", "\"'@A1\",1,-1,-1"},
        {"a negative number is a number",
         "+1",
         {-3, -3},
         "+1         2       -3  -3 -3",
         "+1,2,-3,\"'-3 -3\""},
        {"control characters never go out raw",
         "\x1b]8;\x07",
         {2},
         "\\x1B]8;\\x07       1        2  2",
         "\\x1B]8;\\x07,1,2,2"},
        {"a tab first is escaped, not a formula",
         "\tx",
         {2},
         "\\x09x       1        2  2",
         "\\x09x,1,2,2"},
        {"invisible and bidirectional characters are shown as escapes",
         "a\xE2\x80\x8B"
         "b\xE2\x80\xAE",
         {2},
         "a\\u200Bb\\u202E       1        2  2",
         "a\\u200Bb\\u202E,1,2,2"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        std::string bytes;
        for (const int g : c.grades) {
            bytes += static_cast<char>(g & 0xFF);
            bytes += static_cast<char>((g >> 8) & 0xFF);
        }
        folder.Write(c.name + ".DOC", bytes);
        const averager::StudentSummary student = averager::SummariseStudent(folder.Path(), c.name);
        std::ostringstream table, csv;
        for (auto* out : {&table, &csv}) {
            // Writing a row uses the reader up, so each form needs one that starts at the first
            // grade.
            gradefile::GradeReader grades;
            ASSERT_EQ(grades.Open(folder.File(c.name + ".DOC")), 0) << c.label;
            // The reader is passed for the file without grades as well; its count of 0 keeps the
            // row from reading it.
            EXPECT_EQ(averager::WriteOverviewRow(
                          *out, out == &table ? OverviewFormat::Table : OverviewFormat::Csv, 4,
                          student, &grades),
                      0)
                << c.label;
        }
        EXPECT_EQ(table.str(), c.table + "\n") << c.label;
        EXPECT_EQ(csv.str(), c.csv + "\n") << c.label;
    }
    // A file that failed its first reading: its error and nothing else.
    const averager::StudentSummary bad{"Bad", 100};
    std::ostringstream table, csv;
    // No reader is needed, as the error in the summary already rules out the average and the
    // grades. The table pads "Bad" to 4 characters and adds the gap, which makes the 3 blanks
    // before the message.
    averager::WriteOverviewRow(table, OverviewFormat::Table, 4, bad, nullptr);
    averager::WriteOverviewRow(csv, OverviewFormat::Csv, 4, bad, nullptr);
    EXPECT_EQ(table.str(),
              "Bad   Erreur d'ex\xC3\xA9"
              "cution 100 : erreur de lecture\n");
    EXPECT_EQ(csv.str(), "Bad,,,\n");
}

}  // namespace
