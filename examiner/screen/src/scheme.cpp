/*
 * Draws an electrical network and its consumers on a Graph from a SchemeSpec. Sizes are multiples
 * of a unit k, a fortieth of the largest x, so the drawing keeps its proportions at other widths.
 * At turns positions given in k from an anchor into pixels, and small helpers draw segments,
 * paths, dots and text with it. DrawScheme fixes k and the origin, has DrawNetworkHead draw
 * transformer, breaker and buses, then places each consumer at its anchor and the fault arrow
 * last. Head and consumers do not know of each other; they meet only through matching coordinates.
 */
#include "screen/scheme.h"

#include <cmath>
#include <span>

namespace screen {

// Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Offsets to the left and right of
// an anchor therefore stay symmetrical.
int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

// The division is in floating point: a largest x of 639 gives 15.975 and so 16, where whole
// numbers would give 15.
int SchemeUnit(int maxX) { return RoundHalfAway(maxX / 40.0); }
int SchemeUnit(const Graph& graph) { return SchemeUnit(graph.MaxX()); }

// Whole multiples of k are exact and only fractions are rounded: at k = 16, 0.35 becomes 5.6 and
// then 6 pixels.
int Offset(int k, double c) { return RoundHalfAway(c * k); }

SchemeOrigin MakeSchemeOrigin(int k, int linesAboveBand) {
    // The band's own lines push the origin down: at k = 16 with one line above, it is (48, 48).
    return SchemeOrigin{3 * k, (linesAboveBand + 2) * k};
}

Point At(int k, Point base, PointK offset) {
    // y and yMore are rounded apart, so their sum can differ from one rounded offset: at k = 16,
    // 0.35 twice gives 12, while 0.7 gives 11.
    return Point{base.x + Offset(k, offset.x),
                 base.y + Offset(k, offset.y) + Offset(k, offset.yMore)};
}

Point At(int k, SchemeOrigin origin, PointK offset) {
    return At(k, Point{origin.x, origin.y}, offset);
}

namespace {

// A straight line between two points given in k from an anchor.
struct Segment {
    PointK a;
    PointK b;
};

void DrawSegments(Graph& g, int k, Point base, std::span<const Segment> segments) {
    for (const Segment& s : segments) {
        Point a = At(k, base, s.a);
        Point b = At(k, base, s.b);
        g.Line(a.x, a.y, b.x, b.y);
    }
}

// Connected lines through the points, starting at the first.
void DrawPath(Graph& g, int k, Point base, std::span<const PointK> points) {
    // Needs at least one point, as front() on an empty span is undefined. The path goes through
    // the Graph's current point, unlike DrawSegments, which passes both ends of each line.
    Point p = At(k, base, points.front());
    g.MoveTo(p.x, p.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        p = At(k, base, points[i]);
        g.LineTo(p.x, p.y);
    }
}

void DrawDots(Graph& g, int k, Point base, std::span<const PointK> points) {
    for (const PointK& p : points) {
        Point q = At(k, base, p);
        DrawTerminalDot(g, k, q.x, q.y);
    }
}

void DrawText(Graph& g, int k, Point base, PointK at, std::string_view text, HJustify h,
              VJustify v) {
    // An empty label is skipped, so callers can pass optional texts without testing them.
    if (text.empty()) return;
    Point p = At(k, base, at);
    g.OutTextXY(p.x, p.y, text, h, v, 1);
}

}  // namespace

// ---- Elements ----

void DrawPoleCross(Graph& g, int k, int x, int y) {
    const int o = Offset(k, 0.15);
    g.Line(x + o, y - o, x - o, y + o);
    g.Line(x - o, y - o, x + o, y + o);
}

void DrawTerminalDot(Graph& g, int k, int x, int y) { g.Circle(x, y, Offset(k, 0.1)); }

void DrawEarthElectrode(Graph& g, int k, int x, int yTop) {
    for (int i = 0; i < 3; ++i) {
        // The bars go from the bottom up and get wider: at k = 16 they lie 8, 4 and 0 pixels below
        // yTop, with half widths 1, 5 and 9.
        const int y = yTop + Offset(k, 0.5) - Offset(k, 0.25 * i);
        const int h = Offset(k, 0.25 * i + 0.05);
        g.Line(x - h, y, x + h, y);
    }
}

void DrawConsumerPole(Graph& g, int k, int x, int y) {
    DrawPoleCross(g, k, x, y);
    // The blade ends at (x, y + k), where DrawConsumer starts the lead to the resistor.
    g.Line(x - Offset(k, 0.5), y, x, y + k);
}

void DrawMainBreakerPole(Graph& g, int k, int x, int y) {
    DrawPoleCross(g, k, x, y);
    // The blade ends at (x + k, y): a pole at 4.5k meets the bus that starts at 5.5k.
    g.Line(x, y + Offset(k, 0.5), x + k, y);
}

void DrawLoadResistor(Graph& g, int k, int x, int y) {
    // x is the middle and y the top edge. The height of 1.5k matches the gap between 3 and 4.5 in
    // DrawConsumer's leads.
    g.Rectangle(x - Offset(k, 0.35), y, x + Offset(k, 0.35), y + Offset(k, 1.5));
}

void DrawTransformer(Graph& g, int k, int x, int y, double labelDy) {
    const Point base{x, y};
    // The centres are 2k apart with radius 1.5k, so the circles overlap and the right one ends at
    // 3.5k.
    const int r = Offset(k, 1.5);
    g.Circle(x, y, r);
    g.Circle(x + Offset(k, 2), y, r);
    Point label = At(k, base, {1, labelDy});
    g.OutTextXY(label.x, label.y, "T", HJustify::Centre, VJustify::Top, 2);
    // Three arms of about 0.5k, 120 degrees apart, from the centre of the right circle, where the
    // neutral also starts.
    static constexpr Segment kStar[] = {
        {{2, 0}, {1.5, 0}},
        {{2, 0}, {2.25, -0.43}},
        {{2, 0}, {2.25, 0.43}},
    };
    DrawSegments(g, k, base, kStar);
}

void DrawDashedLine(Graph& g, int k, Point start, Direction direction, int dashes) {
    int dx = 0;
    int dy = 0;
    switch (direction) {
        case Direction::Right: dx = 1; break;
        case Direction::Left: dx = -1; break;
        case Direction::Up: dy = -1; break;
        case Direction::Down: dy = 1; break;
    }
    const int length = Offset(k, 0.2);
    // The step is rounded before it is multiplied, so the error grows with the count. Ten dashes
    // should span 3.8k, but at k = 16 the step is 6 and the length 3, which makes 57 pixels
    // instead of 61.
    const int step = Offset(k, 0.4);
    for (int i = 0; i < dashes; ++i) {
        const int x = start.x + dx * step * i;
        const int y = start.y + dy * step * i;
        g.Line(x, y, x + dx * length, y + dy * length);
    }
}

void DrawRcdRing(Graph& g, int x, int y, int xRadius, int yRadius, RingStyle style) {
    // Twenty arcs of 18 degrees make the full ring. Dashed ones start 9 degrees late, so the first
    // runs from 9 to 18 and half of the ring stays open.
    const int first = style == RingStyle::Solid ? 0 : 9;
    for (int i = 0; i < 20; ++i) {
        g.Ellipse(x, y, 18 * i + first, 18 * i + 18, xRadius, yRadius);
    }
}

void DrawRelayBox(Graph& g, int k, int x, int y) {
    // The first corner is repeated to close the box.
    static constexpr PointK kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    DrawPath(g, k, Point{x, y}, kCorners);
}

// The points come in pixels, already converted by the caller; only the two barbs are sized in k.
// The shaft runs backwards, from the tip over v1 and v2 to v3.
void DrawFaultArrow(Graph& g, int k, Point tip, Point v1, Point v2, Point v3, ArrowHead head) {
    Point first = At(k, tip, {-0.25, -0.5});
    Point second = At(k, tip, {-0.5, head == ArrowHead::Standard ? -0.25 : 0.0});
    g.Line(tip.x, tip.y, first.x, first.y);
    g.Line(tip.x, tip.y, second.x, second.y);
    g.MoveTo(tip.x, tip.y);
    g.LineTo(v1.x, v1.y);
    g.LineTo(v2.x, v2.y);
    g.LineTo(v3.x, v3.y);
}

// ---- Network head ----

namespace {

// Heights of the buses in k below the origin, which is level with the transformer's centre.
// DrawConsumer has the same heights built into its own offsets, so both must change together.
constexpr double kBusA = -1;
constexpr double kBusB = 0;
constexpr double kBusC = 1;
constexpr double kBusN = 2;  // N or PEN
constexpr double kBusPe = 3;

bool HasSwitchedNeutral(NetworkType type) { return type != NetworkType::TnC; }
bool HasSeparatePeEarth(NetworkType type) {
    return type == NetworkType::Tt || type == NetworkType::It;
}

void DrawEarthAt(Graph& g, int k, Point base, PointK top) {
    Point p = At(k, base, top);
    DrawEarthElectrode(g, k, p.x, p.y);
}

}  // namespace

void DrawInsulationMonitor(Graph& g, int k, SchemeOrigin origin) {
    const Point base{origin.x, origin.y};
    // The neutral runs down through the monitor to the earth electrode.
    static constexpr Segment kNeutral[] = {{{2, 0}, {2, 5}}, {{2, 7}, {2, 9}}};
    // The neutral is left open from 5 to 7, exactly the height of the box drawn next, so no line
    // crosses it.
    DrawSegments(g, k, base, kNeutral);
    const Point a = At(k, base, {1, 5});
    const Point b = At(k, base, {3, 7});
    g.Rectangle(a.x, a.y, b.x, b.y);
    DrawText(g, k, base, {0.8, 6}, "CPI", HJustify::Right, VJustify::Centre);
    DrawEarthAt(g, k, base, {2, 9});
    // The spark gap in parallel: out at (2, 4), two arrow tips facing each
    // other at 5.8 and 6.2, back in at (2, 8).
    static constexpr PointK kGapDots[] = {{2, 4}, {2, 8}};
    static constexpr PointK kGapDown[] = {{2, 4}, {4, 4}, {4, 5.8}};
    static constexpr PointK kGapUp[] = {{4, 8}, {4, 6.2}};
    static constexpr PointK kGapBack[] = {{4, 8}, {2, 8}};
    static constexpr Segment kTips[] = {
        {{4, 5.8}, {4.3, 5.3}},
        {{4, 5.8}, {3.7, 5.3}},
        {{4, 6.2}, {4.3, 6.7}},
        {{4, 6.2}, {3.7, 6.7}},
    };
    DrawDots(g, k, base, kGapDots);
    DrawPath(g, k, base, kGapDown);
    DrawPath(g, k, base, kGapUp);
    DrawPath(g, k, base, kGapBack);
    DrawSegments(g, k, base, kTips);
}

void DrawBusLabels(Graph& g, int k, SchemeOrigin origin, NetworkType type) {
    const Point base{origin.x, origin.y};
    struct BusLabel {
        double y;
        std::string_view text;
    };
    static constexpr BusLabel kPhases[] = {{kBusA, "A"}, {kBusB, "B"}, {kBusC, "C"}};
    static constexpr BusLabel kSeparate[] = {{kBusN, "N"}, {kBusPe, "PE"}};
    static constexpr BusLabel kCombined[] = {{kBusN, "PEN"}};
    auto write = [&](std::span<const BusLabel> labels) {
        for (const BusLabel& l : labels) {
            // The buses end at 33.5, so the text starts half a unit behind them.
            DrawText(g, k, base, {34, l.y}, l.text, HJustify::Left, VJustify::Centre);
        }
    };
    write(kPhases);
    if (type == NetworkType::TnC) {
        write(kCombined);
    } else {
        write(kSeparate);
    }
}

// x and busY are pixels, while the electrode hangs 9k below the origin, level with the other
// earths of the head.
void DrawRepeatedEarth(Graph& g, int k, SchemeOrigin origin, int x, int busY, bool label) {
    const int bottom = origin.y + Offset(k, 9);
    DrawTerminalDot(g, k, x, busY);
    g.Line(x, busY, x, bottom);
    DrawEarthElectrode(g, k, x, bottom);
    if (label) {
        g.OutTextXY(x - Offset(k, 0.3), origin.y + Offset(k, 8.8), "Rt", HJustify::Right,
                    VJustify::Bottom, 1);
    }
}

void DrawNetworkHead(Graph& g, int k, SchemeOrigin origin, NetworkType type,
                     const HeadOptions& options) {
    const Point base{origin.x, origin.y};
    DrawTransformer(g, k, origin.x, origin.y, options.transformerLabelDy);

    static constexpr Segment kOutlets[] = {
        {{3.1, kBusA}, {4.5, kBusA}},
        {{3.5, kBusB}, {4.5, kBusB}},
        {{3.1, kBusC}, {4.5, kBusC}},
    };
    // The outer outlets start at 3.1 because the circle is narrower there: one unit off its centre
    // the half width is about 1.12, and 2 + 1.12 is close to 3.1. The middle one starts at the
    // full 3.5.
    DrawSegments(g, k, base, kOutlets);

    // Neutral of the transformer: solidly earthed, or through the monitor.
    if (type == NetworkType::It) {
        DrawInsulationMonitor(g, k, origin);
    } else {
        static constexpr Segment kNeutral[] = {{{2, 0}, {2, 9}}};
        DrawSegments(g, k, base, kNeutral);
        DrawEarthAt(g, k, base, {2, 9});
    }
    static constexpr PointK kNeutralPoint[] = {{2, kBusN}};
    // The vertical neutral crosses this bus level, and the dot marks the crossing as a connection.
    DrawDots(g, k, base, kNeutralPoint);
    if (options.earthLabels) {
        DrawText(g, k, base, {2.3, 8.8}, "Rt", HJustify::Left, VJustify::Bottom);
    }

    // Main breaker Q and the buses behind it.
    static constexpr double kSwitched[] = {kBusA, kBusB, kBusC, kBusN};
    // Three poles leave out the last entry of kSwitched, the neutral; its bus is drawn further
    // down without a break.
    const std::size_t poles = HasSwitchedNeutral(type) ? 4 : 3;
    for (std::size_t i = 0; i < poles; ++i) {
        Point pole = At(k, base, {4.5, kSwitched[i]});
        DrawMainBreakerPole(g, k, pole.x, pole.y);
        const Segment bus{{5.5, kSwitched[i]}, {33.5, kSwitched[i]}};
        // The span covers the one local segment and is used only during this call.
        DrawSegments(g, k, base, std::span(&bus, 1));
    }
    DrawText(g, k, base, {5, -1.1}, "Q", HJustify::Centre, VJustify::Bottom);

    // The PEN runs from the neutral past the breaker to the end. Otherwise only the piece up to
    // the fourth pole is missing, as the loop has drawn the bus behind it.
    if (type == NetworkType::TnC) {
        static constexpr Segment kPen[] = {{{2, kBusN}, {33.5, kBusN}}};
        DrawSegments(g, k, base, kPen);
    } else {
        static constexpr Segment kToNPole[] = {{{2, kBusN}, {4.5, kBusN}}};
        DrawSegments(g, k, base, kToNPole);
    }
    if (type == NetworkType::TnS) {
        static constexpr PointK kPeStart[] = {{2, kBusPe}};
        static constexpr Segment kPe[] = {{{2, kBusPe}, {33.5, kBusPe}}};
        DrawDots(g, k, base, kPeStart);
        DrawSegments(g, k, base, kPe);
    }
    // Here PE has no link to the transformer's neutral; it begins at 13.5 with an electrode of its
    // own.
    if (HasSeparatePeEarth(type)) {
        static constexpr Segment kPe[] = {
            {{13.5, kBusPe}, {33.5, kBusPe}},
            {{13.5, kBusPe}, {13.5, 9}},
        };
        DrawSegments(g, k, base, kPe);
        DrawEarthAt(g, k, base, {13.5, 9});
        if (options.earthLabels) {
            DrawText(g, k, base, {13.2, 8.8}, "Rt", HJustify::Right, VJustify::Bottom);
        }
    }
    DrawBusLabels(g, k, origin, type);

    // The repeated earths hang on the conductor that does the protecting: the PEN at 2, or PE at
    // 3.
    const double repeatedBus = type == NetworkType::TnC ? kBusN : kBusPe;
    for (double x : options.repeatedEarths) {
        // A zero marks an unused place in the list.
        if (x == 0) continue;
        Point p = At(k, base, {x, repeatedBus});
        DrawRepeatedEarth(g, k, origin, p.x, p.y, options.earthLabels);
    }

    if (options.rcdAtQ) {
        Point ring = At(k, base, {6.5, 0.5});
        // The ring reaches from -1.5 to 2.5, around the buses from -1 to 2, and leaves PE at 3
        // outside.
        g.Ellipse(ring.x, ring.y, 0, 360, Offset(k, 0.5), Offset(k, 2));
        static constexpr PointK kLink[] = {{6.5, 2.5}, {6.5, 3.8}, {5.6, 3.8}};
        DrawPath(g, k, base, kLink);
        Point a = At(k, base, {4.4, 3.3});
        Point b = At(k, base, {5.6, 4.3});
        g.Rectangle(a.x, a.y, b.x, b.y);
        const TextMark& mark = options.relayLabel;
        DrawText(g, k, base, mark.at, mark.text, mark.h, mark.v);
        // Eleven dashes span 4.2k before rounding, from the top of the relay box at 3.3 to -0.9,
        // past the blade of the topmost pole.
        DrawDashedLine(g, k, At(k, base, {5, 3.3}), Direction::Up, 11);
    }
}

// ---- Consumers ----

namespace {

enum class NeutralLead { Pole, None, Pen };

// What tells the consumer variants apart; DrawConsumer draws the rest alike for all of them.
struct ConsumerShape {
    NeutralLead neutral;
    bool peBond;
    bool threePoleStar;  // star point only, no neutral on the star line
};

// The anchor is the top of the neutral pole's column, whether or not a pole is drawn there. The
// offsets meet the buses only if y0 lies 4k below the scheme origin: the N lead ends at -2, and 4
// - 2 is kBusN.
void DrawConsumer(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels,
                  const ConsumerShape& shape) {
    const Point base{x0, y0};
    if (shape.neutral == NeutralLead::Pole) {
        static constexpr Segment kN[] = {{{0, -2}, {0, 0}}, {{0, 1}, {0, 5}}};
        static constexpr PointK kNDot[] = {{0, -2}};
        DrawDots(g, k, base, kNDot);
        DrawSegments(g, k, base, kN);
        DrawConsumerPole(g, k, x0, y0);
    }
    static constexpr Segment kStarFull[] = {{{0, 5}, {3, 5}}};
    static constexpr Segment kStarThree[] = {{{1, 5}, {3, 5}}};
    // The full line reaches back to column 0 to take in the neutral; the short one joins the three
    // phases alone.
    DrawSegments(g, k, base, shape.threePoleStar ? kStarThree : kStarFull);

    for (int i = 1; i <= 3; ++i) {
        const double xi = i;
        // With the anchor at 4, pole 1 ends at 4 - 3 = 1, the C bus, pole 2 at 0 and pole 3 at -1.
        // The riser crosses the buses in between, and only its end gets a dot.
        const double busTop = -(i + 2.0);  // C, B, A from left to right
        const Point pole = At(k, base, {xi, 0});
        DrawConsumerPole(g, k, pole.x, pole.y);
        const Segment leads[] = {
            {{xi, 0}, {xi, busTop}},  // riser to the bus
            {{xi, 1}, {xi, 3}},       // blade to the resistor
            {{xi, 4.5}, {xi, 5}},     // resistor to the star line
        };
        DrawSegments(g, k, base, leads);
        const PointK top[] = {{xi, busTop}};
        DrawDots(g, k, base, top);
        const Point resistor = At(k, base, {xi, 3});
        DrawLoadResistor(g, k, resistor.x, resistor.y);
        if (!shape.threePoleStar) {
            const PointK star[] = {{xi, 5}};
            DrawDots(g, k, base, star);
        }
    }
    if (shape.threePoleStar) {
        static constexpr PointK kStarPoint[] = {{2, 5}};
        DrawDots(g, k, base, kStarPoint);
    }
    DrawText(g, k, base, {3.2, 0.5}, labels.breaker, HJustify::Left, VJustify::Centre);
    // The frame encloses the resistors and the star line. Its top edge at 2.5 is where the PE bond
    // and the PEN drop end.
    const Point a = At(k, base, {-1, 2.5});
    const Point b = At(k, base, {4.7, 5.5});
    g.Rectangle(a.x, a.y, b.x, b.y);
    DrawText(g, k, base, {5, 4}, labels.consumer, HJustify::Left, VJustify::Centre);
    if (shape.peBond) {
        // With the anchor at 4, the upper end at -1 lies on the PE bus at 3.
        static constexpr Segment kBond[] = {{{4.5, 2.5}, {4.5, -1}}};
        static constexpr PointK kBondDots[] = {{4.5, 2.5}, {4.5, -1}};
        DrawSegments(g, k, base, kBond);
        DrawDots(g, k, base, kBondDots);
    }
    if (shape.neutral == NeutralLead::Pen) {
        static constexpr Segment kDrop[] = {{{-0.8, -2}, {-0.8, 2.5}}};
        static constexpr PointK kDropDots[] = {{-0.8, -2}, {-0.8, 2.5}};
        // From the frame the lead goes on to column 0 and down to the star line, with no pole in
        // it, so the PEN is not switched.
        static constexpr PointK kStarLink[] = {{-0.8, 2.5}, {-0.3, 2}, {0, 2}, {0, 5}};
        DrawSegments(g, k, base, kDrop);
        DrawDots(g, k, base, kDropDots);
        DrawPath(g, k, base, kStarLink);
    }
}

constexpr ConsumerShape kFourPole{NeutralLead::Pole, true, false};

}  // namespace

void DrawConsumerFourPole(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels) {
    DrawConsumer(g, k, x0, y0, labels, kFourPole);
}

void DrawConsumerThreePole(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels) {
    // No neutral reaches this consumer, so the star is closed between the phases and only PE is
    // bonded to the frame.
    DrawConsumer(g, k, x0, y0, labels, {NeutralLead::None, true, true});
}

void DrawConsumerPen(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels) {
    // No separate bond is drawn, because the PEN drop already connects the frame.
    DrawConsumer(g, k, x0, y0, labels, {NeutralLead::Pen, false, false});
}

void DrawConsumerRcd(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels) {
    DrawConsumer(g, k, x0, y0, labels, kFourPole);
    const Point base{x0, y0};
    DrawRelayBox(g, k, x0 - Offset(k, 2), y0);
    DrawText(g, k, base, {-1.7, 1.2}, labels.relay, HJustify::Right, VJustify::Top);
    // Starts at the ring's left end, 1.5 - 2 = -0.5, and ends at the bottom edge of the relay box.
    static constexpr PointK kLink[] = {{-0.5, 1.75}, {-1.5, 1.75}, {-1.5, 1}};
    DrawPath(g, k, base, kLink);
    // Ten dashes span 3.8k before rounding, from the relay's right side at -1 to 2.8, across the
    // blades of all four poles.
    DrawDashedLine(g, k, At(k, base, {-1, 0.5}), Direction::Right, 10);
    const Point ring = At(k, base, {1.5, 1.75});
    // The ring reaches from -0.5 to 3.5 and so takes in the four leads at 0 to 3, while the PE
    // bond at 4.5 passes outside.
    DrawRcdRing(g, ring.x, ring.y, Offset(k, 2), Offset(k, 0.5), RingStyle::Solid);
}

void DrawConsumerRcdDashed(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels) {
    DrawConsumer(g, k, x0, y0, labels, kFourPole);
    const Point base{x0, y0};
    struct Dashes {
        PointK start;
        Direction direction;
        int count;
    };
    // Three dashes span 2 * 0.4 + 0.2 = 1 unit, just one side of the relay box. A change of dash
    // length or step in DrawDashedLine must be matched by these counts.
    static constexpr Dashes kDashes[] = {
        {{-0.5, 1.75}, Direction::Left, 3},  // link from the ring
        {{-1.5, 1.75}, Direction::Up, 2},    // up to the relay
        {{-2, 0}, Direction::Right, 3},      // relay box: top
        {{-2, 1}, Direction::Right, 3},      // bottom
        {{-2, 0}, Direction::Down, 3},       // left side
        {{-1, 0}, Direction::Down, 3},       // right side
        {{-1, 0.5}, Direction::Right, 10},   // coupling to the poles
    };
    for (const Dashes& d : kDashes)
        DrawDashedLine(g, k, At(k, base, d.start), d.direction, d.count);
    const Point ring = At(k, base, {1.5, 1.75});
    DrawRcdRing(g, ring.x, ring.y, Offset(k, 2), Offset(k, 0.5), RingStyle::Dashed);
}

// ---- Whole scheme ----

void DrawScheme(Graph& g, const SchemeSpec& scheme) {
    const int k = SchemeUnit(g);
    const SchemeOrigin origin = MakeSchemeOrigin(k, scheme.linesAboveBand);
    DrawNetworkHead(g, k, origin, scheme.type, scheme.head);
    for (const ConsumerSpec& c : scheme.consumers) {
        // The consumer's own offsets are then rounded from this pixel, not from the origin. Whole
        // anchor heights keep its leads exactly on the buses.
        const Point p = At(k, origin, c.anchor);
        switch (c.kind) {
            case ConsumerKind::None: break;
            case ConsumerKind::FourPole: DrawConsumerFourPole(g, k, p.x, p.y, c.labels); break;
            case ConsumerKind::ThreePole: DrawConsumerThreePole(g, k, p.x, p.y, c.labels); break;
            case ConsumerKind::Pen: DrawConsumerPen(g, k, p.x, p.y, c.labels); break;
            case ConsumerKind::Rcd: DrawConsumerRcd(g, k, p.x, p.y, c.labels); break;
            case ConsumerKind::RcdDashed: DrawConsumerRcdDashed(g, k, p.x, p.y, c.labels); break;
        }
    }
    // The arrow is optional, and its points are given in k from the scheme origin, not from a
    // consumer.
    if (scheme.arrow) {
        const FaultArrowSpec& a = *scheme.arrow;
        DrawFaultArrow(g, k, At(k, origin, a.tip), At(k, origin, a.v1), At(k, origin, a.v2),
                       At(k, origin, a.v3), a.head);
    }
}

}  // namespace screen
