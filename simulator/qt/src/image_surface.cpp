// Drawing primitives on a QImage with the pixel rules of the scheme: a wire leaves
// out its end point, rectangles and ellipses keep their right and bottom edges one
// pixel inside the larger coordinates and are filled with the background colour.
#include "simqt/image_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPen>

#include "simcore/contrast.h"
#include "simcore/wire_pixels.h"

namespace simqt {

QColor ToQColor(simcore::Colour colour, bool contrast) {
    // The button face of the usual light palette, (239, 239, 239).
    if (colour == simcore::Colour::ButtonFace) return QColor(239, 239, 239);
    const simcore::Rgb rgb = contrast ? simcore::ContrastRgb(colour) : simcore::DefaultRgb(colour);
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

ImageSurface::ImageSurface(qreal devicePixelRatio, qreal scale) {
    QList<QRgb> colours;
    for (int n = 0; n < kColours; ++n)
        colours.push_back(ToQColor(static_cast<simcore::Colour>(n)).rgb());
    screenColours_.fill(qRgb(0, 0, 0));
    std::copy(colours.begin(), colours.end(), screenColours_.begin());
    Resize(devicePixelRatio, scale);
}

void ImageSurface::Resize(qreal devicePixelRatio, qreal scale) {
    scale_ = scale;
    ratio_ = devicePixelRatio * scale;
    image_ = QImage(QSize(static_cast<int>(std::ceil(simcore::kClientWidth * ratio_)),
                          static_cast<int>(std::ceil(simcore::kClientHeight * ratio_))),
                    QImage::Format_Indexed8);  // a quarter of the memory of a 32-bit image
    QList<QRgb> colours;
    for (int n = 0; n < kColours; ++n)
        colours.push_back(screenColours_[static_cast<std::size_t>(n)]);
    image_.setColorTable(colours);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(static_cast<uint>(simcore::Colour::ButtonFace));
    strip_ = QImage();
}

void ImageSurface::SetContrast(bool contrast) {
    contrast_ = contrast;
    for (int n = 0; n < kColours; ++n) {
        const QRgb rgb = ToQColor(static_cast<simcore::Colour>(n), contrast).rgb();
        screenColours_[static_cast<std::size_t>(n)] = rgb;
        image_.setColor(n, rgb);
    }
    if (OnChanged) OnChanged(QRect(0, 0, simcore::kClientWidth, simcore::kClientHeight));
}

const uchar* ImageSurface::ShownRow(int y, std::vector<uchar>& buffer) const {
    if (!contrast_) return image_.constScanLine(y);
    const int radius =
        std::max(1, static_cast<int>(std::lround(simcore::kHighlightWidening * ratio_)));
    std::vector<const uchar*> rows;
    for (int r = y - radius; r <= y + radius; ++r)
        rows.push_back(r >= 0 && r < image_.height() ? image_.constScanLine(r) : nullptr);
    buffer.resize(static_cast<std::size_t>(image_.width()));
    simcore::WidenHighlight(rows, image_.width(), radius, buffer.data());
    return buffer.data();
}

std::pair<int, int> ImageSurface::DeviceSpan(int from, int to, qreal ratio) {
    // The device pixels whose centres lie in the span, as a painter fills it; where the
    // scale is below one device pixel per client pixel, the one pixel it starts in.
    const auto edge = [ratio](int client) {
        return static_cast<int>(std::ceil(client * ratio - 0.5));
    };
    const int first = edge(from);
    return {first, std::max(first + 1, edge(to))};
}

QImage ImageSurface::Canvas() {
    // bits() first parts the picture from any copy handed out, which keeps its pixels.
    QImage canvas(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(),
                  QImage::Format_Grayscale8);
    canvas.setDevicePixelRatio(ratio_);
    return canvas;
}

void ImageSurface::Show(QPainter& painter, const QRect& area, QPoint origin) const {
    const qreal ratio = image_.devicePixelRatio();
    const int d = static_cast<int>(ratio);
    if (d != ratio) {
        // At a fractional ratio client and device pixels do not share edges: the
        // painter converts and places the picture as a whole, pixel for pixel.
        const QPointF at(origin.x() / ratio, origin.y() / ratio);
        if (!contrast_) {
            painter.drawImage(at, image_);
            return;
        }
        QImage shown(image_.size(), QImage::Format_Indexed8);
        shown.setColorTable(image_.colorTable());
        shown.setDevicePixelRatio(ratio);
        std::vector<uchar> buffer;
        for (int y = 0; y < image_.height(); ++y)
            std::copy_n(ShownRow(y, buffer), image_.width(), shown.scanLine(y));
        painter.drawImage(at, shown);
        return;
    }
    // The painter would turn the whole picture into 32-bit pixels on every paint,
    // spread over a pool of threads it starts for that; the part to paint is turned
    // here, a strip of rows at a time through one small buffer, and each strip is
    // copied as it is. Strips start on window pixel edges.
    const QRect device = QRect(area.x() * d - origin.x(), area.y() * d - origin.y(),
                               area.width() * d, area.height() * d)
                             .intersected(image_.rect());
    if (device.isEmpty()) return;
    constexpr int kStripRows = 16;
    const int rows = std::max(d, kStripRows / d * d);
    if (strip_.width() != image_.width() || strip_.height() != rows) {
        strip_ = QImage(image_.width(), rows, QImage::Format_RGB32);
        strip_.setDevicePixelRatio(ratio);
    }
    std::vector<uchar> widened;
    const int top0 = device.top() - (device.top() + origin.y()) % d;  // on a window pixel edge
    const int left = device.left() - (device.left() + origin.x()) % d;
    const int width = device.right() + 1 - left;
    for (int top = top0; top <= device.bottom(); top += rows) {
        const int count = std::min(rows, device.bottom() + 1 - top);
        for (int row = 0; row < count; ++row) {
            const uchar* from = ShownRow(top + row, widened) + left;
            QRgb* to = reinterpret_cast<QRgb*>(strip_.scanLine(row)) + left;
            for (int x = 0; x < width; ++x) to[x] = screenColours_[from[x]];
        }
        painter.drawImage(QPointF((left + origin.x()) / ratio, (top + origin.y()) / ratio), strip_,
                          QRect(left, 0, width, count));
    }
}

QRect ImageSurface::DeviceRect(const QRect& client) const {
    const auto [left, right] = DeviceSpan(client.left(), client.right() + 1, ratio_);
    const auto [top, bottom] = DeviceSpan(client.top(), client.bottom() + 1, ratio_);
    return QRect(left, top, right - left, bottom - top);
}

void ImageSurface::Touched(const QRect& r) {
    if (OnChanged) OnChanged(r.adjusted(-2, -2, 2, 2));
}

void ImageSurface::Wire(simcore::Point from, simcore::Point to) {
    if (from == to) return;  // nothing between a point and itself
    {
        // The pixels of the core's wire rule, each run filled as one rectangle of
        // device pixels, each client pixel at least one across.
        QImage canvas = Canvas();
        canvas.setDevicePixelRatio(1);
        QPainter p(&canvas);
        if (!clip_.isNull()) p.setClipRect(DeviceRect(clip_));
        const QColor colour = Code(pen_);
        simcore::ForEachWireRun(from, to, style_, [&](const simcore::PixelRun& run) {
            p.fillRect(DeviceRect(QRect(run.x, run.y, run.width, run.height)), colour);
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
