#pragma once
// The whole simulator on Qt: the off-screen drawing surface, the run platform, the
// window model and its window, wired together. The program creates one and shows it;
// tests and developer tools create one with instant pauses.
#include <QImage>
#include <QLocale>

#include "simcore/form.h"
#include "simcore/mending_surface.h"
#include "simqt/image_surface.h"
#include "simqt/qt_platform.h"
#include "simqt/window.h"
#include "simqt/workbench.h"

namespace simqt {

// The settings of the whole application that the simulator is made for: the
// window's font as the application's font (message boxes take it), one helper
// thread for the painter and no pixmap cache. The program calls it once after
// creating its QApplication; tests and tools that show the window as the student
// sees it do the same.
void SetUpApplication();

// Qt's own texts (file dialogs, standard buttons) in the language of `locale`, from
// the translations that Qt is installed with (Debian: qt6-translations-l10n); false
// where there are none for it. SetUpApplication loads them for the system's locale.
bool LoadQtTranslations(const QLocale& locale);

class Simulator {
public:
    // A QApplication must exist (see SetUpApplication). instantPauses: the run's pauses return at
    // once.
    explicit Simulator(bool instantPauses = false);

    // Shows the window centred on the screen. The first paint (the supply frame and
    // the TN-S scheme) is drawn when the window is created.
    void Show();
    // The same at the zoom and in the colour scheme that the settings kept (the
    // program; tests and tools start at 100 % in the default colours).
    void ShowAsLastTime();

    simcore::WindowModel& Form() { return form_; }
    SimulatorWindow& Window() { return window_; }
    QtRunPlatform& Platform() { return platform_; }
    ImageSurface& Surface() { return surface_; }
    Workbench& Bench() { return workbench_; }
    // The window as the student sees it: picture and widgets (at its pixel ratio).
    QImage Grab();

private:
    ImageSurface surface_;
    simcore::MendingSurface mending_;  // what an erase crossed is drawn again
    QtRunPlatform platform_;
    simcore::WindowModel form_;
    SimulatorWindow window_;
    Workbench workbench_;  // result boxes, keyboard, journal, the picture's menu
};

}  // namespace simqt
