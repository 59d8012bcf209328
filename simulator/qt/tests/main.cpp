// Test main: a QApplication on Qt's off-screen platform for the binding's tests, in
// the C locale whatever the machine's regional settings (the window's conversions
// follow them; a test of another locale sets it on the window itself).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "simqt/simulator.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    ::testing::InitGoogleTest(&argc, argv);
    // Settings that a test changes (zoom, contrast, the report's student) and the data
    // folder (the kept journal) are kept apart from the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    simqt::SetUpApplication();
    return RUN_ALL_TESTS();
}
