#pragma once
// The tests of the simulator's window under a real X server: their main starts Xvfb
// on a display number it picks itself and points Qt's xcb platform at it. Where Xvfb
// cannot start, every test is skipped with the reason.
#include <gtest/gtest.h>

#include <string>

// Empty when the X server runs; otherwise why it does not.
const std::string& XServerProblem();

// The fixture of every test here: skipped without the X server.
class XTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XServerProblem().empty()) GTEST_SKIP() << XServerProblem();
    }
};
