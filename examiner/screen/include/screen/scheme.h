#pragma once
// The examiner's single-line schemes: the scheme unit, the origin, every
// drawing element (all geometry in multiples of the unit k, each offset
// rounded on its own, halves away from zero) and a scheme written as data.
#include <array>
#include <optional>
#include <string_view>

#include "screen/graph.h"

namespace screen {

// Nearest integer, halves away from zero.
int RoundHalfAway(double value);

// k = Round(largest x / 40): 16 on a 640-pixel screen.
int SchemeUnit(int maxX);
int SchemeUnit(const Graph& graph);

// Round(c * k): one offset written c*k.
int Offset(int k, double c);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// X0 = 3k; Y0 = (text lines above the blank band + 2) * k.
struct SchemeOrigin {
    int x = 0;
    int y = 0;
};
SchemeOrigin MakeSchemeOrigin(int k, int linesAboveBand);

// A point given as offsets in k from a base: (base.x + Round(x*k),
// base.y + Round(y*k) + Round(yMore*k)). The second y term carries the one
// place that adds two offsets ("Y0 + 3.8k + k/6").
struct PointK {
    double x = 0;
    double y = 0;
    double yMore = 0;
};
Point At(int k, Point base, PointK offset);
Point At(int k, SchemeOrigin origin, PointK offset);

// ---- Elements. Every element draws with solid one-pixel lines. ----

void DrawPoleCross(Graph& g, int k, int x, int y);
void DrawTerminalDot(Graph& g, int k, int x, int y);
void DrawEarthElectrode(Graph& g, int k, int x, int yTop);
void DrawConsumerPole(Graph& g, int k, int x, int y);
void DrawMainBreakerPole(Graph& g, int k, int x, int y);
void DrawLoadResistor(Graph& g, int k, int x, int y);
// labelDy: where the "T" stands below the centre, in k (1.7 as a rule, 1.5
// in one identification question).
void DrawTransformer(Graph& g, int k, int x, int y, double labelDy = 1.7);

enum class Direction { Right, Left, Up, Down };
void DrawDashedLine(Graph& g, int k, Point start, Direction direction, int dashes);

enum class RingStyle { Solid, Dashed };
void DrawRcdRing(Graph& g, int x, int y, int xRadius, int yRadius, RingStyle style);
void DrawRelayBox(Graph& g, int k, int x, int y);

// Second stroke of the arrow head: to (T.x-0.5k, T.y-0.25k) as a rule, or
// level to (T.x-0.5k, T.y).
enum class ArrowHead { Standard, LevelSecondStroke };
void DrawFaultArrow(Graph& g, int k, Point tip, Point v1, Point v2, Point v3,
                    ArrowHead head = ArrowHead::Standard);

// ---- Network head. ----

enum class NetworkType { TnC, TnS, Tt, It };

struct TextMark {
    std::string_view text;
    PointK at;  // from the scheme origin
    HJustify h = HJustify::Centre;
    VJustify v = VJustify::Top;
};

struct HeadOptions {
    // Repeated earth electrodes on the PEN (TN-C) or PE bus, x in k from X0;
    // 0 marks an unused slot.
    std::array<double, 2> repeatedEarths{};
    // "Rt" at the transformer earth, the separate PE earth and every
    // repeated earth.
    bool earthLabels = false;
    // Residual-current device at the main breaker (TT).
    bool rcdAtQ = false;
    TextMark relayLabel{"D", {6.1, 4.05}, HJustify::Centre, VJustify::Top};
    double transformerLabelDy = 1.7;
};

void DrawNetworkHead(Graph& g, int k, SchemeOrigin origin, NetworkType type,
                     const HeadOptions& options = {});
// Parts of the head, also usable on their own.
void DrawBusLabels(Graph& g, int k, SchemeOrigin origin, NetworkType type);
void DrawInsulationMonitor(Graph& g, int k, SchemeOrigin origin);
void DrawRepeatedEarth(Graph& g, int k, SchemeOrigin origin, int x, int busY, bool label);

// ---- Consumers: anchor (x0, y0), phase poles at x0+k, x0+2k, x0+3k. ----

struct ConsumerLabels {
    std::string_view breaker;   // "Q1"
    std::string_view consumer;  // "R1" or "P1"
    std::string_view relay;     // "D1" (RCD consumers only)
};

void DrawConsumerFourPole(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels);
void DrawConsumerThreePole(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels);
void DrawConsumerPen(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels);
void DrawConsumerRcd(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels);
void DrawConsumerRcdDashed(Graph& g, int k, int x0, int y0, const ConsumerLabels& labels);

// ---- A whole scheme as data. ----

enum class ConsumerKind { None, FourPole, ThreePole, Pen, Rcd, RcdDashed };

struct ConsumerSpec {
    ConsumerKind kind = ConsumerKind::None;
    PointK anchor;  // from the origin: (17, 4) for consumer 1, (28, 4) for 2
    ConsumerLabels labels;
};

struct FaultArrowSpec {
    PointK tip, v1, v2, v3;  // from the origin
    ArrowHead head = ArrowHead::Standard;
};

struct SchemeSpec {
    int linesAboveBand = 2;  // Y0 = (linesAboveBand + 2) k
    NetworkType type = NetworkType::TnC;
    HeadOptions head;
    std::array<ConsumerSpec, 2> consumers;
    std::optional<FaultArrowSpec> arrow;
};

// Computes k from the screen, then draws head, consumers and fault arrow.
void DrawScheme(Graph& g, const SchemeSpec& scheme);

}  // namespace screen
