// screen_bench: what the presenter costs on the screen of every graphic
// question of the bank (its lines and its scheme, variant 0), braille form:
//  - compose: time of a whole frame drawn afresh (Invalidate, then Frame);
//  - key: time of the frame after one typed character at the prompt, from
//    the key to the bytes (Put, then Frame), median of many keys;
//  - repaint: bytes of the whole frame; scroll: bytes of the frame after one
//    line end on the bottom row (the screen scrolls by one row).
// One line per question, then the medians over all questions.
#include <algorithm>
#include <chrono>
#include <cstdio>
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

}  // namespace

int main() {
    using namespace screen;
    std::vector<double> ratios;
    std::vector<double> scrollShares;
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
    return 0;
}
