#include "screen/terminal_shell.h"

#include "screen/picture.h"
#include "textio/utf8.h"

namespace screen {

TerminalShell::TerminalShell(TerminalDevice& device, std::istream& in, std::ostream& out)
    : device_(device),
      out_(out),
      plain_(in, out),
      caps_(device.Capabilities()),
      presenter_(caps_) {}

TerminalShell::~TerminalShell() {
    LeaveGraphics();
    FinishLeaving();
}

void TerminalShell::Write(std::string_view text) {
    if (graphics_) {
        text_.Write(text);
    } else {
        FinishLeaving();
        plain_.Write(text);
    }
}

void TerminalShell::EndLine() {
    if (graphics_) {
        text_.EndLine();
    } else {
        FinishLeaving();
        plain_.EndLine();
    }
}

void TerminalShell::ClearScreen() {
    FinishLeaving();
    out_.flush();
    if (!caps_.clear.empty()) device_.Write(caps_.clear);
}

int TerminalShell::NextByte() {
    if (keys_.empty()) return device_.ReadByte();
    const auto byte = static_cast<unsigned char>(keys_.front());
    keys_.erase(0, 1);
    return byte;
}

std::optional<std::string> TerminalShell::ReadLine(std::size_t maxChars) {
    if (!graphics_) {
        FinishLeaving();
        return plain_.ReadLine(maxChars);
    }
    LineEditor editor(text_);
    Present(true);
    for (;;) {
        const int byte = NextByte();
        if (byte == TerminalDevice::kEndOfInput) return std::nullopt;
        if (byte == TerminalDevice::kResized || byte == TerminalDevice::kRedraw) {
            if (byte == TerminalDevice::kRedraw) presenter_.Invalidate();
            Present(true);
            continue;
        }
        switch (editor.Feed(static_cast<unsigned char>(byte))) {
            case LineEditor::Result::Pending: break;
            case LineEditor::Result::Changed:
                presenter_.Follow();
                Present(true);
                break;
            case LineEditor::Result::Redraw:
                presenter_.Invalidate();
                Present(true);
                break;
            case LineEditor::Result::PageUp:
                presenter_.Page(-1);
                Present(true);
                break;
            case LineEditor::Result::PageDown:
                presenter_.Page(1);
                Present(true);
                break;
            case LineEditor::Result::RowUp:
                presenter_.ScrollRows(-1);
                Present(true);
                break;
            case LineEditor::Result::RowDown:
                presenter_.ScrollRows(1);
                Present(true);
                break;
            case LineEditor::Result::EndOfInput: return std::nullopt;
            case LineEditor::Result::Done: {
                text_.EndLine();
                presenter_.Follow();
                std::string line = editor.Line();
                return std::string(textio::TakeChars(line, maxChars));
            }
        }
    }
}

bool TerminalShell::EnterGraphics() {
    if (graphics_ || onScreen_) {
        // The last question's screen is still up: the next one takes it over.
        graphics_ = true;
        raster_.EnterGraphics();
        text_.Clear();
        presenter_.Restart();
        return true;
    }
    if (!device_.CanShowGraphics()) return false;
    out_.flush();
    device_.BeginGraphics(presenter_.RestoreBytes(), presenter_.ResumeBytes());
    graphics_ = true;
    onScreen_ = true;
    raster_.EnterGraphics();
    text_.Clear();
    device_.Write(presenter_.Enter());
    if (!picturesAsked_) {
        picturesAsked_ = true;
        const TerminalReplies replies =
            ParseReplies(device_.Exchange(kPictureQuery, kPictureQueryWait, RepliesComplete));
        keys_ += replies.keys;
        // Whatever a terminal made of the questions is cleared by the first
        // frame.
        presenter_.SetPictures(ChoosePictures(replies, device_.Size()));
        device_.BeginGraphics(presenter_.RestoreBytes(), presenter_.ResumeBytes());
    }
    const TerminalSize size = device_.Size();
    const bool small = size.columns < TextScreen::kColumns || size.rows < TextScreen::kRows;
    if (small && !resizeAsked_) {
        resizeAsked_ = true;
        device_.Write("\x1b[8;30;80t");
        device_.WaitForResize(300);
    }
    return true;
}

void TerminalShell::LeaveGraphics() {
    if (!graphics_) return;
    graphics_ = false;
    raster_.LeaveGraphics();
}

void TerminalShell::FinishLeaving() {
    if (!onScreen_ || graphics_) return;
    onScreen_ = false;
    // Leaving graphics also clears the text screen and homes the cursor, as
    // the switch back to text mode did on the old display.
    device_.Write(presenter_.Leave() + caps_.clear);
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
