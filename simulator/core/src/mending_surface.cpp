// The list of standing elements and the redraw of what an erase crossed.
#include "simcore/mending_surface.h"

#include <algorithm>

namespace simcore {

namespace {

struct Box {
  int x1, y1, x2, y2;  // pixels, both corners included
  bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

Box BoxOf(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels a horizontal or vertical wire sets along its line: from the first
// point up to the second, which is left out.
struct Run {
  bool horizontal;
  int line, from, to;  // from <= to, both set
};

bool RunOf(const std::array<int, 8>& c, Run& run) {
  const int x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3];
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
    case Shape::Wire: target_.Wire(c[0], c[1], c[2], c[3]); break;
    case Shape::Rectangle: target_.Rectangle(c[0], c[1], c[2], c[3]); break;
    case Shape::Ellipse: target_.Ellipse(c[0], c[1], c[2], c[3]); break;
    case Shape::Arc: target_.Arc({{c[0], c[1]}, {c[2], c[3]}}, {c[4], c[5]}, {c[6], c[7]}); break;
  }
}

template <typename Which>
bool MendingSurface::Cut(const Element& cut, Which which) {
  Run gap{};
  if (cut.shape != Shape::Wire || !RunOf(cut.c, gap)) return false;
  bool any = false;
  std::vector<Element> kept;
  kept.reserve(elements_.size() + 1);
  for (const Element& s : elements_) {
    Run run{};
    if (s.shape != Shape::Wire || s.pen == Colour::ButtonFace || !which(s.pen) || !RunOf(s.c, run) ||
        run.horizontal != gap.horizontal || run.line != gap.line || gap.from < run.from || run.to < gap.to) {
      kept.push_back(s);
      continue;
    }
    // The pieces before and after the gap, each drawn from its first pixel.
    any = true;
    const auto piece = [&](int from, int to) {
      if (from > to) return;
      Element p = s;
      p.c = run.horizontal ? std::array<int, 8>{from, run.line, to + 1, run.line, 0, 0, 0, 0}
                           : std::array<int, 8>{run.line, from, run.line, to + 1, 0, 0, 0, 0};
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
  std::erase_if(elements_, [&](const Element& old) { return old.SameGeometry(e) && old.style == e.style; });
  elements_.push_back(e);
  Draw(e);
}

void MendingSurface::Redraw(int x1, int y1, int x2, int y2) {
  const Box box{x1 - 1, y1 - 1, x2 + 1, y2 + 1};
  target_.Clip(box.x1, box.y1, box.x2, box.y2);
  target_.SetPenStyle(PenStyle::Solid);
  target_.SetPenColour(Colour::ButtonFace);
  target_.Rectangle(box.x1, box.y1, box.x2 + 1, box.y2 + 1);
  for (const Element& e : elements_) {
    const auto& c = e.c;
    if (!BoxOf(c[0], c[1], c[2], c[3]).Meets(box)) continue;
    target_.SetPenColour(e.pen);
    target_.SetPenStyle(e.style);
    Draw(e);
  }
  target_.Unclip();
  target_.SetPenColour(pen_);
  target_.SetPenStyle(style_);
}

void MendingSurface::Take(const Element& e) {
  if (e.pen != Colour::ButtonFace) return Add(e);
  // The element erased, and the colours of its copies.
  std::vector<Colour> erased;
  std::erase_if(elements_, [&](const Element& s) {
    if (!s.SameGeometry(e)) return false;
    erased.push_back(s.pen);
    return true;
  });
  const bool cut = erased.empty()
                       ? Cut(e, [](Colour) { return true; })
                       : Cut(e, [&](Colour c) { return std::find(erased.begin(), erased.end(), c) != erased.end(); });
  if (!erased.empty() || cut) {
    const Box box = BoxOf(e.c[0], e.c[1], e.c[2], e.c[3]);
    Redraw(box.x1, box.y1, box.x2, box.y2);
  }
}

void MendingSurface::Wire(int x1, int y1, int x2, int y2) {
  const std::array<int, 8> c{x1, y1, x2, y2, 0, 0, 0, 0};
  Take({Shape::Wire, c, pen_, style_, c});
}

void MendingSurface::Rectangle(int x1, int y1, int x2, int y2) {
  const std::array<int, 8> c{x1, y1, x2, y2, 0, 0, 0, 0};
  Take({Shape::Rectangle, c, pen_, style_, c});
}

void MendingSurface::Ellipse(int x1, int y1, int x2, int y2) {
  const std::array<int, 8> c{x1, y1, x2, y2, 0, 0, 0, 0};
  Take({Shape::Ellipse, c, pen_, style_, c});
}

void MendingSurface::Arc(const Rect& box, Point from, Point to) {
  const auto [x1, y1] = box.p1;
  const auto [x2, y2] = box.p2;
  const auto [x3, y3] = from;
  const auto [x4, y4] = to;
  const std::array<int, 8> c{x1, y1, x2, y2, x3, y3, x4, y4};
  Take({Shape::Arc, c, pen_, style_, c});
}

}  // namespace simcore
