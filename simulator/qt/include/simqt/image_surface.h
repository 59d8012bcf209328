#pragma once
// The drawing surface of the window on an off-screen image. Every drawing call
// paints into the image at once (no antialiasing); the window shows the image on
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

#include "simcore/surface.h"

class QPainter;

namespace simqt {

// The screen colour of a pen colour; ButtonFace is also the window background. In
// the contrast scheme Yellow is dark amber (simcore/contrast.h).
QColor ToQColor(simcore::Colour colour, bool contrast = false);

class ImageSurface : public simcore::ClipSurface {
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

    void SetPenColour(simcore::Colour colour) override { pen_ = colour; }
    void SetPenStyle(simcore::PenStyle style) override { style_ = style; }
    void Wire(simcore::Point from, simcore::Point to) override;
    void Rectangle(const simcore::Rect& box) override;
    void Ellipse(const simcore::Rect& box) override;
    void Arc(const simcore::Rect& box, simcore::Point from, simcore::Point to) override;
    void Clip(const simcore::Rect& box) override {
        clip_ = QRect(QPoint(box.p1.x, box.p1.y), QPoint(box.p2.x, box.p2.y));
    }
    void Unclip() override { clip_ = QRect(); }

private:
    void Touched(const QRect& r);
    // The device pixels of a rectangle of client pixels.
    QRect DeviceRect(const QRect& client) const;
    // The picture's bytes as an image a painter can draw on (grey level = colour number).
    QImage Canvas();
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
    simcore::Colour pen_ = simcore::Colour::Black;
    simcore::PenStyle style_ = simcore::PenStyle::Solid;
    QRect clip_;  // null: no clip
};

}  // namespace simqt
