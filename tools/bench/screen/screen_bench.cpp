// screen_bench: what the presenter costs on the screen of every graphic
// question of the bank (its lines and its scheme, variant 0), braille form:
//  - compose: time of a whole frame drawn afresh (Invalidate, then Frame);
//  - key: time of the frame after one typed character at the prompt, from
//    the key to the bytes (Put, then Frame), median of many keys;
//  - repaint: bytes of the whole frame; scroll: bytes of the frame after one
//    line end on the bottom row (the screen scrolls by one row).
// One line per question, then the medians over all questions. Then the
// scrolls by hand in a window of 80x24 (Up, Down, Page Up from the
// cursor's place) in braille and in sixel (cells of 10x20 pixels): their
// bytes against a whole frame of that window drawn afresh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "answers/question.h"
#include "bank/bank.h"
#include "screen/presenter.h"
#include "screen/raster.h"
#include "screen/text_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F>
double Microseconds(F f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct HandScroll {
    std::size_t repaint = 0, up = 0, down = 0, pageUp = 0;
};

// The question's screen with the answer prompt, shown in a window of 80x24.
HandScroll HandScrolls(const screen::TextScreen& text, screen::PictureKind kind) {
    using namespace screen;
    Presenter presenter;
    presenter.SetPictures({kind, 10, 20});
    presenter.Enter();
    const TerminalSize size{80, 24, 800, 480};
    HandScroll out;
    presenter.Frame(text, size, true);
    presenter.Invalidate();
    out.repaint = presenter.Frame(text, size, true).size();
    presenter.ScrollRows(-1);
    out.up = presenter.Frame(text, size, true).size();
    presenter.ScrollRows(1);
    out.down = presenter.Frame(text, size, true).size();
    presenter.Page(-1);
    out.pageUp = presenter.Frame(text, size, true).size();
    return out;
}

}  // namespace

int main() {
    using namespace screen;
    std::vector<double> ratios;
    std::vector<double> scrollShares;
    struct HandRow {
        int number;
        HandScroll braille, sixel;
    };
    std::vector<HandRow> hands;
    std::printf("%-9s %12s %10s %8s %12s %12s %8s\n", "question", "compose us", "key us", "ratio",
                "repaint B", "scroll B", "share");
    for (int number : bank::AvailableNumbers()) {
        const answers::Question* q = bank::FindQuestion(number);
        if (q == nullptr || !q->Graphic) continue;
        Raster raster;
        raster.EnterGraphics();
        TextScreen text(raster);
        auto line = [&](const std::string& s) {
            text.Write(s);
            text.EndLine();
        };
        for (const auto& s : q->LinesAbove) line(s);
        for (int i = 0; i < q->BandLines; ++i) text.EndLine();
        for (const auto& s : q->LinesBelow) line(s);
        if (q->Scheme) q->Scheme(raster, 0);
        text.Write("  Ответ:     ");
        Presenter presenter;
        presenter.Enter();
        const TerminalSize size{80, 30};
        presenter.Frame(text, size, true);

        std::vector<double> composes;
        std::size_t repaint = 0;
        for (int i = 0; i < 50; ++i) {
            composes.push_back(Microseconds([&] {
                presenter.Invalidate();
                repaint = presenter.Frame(text, size, true).size();
            }));
        }
        std::vector<double> keys;
        for (int i = 0; i < 200; ++i) {
            keys.push_back(Microseconds([&] {
                if (i % 20 == 19) {
                    for (int k = 0; k < 19; ++k) text.Backspace();
                } else {
                    text.Put(U'ф');
                }
                presenter.Frame(text, size, true);
            }));
        }
        // Down to the bottom row, then one more line end.
        while (text.CursorRow() < TextScreen::kRows - 1) text.EndLine();
        presenter.Frame(text, size, true);
        text.Write("Очень жаль.");
        text.EndLine();
        const std::size_t scroll = presenter.Frame(text, size, true).size();
        {
            Raster handRaster;
            handRaster.EnterGraphics();
            TextScreen handText(handRaster);
            for (const auto& s : q->LinesAbove) {
                handText.Write(s);
                handText.EndLine();
            }
            for (int i = 0; i < q->BandLines; ++i) handText.EndLine();
            for (const auto& s : q->LinesBelow) {
                handText.Write(s);
                handText.EndLine();
            }
            if (q->Scheme) q->Scheme(handRaster, 0);
            handText.Write("  Ответ:     ");
            hands.push_back({number, HandScrolls(handText, PictureKind::Braille),
                             HandScrolls(handText, PictureKind::Sixel)});
        }

        const double compose = Median(composes);
        const double key = Median(keys);
        ratios.push_back(key / compose);
        scrollShares.push_back(static_cast<double>(scroll) / static_cast<double>(repaint));
        std::printf("%-9d %12.1f %10.2f %8.3f %12zu %12zu %7.1f%%\n", number, compose, key,
                    key / compose, repaint, scroll,
                    100.0 * static_cast<double>(scroll) / static_cast<double>(repaint));
    }
    std::printf(
        "median key/compose %.3f (at most 0.050), largest scroll/repaint %.1f%% (at most 10%%)\n",
        Median(ratios), 100.0 * *std::max_element(scrollShares.begin(), scrollShares.end()));
    std::printf(
        "\nscrolls by hand, window 80x24 (bytes; share of a whole frame; 8 bytes: the cursor's "
        "row is among the first 23, the view cannot move)\n");
    std::printf("%-9s %-8s %9s %9s %9s %9s %7s\n", "question", "form", "repaint", "up", "down",
                "page up", "share");
    double largestShare[2] = {0, 0};
    for (const HandRow& h : hands) {
        int i = 0;
        for (const auto& [name, m] :
             {std::pair{"braille", h.braille}, std::pair{"sixel", h.sixel}}) {
            const std::size_t row = std::max(m.up, m.down);
            const double share = static_cast<double>(row) / static_cast<double>(m.repaint);
            largestShare[i] = std::max(largestShare[i], share);
            ++i;
            std::printf("%-9d %-8s %9zu %9zu %9zu %9zu %6.1f%%\n", h.number, name, m.repaint, m.up,
                        m.down, m.pageUp, 100.0 * share);
        }
    }
    std::printf("largest one-row scroll/repaint: braille %.1f%% (at most 10%%), sixel %.1f%%\n",
                100.0 * largestShare[0], 100.0 * largestShare[1]);
    return largestShare[0] > 0.10 ? 1 : 0;
}
