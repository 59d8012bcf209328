// The picture of the window: the core's pixels on a QImage of one byte per pixel,
// and the showing of it.
#include "simqt/image_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <QPainter>

#include "simcore/contrast.h"

namespace simqt {

QColor ToQColor(simcore::Colour colour, bool contrast) {
    // The button face of the usual light palette, (239, 239, 239).
    if (colour == simcore::Colour::ButtonFace) return QColor(239, 239, 239);
    const simcore::Rgb rgb = contrast ? simcore::ContrastRgb(colour) : simcore::DefaultRgb(colour);
    return QColor(rgb.r, rgb.g, rgb.b);
}

namespace {

constexpr int kColours = 5;  // Black .. Blue

// One row of colour numbers in screen colours. Most of a row is one colour (the face,
// a long wire): eight pixels in a row that repeat the first are written as a run
// without looking each one up.
void ToScreenColours(const uchar* from, QRgb* to, int width, const std::array<QRgb, 256>& colours) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, from + x, sizeof eight);
        if (eight == from[x] * kEveryByte) {
            std::fill_n(to + x, 8, colours[from[x]]);
        } else {
            for (int i = x; i < x + 8; ++i) to[i] = colours[from[i]];
        }
    }
    for (; x < width; ++x) to[x] = colours[from[x]];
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
            ToScreenColours(from, to, width, screenColours_);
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

void ImageSurface::Fill(const simcore::PixelRun& run, simcore::Colour colour) {
    // The picture keeps one byte per pixel, the number of its colour.
    const QRect device =
        DeviceRect(QRect(run.x, run.y, run.width, run.height)).intersected(image_.rect());
    if (device.isEmpty()) return;
    const auto code = static_cast<uchar>(colour);
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::fill_n(image_.scanLine(y) + device.left(), device.width(), code);
}

void ImageSurface::Drawn(const simcore::PixelRun& bounds) {
    if (OnChanged)
        OnChanged(QRect(bounds.x, bounds.y, bounds.width, bounds.height).adjusted(-2, -2, 2, 2));
}

}  // namespace simqt
