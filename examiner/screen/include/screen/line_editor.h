#pragma once
// Reads one answer line key by key on the graphics screen, echoing it into
// the text cells: printable characters are written at the cursor, Backspace
// rubs out the last one, Ctrl-U the whole line, Enter ends the line, Ctrl-D
// on an empty line is the end of input. Ctrl-L asks for the screen to be
// drawn afresh; Page Up and Page Down, the Up and Down keys and the mouse
// wheel (where the terminal reports it) move the view. Other escape
// sequences (cursor and function keys, terminal answers) are skipped.
//
// Esc followed by P, X, ], ^ or _ begins a terminal string (DCS, SOS, OSC,
// PM, APC) only while an answer of the terminal is awaited: then the editor
// says so and the caller takes the string; at any other time it is a key
// like Alt+Shift+X, skipped like other unknown keys.
#include <string>

#include "screen/text_screen.h"

namespace screen {

class LineEditor {
public:
    enum class Result {
        Pending,
        Changed,
        Done,
        EndOfInput,
        Redraw,
        PageUp,
        PageDown,
        RowUp,
        RowDown,
        StringBegins,   // a terminal string's introducer, while an answer is awaited
        QueryAnswered,  // the device attributes, the last answer: none is awaited now
    };
    static constexpr std::size_t kMaxChars = 255;

    explicit LineEditor(TextScreen& text, bool answerAwaited = false)
        : text_(text), answerAwaited_(answerAwaited) {}
    Result Feed(unsigned char byte);
    // The line typed so far, UTF-8.
    std::string Line() const;

private:
    Result EndSequence();
    void RubOut();
    TextScreen& text_;
    std::u32string line_;
    std::string pending_;   // bytes of an incomplete UTF-8 sequence
    std::string sequence_;  // the escape sequence read so far, after ESC
    enum class Escape { None, Start, Sequence } escape_ = Escape::None;
    bool answerAwaited_;
};

}  // namespace screen
