#pragma once
// The drawing surface of the scheme: the window's client area, 755 x 523 pixels,
// x to the right and y downwards. Everything is drawn in immediate mode with one
// pen; an element is removed by drawing it again in the background colour.
#include <cstdint>

namespace simcore {

// Pen colours in use. ButtonFace is the window background, so drawing with it erases.
// Logs and test texts name them as the lab's toolkit does (ColourName: "clBlack",
// "clBtnFace", "clRed", "clYellow", "clBlue").
enum class Colour { Black, ButtonFace, Red, Yellow, Blue };

enum class PenStyle { Solid, Dotted };

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Default screen colour of each pen colour. A binding may take ButtonFace from its
// own palette, but then it must use the same value for the window background.
Rgb DefaultRgb(Colour colour);

// Name of the colour as written in logs and test texts ("clBlack", ...).
const char* ColourName(Colour colour);

// A point of the surface in client pixels.
struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

// A box given by two opposite corners, in any order.
struct Rect {
    Point p1, p2;
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr int kClientWidth = 755;
constexpr int kClientHeight = 523;

// The four primitives with the meanings every glyph coordinate relies on.
// The pen starts Black and solid, width 1 pixel always. Closed shapes are filled
// with ButtonFace (the fill never changes) and outlined with the pen.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetPenColour(Colour colour) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;

    // Straight line from `from` to `to`; the second point's own pixel is not set.
    virtual void Wire(Point from, Point to) = 0;

    // Axis-parallel rectangle of the box, interior filled; the right and bottom edges
    // lie one pixel inside the larger coordinates.
    virtual void Rectangle(const Rect& box) = 0;

    // Ellipse inscribed in the box, interior filled.
    virtual void Ellipse(const Rect& box) = 0;

    // Outline only: the part of the ellipse inscribed in the box that runs
    // counter-clockwise on the screen from the ray towards `from` to the ray towards
    // `to`; when the two points coincide, the whole outline.
    virtual void Arc(const Rect& box, Point from, Point to) = 0;
};

// A surface whose drawing can be limited to a box, to draw part of the picture again.
class ClipSurface : public Surface {
public:
    // Later drawing sets only the pixels of the box, both corners included.
    virtual void Clip(const Rect& box) = 0;
    // Later drawing sets any pixel again.
    virtual void Unclip() = 0;
};

}  // namespace simcore
