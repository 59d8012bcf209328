#include "screen/terminal_shell.h"

#include <utility>

#include "screen/braille.h"
#include "screen/terminal_replies.h"
#include "screen/terminal_sequences.h"
#include "textio/utf8.h"

namespace screen {
namespace {

// How long the window gets to grow when asked to, in milliseconds.
constexpr int kGrowWait = 300;
// How long a terminal string gets to end once begun, in milliseconds.
constexpr int kStringWait = kPictureQueryWait;

// What a key read by the line editor does to the view before the frame
// that shows it.
struct ViewAction {
    LineEditor::Result result;
    void (*apply)(Presenter&);
};
constexpr ViewAction kViewActions[] = {
    {LineEditor::Result::Changed, [](Presenter& p) { p.Follow(); }},
    {LineEditor::Result::Redraw, [](Presenter& p) { p.Invalidate(); }},
    {LineEditor::Result::PageUp, [](Presenter& p) { p.Page(-1); }},
    {LineEditor::Result::PageDown, [](Presenter& p) { p.Page(1); }},
    {LineEditor::Result::RowUp, [](Presenter& p) { p.ScrollRows(-1); }},
    {LineEditor::Result::RowDown, [](Presenter& p) { p.ScrollRows(1); }},
};

const ViewAction* FindViewAction(LineEditor::Result result) {
    for (const ViewAction& action : kViewActions)
        if (action.result == result) return &action;
    return nullptr;
}

// Where a terminal string ends (just after its BEL or ST), npos when it
// does not end in the bytes.
std::size_t StringEnd(std::string_view bytes) {
    const std::size_t bell = bytes.find('\a');
    const std::size_t st = bytes.find(kStringTerminator);
    if (st != std::string_view::npos && (bell == std::string_view::npos || st < bell))
        return st + kStringTerminator.size();
    return bell == std::string_view::npos ? bell : bell + 1;
}

}  // namespace

TerminalShell::TerminalShell(TerminalDevice& device, std::istream& in, std::ostream& out)
    : GraphRelay(raster_),
      device_(device),
      out_(out),
      plain_(in, out),
      caps_(device.Capabilities()),
      presenter_(caps_) {}

TerminalShell::~TerminalShell() {
    LeaveGraphics();
    FinishLeaving();
}

void TerminalShell::Write(std::string_view text) {
    if (IntoCells()) {
        text_.Write(text);
    } else {
        FinishLeaving();
        plain_.Write(text);
    }
}

void TerminalShell::EndLine() {
    if (IntoCells()) {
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
    if (!graphics_ || textForm_ != TextForm::Plain) {
        if (graphics_) ShowTextForm();
        FinishLeaving();
        return plain_.ReadLine(maxChars);
    }
    LineEditor editor(text_, answerAwaited_);
    Present(true);
    for (;;) {
        const int byte = NextByte();
        if (byte == TerminalDevice::kEndOfInput) return std::nullopt;
        if (byte == TerminalDevice::kResized || byte == TerminalDevice::kRedraw) {
            if (byte == TerminalDevice::kRedraw) presenter_.Invalidate();
            Present(true);
            continue;
        }
        const LineEditor::Result result = editor.Feed(static_cast<unsigned char>(byte));
        if (const ViewAction* action = FindViewAction(result)) {
            action->apply(presenter_);
            Present(true);
            continue;
        }
        switch (result) {
            case LineEditor::Result::EndOfInput: return std::nullopt;
            case LineEditor::Result::Done: {
                text_.EndLine();
                presenter_.Follow();
                std::string line = editor.Line();
                return std::string(textio::TakeChars(line, maxChars));
            }
            case LineEditor::Result::StringBegins: SkipString(); break;
            case LineEditor::Result::QueryAnswered: answerAwaited_ = false; break;
            default: break;
        }
    }
}

void TerminalShell::SkipString() {
    std::string bytes = std::exchange(keys_, std::string());
    auto ended = [&bytes](std::string_view more) {
        const std::string all = bytes + std::string(more);
        return all.size() >= kMaxReplyBytes || StringEnd(all) != std::string_view::npos;
    };
    if (!ended({})) bytes += device_.Exchange({}, kStringWait, ended);
    const std::size_t end = StringEnd(bytes);
    keys_ = end == std::string_view::npos ? std::move(bytes) : bytes.substr(end);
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
    if (!device_.CanShowGraphics()) {
        const TextForm form = device_.TextFormOfSchemes();
        if (form == TextForm::Plain) return false;
        textForm_ = form;
        textFormShown_ = false;
        graphics_ = true;
        raster_.EnterGraphics();
        text_.Clear();
        return true;
    }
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
        // Without the device attributes the terminal may still be answering:
        // its strings are taken as answers until they come.
        answerAwaited_ = !replies.attributes;
        // Whatever a terminal made of the questions is cleared by the first
        // frame.
        presenter_.SetPictures(ChoosePictures(replies, device_.Size()));
        device_.BeginGraphics(presenter_.RestoreBytes(), presenter_.ResumeBytes());
    }
    const TerminalSize size = device_.Size();
    const bool small = size.columns < TextScreen::kColumns || size.rows < TextScreen::kRows;
    if (small && !resizeAsked_) {
        resizeAsked_ = true;
        device_.Write(kAskForEightyByThirty);
        device_.WaitForResize(kGrowWait);
    }
    return true;
}

void TerminalShell::LeaveGraphics() {
    if (!graphics_) return;
    if (textForm_ != TextForm::Plain) {
        ShowTextForm();
        textForm_ = TextForm::Plain;
        textFormShown_ = false;
    }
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

void TerminalShell::ShowTextForm() {
    if (textFormShown_) return;
    textFormShown_ = true;
    const RowForm form = textForm_ == TextForm::Blocks ? RowForm::Blocks : RowForm::Text;
    const int cursorRow = text_.HistoryRows() + text_.CursorRow();
    bool inScheme = false;  // within the rows of pixels the notice stands for
    for (int d = 0; d < cursorRow; ++d) {
        const std::u32string row = ShownRowText(text_, d, form, 0, TextScreen::kColumns);
        if (textForm_ == TextForm::Notice && row.empty() && RowHasPixels(text_, d)) {
            if (!inScheme) plain_.WriteLine(textio::Encode(kSchemeNotShown));
            inScheme = true;
            continue;
        }
        inScheme = false;
        plain_.WriteLine(textio::Encode(row));
    }
    // The row of the cursor (the prompt) as far as the cursor, blanks kept.
    const std::u32string* cells = text_.DocumentCells(cursorRow);
    std::u32string prompt;
    for (int column = 0; column < text_.CursorColumn(); ++column) prompt += cells[column];
    plain_.Write(textio::Encode(prompt));
}

void TerminalShell::Present(bool showCursor) {
    device_.Write(presenter_.Frame(text_, device_.Size(), showCursor));
}

}  // namespace screen
