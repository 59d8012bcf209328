#pragma once
// A surface in front of the picture that keeps the list of what stands drawn, so
// that an erase removes only the element it names. Drawing an element again in the
// background colour takes it off the list, and wherever that erase crossed other
// elements (a wire under a fault loop, a row under a residual-current ring, a bus
// under a node) they are drawn again, in their order, inside the erased box. A wire
// drawn in the background colour along a standing wire cuts that wire (a broken
// conductor, a trimmed branch) and no other: the wire stays in two pieces until it
// is drawn again or erased as a whole. A wire of the same colour lying on it counts
// as part of it (a mend), a highlight of another colour does not: erasing the wire
// takes along the pixels of every wire of its colour lying on it, and erasing a closed
// shape what is left of such a wire inside it. Erasing an element that is not drawn
// changes nothing.
#include <vector>

#include "simcore/surface.h"

namespace simcore {

class MendingSurface : public Surface {
public:
    explicit MendingSurface(ClipSurface& target) : target_(target) {}

    void SetPenColour(Colour colour) override;
    void SetPenStyle(PenStyle style) override;
    void Wire(Point from, Point to) override;
    void Rectangle(const Rect& box) override;
    void Ellipse(const Rect& box) override;
    void Arc(const Rect& box, Point from, Point to) override;

    // Elements on the list (cuts included).
    std::size_t Standing() const { return elements_.size(); }

    // Draws the whole picture again from the list, as it stands (on a surface made
    // anew for another size).
    void DrawAgain();

private:
    enum class Shape { Wire, Rectangle, Ellipse, Arc };
    struct Geometry {
        Rect box;            // a wire's two ends; the box of the other shapes
        Point from{}, to{};  // an arc's two rays
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };
    struct Element {
        Shape shape;
        Geometry key;  // what it was drawn with
        Colour pen;
        PenStyle style;
        Geometry c;  // the part of it that stands (a cut wire's piece)
        bool SameGeometry(const Element& other) const {
            return shape == other.shape && key == other.key;
        }
    };

    // An element drawn: added, or, in the background colour, an erase or a cut.
    void Take(const Element& e);
    void Draw(const Element& e);
    void Add(const Element& e);
    // Cuts the pixels of a horizontal or vertical wire out of every standing wire that
    // holds them all (overlapping: that shares some of them) and whose colour `which`
    // accepts; true when one was cut.
    template <typename Which>
    bool Cut(const Element& cut, Which which, bool overlapping);
    // Draws the box (corners in any order) again from the list: background first, then
    // every element in order.
    void Redraw(const Rect& box);

    ClipSurface& target_;
    std::vector<Element> elements_;  // in drawing order
    Colour pen_ = Colour::Black;
    PenStyle style_ = PenStyle::Solid;
};

}  // namespace simcore
