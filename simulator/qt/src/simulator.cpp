// The simulator wired together on Qt.
#include "simqt/simulator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QScreen>
#include <QThreadPool>
#include <QTranslator>

namespace simqt {

namespace {
qreal ScreenPixelRatio() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->devicePixelRatio() : 1.0;
}
}  // namespace

void SetUpApplication() {
    // The window's font is the application's font, so message boxes take it too.
    QApplication::setFont(WindowFont(11));
    // The painter splits a fill or copy of more than about a hundred pixel rows among
    // the threads of the global pool, each with its own stack and heap arena; for a
    // picture this small one helper thread does as well, with a fraction of the memory.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The style draws the frames of buttons and boxes into small images and would keep
    // them; drawn afresh at every paint they look the same and take no memory between.
    QPixmapCache::setCacheLimit(0);
    LoadQtTranslations(QLocale::system());
    // The settings (zoom, contrast scheme) in ~/.config/neutral-modes-lab/.
    QCoreApplication::setOrganizationName("neutral-modes-lab");
    QCoreApplication::setApplicationName("neutral-simulator");
}

bool LoadQtTranslations(const QLocale& locale) {
    // One translator for the application's lifetime; loading again replaces its texts.
    static QTranslator* translator = nullptr;
    if (translator == nullptr) translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    if (!translator->load(locale, "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(translator);
}

Simulator::Simulator(bool instantPauses)
    : surface_(ScreenPixelRatio()),
      mending_(surface_),
      platform_(instantPauses),
      form_(mending_, platform_),
      window_(form_, surface_, platform_),
      workbench_(form_, window_, platform_) {
    // Start: the paint handler draws the supply frame and the TN-S scheme.
    form_.Paint();
    // At another size the picture is drawn again from what stands on it.
    window_.OnRescale = [this](qreal ratio, qreal scale) {
        if (surface_.DevicePixelRatio() == ratio && surface_.Scale() == scale) return;
        surface_.Resize(ratio, scale);
        mending_.DrawAgain();
    };
}

void Simulator::Show() {
    window_.SetZoom(window_.Zoom());  // within the screen's free area
    window_.Centre();
    window_.show();
}

void Simulator::ShowAsLastTime() {
    workbench_.RestoreSettings();
    window_.SetZoom(workbench_.SavedZoom());
    Show();
}

QImage Simulator::Grab() { return window_.grab().toImage(); }

}  // namespace simqt
