#pragma once
// The drawing surface of the window on an off-screen image. Every drawing call
// sets the pixels of the core's pixel rules (simcore/raster_surface.h) in the image
// at once, each client pixel as its block of device pixels; the window shows it on
// every paint, so the picture survives any repaint. The image has as many device
// pixels per client pixel as the screen's pixel ratio times the window's scale, so
// lines stay crisp at every size; a wire covers at least one device pixel across at
// any scale, so it stays continuous. The image holds one byte per pixel: the number
// of its colour in the colour table.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

#include "simcore/raster_surface.h"

class QPainter;

namespace simqt {

// The screen colour of a pen colour; ButtonFace is also the window background. In
// the contrast scheme Yellow is dark amber (simcore/contrast.h).
QColor ToQColor(simcore::Colour colour, bool contrast = false);

class ImageSurface : public simcore::RasterSurface {
public:
    // scale: window pixels per client pixel.
    explicit ImageSurface(qreal devicePixelRatio = 1.0, qreal scale = 1.0);

    // A blank picture for another pixel ratio or scale (the caller draws it again).
    void Resize(qreal devicePixelRatio, qreal scale);
    qreal Scale() const { return scale_; }
    // Image pixels per client pixel.
    qreal Ratio() const { return ratio_; }

    // The picture, whose device pixel ratio is the screen's.
    const QImage& Image() const { return image_; }
    // Paints the part of the picture under the window rectangle area with painter;
    // the picture's top left lies at origin, given in device pixels of the window.
    void Show(QPainter& painter, const QRect& area, QPoint origin = {}) const;

    // The projector's contrast scheme: the highlight in dark amber and widened. Only
    // the showing changes; the picture stays.
    void SetContrast(bool contrast);
    bool Contrast() const { return contrast_; }

    // A device pixel span [first, last) of the client pixels [from, to), never empty.
    static std::pair<int, int> DeviceSpan(int from, int to, qreal ratio);
    // Called with the client rectangle that a drawing call touched.
    std::function<void(const QRect&)> OnChanged;

protected:
    void Fill(const simcore::PixelRun& run, simcore::Colour colour) override;
    void Drawn(const simcore::PixelRun& bounds) override;

private:
    // The device pixels of a rectangle of client pixels.
    QRect DeviceRect(const QRect& client) const;
    QImage image_;
    // One row of the picture as shown: widened highlight in the contrast scheme.
    const uchar* ShownRow(int y, std::vector<uchar>& buffer) const;
    bool contrast_ = false;
    qreal scale_ = 1.0;
    qreal ratio_ = 1.0;
    // The screen colour of each byte value of the picture, and the rows of 32-bit
    // pixels that Show turns the picture into on their way to the painter.
    std::array<QRgb, 256> screenColours_{};
    mutable QImage strip_;
};

}  // namespace simqt
