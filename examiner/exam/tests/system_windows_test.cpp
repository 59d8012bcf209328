// The grade keeper on Windows: one record per exam, whichever way out the
// exam takes first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "exam/system.h"
#include "testsupport/process.h"
#include "textio/path.h"

namespace exam {
namespace {

TEST(SignalGradeKeeper, StoreWritesTheGradeOnce) {
    testsupport::TempFolder folder;
    SignalGradeKeeper keeper;
    keeper.Arm(textio::PathFromUtf8(folder.Path()), "Петров.DOC");
    EXPECT_EQ(keeper.Store(18), 0);
    EXPECT_EQ(folder.Read("Петров.DOC"), std::string("\x12\0", 2));
    EXPECT_EQ(keeper.Store(5), 0) << "disarmed: the exam has its record";
    EXPECT_EQ(folder.Read("Петров.DOC"), std::string("\x12\0", 2));
}

// An exception nobody catches ends the program through std::terminate; the
// exam under way keeps grade 1. The death test's child runs this test again
// from its start: it finds the parent's folder in the environment.
TEST(SignalGradeKeeperDeathTest, UncaughtExceptionStoresGradeOne) {
    const wchar_t* inherited = ::_wgetenv(L"LAB_KEEPER_TEST_FOLDER");
    if (inherited != nullptr) {
        SignalGradeKeeper keeper;
        keeper.Arm(std::filesystem::path(inherited), "Сидоров.DOC");
        std::terminate();
    }
    testsupport::TempFolder folder;
    ::_wputenv_s(L"LAB_KEEPER_TEST_FOLDER", textio::PathFromUtf8(folder.Path()).c_str());
    EXPECT_DEATH(std::abort(), "");  // the child ends in the branch above
    ::_wputenv_s(L"LAB_KEEPER_TEST_FOLDER", L"");
    EXPECT_EQ(folder.Read("Сидоров.DOC"), std::string("\x01\0", 2));
}

}  // namespace
}  // namespace exam
