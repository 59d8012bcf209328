// The image surface against the pixel rules of the scheme, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <QPainter>

#include "qt_print.h"
#include "simcore/pixel_surface.h"
#include "simqt/image_surface.h"

namespace simqt {
namespace {

bool IsBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(0, 0, 0);
}

struct WireCase {
    const char* label;
    int x1, y1, x2, y2;
};

// A wire sets its first point and leaves its second, whichever way it runs.
TEST(ImageSurfaceTest, WireSetsItsFirstPointAndLeavesItsSecondInEveryDirection) {
    const WireCase cases[] = {
        {"right", 50, 60, 60, 60},        {"left", 60, 60, 50, 60},
        {"down", 120, 70, 120, 160},      {"up", 120, 160, 120, 70},
        {"down right", 10, 10, 30, 20},   {"up left", 30, 20, 10, 10},
        {"up right", 10, 20, 30, 10},     {"down left", 30, 10, 10, 20},
        {"open blade", 190, 50, 170, 40},
    };
    for (const auto& c : cases) {
        ImageSurface surface;
        surface.Wire({c.x1, c.y1}, {c.x2, c.y2});
        EXPECT_TRUE(IsBlack(surface.Image(), c.x1, c.y1)) << c.label;
        EXPECT_FALSE(IsBlack(surface.Image(), c.x2, c.y2)) << c.label;
    }
}

// The same calls of every primitive on a surface: wires of every slope, a dotted arc,
// closed shapes over them, a clipped redraw and an erase.
void DrawEveryPrimitive(simcore::ClipSurface& s) {
    using simcore::Colour;
    s.Wire({5, 5}, {12, 40});
    s.Wire({40, 30}, {3, 21});
    s.Wire({0, 0}, {30, 30});
    s.Wire({0, 100}, {749, 90});
    s.SetPenColour(Colour::Red);
    s.Rectangle({{60, 10}, {20, 50}});
    s.Ellipse({{26, 30}, {106, 110}});
    s.Ellipse({{118, 68}, {122, 72}});
    s.SetPenStyle(simcore::PenStyle::Dotted);
    s.Arc({{120, 205}, {240, 285}}, {120, 245}, {240, 245});
    s.SetPenStyle(simcore::PenStyle::Solid);
    s.SetPenColour(Colour::Blue);
    s.Arc({{300, 10}, {340, 90}}, {320, 50}, {320, 50});
    s.Arc({{150, 20}, {190, 100}}, {170, 0}, {170, 120});
    s.Clip({{40, 40}, {80, 60}});
    s.SetPenColour(Colour::Yellow);
    s.Ellipse({{30, 30}, {110, 110}});
    s.Unclip();
    s.SetPenColour(Colour::ButtonFace);
    s.Wire({0, 95}, {749, 95});
}

// The image holds the core's own raster of the same calls: every client pixel as its
// block of device pixels, at one, two and three device pixels a client pixel and at
// a fractional ratio.
TEST(ImageSurfaceTest, EveryPrimitiveMatchesTheCoreRasterAtEveryRatio) {
    simcore::PixelSurface raster;
    DrawEveryPrimitive(raster);
    for (const qreal ratio : {1.0, 2.0, 3.0, 1.5}) {
        ImageSurface image(ratio);
        DrawEveryPrimitive(image);
        const QImage& picture = image.Image();
        int differences = 0;
        for (int cy = 0; cy < simcore::kClientHeight; ++cy) {
            const auto [top, bottom] = ImageSurface::DeviceSpan(cy, cy + 1, ratio);
            for (int cx = 0; cx < simcore::kClientWidth; ++cx) {
                const auto [left, right] = ImageSurface::DeviceSpan(cx, cx + 1, ratio);
                const QColor want = ToQColor(raster.At(cx, cy));
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        if (picture.pixelColor(x, y) != want && ++differences <= 3)
                            ADD_FAILURE() << "ratio " << ratio << ": pixel " << cx << "," << cy;
            }
        }
        EXPECT_EQ(differences, 0) << "ratio " << ratio;
    }
}

// Many overlapping shapes and wires of every colour, the background's among them, laid
// over and beside each other and the picture's edges: the runs the picture keeps its
// rows in hold the core raster's pixels exactly, read as a whole image and pixel by
// pixel, and a scheme of lines keeps few of them.
TEST(ImageSurfaceTest, TheRowsRunsHoldEveryPixelOfOverlappingDrawings) {
    using simcore::Colour;
    const Colour colours[] = {Colour::Black, Colour::Red, Colour::Yellow, Colour::Blue,
                              Colour::ButtonFace};
    std::mt19937 random(20261225);
    // Within the picture (the core's raster has no edges to clip at), its edges included.
    const auto coordinate = [&](int limit) {
        return std::clamp(std::uniform_int_distribution<int>(-20, limit + 20)(random), 0,
                          limit - 1);
    };
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        simcore::PixelSurface raster;
        ImageSurface image(ratio);
        for (int i = 0; i < 400; ++i) {
            const Colour colour = colours[random() % 5];
            const simcore::Point a{coordinate(simcore::kClientWidth),
                                   coordinate(simcore::kClientHeight)};
            const simcore::Point b{
                std::min(simcore::kClientWidth - 1, a.x + static_cast<int>(random() % 120)),
                std::min(simcore::kClientHeight - 1, a.y + static_cast<int>(random() % 60))};
            for (simcore::ClipSurface* s : {static_cast<simcore::ClipSurface*>(&raster),
                                            static_cast<simcore::ClipSurface*>(&image)}) {
                s->SetPenColour(colour);
                if (i % 3 == 0)
                    s->Rectangle({a, b});
                else
                    s->Wire(a, b);
            }
        }
        const QImage& picture = image.Image();
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const auto want = static_cast<int>(
                    raster.At(static_cast<int>(x / ratio), static_cast<int>(y / ratio)));
                if ((picture.pixelIndex(x, y) != want || image.ColourAt(x, y) != want) &&
                    ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    ImageSurface scheme;
    DrawEveryPrimitive(scheme);
    EXPECT_LT(scheme.StoredBytes(), 40000u);  // against 755 x 523 bytes as an image
}

// The picture as an image has one byte per pixel and shows every pen colour exactly
// as the window paints it; the inside of a shape gets the background colour.
TEST(ImageSurfaceTest, EveryPenColourAndTheBackgroundComeOutExactly) {
    using simcore::Colour;
    ImageSurface surface;
    EXPECT_EQ(surface.Image().depth(), 8);
    EXPECT_EQ(surface.Image().pixelColor(400, 300), ToQColor(Colour::ButtonFace));
    const Colour colours[] = {Colour::Black, Colour::Red, Colour::Yellow, Colour::Blue,
                              Colour::ButtonFace};
    for (int i = 0; i < 5; ++i) {
        surface.SetPenColour(colours[i]);
        surface.Rectangle({{10 + 40 * i, 10}, {40 + 40 * i, 40}});
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(surface.Image().pixelColor(10 + 40 * i, 20), ToQColor(colours[i])) << i;
        EXPECT_EQ(surface.Image().pixelColor(39 + 40 * i, 20), ToQColor(colours[i])) << i;
        EXPECT_EQ(surface.Image().pixelColor(20 + 40 * i, 20), ToQColor(Colour::ButtonFace)) << i;
    }
    EXPECT_EQ(ToQColor(Colour::Red), QColor(255, 0, 0));
}

// A copy of the picture taken earlier keeps its pixels when the surface draws on.
TEST(ImageSurfaceTest, ACopyOfThePictureKeepsItsPixels) {
    ImageSurface surface;
    surface.Wire({0, 5}, {100, 5});
    const QImage before = surface.Image();
    surface.Wire({0, 9}, {100, 9});
    EXPECT_TRUE(IsBlack(before, 50, 5));
    EXPECT_FALSE(IsBlack(before, 50, 9));
    EXPECT_TRUE(IsBlack(surface.Image(), 50, 9));
}

// Showing the picture paints each device pixel of the asked area in its picture colour
// and nothing outside it, across the strips it is painted in and at the picture's
// edges; at a fractional pixel ratio the whole picture is painted, pixel for pixel.
TEST(ImageSurfaceTest, ShowPaintsTheAreaPixelForPixelAtEveryRatio) {
    struct Case {
        const char* label;
        qreal ratio;
        QRect area;
        bool onlyTheArea;
    };
    const Case cases[] = {
        {"whole, ratio 1", 1.0, QRect(0, 0, simcore::kClientWidth, simcore::kClientHeight), true},
        {"many strips, odd edges", 1.0, QRect(7, 50, 301, 151), true},
        {"past the picture's corner", 1.0, QRect(700, 500, 100, 100), true},
        {"one pixel", 1.0, QRect(180, 45, 1, 1), true},
        {"whole, ratio 2", 2.0, QRect(0, 0, simcore::kClientWidth, simcore::kClientHeight), true},
        {"many strips, ratio 2", 2.0, QRect(3, 31, 77, 95), true},
        {"ratio 1.5", 1.5, QRect(10, 10, 20, 20), false},
    };
    const QRgb untouched = qRgb(255, 0, 255);
    for (const Case& c : cases) {
        ImageSurface surface(c.ratio);
        surface.SetPenColour(simcore::Colour::Red);
        surface.Rectangle({{5, 5}, {750, 520}});
        surface.SetPenColour(simcore::Colour::Blue);
        surface.Ellipse({{100, 40}, {400, 300}});
        surface.SetPenColour(simcore::Colour::Black);
        surface.Wire({0, 0}, {754, 522});
        const QImage& picture = surface.Image();
        QImage screen(picture.size(), QImage::Format_RGB32);
        screen.setDevicePixelRatio(c.ratio);
        screen.fill(untouched);
        {
            QPainter p(&screen);
            surface.Show(p, c.area);
        }
        const int d = static_cast<int>(c.ratio);
        const QRect device(c.area.x() * d, c.area.y() * d, c.area.width() * d, c.area.height() * d);
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool inside = !c.onlyTheArea || device.contains(x, y);
                const QRgb expected = inside ? picture.pixel(x, y) : untouched;
                if (screen.pixel(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << c.label << ": pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0) << c.label;
    }
}

}  // namespace
}  // namespace simqt
