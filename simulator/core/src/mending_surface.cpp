// The list of standing elements and the redraw of what an erase crossed.
#include "simcore/mending_surface.h"

#include <algorithm>

namespace simcore {

namespace {

struct Box {
    int x1, y1, x2, y2;  // pixels, both corners included
    bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

Box BoxOf(const Rect& r) {
    const auto [x1, y1] = r.p1;
    const auto [x2, y2] = r.p2;
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels a horizontal or vertical wire sets along its line: from the first
// point up to the second, which is left out.
struct Run {
    bool horizontal;
    int line, from, to;  // from <= to, both set
};

bool RunOf(const Rect& ends, Run& run) {
    const auto [x1, y1] = ends.p1;
    const auto [x2, y2] = ends.p2;
    if (y1 == y2 && x1 != x2) {
        run = {true, y1, x1 < x2 ? x1 : x2 + 1, x1 < x2 ? x2 - 1 : x1};
        return true;
    }
    if (x1 == x2 && y1 != y2) {
        run = {false, x1, y1 < y2 ? y1 : y2 + 1, y1 < y2 ? y2 - 1 : y1};
        return true;
    }
    return false;
}

}  // namespace

void MendingSurface::SetPenColour(Colour colour) {
    pen_ = colour;
    target_.SetPenColour(colour);
}

void MendingSurface::SetPenStyle(PenStyle style) {
    style_ = style;
    target_.SetPenStyle(style);
}

void MendingSurface::Draw(const Element& e) {
    const auto& c = e.c;
    switch (e.shape) {
        case Shape::Wire: target_.Wire(c.box.p1, c.box.p2); break;
        case Shape::Rectangle: target_.Rectangle(c.box); break;
        case Shape::Ellipse: target_.Ellipse(c.box); break;
        case Shape::Arc: target_.Arc(c.box, c.from, c.to); break;
    }
}

template <typename Which>
bool MendingSurface::Cut(const Element& cut, Which which, bool overlapping) {
    Run whole{};
    if (cut.shape != Shape::Wire || !RunOf(cut.c.box, whole)) return false;
    bool any = false;
    std::vector<Element> kept;
    kept.reserve(elements_.size() + 1);
    for (const Element& s : elements_) {
        Run run{};
        Run gap = whole;
        if (s.shape == Shape::Wire && overlapping && RunOf(s.c.box, run)) {
            gap.from = std::max(gap.from, run.from);
            gap.to = std::min(gap.to, run.to);
        }
        if (s.shape != Shape::Wire || s.pen == Colour::ButtonFace || !which(s.pen) ||
            !RunOf(s.c.box, run) || run.horizontal != gap.horizontal || run.line != gap.line ||
            gap.from > gap.to || gap.from < run.from || run.to < gap.to) {
            kept.push_back(s);
            continue;
        }
        // The pieces before and after the gap, each drawn from its first pixel.
        any = true;
        const auto piece = [&](int from, int to) {
            if (from > to) return;
            Element p = s;
            p.c.box = run.horizontal ? Rect{{from, run.line}, {to + 1, run.line}}
                                     : Rect{{run.line, from}, {run.line, to + 1}};
            kept.push_back(p);
        };
        piece(run.from, gap.from - 1);
        piece(gap.to + 1, run.to);
    }
    elements_ = std::move(kept);
    return any;
}

void MendingSurface::Add(const Element& e) {
    // An element drawn again covers its old pixels: the older copy is not needed.
    std::erase_if(elements_,
                  [&](const Element& old) { return old.SameGeometry(e) && old.style == e.style; });
    elements_.push_back(e);
    Draw(e);
}

void MendingSurface::Redraw(const Rect& erased) {
    const Box inner = BoxOf(erased);
    const Box box{inner.x1 - 1, inner.y1 - 1, inner.x2 + 1, inner.y2 + 1};
    target_.Clip({{box.x1, box.y1}, {box.x2, box.y2}});
    target_.SetPenStyle(PenStyle::Solid);
    target_.SetPenColour(Colour::ButtonFace);
    target_.Rectangle({{box.x1, box.y1}, {box.x2 + 1, box.y2 + 1}});
    for (const Element& e : elements_) {
        if (!BoxOf(e.c.box).Meets(box)) continue;
        target_.SetPenColour(e.pen);
        target_.SetPenStyle(e.style);
        Draw(e);
    }
    target_.Unclip();
    target_.SetPenColour(pen_);
    target_.SetPenStyle(style_);
}

void MendingSurface::DrawAgain() { Redraw({{0, 0}, {kClientWidth - 1, kClientHeight - 1}}); }

void MendingSurface::Take(const Element& e) {
    if (e.pen != Colour::ButtonFace) return Add(e);
    // The element erased, and the colours of its copies.
    std::vector<Colour> erased;
    std::erase_if(elements_, [&](const Element& s) {
        if (!s.SameGeometry(e)) return false;
        erased.push_back(s.pen);
        return true;
    });
    // Erasing a wire also takes its pixels out of the wires of its colour that lie along
    // it (a mend drawn on a conductor, a fault path drawn black again over it), as
    // drawing it in the background colour does: nothing of the conductor stays.
    const bool cut =
        erased.empty() ? Cut(
                             e, [](Colour) { return true; }, false)
                       : Cut(
                             e,
                             [&](Colour c) {
                                 return std::find(erased.begin(), erased.end(), c) != erased.end();
                             },
                             true);
    // Erasing a closed shape takes along what is left of a wire of its colour inside it
    // (the end of a conductor that ran through a node), as its fill would.
    if (!erased.empty() && (e.shape == Shape::Rectangle || e.shape == Shape::Ellipse)) {
        const Box inside = BoxOf(e.c.box);
        std::erase_if(elements_, [&](const Element& s) {
            Run run{};
            if (s.shape != Shape::Wire || !RunOf(s.c.box, run) ||
                std::find(erased.begin(), erased.end(), s.pen) == erased.end())
                return false;
            const Box pixels = run.horizontal ? Box{run.from, run.line, run.to, run.line}
                                              : Box{run.line, run.from, run.line, run.to};
            return inside.x1 <= pixels.x1 && pixels.x2 < inside.x2 && inside.y1 <= pixels.y1 &&
                   pixels.y2 < inside.y2;
        });
    }
    if (!erased.empty() || cut) Redraw(e.c.box);
}

void MendingSurface::Wire(Point from, Point to) {
    const Geometry c{{from, to}};
    Take({Shape::Wire, c, pen_, style_, c});
}

void MendingSurface::Rectangle(const Rect& box) {
    const Geometry c{box};
    Take({Shape::Rectangle, c, pen_, style_, c});
}

void MendingSurface::Ellipse(const Rect& box) {
    const Geometry c{box};
    Take({Shape::Ellipse, c, pen_, style_, c});
}

void MendingSurface::Arc(const Rect& box, Point from, Point to) {
    const Geometry c{box, from, to};
    Take({Shape::Arc, c, pen_, style_, c});
}

}  // namespace simcore
