#pragma once
// A plain in-memory raster of the client area that keeps a pen colour per pixel,
// with simple integer rules for the four primitives. It lets the drawing be checked
// pixel by pixel without a window toolkit (what a node hides, what an erase cuts).
#include <vector>

#include "simcore/surface.h"

namespace simcore {

class PixelSurface : public ClipSurface {
public:
    PixelSurface(int width = kClientWidth, int height = kClientHeight);

    void SetPenColour(Colour colour) override { pen_ = colour; }
    void SetPenStyle(PenStyle style) override { style_ = style; }
    void Wire(Point from, Point to) override;
    void Rectangle(const Rect& box) override;
    void Ellipse(const Rect& box) override;
    void Arc(const Rect& box, Point from, Point to) override;
    void Clip(const Rect& box) override;
    void Unclip() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour of the pixel; outside the raster, ButtonFace.
    Colour At(int x, int y) const;
    // Number of pixels of that colour inside the box [x1, x2) x [y1, y2).
    int Count(Colour colour, int x1, int y1, int x2, int y2) const;

private:
    void Plot(int x, int y, Colour colour);
    // Pixels of the ellipse inscribed in the box; calls outline(x, y) for its edge
    // pixels and inside(x, y) for the others.
    template <typename Edge, typename Inner>
    void ScanEllipse(const Rect& box, Edge edge, Inner inner);

    int width_, height_;
    std::vector<Colour> pixels_;
    Colour pen_ = Colour::Black;
    PenStyle style_ = PenStyle::Solid;
    bool clipped_ = false;
    Rect clip_{};
};

}  // namespace simcore
