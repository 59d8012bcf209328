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

// count pixels of one colour, eight at a time where they can.
void FillPixels(QRgb* to, int count, QRgb colour) {
    for (; count >= 8; count -= 8, to += 8) std::fill_n(to, 8, colour);
    std::fill_n(to, count, colour);
}

}  // namespace

ImageSurface::Row::const_iterator ImageSurface::StartsAfter(const Row& row, int x) {
    return std::upper_bound(row.begin(), row.end(), x,
                            [](int at, const Run& r) { return at < r.x; });
}

ImageSurface::Row::iterator ImageSurface::StartsAfter(Row& row, int x) {
    return std::upper_bound(row.begin(), row.end(), x,
                            [](int at, const Run& r) { return at < r.x; });
}

ImageSurface::ImageSurface(qreal devicePixelRatio, qreal scale) {
    screenColours_.fill(qRgb(0, 0, 0));
    for (int n = 0; n < kColours; ++n)
        screenColours_[static_cast<std::size_t>(n)] =
            ToQColor(static_cast<simcore::Colour>(n)).rgb();
    Resize(devicePixelRatio, scale);
}

void ImageSurface::Resize(qreal devicePixelRatio, qreal scale) {
    scale_ = scale;
    devicePixelRatio_ = devicePixelRatio;
    ratio_ = devicePixelRatio * scale;
    width_ = static_cast<int>(std::ceil(simcore::kClientWidth * ratio_));
    rows_.assign(static_cast<std::size_t>(std::ceil(simcore::kClientHeight * ratio_)), Row());
    strip_ = QImage();
    Changed();
}

void ImageSurface::SetContrast(bool contrast) {
    contrast_ = contrast;
    for (int n = 0; n < kColours; ++n)
        screenColours_[static_cast<std::size_t>(n)] =
            ToQColor(static_cast<simcore::Colour>(n), contrast).rgb();
    Changed();
    if (OnChanged) OnChanged(QRect(0, 0, simcore::kClientWidth, simcore::kClientHeight));
}

void ImageSurface::Assign(Row& row, int from, int to, std::uint8_t colour) const {
    const auto face = static_cast<std::uint8_t>(simcore::Colour::ButtonFace);
    if (row.empty()) {
        if (colour == face) return;
        row.push_back({0, face});
    }
    // The colour at `to` before the change, which the pixels from `to` on keep.
    const auto atTo = StartsAfter(row, to);
    const std::uint8_t after = std::prev(atTo)->colour;
    // The runs that begin inside [from, to] give way to the new one.
    auto first = StartsAfter(row, from - 1);
    first = row.erase(first, atTo);
    const std::uint8_t before = first == row.begin() ? face : std::prev(first)->colour;
    Run runs[2];
    int n = 0;
    if (first == row.begin() || before != colour)
        runs[n++] = {static_cast<std::uint16_t>(from), colour};
    if (to < width_ && after != colour) runs[n++] = {static_cast<std::uint16_t>(to), after};
    row.insert(first, runs, runs + n);
    if (row.size() == 1 && row.front().colour == face) row.clear();
}

void ImageSurface::Decode(int y, int from, int count, uchar* out) const {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    const auto face = static_cast<uchar>(simcore::Colour::ButtonFace);
    if (row.empty()) {
        std::fill_n(out, count, face);
        return;
    }
    const int end = from + count;
    auto run = std::prev(StartsAfter(row, from));
    for (int x = from; x < end; ++run) {
        const int next = std::next(run) == row.end() ? end : std::min<int>(end, std::next(run)->x);
        std::fill(out + (x - from), out + (next - from), run->colour);
        x = next;
    }
}

void ImageSurface::ShowRuns(const Row& row, int from, int count, QRgb* out) const {
    if (row.empty()) {
        FillPixels(out, count,
                   screenColours_[static_cast<std::size_t>(simcore::Colour::ButtonFace)]);
        return;
    }
    const int end = from + count;
    auto run = std::prev(StartsAfter(row, from));
    for (int x = from; x < end; ++run) {
        const int next = std::next(run) == row.end() ? end : std::min<int>(end, std::next(run)->x);
        FillPixels(out + (x - from), next - x, screenColours_[run->colour]);
        x = next;
    }
}

std::size_t ImageSurface::StoredBytes() const {
    std::size_t bytes = rows_.capacity() * sizeof(Row);
    for (const Row& row : rows_) bytes += row.capacity() * sizeof(Run);
    return bytes;
}

int ImageSurface::ColourAt(int x, int y) const {
    uchar colour = 0;
    Decode(y, x, 1, &colour);
    return colour;
}

