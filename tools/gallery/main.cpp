// gallery: renders the screen of a graphic question, as the student sees it
// just before the closing Enter, to a PNG file (the 640x480 raster with the
// text rows drawn in), prints the same screen as the terminal shows it and
// the number of bytes the terminal was sent for the whole question.
//
//   gallery question N [--variant V] [--answer TEXT] [--at-prompt] [--scale S]
//                      [--terminal T] OUT.png
//       one graphic question
//   gallery heads [--scale S] OUT_DIR
//       the four network types with consumers
//   gallery all [--variant V] [--at-prompt] [--scale S] [--terminal T] OUT_DIR
//       every graphic question
// --at-prompt shows the screen while the answer is awaited instead.
// --terminal braille (the default), sixel or kitty: what the scripted
// terminal says it shows (cells of 10x20 pixels for sixel and kitty), for
// the byte count.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "answers/fixed_random.h"
#include "answers/runner.h"
#include "bank/bank.h"
#include "screen/braille.h"
#include "screen/picture.h"
#include "screen/presenter.h"
#include "screen/raster.h"
#include "screen/scripted_terminal.h"
#include "screen/terminal_shell.h"
#include "screen/text_screen.h"
#include "textio/utf8.h"

namespace {

using namespace screen;

QImage Render(const TextScreen& text, int scale) {
    const Raster& raster = text.Picture();
    QImage image(Raster::kWidth * scale, Raster::kHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < Raster::kHeight; ++y) {
        for (int x = 0; x < Raster::kWidth; ++x) {
            if (!raster.Pixel(x, y)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixel(x * scale + dx, y * scale + dy, 0xFFFFFFFF);
            }
        }
    }
    QPainter painter(&image);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(13 * scale);
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    painter.setPen(QColor(200, 200, 200));
    for (int row = 0; row < TextScreen::kRows; ++row) {
        for (int column = 0; column < TextScreen::kColumns; ++column) {
            const std::u32string& c = text.CellText(row, column);
            if (c.empty() || c == U" ") continue;
            const QRect cell(column * 8 * scale, row * 16 * scale, 8 * scale, 16 * scale);
            painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(textio::Encode(c)));
        }
    }
    return image;
}

bool Save(const TextScreen& text, int scale, const std::string& path) {
    if (!Render(text, scale).save(QString::fromStdString(path), "PNG")) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::cout << "== " << path << "\n" << ComposeScreen(text);
    return true;
}

// The question put to a scripted student on the real terminal shell over a
// scripted terminal; the screen is kept at the last key read of the answer.
// What a terminal of each kind answers when asked about pixels.
std::string Replies(const std::string& terminal) {
    if (terminal == "sixel") return "\x1b[6;20;10t\x1b[?63;1;2;4;6c";
    if (terminal == "kitty") return "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c";
    return "\x1b[?1;2c";
}

bool RenderQuestion(int number, int variant, const std::string& answer, bool atPrompt, int scale,
                    const std::string& kind, const std::string& path) {
    const answers::Question* question = bank::FindQuestion(number);
    if (question == nullptr || !question->Graphic) {
        std::cerr << "question " << number << " is not a graphic question of the bank\n";
        return false;
    }
    ScriptedTerminal terminal(answer + "\n\n");
    terminal.replies = Replies(kind);
    TerminalShell shell(terminal, std::cin, std::cout);
    QImage image;
    std::string screenText;
    std::size_t reads = 0;
    // One read per key: the first waits for the answer, the one after the
    // answer's Enter for the closing Enter.
    const std::size_t shownAt = atPrompt ? 0 : answer.size() + 1;
    terminal.beforeRead = [&] {
        if (reads++ != shownAt) return;
        image = Render(shell.Text(), scale);
        screenText = ComposeScreen(shell.Text());
    };
    answers::Exam exam(shell);
    exam.Counters.MinutesLeft = 9;
    answers::FixedRandom random({variant});
    answers::QuestionDevices devices{shell, random, [] {}};
    answers::RunQuestion(*question, exam, devices);
    shell.ClearScreen();  // text mode again: the terminal leaves graphics
    if (image.isNull()) {
        std::cerr << "question " << number << " did not wait for Enter on the graphics screen\n";
        return false;
    }
    if (!image.save(QString::fromStdString(path), "PNG")) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::cout << "== " << path << "\n" << screenText;
    // Everything the terminal got: entering graphics, the screen, the echo
    // of the answer, leaving; the one question about pixels not counted.
    std::cout << "terminal bytes: question " << number << " "
              << terminal.Output().size() - kPictureQuery.size() << "\n";
    return true;
}

// The four network types as the calculation questions draw them, and the
// identification question's TT scheme: each the scheme of one question of the
// bank, drawn by the question itself.
struct Head {
    const char* name;
    int question;
};
constexpr Head kHeads[] = {{"tn-c", 22}, {"tn-s", 17}, {"tt", 14}, {"it", 25}, {"tt-dashed", 10}};

int Usage() {
    std::cerr
        << "usage: gallery question N [--variant V] [--answer TEXT] [--at-prompt] [--scale S] [--terminal T] OUT.png\n"
           "       gallery heads [--scale S] OUT_DIR\n"
           "       gallery all [--variant V] [--at-prompt] [--scale S] [--terminal T] OUT_DIR\n"
           "       (T: braille, sixel or kitty)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string mode = args[0];
    int variant = 0;
    int scale = 2;
    std::string answer = "не знаю";
    bool atPrompt = false;
    std::string terminal = "braille";
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--variant" && i + 1 < args.size()) {
            variant = std::atoi(args[++i].c_str());
        } else if (args[i] == "--scale" && i + 1 < args.size()) {
            scale = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--terminal" && i + 1 < args.size()) {
            terminal = args[++i];
        } else if (args[i] == "--at-prompt") {
            atPrompt = true;
        } else if (args[i] == "--answer" && i + 1 < args.size()) {
            answer = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (mode == "question" && rest.size() == 2) {
        return RenderQuestion(std::atoi(rest[0].c_str()), variant, answer, atPrompt, scale,
                              terminal, rest[1])
                   ? 0
                   : 1;
    }
    if (mode == "heads" && rest.size() == 1) {
        bool ok = true;
        for (const Head& head : kHeads) {
            const answers::Question* q = bank::FindQuestion(head.question);
            if (q == nullptr || !q->Scheme) {
                std::cerr << "question " << head.question << " draws no scheme\n";
                ok = false;
                continue;
            }
            Raster raster;
            raster.EnterGraphics();
            TextScreen text(raster);
            q->Scheme(raster, 0);
            ok = Save(text, scale, rest[0] + "/" + head.name + ".png") && ok;
        }
        return ok ? 0 : 1;
    }
    if (mode == "all" && rest.size() == 1) {
        bool ok = true;
        for (int number : bank::AvailableNumbers()) {
            const answers::Question* q = bank::FindQuestion(number);
            if (q == nullptr || !q->Graphic) continue;
            ok = RenderQuestion(number, variant, answer, atPrompt, scale, terminal,
                                rest[0] + "/question-" + std::to_string(number) + ".png") &&
                 ok;
        }
        return ok ? 0 : 1;
    }
    return Usage();
}
