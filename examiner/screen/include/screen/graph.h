#pragma once
// The examiner's graphics screen: 640x480 pixels, white on black, with the
// console text shown in 16-pixel rows on top of the picture while it is on.
// Questions draw through this interface; the terminal shell and the tests
// provide the screens behind it.
#include <string_view>

namespace screen {

enum class HJustify { Left, Centre, Right };
enum class VJustify { Bottom, Centre, Top };

class Graph {
public:
    virtual ~Graph() = default;

    // Switches to graphics; the screen starts blank. Returns false where no
    // graphics can be shown: the question then goes on in text alone and
    // every drawing call is ignored.
    virtual bool EnterGraphics() = 0;
    // Switches back to text mode.
    virtual void LeaveGraphics() = 0;

    virtual int MaxX() const = 0;  // 639
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Circle(int x, int y, int radius) = 0;
    // Elliptic arc; angles in degrees, counter-clockwise from the positive x
    // axis (y grows downwards on the screen, so counter-clockwise is upwards).
    virtual void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) = 0;
    // Text in the 8x8 font at magnification 1 or 2.
    virtual void OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                           int magnification) = 0;
};

}  // namespace screen