const QImage& ImageSurface::Image() const {
    if (decoded_.isNull()) {
        QImage image(Size(), QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (int n = 0; n < kColours; ++n)
            colours.push_back(screenColours_[static_cast<std::size_t>(n)]);
        image.setColorTable(colours);
        image.setDevicePixelRatio(devicePixelRatio_);
        for (int y = 0; y < image.height(); ++y) Decode(y, 0, width_, image.scanLine(y));
        decoded_ = image;
    }
    return decoded_;
}

const uchar* ImageSurface::ShownRow(int y, std::vector<uchar>& buffer,
                                    std::vector<std::vector<uchar>>& around) const {
    buffer.resize(static_cast<std::size_t>(width_));
    if (!contrast_) {
        Decode(y, 0, width_, buffer.data());
        return buffer.data();
    }
    const int radius =
        std::max(1, static_cast<int>(std::lround(simcore::kHighlightWidening * ratio_)));
    around.resize(static_cast<std::size_t>(2 * radius + 1));
    std::vector<const uchar*> rows;
    for (int r = y - radius; r <= y + radius; ++r) {
        if (r < 0 || r >= static_cast<int>(rows_.size())) {
            rows.push_back(nullptr);
            continue;
        }
        std::vector<uchar>& row = around[static_cast<std::size_t>(r - (y - radius))];
        row.resize(static_cast<std::size_t>(width_));
        Decode(r, 0, width_, row.data());
        rows.push_back(row.data());
    }
    simcore::WidenHighlight(rows, width_, radius, buffer.data());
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
    const qreal ratio = devicePixelRatio_;
    const int d = static_cast<int>(ratio);
    std::vector<uchar> buffer;
    std::vector<std::vector<uchar>> around;
    if (d != ratio) {
        // At a fractional ratio client and device pixels do not share edges: the
        // painter converts and places the picture as a whole, pixel for pixel.
        const QPointF at(origin.x() / ratio, origin.y() / ratio);
        if (!contrast_) {
            painter.drawImage(at, Image());
            return;
        }
        QImage shown(Size(), QImage::Format_Indexed8);
        shown.setColorTable(Image().colorTable());
        shown.setDevicePixelRatio(ratio);
        for (int y = 0; y < shown.height(); ++y)
            std::copy_n(ShownRow(y, buffer, around), width_, shown.scanLine(y));
        painter.drawImage(at, shown);
        return;
    }
    // The painter would turn the whole picture into 32-bit pixels on every paint,
    // spread over a pool of threads it starts for that; the part to paint is turned
    // here, a strip of rows at a time through one small buffer, and each strip is
    // copied as it is. Strips start on window pixel edges.
    const QRect device = QRect(area.x() * d - origin.x(), area.y() * d - origin.y(),
                               area.width() * d, area.height() * d)
                             .intersected(Bounds());
    if (device.isEmpty()) return;
    constexpr int kStripRows = 16;
    const int rows = std::max(d, kStripRows / d * d);
    if (strip_.width() != width_ || strip_.height() != rows) {
        strip_ = QImage(width_, rows, QImage::Format_RGB32);
        strip_.setDevicePixelRatio(ratio);
    }
    const int top0 = device.top() - (device.top() + origin.y()) % d;  // on a window pixel edge
    const int left = device.left() - (device.left() + origin.x()) % d;
    const int width = device.right() + 1 - left;
    for (int top = top0; top <= device.bottom(); top += rows) {
        const int count = std::min(rows, device.bottom() + 1 - top);
        for (int row = 0; row < count; ++row) {
            QRgb* to = reinterpret_cast<QRgb*>(strip_.scanLine(row)) + left;
            if (contrast_) {
                ToScreenColours(ShownRow(top + row, buffer, around) + left, to, width,
                                screenColours_);
            } else {
                ShowRuns(rows_[static_cast<std::size_t>(top + row)], left, width, to);
            }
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
    const QRect device =
        DeviceRect(QRect(run.x, run.y, run.width, run.height)).intersected(Bounds());
    if (device.isEmpty()) return;
    const auto code = static_cast<std::uint8_t>(colour);
    for (int y = device.top(); y <= device.bottom(); ++y)
        Assign(rows_[static_cast<std::size_t>(y)], device.left(), device.right() + 1, code);
    Changed();
}

void ImageSurface::Drawn(const simcore::PixelRun& bounds) {
    if (OnChanged)
        OnChanged(QRect(bounds.x, bounds.y, bounds.width, bounds.height).adjusted(-2, -2, 2, 2));
}

}  // namespace simqt
