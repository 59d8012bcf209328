#pragma once
// A plain in-memory raster of the client area that keeps a pen colour per pixel,
// drawn by the pixel rules of every raster surface (simcore/raster_surface.h). It
// lets the drawing be checked pixel by pixel without a window toolkit (what a node
// hides, what an erase cuts), and it is the browser page's picture.
#include <vector>

#include "simcore/raster_surface.h"

namespace simcore {

class PixelSurface : public RasterSurface {
public:
    PixelSurface(int width = kClientWidth, int height = kClientHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour of the pixel; outside the raster, ButtonFace.
    Colour At(int x, int y) const;
    // Number of pixels of that colour inside the box [x1, x2) x [y1, y2).
    int Count(Colour colour, int x1, int y1, int x2, int y2) const;

protected:
    void Fill(const PixelRun& run, Colour colour) override;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

}  // namespace simcore
