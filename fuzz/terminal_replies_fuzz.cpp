// What a terminal answers to the picture query, and the picture chosen from
// it and sent: the first 8 bytes are the window as the kernel reports it
// (columns, rows, width and height in pixels, 16 bits each), the rest the
// answer. Checked on every run: the answer's keys are bytes of the answer,
// the cells chosen are those of a real terminal (or braille), the frame's
// pictures stay within kMaxCellWidth x kMaxCellHeight pixels a cell, and
// the memory the parsing, the choice and one frame take stays bounded
// whatever the answer or the window.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screen/picture.h"
#include "screen/presenter.h"
#include "screen/raster.h"
#include "screen/terminal_replies.h"
#include "screen/text_screen.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// The most memory one run may hold at once beyond what it started with:
// one picture of 80x30 cells of the largest size is 5120x3840 pixels of a
// byte each (19 MiB), plus its encoding.
constexpr std::size_t kMemoryBound = 64u << 20;
// The most bytes of one frame: the text rows and a picture of the largest
// cells, encoded.
constexpr std::size_t kFrameBound = 16u << 20;

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_peak{0};

void OnMalloc(const volatile void*, std::size_t) {
    if (!g_watching.load(std::memory_order_relaxed)) return;
    const std::size_t now = __sanitizer_get_current_allocated_bytes();
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}

void OnFree(const volatile void*) {}

// A question's screen: text rows, a scheme of line art and labels over
// rows 2 to 13, the answer's prompt at the bottom.
struct Question {
    Question() {
        raster.EnterGraphics();
        text.Write(" Осталось 9 минут.   Вопрос 1\n");
        for (int x = 0; x < 640; x += 40) raster.Line(x, 32, x + 20, 220);
        raster.Rectangle(100, 40, 500, 200);
        raster.Circle(320, 120, 60);
        raster.OutTextXY(200, 100, "PEN", screen::HJustify::Left, screen::VJustify::Top, 1);
        for (int i = 0; i < 40; ++i) text.Write("строка\n");
        text.Write("  Ответ:     ");
    }
    screen::Raster raster;
    screen::TextScreen text{raster};
};

const screen::TextScreen& QuestionScreen() {
    static const Question question;
    return question.text;
}

int Word(const std::uint8_t* bytes) { return bytes[0] << 8 | bytes[1]; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    QuestionScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8) return 0;
    // The device reports 80x30 where the kernel says 0.
    screen::TerminalSize window{Word(bytes), Word(bytes + 2), Word(bytes + 4), Word(bytes + 6)};
    if (window.columns == 0 || window.rows == 0)
        window = {80, 30, window.pixelWidth, window.pixelHeight};
    const std::string_view answer(reinterpret_cast<const char*>(bytes) + 8, size - 8);

    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    g_peak = before;
    g_watching = true;

    const screen::TerminalReplies replies = screen::ParseReplies(answer);
    Require(replies.keys.size() <= answer.size(), "the keys are bytes of the answer");
    Require(screen::RepliesComplete(answer) ==
                (answer.size() >= screen::kMaxReplyBytes || replies.attributes),
            "complete with the device attributes or at the bound");
    const screen::PictureSetup setup = screen::ChoosePictures(replies, window);
    if (setup.kind != screen::PictureKind::Braille) {
        Require(setup.cellWidth >= 1 && setup.cellWidth <= screen::kMaxCellWidth,
                "a real cell's width");
        Require(setup.cellHeight >= 1 && setup.cellHeight <= screen::kMaxCellHeight,
                "a real cell's height");
        Require(replies.kitty || replies.sixel, "pixels only where the terminal shows them");
    }

    screen::Presenter presenter;
    presenter.SetPictures(setup);
    presenter.Enter();
    const std::string frame = presenter.Frame(QuestionScreen(), window, true);
    Require(frame.size() <= kFrameBound, "the frame's bytes are bounded");

    g_watching = false;
    Require(g_peak - before <= kMemoryBound, "memory bounded whatever the answer");
    return 0;
}
