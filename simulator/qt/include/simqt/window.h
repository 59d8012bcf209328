#pragma once
// The simulator's window on Qt Widgets: one real widget per control of the window
// model, placed at its client coordinates and named after it (objectName), kept in
// step with the model after every change; the picture is the off-screen image of
// the drawing surface, shown on every paint.
#include <map>
#include <string>

#include <QWidget>

#include "simcore/form.h"
#include "simqt/image_surface.h"
#include "simqt/qt_platform.h"
#include "simqt/window_font.h"

namespace simqt {

class SimulatorWindow : public QWidget {
public:
    SimulatorWindow(simcore::WindowModel& form, ImageSurface& surface, QtRunPlatform& platform);
    ~SimulatorWindow() override;

    // The widget of a control, or nullptr.
    QWidget* Widget(const std::string& name) const;
    // Places the window in the centre of its screen.
    void Centre();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* Create(simcore::Control& c);
    void Apply(const simcore::Control& c, simcore::ControlProperty what);
    void KeepFocusOff(QWidget* w);
    void Typed(simcore::Control& c, const QString& text);
    void ClickButton(simcore::Control& c);
    void ClickFreeArea();

    simcore::WindowModel& form_;
    ImageSurface& surface_;
    QtRunPlatform& platform_;
    std::map<std::string, QWidget*> widgets_;
    bool syncing_ = false;  // a widget is being set from the model
    bool pressedOnFreeArea_ = false;
    bool centred_ = false;
};

}  // namespace simqt
