#pragma once
// The pixels of every primitive: the one set of rules that every raster surface of
// the scheme follows (the in-memory raster of the tests and of the browser page, the
// window's image), so that a drawing covers the same pixels on each. A raster only
// fills runs of pixels with a colour; the shapes, the pen, the fill and the clip are
// worked out here.
#include <functional>

#include "simcore/surface.h"
#include "simcore/wire_pixels.h"

namespace simcore {

// The pixels of the ellipse inscribed in the box, whose right and bottom edges lie one
// pixel inside the larger coordinates: the pixels whose centres lie within the ellipse
// that touches the outer sides of the box's pixels, decided by exact integer arithmetic
// (so the shape is symmetric about both axes of the box). A pixel with a neighbour to
// the left, right, above or below outside the ellipse is on its outline, the others are
// inside. Calls fill once for every piece of a row, from the top row down, outline
// pieces with outline true. A box less than one pixel across has no pixels.
void ForEachEllipseRun(const Rect& box,
                       const std::function<void(const PixelRun&, bool outline)>& fill);

// The outline pixels of that ellipse that lie counter-clockwise on the screen from the
// ray towards `from` to the ray towards `to` (rays from the centre of the box, to the
// centre of the point's pixel; both rays included), one pixel at a time in that order;
// when the two points coincide, the whole outline from the ray on. A dotted pen sets
// every other pixel along the way, the first included.
void ForEachArcPixel(const Rect& box, Point from, Point to, PenStyle style,
                     const std::function<void(const PixelRun&)>& fill);

// A clip surface that draws every primitive by the rules above: wires by
// ForEachWireRun in the pen, rectangles and ellipses filled with ButtonFace and
// outlined solid in the pen (the dotted style serves wires and arcs), arcs by
// ForEachArcPixel. The raster behind it fills the runs.
class RasterSurface : public ClipSurface {
public:
    void SetPenColour(Colour colour) final { pen_ = colour; }
    void SetPenStyle(PenStyle style) final { style_ = style; }
    void Wire(Point from, Point to) final;
    void Rectangle(const Rect& box) final;
    void Ellipse(const Rect& box) final;
    void Arc(const Rect& box, Point from, Point to) final;
    void Clip(const Rect& box) final;
    void Unclip() final { clipped_ = false; }

protected:
    // Sets the pixels of the run to the colour. The run lies within the clip box, if
    // there is one; pixels outside its own area the raster leaves alone.
    virtual void Fill(const PixelRun& run, Colour colour) = 0;
    // After each primitive that may have set pixels: the smallest run holding them all.
    virtual void Drawn(const PixelRun& bounds) { (void)bounds; }

private:
    // Fills the part of the run inside the clip box.
    void Put(PixelRun run, Colour colour);

    Colour pen_ = Colour::Black;
    PenStyle style_ = PenStyle::Solid;
    bool clipped_ = false;
    PixelRun clip_{};
};

}  // namespace simcore
