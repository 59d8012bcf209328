#pragma once
// The drawing surface of the window on an off-screen image. Every drawing call
// paints into the image at once (no antialiasing); the window shows the image on
// every paint, so the picture survives any repaint. On a high-density screen the
// image has that many device pixels per client pixel, so lines stay crisp. The
// image holds one byte per pixel: the number of its colour in the colour table.
#include <array>
#include <functional>

#include <QColor>
#include <QImage>
#include <QRect>

#include "simcore/surface.h"

class QPainter;

namespace simqt {

// The screen colour of a pen colour; ButtonFace is also the window background.
QColor ToQColor(simcore::Colour colour);

class ImageSurface : public simcore::ClipSurface {
public:
    explicit ImageSurface(qreal devicePixelRatio = 1.0);

    const QImage& Image() const { return image_; }
    // Paints the part of the picture under the client rectangle area with painter,
    // whose client pixel is one image pixel per device pixel ratio.
    void Show(QPainter& painter, const QRect& area) const;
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
    // The picture's bytes as an image a painter can draw on (grey level = colour number).
    QImage Canvas();
    QImage image_;
    // The screen colour of each byte value of the picture, and the rows of 32-bit
    // pixels that Show turns the picture into on their way to the painter.
    std::array<QRgb, 256> screenColours_{};
    mutable QImage strip_;
    simcore::Colour pen_ = simcore::Colour::Black;
    simcore::PenStyle style_ = simcore::PenStyle::Solid;
    QRect clip_;  // null: no clip
};

}  // namespace simqt
