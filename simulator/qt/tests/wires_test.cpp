// The scheme's wires through the real binding: after every experiment of every
// network type, each bus, drop and branch of the type's scheme is walked pixel by
// pixel on the picture, and no pixel of it shows the background unless the
// experiment cut the conductor there or a node ring lies on it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "simqt/simulator.h"
#include "window_fixture.h"

namespace {

// The pixels from `from` to `to` (both included) of one row (horizontal) or column.
struct Stretch {
    const char* name;
    bool horizontal;
    int line, from, to;
};

constexpr bool H = true, V = false;

// Conductors every type draws: the phase rows (without the input breaker's place),
// the consumers' branches (without their breakers' places) and ЭП1's and ЭП2's left walls.
const std::vector<Stretch> kSupply = {
    {"row A lead", H, 40, 20, 39},  {"row A", H, 40, 148, 169},  {"row A", H, 40, 190, 659},
    {"row B", H, 70, 160, 169},     {"row B", H, 70, 190, 659},  {"row C lead", H, 100, 20, 39},
    {"row C", H, 100, 148, 169},    {"row C", H, 100, 190, 659}, {"ЭП1 C", V, 350, 100, 169},
    {"ЭП1 C", V, 350, 190, 274},    {"ЭП1 B", V, 380, 70, 169},  {"ЭП1 B", V, 380, 190, 274},
    {"ЭП1 A", V, 410, 40, 169},     {"ЭП1 A", V, 410, 190, 274}, {"ЭП2 C", V, 530, 100, 169},
    {"ЭП2 C", V, 530, 190, 274},    {"ЭП2 B", V, 560, 70, 169},  {"ЭП2 B", V, 560, 190, 274},
    {"ЭП2 A", V, 590, 40, 169},     {"ЭП2 A", V, 590, 190, 274}, {"ЭП1 wall", V, 280, 260, 345},
    {"ЭП2 wall", V, 490, 260, 345},
};

const std::vector<Stretch> kNeutralBus = {{"N", H, 130, 120, 169}, {"N", H, 130, 190, 659}};
const std::vector<Stretch> kEp1NBranch = {
    {"ЭП1 N", V, 320, 130, 169}, {"ЭП1 N", V, 320, 190, 329}, {"ЭП1 star", H, 330, 320, 349}};
const std::vector<Stretch> kEarthedNeutral = {{"neutral earth", V, 120, 70, 244}};
const std::vector<Stretch> kLocalPe = {{"PE", H, 160, 240, 659},
                                       {"PE electrode", V, 240, 160, 244},
                                       {"PE to ЭП1", V, 290, 160, 259},
                                       {"PE to ЭП2", V, 500, 160, 259}};

std::vector<Stretch> Join(std::initializer_list<std::vector<Stretch>> parts) {
    std::vector<Stretch> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Network {
    const char* type;
    const char* list;
    const char* ok;
    int experiments;  // the last list item (the return) is not run
    std::vector<Stretch> runs;
    // The conductor an experiment cuts: (experiment, run); the run is not walked after it.
    std::vector<std::pair<int, Stretch>> cuts;
};

const std::vector<Network>& Networks() {
    static const std::vector<Network> networks = {
        {"TNS",
         "IspTNS",
         "OkTNS",
         5,
         Join({kSupply,
               kNeutralBus,
               kEp1NBranch,
               kEarthedNeutral,
               {{"PE", H, 160, 120, 659},
                {"PE to ЭП1", V, 290, 160, 259},
                {"PE to ЭП2", V, 500, 160, 259},
                {"PE repeated earth", V, 465, 160, 244}}}),
         {{5, {"PE cut", H, 160, 470, 494}}}},
        {"TNC",
         "IspTNC",
         "OkTNC",
         5,
         Join({kSupply,
               kEarthedNeutral,
               {{"PEN", H, 130, 120, 659},
                {"PEN to ЭП1", V, 290, 130, 259},
                {"PEN to ЭП2", V, 500, 130, 259},
                {"PEN repeated earth", V, 465, 131, 244},
                {"ЭП1 PEN link", V, 320, 230, 329},
                {"ЭП1 star", H, 330, 320, 349}}}),
         {{5, {"PEN cut", H, 130, 260, 284}}, {5, {"PEN repeated earth", V, 465, 131, 244}}}},
        {"TT",
         "IspTT",
         "OkTT",
         7,
         Join({kSupply, kNeutralBus, kEp1NBranch, kEarthedNeutral, kLocalPe}),
         {}},
        {"IT",
         "IspIT",
         "OkIT",
         5,
         Join({kSupply,
               kNeutralBus,
               kEp1NBranch,
               kLocalPe,
               {{"IT neutral", V, 120, 70, 159},
                {"IT neutral", V, 120, 200, 244},
                {"spark gap lead", H, 145, 120, 149},
                {"spark gap", V, 150, 145, 177},
                {"spark gap", V, 150, 182, 214},
                {"spark gap return", H, 215, 120, 149}}}),
         {{5, {"PE cut", H, 160, 435, 454}}}},
    };
    return networks;
}

bool SameStretch(const Stretch& a, const Stretch& b) {
    return a.horizontal == b.horizontal && a.line == b.line && a.from == b.from && a.to == b.to;
}

class WiresTest : public SimWindowTest {
protected:
    void Confirm(const char* type) {
        Get<QComboBox>("TyS")->setEditText(type);
        Click("Ok1");
    }
    void Run(const Network& n, int experiment) {
        Get<QComboBox>(n.list)->setEditText(QString::number(experiment));
        Click(n.ok);
    }
    bool Background(int x, int y) {
        const QImage& image = sim.Surface().Image();
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return true;
        return image.pixelIndex(x, y) == static_cast<int>(simcore::Colour::ButtonFace);
    }
    // Inside a node ring: drawn pixels close by on all four sides.
    bool InsideNode(int x, int y) {
        const auto near = [&](int dx, int dy) {
            return !Background(x + dx, y + dy) || !Background(x + 2 * dx, y + 2 * dy);
        };
        return near(-1, 0) && near(1, 0) && near(0, -1) && near(0, 1);
    }
    // "TNS 5 PE x=470" for every background pixel of the type's conductors.
    void Walk(const Network& n, int experiment, std::vector<std::string>& gaps) {
        for (const Stretch& r : n.runs) {
            bool cut = false;
            for (const auto& [e, c] : n.cuts) cut = cut || (e == experiment && SameStretch(c, r));
            if (cut) continue;
            for (int i = r.from; i <= r.to; ++i) {
                const int x = r.horizontal ? i : r.line, y = r.horizontal ? r.line : i;
                if (!Background(x, y) || InsideNode(x, y)) continue;
                bool explained = false;
                for (const auto& [e, c] : n.cuts) {
                    explained = explained || (e == experiment && c.horizontal == r.horizontal &&
                                              c.line == r.line && c.from <= i && i <= c.to);
                }
                if (!explained) {
                    gaps.push_back(std::string(n.type) + " " + std::to_string(experiment) + " " +
                                   r.name + " " + (r.horizontal ? "x=" : "y=") + std::to_string(i));
                }
            }
        }
    }
};

// Each type after the TT scheme and its experiments (the residual-current rings cross
// every row and branch), then every experiment twice over, so each also follows the
// type's last one.
TEST_F(WiresTest, NoConductorShowsAGapThatTheExperimentDidNotCut) {
    const Network& tt = Networks()[2];
    for (const Network& n : Networks()) {
        SCOPED_TRACE(n.type);
        std::vector<std::string> gaps;
        Confirm("TT");
        for (int e = 1; e <= tt.experiments + 1; ++e) Run(tt, e);  // the last item returns
        Confirm(n.type);
        Walk(n, 0, gaps);
        for (int round = 0; round < 2; ++round) {
            for (int e = 1; e <= n.experiments; ++e) {
                Run(n, e);
                Walk(n, e, gaps);
            }
        }
        EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps, first: " << gaps.front();
        // The cuts that the experiments make do show.
        for (const auto& [e, c] : n.cuts) {
            Run(n, e);
            int background = 0;
            for (int i = c.from; i <= c.to; ++i) {
                background +=
                    Background(c.horizontal ? i : c.line, c.horizontal ? c.line : i) ? 1 : 0;
            }
            EXPECT_GT(background, 0) << c.name;
        }
        Run(n, n.experiments + 1);  // back to the network choice
    }
}

// The conductor names at the right end of the rows sit on the wires: the window as
// the student sees it shows every row whole under them.
TEST_F(WiresTest, LabelsOnThePictureCutNoWire) {
    const QImage image = sim.Grab();
    for (int y : {40, 70, 100, 130, 160}) {
        for (int x = 640; x < 660; ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xffffff, 0u) << x << "," << y;
    }
}

}  // namespace
