#pragma once
// The examiner's console and graphics screen on a terminal. In text mode the
// console is the plain line console on the program's streams. While graphics
// is on, console text goes to the 80x30 text cells over the raster and the
// terminal shows both through the presenter; input lines are read key by
// key and echoed into the cells. The first switch to graphics asks the
// terminal whether it shows pixels (sixel, kitty) and how large its cells
// are; until it has answered, terminal strings in the input are taken for
// its answers. Leaving graphics is finished only when text mode is next used, so
// that one graphic question after another stays on the alternate screen.
//
// A terminal that cannot take the graphics screen but is one (the Linux
// console, TERM=dumb, vt100) gets the question in the text form: the text
// and the scheme are gathered in the cells until the first input line, then
// written out as lines, the scheme in block elements where the terminal's
// font has them or else one line saying that it cannot be shown here; the
// rest of the question is plain text. Elsewhere (a pipe) graphics is not
// entered at all.
#include <istream>
#include <ostream>

#include "screen/graph.h"
#include "screen/line_editor.h"
#include "screen/presenter.h"
#include "screen/raster.h"
#include "screen/terminal_device.h"
#include "screen/text_screen.h"
#include "textio/console.h"

namespace screen {

class TerminalShell final : public textio::Console, public GraphRelay {
public:
    // The line in the scheme's place where the terminal can show none.
    static constexpr std::u32string_view kSchemeNotShown =
        U"  Схема в этом терминале не видна: её покажет терминал UTF-8, например xterm.";

    TerminalShell(TerminalDevice& device, std::istream& in, std::ostream& out);
    ~TerminalShell() override;

    // Console
    void Write(std::string_view text) override;
    void EndLine() override;
    std::optional<std::string> ReadLine(std::size_t maxChars) override;
    // Clears the terminal in text mode with the terminal's own sequence;
    // writes nothing where there is none (a pipe, TERM=dumb).
    void ClearScreen();

    // Graph: the drawing goes to the raster while a question is on the
    // graphics screen.
    bool EnterGraphics() override;
    void LeaveGraphics() override;

    bool InGraphics() const { return graphics_; }
    const TextScreen& Text() const { return text_; }
    const Raster& Picture() const { return raster_; }
    const Presenter& View() const { return presenter_; }

private:
    bool DrawingOn() const override { return graphics_; }
    // Console text goes to the cells (graphics is on and, in the text form,
    // not yet written out).
    bool IntoCells() const { return graphics_ && !textFormShown_; }
    // The text form: the gathered cells written out as lines, once.
    void ShowTextForm();
    void Present(bool showCursor);
    void FinishLeaving();
    int NextByte();
    // The rest of a terminal string whose introducer the line editor has
    // read: dropped up to its end (BEL or ST). A string that has not ended
    // within a short time (or kMaxReplyBytes) is no answer: its bytes are
    // given back as keys.
    void SkipString();
    TerminalDevice& device_;
    std::ostream& out_;
    textio::StreamConsole plain_;
    TerminalCapabilities caps_;
    Raster raster_;
    TextScreen text_{raster_};
    Presenter presenter_;
    bool graphics_ = false;  // a question is on the graphics screen
    bool onScreen_ = false;  // the terminal shows the alternate screen
    // Not Plain while a question is shown in the text form.
    TextForm textForm_ = TextForm::Plain;
    bool textFormShown_ = false;  // ... and its cells have been written out
    bool resizeAsked_ = false;
    bool picturesAsked_ = false;
    bool answerAwaited_ = false;  // the terminal has not answered all it was asked
    std::string keys_;            // typed while the terminal was being asked
};

}  // namespace screen
