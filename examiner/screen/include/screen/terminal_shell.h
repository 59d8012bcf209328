#pragma once
// The examiner's console and graphics screen on a terminal. In text mode the
// console is the plain line console on the program's streams. While graphics
// is on, console text goes to the 80x30 text cells over the raster and the
// terminal shows both through the presenter; input lines are read key by
// key and echoed into the cells.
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

class TerminalShell final : public textio::Console, public Graph {
public:
    // The notice shown once when the window stays smaller than the screen.
    static constexpr std::u32string_view kSmallWindowNotice =
        U"Увеличьте окно терминала до 80x30 знаков.";

    TerminalShell(TerminalDevice& device, std::istream& in, std::ostream& out);
    ~TerminalShell() override;

    // Console
    void Write(std::string_view text) override;
    void EndLine() override;
    std::optional<std::string> ReadLine(std::size_t maxChars) override;

    // Graph
    bool EnterGraphics() override;
    void LeaveGraphics() override;
    int MaxX() const override { return raster_.MaxX(); }
    void Line(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Circle(int x, int y, int radius) override;
    void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override;
    void OutTextXY(int x, int y, std::string_view text, HJustify h, VJustify v,
                   int magnification) override;

    bool InGraphics() const { return graphics_; }
    const TextScreen& Text() const { return text_; }
    const Raster& Picture() const { return raster_; }

private:
    void Present(bool showCursor);
    TerminalDevice& device_;
    std::ostream& out_;
    textio::StreamConsole plain_;
    Raster raster_;
    TextScreen text_{raster_};
    Presenter presenter_;
    bool graphics_ = false;
    bool resizeAsked_ = false;
    bool noticeGiven_ = false;
};

}  // namespace screen
