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

// A screen that hands the drawing calls to another one while it lets them
// through (DrawingOn), and ignores them otherwise. The switching to and from
// graphics is its own.
class GraphRelay : public Graph {
public:
    int MaxX() const override { return target_.MaxX(); }
    void Line(int x1, int y1, int x2, int y2) override {
        if (DrawingOn()) target_.Line(x1, y1, x2, y2);
    }
    void MoveTo(int x, int y) override {
        if (DrawingOn()) target_.MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        if (DrawingOn()) target_.LineTo(x, y);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        if (DrawingOn()) target_.Rectangle(x1, y1, x2, y2);
    }
    void Circle(int x, int y, int radius) override {
        if (DrawingOn()) target_.Circle(x, y, radius);
    }
    void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override {
        if (DrawingOn()) target_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius);
    }
    void OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                   int magnification) override {
        if (DrawingOn()) target_.OutTextXY(x, y, text, h, v, magnification);
    }

protected:
    // The target is only kept here: it may still be under construction.
    explicit GraphRelay(Graph& target) : target_(target) {}
    virtual bool DrawingOn() const = 0;

private:
    Graph& target_;
};

}  // namespace screen
