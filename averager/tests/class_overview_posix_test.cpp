// The class overview with what only POSIX folders hold: a file its reader
// may not read, file names with control characters, symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "averager/class_overview.h"
#include "testsupport/process.h"

namespace {

using averager::OverviewFormat;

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
    Unprivileged() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && ::seteuid(65534) != 0) ADD_FAILURE() << "seteuid(nobody) failed";
    }
    ~Unprivileged() {
        if (wasRoot_ && ::seteuid(0) != 0) ADD_FAILURE() << "seteuid(root) failed";
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool wasRoot_;
};

TEST(ClassOverview, AFileThatCannotBeReadIsListedWithItsError) {
    testsupport::TempFolder folder;
    folder.Write("Ab.DOC", Grades({12}));
    folder.Write("Locked.DOC", Grades({20}));
    folder.Write("Zed.DOC", Grades({4}));
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.File("Locked.DOC").c_str(), 0), 0);
    std::ostringstream table, csv, tableErr, csvErr;
    {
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
    EXPECT_EQ(csv.str(), "name,count,average,grades\nAb,1,12,12\nLocked,,,\nZed,1,4,4\n");
    EXPECT_EQ(csvErr.str(),
              "Erreur d'ex\xC3\xA9"
              "cution 5 : Locked.DOC : acc\xC3\xA8s refus\xC3\xA9\n");
}

// A file left by an older examiner under a name with control characters,
// and a link in place of a grade file: the terminal sees the escapes, the
// link is refused.
TEST(ClassOverview, ControlCharactersOfFileNamesAreShownEscaped) {
    testsupport::TempFolder folder;
    folder.Write("\x1b[2J.DOC", Grades({7}));
    folder.Write("target", Grades({20}));
    std::filesystem::create_symlink(folder.File("target"), folder.File("Link.DOC"));
    std::ostringstream table, csv, tableErr, csvErr;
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

}  // namespace
