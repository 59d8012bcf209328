#pragma once
// The drawing surface of the window. Every drawing call sets the pixels of the core's
// pixel rules (simcore/raster_surface.h) in the picture at once, each client pixel as
// its block of device pixels; the window shows it on every paint, so the picture
// survives any repaint. The picture has as many device pixels per client pixel as the
// screen's pixel ratio times the window's scale, so lines stay crisp at every size; a
// wire covers at least one device pixel across at any scale, so it stays continuous.
// A scheme is thin lines on a plain face, so each row of the picture is kept as its
// runs of one colour: a few dozen bytes a row where a whole image would take one byte
// a pixel.
#include <array>
#include <cstdint>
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
    // Picture pixels per client pixel.
    qreal Ratio() const { return ratio_; }
    // The screen's pixel ratio the picture was made for.
    qreal DevicePixelRatio() const { return devicePixelRatio_; }
    // The picture's size in device pixels.
    QSize Size() const { return QSize(width_, static_cast<int>(rows_.size())); }

    // The picture as an image of one byte a pixel, the number of its colour (the colour
    // table the screen colours), at the screen's pixel ratio: made when asked for, for
    // the tests and tools, and kept until the picture changes.
    const QImage& Image() const;
    // The colour number of one pixel of the picture.
    int ColourAt(int x, int y) const;
    // The bytes the picture's rows take.
    std::size_t StoredBytes() const;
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
    // Where a run of one colour begins in its row; it lasts until the next one begins.
    struct Run {
        std::uint16_t x;
        std::uint8_t colour;
    };
    // A row's runs from left to right, the first at 0; no runs: the face colour alone.
    using Row = std::vector<Run>;
    // The first run of the row that begins after x.
    static Row::const_iterator StartsAfter(const Row& row, int x);
    static Row::iterator StartsAfter(Row& row, int x);
    // Sets the pixels [from, to) of a row to one colour.
    void Assign(Row& row, int from, int to, std::uint8_t colour) const;
    // The colour numbers of the pixels [from, from + count) of row y into out.
    void Decode(int y, int from, int count, uchar* out) const;
    // The same pixels of a row in screen colours.
    void ShowRuns(const Row& row, int from, int count, QRgb* out) const;
    // The device pixels of a rectangle of client pixels.
    QRect DeviceRect(const QRect& client) const;
    QRect Bounds() const { return QRect(QPoint(0, 0), Size()); }
    // One row of the picture as shown, in colour numbers: widened highlight in the
    // contrast scheme.
    const uchar* ShownRow(int y, std::vector<uchar>& buffer,
                          std::vector<std::vector<uchar>>& around) const;
    void Changed() {
        if (!decoded_.isNull()) decoded_ = QImage();
    }

    std::vector<Row> rows_;
    int width_ = 0;
    bool contrast_ = false;
    qreal scale_ = 1.0;
    qreal ratio_ = 1.0;
    qreal devicePixelRatio_ = 1.0;
    // The screen colour of each colour number of the picture, and the rows of 32-bit
    // pixels that Show turns the picture into on their way to the painter.
    std::array<QRgb, 256> screenColours_{};
    mutable QImage strip_;
    mutable QImage decoded_;  // Image(), once asked for, until the picture changes
};

}  // namespace simqt
