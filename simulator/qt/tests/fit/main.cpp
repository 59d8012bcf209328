// Test main of the text-fit test: Qt's off-screen platform with two screens, one at
// device pixel ratio 1 and one at 2, so that one program checks the window on both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "simqt/simulator.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Settings that a test changes (zoom, contrast, the report's student) and the data
    // folder (the kept journal) are kept apart from the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.filePath("data").toLocal8Bit());
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString config = QDir(dir.path()).filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
    {"name": "ratio1", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "ratio2", "x": 1024, "y": 0, "width": 2048, "height": 1536, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "ratio1=1;ratio2=2");
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    simqt::SetUpApplication();
    return RUN_ALL_TESTS();
}
