#pragma once
// The simulator's window on Qt Widgets: one real widget per control of the window
// model, placed at its client coordinates and named after it (objectName), kept in
// step with the model after every change; the picture is the off-screen image of
// the drawing surface, shown on every paint.
//
// The window scales: at any size it shows the client area of 755 x 523 at the largest
// scale that fits, centred, every control and font scaled with it; the zoom (100 % is
// the client area's own size) sets the window's size, never larger than the screen's
// free area, and the window is placed within that area.
#include <functional>
#include <map>
#include <string>

#include <QWidget>

class QCompleter;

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

    // Window pixels per client pixel as the window is now.
    qreal Scale() const { return scale_; }
    // The window sized for that zoom, shrunk to fit the screen's free area and moved
    // into it; the zoom it got.
    qreal SetZoom(qreal zoom);
    qreal Zoom() const { return zoom_; }
    // The next larger or smaller of the zoom steps, and back to 100 %.
    void ZoomIn();
    void ZoomOut();
    void ZoomReset() { SetZoom(1.0); }
    void ToggleFullScreen();
    // The smallest and largest zoom of the steps.
    static constexpr qreal kMinZoom = 0.5, kMaxZoom = 4.0;
    // The projector's contrast scheme for the picture and the labels' colours.
    void SetContrast(bool contrast);
    bool Contrast() const { return surface_.Contrast(); }
    // The client area's top left in the window's device pixels.
    QPoint DeviceOrigin() const { return deviceOrigin_; }
    // A window point in client pixels.
    QPoint ToClient(QPoint window) const;

    // Called when the picture needs drawing anew at another pixel ratio or scale (the
    // surface is blank then), and after every new layout of the controls.
    std::function<void(qreal devicePixelRatio, qreal scale)> OnRescale;
    std::function<void()> OnLayout;
    // Called when the zoom was changed by a key or a menu (to be kept).
    std::function<void(qreal zoom)> OnZoomChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* Create(simcore::Control& c);
    // The controls placed and the picture scaled for the window's size.
    void Layout();
    void Place(const simcore::Control& c, QWidget* w);
    // The window's size for the scale, within the screen's free area.
    QSize FittedSize(qreal zoom) const;
    void KeepOnScreen();
    void Apply(const simcore::Control& c, simcore::ControlProperty what);
    void KeepFocusOff(QWidget* w);
    void Typed(simcore::Control& c, const QString& text);
    void ClickButton(simcore::Control& c);
    void ClickFreeArea();

    simcore::WindowModel& form_;
    ImageSurface& surface_;
    QtRunPlatform& platform_;
    std::map<std::string, QWidget*> widgets_;
    bool syncing_ = false;                 // a widget is being set from the model
    QCompleter* idleCompleter_ = nullptr;  // lent to each list's line edit (see Create)
    bool pressedOnFreeArea_ = false;
    bool centred_ = false;
    qreal scale_ = 1.0;
    qreal zoom_ = 1.0;     // as the zoom keys last set it
    qreal ratio_ = 0;      // the device pixel ratio the picture was drawn for
    QPoint origin_;        // the client area's top left in the window
    QPoint deviceOrigin_;  // the same in device pixels
};

}  // namespace simqt
