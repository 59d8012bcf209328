// `cmake --install` of the build puts exactly the package's files in place:
// the commands under their package names, compressed manual pages, the menu
// entries, the icon, the AppStream metadata and the simulator's report module.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "testsupport/process.h"

namespace {

// Splits at commas and drops empty items, so "16,,32," gives {"16", "32"}. An empty item would
// otherwise turn into an icon path with no size in it.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

TEST(InstallTree, EveryFileInItsPlace) {
    const testsupport::TempFolder folder;
    const std::string prefix = folder.File("usr");
    // `--prefix` overrides the prefix the build was configured with, so the files land under the
    // temporary folder and not in the system.
    const auto install =
        testsupport::RunProcess(CMAKE_COMMAND, folder.Path(), "", std::chrono::seconds(60), {},
                                {"--install", LAB_BINARY_DIR, "--prefix", prefix});
    // Stops the test here on failure: walking a prefix that was never created would throw further
    // down.
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    // Paths are relative to the prefix. The LAB_ macros must expand to string literals, since they
    // are joined to their neighbours at compile time.
    std::vector<std::string> expected = {
        "bin/neutral-averager",
        "bin/neutral-examiner",
        "bin/neutral-simulator",
        "share/applications/neutral-examiner.desktop",
        "share/applications/neutral-simulator.desktop",
        "share/icons/hicolor/scalable/apps/neutral-modes-lab.svg",
        "share/man/man1/neutral-averager.1.gz",
        "share/man/man1/neutral-examiner.1.gz",
        "share/man/man1/neutral-simulator.1.gz",
        "share/man/ru/man1/neutral-averager.1.gz",
        "share/man/ru/man1/neutral-examiner.1.gz",
        "share/man/ru/man1/neutral-simulator.1.gz",
        "share/metainfo/" LAB_APPSTREAM_ID ".metainfo.xml",
        LAB_MODULE_DIR "/report.so",
    };
    // A size of 48 adds share/icons/hicolor/48x48/apps/neutral-modes-lab.png.
    for (const auto& size : Split(LAB_ICON_SIZES))
        expected.push_back("share/icons/hicolor/" + size + "x" + size +
                           "/apps/neutral-modes-lab.png");
    std::sort(expected.begin(), expected.end());

    std::vector<std::string> installed;
    // Directories are skipped, so only the files in them are compared.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix))
        if (!entry.is_directory())
            installed.push_back(std::filesystem::relative(entry.path(), prefix).string());
    // The iterator's order is unspecified, so both lists are sorted before they are compared.
    std::sort(installed.begin(), installed.end());
    // Whole-list equality fails on an extra file as well as on a missing one; a new installed file
    // needs an entry above.
    EXPECT_EQ(installed, expected);

    for (const auto& command : {"neutral-averager", "neutral-examiner", "neutral-simulator"}) {
        struct stat info {};
        ASSERT_EQ(::stat((prefix + "/bin/" + command).c_str(), &info), 0) << command;
        EXPECT_TRUE(info.st_mode & S_IXOTH) << command << " is executable by everyone";
        // These paths start with usr/ because Read is given them from the temporary folder, not
        // from the prefix.
        for (const auto& folder_of_pages : {"usr/share/man/man1/", "usr/share/man/ru/man1/"}) {
            const std::string page = folder.Read(folder_of_pages + std::string(command) + ".1.gz");
            ASSERT_GE(page.size(), 2u) << folder_of_pages << command;
            // 1f 8b are the two bytes every gzip stream starts with.
            EXPECT_EQ(page.substr(0, 2), "\x1f\x8b")
                << folder_of_pages << command << ": the manual page is gzip-compressed";
        }
    }
    // The simulator finds its report module by the same rule from its own folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/bin/" LAB_REPORT_MODULE_FROM_BIN))
        << prefix << "/bin/" << LAB_REPORT_MODULE_FROM_BIN;
    const std::string metainfo =
        folder.Read("usr/share/metainfo/" LAB_APPSTREAM_ID ".metainfo.xml");
    // The closing quote is part of the search, so version 1.2 does not match a release 1.20.
    EXPECT_NE(metainfo.find("<release version=\"" LAB_VERSION "\""), std::string::npos) << metainfo;
    // Any @ in the file fails this, even one in ordinary text.
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << "every placeholder is filled in";
    // The licence of the package's code, by its SPDX name (Expat is MIT).
    EXPECT_NE(metainfo.find("<project_license>MIT</project_license>"), std::string::npos)
        << metainfo;
}

}  // namespace
