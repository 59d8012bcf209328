#pragma once
// The drawing surface of the window on an off-screen image. Every drawing call
// paints into the image at once (no antialiasing); the window shows the image on
// every paint, so the picture survives any repaint. On a high-density screen the
// image has that many device pixels per client pixel, so lines stay crisp. The
// image holds one byte per pixel: the number of its colour in the colour table.
#include <functional>

#include <QColor>
#include <QImage>
#include <QRect>

#include "simcore/surface.h"

namespace simqt {

// The screen colour of a pen colour; ButtonFace is also the window background.
QColor ToQColor(simcore::Colour colour);

class ImageSurface : public simcore::ClipSurface {
 public:
  explicit ImageSurface(qreal devicePixelRatio = 1.0);

  const QImage& Image() const { return image_; }
  // Called with the client rectangle that a drawing call touched.
  std::function<void(const QRect&)> OnChanged;

  void SetPenColour(simcore::Colour colour) override { pen_ = colour; }
  void SetPenStyle(simcore::PenStyle style) override { style_ = style; }
  void Wire(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(const simcore::Rect& box, simcore::Point from, simcore::Point to) override;
  void Clip(int x1, int y1, int x2, int y2) override { clip_ = QRect(QPoint(x1, y1), QPoint(x2, y2)); }
  void Unclip() override { clip_ = QRect(); }

 private:
  void Touched(const QRect& r);
  // The picture's bytes as an image a painter can draw on (grey level = colour number).
  QImage Canvas();
  QImage image_;
  simcore::Colour pen_ = simcore::Colour::Black;
  simcore::PenStyle style_ = simcore::PenStyle::Solid;
  QRect clip_;  // null: no clip
};

}  // namespace simqt
