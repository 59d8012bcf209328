// The terminal shell in graphics fed raw key bytes (0x01 and 0x02 stand for a
// window resize and a stop and continue). Checked: every line read is whole
// UTF-8 of at most the characters asked for, with no control or
// bidirectional formatting character, and nothing the shell sends to the
// terminal carries a C1 control or a bidirectional formatting character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "screen/scripted_terminal.h"
#include "screen/terminal_shell.h"
#include "textio/utf8.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

bool IsC1OrBidi(char32_t c) { return c >= 0x80 && textio::IsControlOrBidi(c); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the window: 80x30 or smaller or larger.
    const screen::TerminalSize sizes[] = {{80, 30}, {40, 12}, {120, 50}, {80, 24}};
    screen::ScriptedTerminal terminal(
        std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1), true, sizes[bytes[0] % 4]);
    terminal.resizeTo = sizes[(bytes[0] / 4) % 4];
    std::istringstream in;
    std::ostringstream out;
    {
        screen::TerminalShell shell(terminal, in, out);
        shell.EnterGraphics();
        shell.WriteLine(" Осталось 9 минут.   Вопрос 1");
        shell.Line(0, 40, 639, 200);
        shell.Circle(320, 240, 30);
        const std::size_t limits[] = {80, 8, 0};
        for (int i = 0; i < 64; ++i) {
            const std::size_t limit = limits[i % 3];
            shell.Write("     ");
            const auto line = shell.ReadLine(limit);
            if (!line) break;
            Require(textio::CharCount(*line) <= limit, "at most the characters asked for");
            const std::u32string codes = textio::Decode(*line);
            Require(textio::Encode(codes) == *line, "whole UTF-8");
            for (const char32_t c : codes)
                Require(!textio::IsControlOrBidi(c), "no control character in a line");
            shell.WriteLine(*line);
        }
        shell.LeaveGraphics();
    }
    for (const char32_t c : textio::Decode(terminal.Output()))
        Require(!IsC1OrBidi(c), "no C1 or bidi character reaches the terminal");
    Require(!terminal.Raw(), "the terminal is given back");
    return 0;
}
