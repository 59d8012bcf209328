#include "screen/terminal_shell.h"

#include "textio/utf8.h"

namespace screen {

// Leaving graphics also clears the text screen and homes the cursor, as the
// switch back to text mode did on the old display.
static constexpr std::string_view kClearTextScreen = "\x1b[H\x1b[2J";

TerminalShell::TerminalShell(TerminalDevice& device, std::istream& in, std::ostream& out)
    : device_(device), out_(out), plain_(in, out) {}

TerminalShell::~TerminalShell() { LeaveGraphics(); }

void TerminalShell::Write(std::string_view text) {
    if (graphics_) {
        text_.Write(text);
    } else {
        plain_.Write(text);
    }
}

void TerminalShell::EndLine() {
    if (graphics_) {
        text_.EndLine();
    } else {
        plain_.EndLine();
    }
}

std::optional<std::string> TerminalShell::ReadLine(std::size_t maxChars) {
    if (!graphics_) return plain_.ReadLine(maxChars);
    LineEditor editor(text_);
    Present(true);
    for (;;) {
        const int byte = device_.ReadByte();
        if (byte == TerminalDevice::kEndOfInput) return std::nullopt;
        if (byte == TerminalDevice::kResized || byte == TerminalDevice::kRedraw) {
            if (byte == TerminalDevice::kRedraw) presenter_.Invalidate();
            Present(true);
            continue;
        }
        switch (editor.Feed(static_cast<unsigned char>(byte))) {
            case LineEditor::Result::Pending: break;
            case LineEditor::Result::Changed: Present(true); break;
            case LineEditor::Result::EndOfInput: return std::nullopt;
            case LineEditor::Result::Done: {
                text_.EndLine();
                presenter_.ClearNotice();
                std::string line = editor.Line();
                return std::string(textio::TakeChars(line, maxChars));
            }
        }
    }
}

bool TerminalShell::EnterGraphics() {
    if (graphics_) {
        raster_.EnterGraphics();
        text_.Clear();
        return true;
    }
    if (!device_.CanShowGraphics()) return false;
    out_.flush();
    device_.BeginGraphics(std::string(Presenter::kLeaveBytes), std::string(Presenter::kResumeBytes));
    graphics_ = true;
    raster_.EnterGraphics();
    text_.Clear();
    device_.Write(presenter_.Enter());
    TerminalSize size = device_.Size();
    const bool small = size.columns < TextScreen::kColumns || size.rows < TextScreen::kRows;
    if (small && !resizeAsked_) {
        resizeAsked_ = true;
        device_.Write("\x1b[8;30;80t");
        device_.WaitForResize(300);
        size = device_.Size();
    }
    if ((size.columns < TextScreen::kColumns || size.rows < TextScreen::kRows) && !noticeGiven_) {
        noticeGiven_ = true;
        presenter_.SetNotice(std::u32string(kSmallWindowNotice));
    }
    return true;
}

void TerminalShell::LeaveGraphics() {
    if (!graphics_) return;
    graphics_ = false;
    raster_.LeaveGraphics();
    presenter_.ClearNotice();
    std::string bytes = presenter_.Leave();
    bytes += kClearTextScreen;
    device_.Write(bytes);
    device_.EndGraphics();
}

void TerminalShell::Present(bool showCursor) {
    device_.Write(presenter_.Frame(text_, device_.Size(), showCursor));
}

void TerminalShell::Line(int x1, int y1, int x2, int y2) {
    if (graphics_) raster_.Line(x1, y1, x2, y2);
}
void TerminalShell::MoveTo(int x, int y) {
    if (graphics_) raster_.MoveTo(x, y);
}
void TerminalShell::LineTo(int x, int y) {
    if (graphics_) raster_.LineTo(x, y);
}
void TerminalShell::Rectangle(int x1, int y1, int x2, int y2) {
    if (graphics_) raster_.Rectangle(x1, y1, x2, y2);
}
void TerminalShell::Circle(int x, int y, int radius) {
    if (graphics_) raster_.Circle(x, y, radius);
}
void TerminalShell::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    if (graphics_) raster_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius);
}
void TerminalShell::OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                              int magnification) {
    if (graphics_) raster_.OutTextXY(x, y, text, h, v, magnification);
}

}  // namespace screen
