// Drawing primitives on a QImage with the pixel rules of the scheme: a wire leaves
// out its end point, rectangles and ellipses keep their right and bottom edges one
// pixel inside the larger coordinates and are filled with the background colour.
#include "simqt/image_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPen>

#include "simcore/wire_pixels.h"

namespace simqt {

QColor ToQColor(simcore::Colour colour) {
    // The button face of the usual light palette, (239, 239, 239).
    if (colour == simcore::Colour::ButtonFace) return QColor(239, 239, 239);
    const simcore::Rgb rgb = simcore::DefaultRgb(colour);
    return QColor(rgb.r, rgb.g, rgb.b);
}

namespace {

constexpr int kColours = 5;  // Black .. Blue

// The picture keeps one byte per pixel, the number of its colour. A painter works on
// the same bytes seen as grey levels: painting without antialiasing in the grey of
// that number stores exactly that number.
QColor Code(simcore::Colour colour) {
    const int n = static_cast<int>(colour);
    return QColor(n, n, n);
}

// A painter on the picture's bytes with the pen of the surface.
class ScopedPainter : public QPainter {
public:
    ScopedPainter(QImage& canvas, simcore::Colour pen, simcore::PenStyle style, const QRect& clip)
        : QPainter(&canvas) {
        if (!clip.isNull()) setClipRect(clip);
        setRenderHint(QPainter::Antialiasing, false);
        QPen p(Code(pen));
        p.setWidth(1);
        p.setCapStyle(Qt::FlatCap);  // the end point of a wire stays unset
        p.setJoinStyle(Qt::MiterJoin);
        p.setStyle(style == simcore::PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        setPen(p);
        setBrush(Code(simcore::Colour::ButtonFace));
        // With several device pixels per client pixel, a line of one client pixel is
        // centred on the middle of its pixels, so it covers the same client pixels as
        // on a plain screen and meets the filled shapes without a seam.
        if (canvas.devicePixelRatio() > 1) translate(0.5, 0.5);
    }
};

// The box with opposite corners in any order, as a QRect whose stroke covers the
// pixels from the smaller coordinate up to one less than the larger.
QRect Box(const simcore::Rect& corners) {
    const auto [x1, y1] = corners.p1;
    const auto [x2, y2] = corners.p2;
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    return QRect(l, t, r - l - 1, b - t - 1);
}

}  // namespace

ImageSurface::ImageSurface(qreal devicePixelRatio)
    : image_(QSize(static_cast<int>(std::ceil(simcore::kClientWidth * devicePixelRatio)),
                   static_cast<int>(std::ceil(simcore::kClientHeight * devicePixelRatio))),
             QImage::Format_Indexed8) {  // a quarter of the memory of a 32-bit image
    QList<QRgb> colours;
    for (int n = 0; n < kColours; ++n)
        colours.push_back(ToQColor(static_cast<simcore::Colour>(n)).rgb());
    image_.setColorTable(colours);
    screenColours_.fill(qRgb(0, 0, 0));
    std::copy(colours.begin(), colours.end(), screenColours_.begin());
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(static_cast<uint>(simcore::Colour::ButtonFace));
}

QImage ImageSurface::Canvas() {
    // bits() first parts the picture from any copy handed out, which keeps its pixels.
    QImage canvas(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(),
                  QImage::Format_Grayscale8);
    canvas.setDevicePixelRatio(image_.devicePixelRatio());
    return canvas;
}

void ImageSurface::Show(QPainter& painter, const QRect& area) const {
    const qreal ratio = image_.devicePixelRatio();
    const int d = static_cast<int>(ratio);
    if (d != ratio) {
        // At a fractional ratio client and device pixels do not share edges: the
        // painter converts and places the picture as a whole.
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    // The painter would turn the whole picture into 32-bit pixels on every paint,
    // spread over a pool of threads it starts for that; the part to paint is turned
    // here, a strip of rows at a time through one small buffer, and each strip is
    // copied as it is. Strips start on client pixel edges.
    const QRect device = QRect(area.x() * d, area.y() * d, area.width() * d, area.height() * d)
                             .intersected(image_.rect());
    if (device.isEmpty()) return;
    constexpr int kStripRows = 16;
    const int rows = std::max(d, kStripRows / d * d);
    if (strip_.width() != image_.width() || strip_.height() != rows) {
        strip_ = QImage(image_.width(), rows, QImage::Format_RGB32);
        strip_.setDevicePixelRatio(ratio);
    }
    for (int top = device.top(); top <= device.bottom(); top += rows) {
        const int count = std::min(rows, device.bottom() + 1 - top);
        for (int row = 0; row < count; ++row) {
            const uchar* from = image_.constScanLine(top + row) + device.left();
            QRgb* to = reinterpret_cast<QRgb*>(strip_.scanLine(row)) + device.left();
            for (int x = 0; x < device.width(); ++x) to[x] = screenColours_[from[x]];
        }
        painter.drawImage(QPoint(device.left() / d, top / d), strip_,
                          QRect(device.left(), 0, device.width(), count));
    }
}

void ImageSurface::Touched(const QRect& r) {
    if (OnChanged) OnChanged(r.adjusted(-2, -2, 2, 2));
}

void ImageSurface::Wire(simcore::Point from, simcore::Point to) {
    if (from == to) return;  // nothing between a point and itself
    {
        // The pixels of the core's wire rule, each run filled as one rectangle.
        QImage canvas = Canvas();
        QPainter p(&canvas);
        if (!clip_.isNull()) p.setClipRect(clip_);
        const QColor colour = Code(pen_);
        simcore::ForEachWireRun(from, to, style_, [&](const simcore::PixelRun& run) {
            p.fillRect(QRect(run.x, run.y, run.width, run.height), colour);
        });
    }
    Touched(QRect(QPoint(from.x, from.y), QPoint(to.x, to.y)).normalized());
}

void ImageSurface::Rectangle(const simcore::Rect& corners) {
    const QRect box = Box(corners);
    if (box.width() < 0 || box.height() < 0) return;
    {
        QImage canvas = Canvas();
        ScopedPainter p(canvas, pen_, style_, clip_);
        p.drawRect(box);
    }
    Touched(box);
}

void ImageSurface::Ellipse(const simcore::Rect& corners) {
    const QRect box = Box(corners);
    if (box.width() < 0 || box.height() < 0) return;
    {
        QImage canvas = Canvas();
        ScopedPainter p(canvas, pen_, style_, clip_);
        p.drawEllipse(box);
    }
    Touched(box);
}

void ImageSurface::Arc(const simcore::Rect& corners, simcore::Point from, simcore::Point to) {
    const auto [x1, y1] = corners.p1;
    const auto [x2, y2] = corners.p2;
    const QRect box = Box(corners);
    if (box.width() < 0 || box.height() < 0) return;
    // Angles of the two rays from the centre, counter-clockwise on the screen (y up).
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const auto angle = [&](int x, int y) {
        return std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;
    };
    const double start = angle(from.x, from.y);
    double span = angle(to.x, to.y) - start;
    while (span <= 0) span += 360.0;  // equal rays: the whole outline
    {
        QImage canvas = Canvas();
        ScopedPainter p(canvas, pen_, style_, clip_);
        p.setBrush(Qt::NoBrush);
        p.drawArc(box, static_cast<int>(std::lround(start * 16)),
                  static_cast<int>(std::lround(span * 16)));
    }
    Touched(box);
}

}  // namespace simqt
