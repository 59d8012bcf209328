// The application-wide settings: made by SetUpApplication alone, never by creating
// a simulator (tests and tools create several, each with settings of their own).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPixmapCache>
#include <QThreadPool>

#include "simqt/simulator.h"
#include "simqt/window_font.h"

namespace {

// The application's settings as a test finds them, put back at its end.
struct SavedSettings {
    QFont font = QApplication::font();
    int threads = QThreadPool::globalInstance()->maxThreadCount();
    int cacheLimit = QPixmapCache::cacheLimit();
    ~SavedSettings() {
        QApplication::setFont(font);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        QPixmapCache::setCacheLimit(cacheLimit);
    }
};

TEST(ApplicationTest, CreatingASimulatorLeavesTheApplicationsSettings) {
    const SavedSettings saved;
    const QFont other("DejaVu Sans", 20);
    QApplication::setFont(other);
    QThreadPool::globalInstance()->setMaxThreadCount(3);
    QPixmapCache::setCacheLimit(2048);
    {
        simqt::Simulator sim(true);
        EXPECT_EQ(QApplication::font(), other);
        EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 3);
        EXPECT_EQ(QPixmapCache::cacheLimit(), 2048);
    }
    EXPECT_EQ(QApplication::font(), other);
}

TEST(ApplicationTest, SetUpMakesTheWindowsFontThePaintersOneThreadAndNoPixmapCache) {
    const SavedSettings saved;
    QThreadPool::globalInstance()->setMaxThreadCount(3);
    QPixmapCache::setCacheLimit(2048);
    simqt::SetUpApplication();
    EXPECT_EQ(QApplication::font(), simqt::WindowFont(11));
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);
    EXPECT_EQ(QPixmapCache::cacheLimit(), 0);
}

}  // namespace
